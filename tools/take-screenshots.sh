#!/usr/bin/env bash
# Takes the README's screenshots from the real game under Xvfb: the opening story, the main
# screen with a source list and descriptions open, and a conversation. Needs a built tree.
# Usage: tools/take-screenshots.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target quenmoor quenmoor_close_window
out="$root/docs/screenshots"
mkdir -p "$out"
"$root/tests/realplay/real_play.sh" --binary "$build/quenmoor" --home "$build/home" \
  --closer "$build/quenmoor_close_window" --screenshots "$out"
# Smallest lossless PNG ImageMagick finds: zlib level 9 with adaptive row filters.
for name in opening investigation conversation; do
  convert "$out/$name.png" -strip -define png:compression-level=9 \
    -define png:compression-filter=5 "PNG24:$out/$name.png"
done
ls -l "$out"
