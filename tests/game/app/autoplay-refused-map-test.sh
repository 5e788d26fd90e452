#!/usr/bin/env bash
# A battle the game cannot start (its stored map refused) is not reported as played: the headless autoplay
# run exits 2 and says so, as battle_run and --replay do.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$TANKBATTLE_ASSETS" "$work/assets"
echo '{"boardSize": 80}' >"$work/assets/MapData/CoreMap-00000-0.json"
status=0
"$game" --headless --land 0 --area 0 --autoplay --assets "$work/assets" --data "$work/data" \
    >"$work/out" 2>"$work/err" || status=$?
if [[ $status -ne 2 ]] || ! grep -q "could not start" "$work/err"; then
  echo "a refused map: exit $status"
  cat "$work/out" "$work/err"
  exit 1
fi
echo "a refused map: exit 2, $(grep "could not start" "$work/err")"
