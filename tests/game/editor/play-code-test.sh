#!/bin/sh
# The command line's share codes: a campaign map's code printed, played to its end headless with the
# same outcome line as a campaign battle, and a damaged code refused with its reason and exit status 2.
set -u
game="$1/bin/tankbattle"
map="$2"
code=$("$game" --map-code "$map") || { echo "--map-code failed"; exit 1; }
[ -n "$code" ] || { echo "no code printed"; exit 1; }
out=$("$game" --headless --autoplay --play-code "$code" --difficulty 4 --seed 7) || { echo "--play-code failed"; exit 1; }
echo "$out" | grep -Eq '^(victory|defeat) frames=[0-9]+ enemies=[0-9]+ stars=[0-3] ' || { echo "no outcome line: $out"; exit 1; }
"$game" --headless --autoplay --play-code "x${code}" >/dev/null 2>/tmp/play-code-$$.err
status=$?
reason=$(cat /tmp/play-code-$$.err); rm -f /tmp/play-code-$$.err
[ "$status" -eq 2 ] || { echo "a damaged code exited with $status"; exit 1; }
echo "$reason" | grep -q "refused" || { echo "no reason given: $reason"; exit 1; }
echo "ok: $out"
