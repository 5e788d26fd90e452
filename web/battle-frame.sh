#!/usr/bin/env bash
# A battle frame, desktop beside web: the same battles (no drawing) played by the desktop's battle_run
# and by the one built for the web under node (the browser's JavaScript engine), in microseconds per
# frame. Start-up is measured apart (a run that stops at once) and taken off. web/battle-frame.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native=("$root/build/web-tools/bin/battle_run")
web=(node "$root/build/web/cmake/bin/battle_run.js")
export NODE_OPTIONS=--no-experimental-fetch

measure() { # name command... : prints microseconds per frame over ten battles
  local name="$1"; shift
  local start end frames=0 line
  start=$(date +%s%N)
  "$@" --map no-such-map >/dev/null 2>&1 || true
  end=$(date +%s%N)
  local startupNs=$((end - start))
  start=$(date +%s%N)
  for seed in 1 2 3 4 5 6 7 8 9 10; do
    line="$("$@" --seed "$seed" --difficulty 4 --lives 30 --max-frames 200000 || true)"
    frames=$((frames + $(sed -n 's/.*frames=\([0-9]*\).*/\1/p' <<<"$line")))
  done
  end=$(date +%s%N)
  local workNs=$((end - start - 10 * startupNs))
  echo "$name: $frames battle frames, $(awk -v ns="$workNs" -v f="$frames" 'BEGIN { printf "%.1f", ns / 1000 / f }') us a frame"
}

measure "desktop" "${native[@]}"
TANKBATTLE_ASSETS="$root/build/web/cmake/bin/assets" measure "web (wasm under node)" "${web[@]}"
