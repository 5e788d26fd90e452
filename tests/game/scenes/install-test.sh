#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game headless: it must find its
# content under the prefix, with no hint from the build tree.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/tankbattle share/applications/tankbattle.desktop share/icons/hicolor/scalable/apps/tankbattle.svg \
            share/tankbattle/assets/Art/UI.png share/tankbattle/assets/Art/Land.atlas; do
  [[ -e "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
grep -q '^Exec=tankbattle$' "$prefix/share/applications/tankbattle.desktop"

unset TANKBATTLE_ASSETS
cd "$prefix"
# Every atlas found under the prefix: the gallery counts their sprites.
gallery="$("$prefix/bin/tankbattle" --headless --gallery "$prefix/gallery.png" --data "$prefix/data" 2>"$prefix/log")"
echo "$gallery"
[[ "$gallery" =~ gallery:\ ([0-9]+)\ sprites ]] && (( BASH_REMATCH[1] > 100 )) || { cat "$prefix/log"; exit 1; }
! grep -q 'does not exist' "$prefix/log" || { cat "$prefix/log"; exit 1; }
# The game itself: the title, then the main scene, a picture of its last frame.
"$prefix/bin/tankbattle" --headless --frames 240 --screenshot "$prefix/shot.png" --data "$prefix/data" 2>>"$prefix/log"
[[ -s "$prefix/shot.png" ]] || { cat "$prefix/log"; exit 1; }
"$prefix/bin/tankbattle" --help | grep -q -- '--tour DIR'
echo "installed game runs from $prefix"
