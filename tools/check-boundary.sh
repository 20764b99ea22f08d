#!/usr/bin/env bash
# Fails when the game's own code could reach the platform: outside kit/, an include may name only
# the standard library, the game's own folders or one of the kit's door headers, and the door
# headers themselves include nothing else. Nothing below app/ includes app/ either. An allow-list, so that every spelling of a platform
# header (<SDL.h>, <SDL2/SDL.h>, "vorbis/codec.h", a macro, a path through kit/sdl/) is caught.
# The build runs this before it compiles the game; it also runs on its own.
# Usage: tools/check-boundary.sh [source-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

door='kit/kit.h kit/win32.h kit/crt.h kit/log.h kit/encoding.h kit/file_replace.h'
files=()
for folder in app engine text model screens; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r -d '' file; do files+=("$file"); done \
    < <(find "$root/$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done
for header in $door; do
  [ -f "$root/$header" ] && files+=("$root/$header")
done
((${#files[@]})) || exit 0

# One directive a record: continued lines joined and /* */ comments on it dropped.
hits=$(awk -v door="$door" -v root="$root/" '
  BEGIN {
    count = split(door, names, " ")
    for (i = 1; i <= count; ++i) allowed["\"" names[i] "\""] = 1
  }
  FNR == 1 { pending = "" }
  {
    if (pending == "") { line = $0; start = FNR } else { line = pending " " $0 }
    if (line ~ /\\$/) { pending = substr(line, 1, length(line) - 1); next }
    pending = ""
    while ((opening = index(line, "/*")) > 0) {
      rest = substr(line, opening + 2)
      closing = index(rest, "*/")
      if (closing == 0) { line = substr(line, 1, opening - 1); break }
      line = substr(line, 1, opening - 1) " " substr(rest, closing + 2)
    }
    if (line !~ /^[ \t]*#[ \t]*(include|include_next|import)([^A-Za-z0-9_]|$)/) next
    target = line
    sub(/^[ \t]*#[ \t]*(include_next|include|import)[ \t]*/, "", target)
    sub(/[ \t]*(\/\/.*)?$/, "", target)
    if (target ~ /^<[a-z0-9_]+>$/ || target in allowed) next
    if (target ~ /^"(app|engine|text|model|screens)\/[A-Za-z0-9_\/]+\.h"$/ && target !~ /\/\//) {
      if (target !~ /^"app\// || substr(FILENAME, length(root) + 1) ~ /^app\//) next
      print FILENAME ":" start ": " target " (app/ is the top layer: nothing below it includes it)"
      next
    }
    print FILENAME ":" start ": " target
  }
' "${files[@]}")
if [ -n "$hits" ]; then
  echo "game code may include only the standard library, its own folders and the kit's door" \
    "headers ($door):" >&2
  echo "${hits//$root\//}" >&2
  exit 1
fi
