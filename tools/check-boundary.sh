#!/usr/bin/env bash
# Fails when the game's own code could reach the platform: outside kit/, an include may name only
# the standard library, the game's own folders or one of the kit's door headers, and the door
# headers themselves include nothing else. Nothing below app/ includes app/ either. An allow-list,
# so that a platform header named any way (<SDL.h>, <SDL2/SDL.h>, "vorbis/codec.h", a macro, a path
# through kit/sdl/) is caught. Directives are read as the preprocessor reads them: past a byte
# order mark, with lines spliced at a backslash, comments dropped and %: standing for #. Only
# files are read, so a link anywhere under the game's folders fails by itself.
# The build runs this before it compiles the game; it also runs on its own.
# Usage: tools/check-boundary.sh [source-root]
set -euo pipefail
export LC_ALL=C
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

door='kit/kit.h kit/win32.h kit/crt.h kit/log.h kit/encoding.h kit/file_replace.h'
folders=()
for folder in app engine text model screens; do
  [ -e "$root/$folder" ] && folders+=("$root/$folder")
done

# A link would let a file from anywhere stand in the game's place unread.
links=""
((${#folders[@]})) && links=$(find "${folders[@]}" -type l)
if [ -n "$links" ]; then
  echo "game code is read from its own files only; links in its folders are refused:" >&2
  echo "${links//$root\//}" >&2
  exit 1
fi

files=()
((${#folders[@]})) && while IFS= read -r -d '' file; do files+=("$file"); done \
  < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
for header in $door; do
  [ -f "$root/$header" ] && files+=("$root/$header")
done
((${#files[@]})) || exit 0

# One directive a record: spliced lines joined and /* */ comments on it dropped. A directive may
# also follow the close of a comment begun on an earlier line.
hits=$(awk -v door="$door" -v root="$root/" '
  BEGIN {
    count = split(door, names, " ")
    for (i = 1; i <= count; ++i) allowed["\"" names[i] "\""] = 1
    directive = "^[ \t\f\v]*(#|%:)[ \t\f\v]*(include|include_next|import)([^A-Za-z0-9_]|$)"
  }
  FNR == 1 { pending = ""; sub(/^\357\273\277/, "") }
  {
    text = $0
    sub(/\r$/, "", text)
    if (pending == "") { line = text; start = FNR } else { line = pending text }
    if (line ~ /\\[ \t\f\v]*$/) { sub(/\\[ \t\f\v]*$/, "", line); pending = line; next }
    pending = ""
    while ((opening = index(line, "/*")) > 0) {
      rest = substr(line, opening + 2)
      closing = index(rest, "*/")
      if (closing == 0) { line = substr(line, 1, opening - 1); break }
      line = substr(line, 1, opening - 1) " " substr(rest, closing + 2)
    }
    if (line !~ directive) {
      closing = index(line, "*/")
      if (closing == 0) next
      line = substr(line, closing + 2)
      if (line !~ directive) next
    }
    target = line
    sub(/^[ \t\f\v]*(#|%:)[ \t\f\v]*(include_next|include|import)[ \t\f\v]*/, "", target)
    sub(/[ \t\f\v]*(\/\/.*)?$/, "", target)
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
