#!/usr/bin/env bash
# Keeps the game's own code (app/, engine/, text/, model/, screens/) and the kit's door headers
# from reaching the platform by an include.
#
# As the compiler launcher of every game object, it first runs the same compile as a preprocessing
# only (-E -dI), so it reads the #include, #include_next and #import directives the preprocessor
# itself acted on, each with the file and line it stands in and the file it opened: one under
# #if 0, in a comment or in a raw string is not there, and one acted on is there however it is
# written. The standard headers' own includes are theirs (the call check covers what they
# declare); a header no game object includes is not read. In a game file or a door header each
# must name a standard header (<name>: no folder, no extension, opened from the compiler's own
# standard-library folder), a .h file of the game's folders by its path from the source root, or
# a door; nothing below app/ may include app/. A refused directive stops that object's compile,
# naming file, line and header.
#
# On its own, and before every build of the game, it refuses links in the game's folders.
#
# Usage: tools/check-boundary.sh [SOURCE-ROOT]
#        tools/check-boundary.sh SOURCE-ROOT STANDARD-HEADER-DIR COMPILER ARGUMENTS...
set -euo pipefail
export LC_ALL=C
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

door='kit/kit.h kit/win32.h kit/crt.h kit/log.h kit/encoding.h kit/file_replace.h'

if (($# < 3)); then
  folders=()
  for folder in app engine text model screens; do
    [ -e "$root/$folder" ] && folders+=("$root/$folder")
  done
  links=""
  ((${#folders[@]})) && links=$(find "${folders[@]}" -type l)
  if [ -n "$links" ]; then
    echo "game code is read from its own files only; links in its folders are refused:" >&2
    echo "${links//$root\//}" >&2
    exit 1
  fi
  exit 0
fi

standard=$2
shift 2
compile=("$@")
preprocess=()
for ((i = 0; i < ${#compile[@]}; ++i)); do
  case ${compile[i]} in
    -c | -MD | -MMD) ;;
    -o | -MF | -MT | -MQ) ((++i)) ;;
    *) preprocess+=("${compile[i]}") ;;
  esac
done
output=$(mktemp)
trap 'rm -f "$output"' EXIT
# The compile itself reports whatever stops the preprocessor; only the directives read matter here.
"${preprocess[@]}" -E -dI >"$output" 2>/dev/null || true

hits=$(awk -v quote="'" -v directory="$PWD" -v root="$root" -v standard="$standard" -v door="$door" '
  function normal(path, parts, count, kept, i, result, stack) {
    if (path !~ /^\//) path = directory "/" path
    count = split(path, parts, "/")
    kept = 0
    for (i = 1; i <= count; ++i) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == "..") { if (kept) --kept; continue }
      stack[++kept] = parts[i]
    }
    result = ""
    for (i = 1; i <= kept; ++i) result = result "/" stack[i]
    return result
  }
  function relative(path) { return substr(path, length(root) + 2) }
  function shown(path) { return index(path, root "/") == 1 ? relative(path) : path }
  function under(path, folder) { return index(path, root "/" folder "/") == 1 }
  function game(path) {
    return under(path, "app") || under(path, "engine") || under(path, "text") ||
      under(path, "model") || under(path, "screens")
  }
  BEGIN {
    root = normal(root)
    standard = normal(standard)
    count = split(door, names, " ")
    for (i = 1; i <= count; ++i) {
      doors[root "/" names[i]] = 1
      door_names["\"" names[i] "\""] = 1
    }
  }
  # Follows raw string literals over lines, the only text of the preprocessed output that can
  # look like a line marker or a directive without being one.
  function scan(text, i, n, c, j, word) {
    i = 1
    n = length(text)
    while (i <= n) {
      if (raw_close != "") {
        j = index(substr(text, i), raw_close)
        if (j == 0) return
        i += j - 1 + length(raw_close)
        raw_close = ""
        continue
      }
      c = substr(text, i, 1)
      if (c ~ /[A-Za-z_]/) {
        match(substr(text, i), /^[A-Za-z_][A-Za-z0-9_]*/)
        word = substr(text, i, RLENGTH)
        i += RLENGTH
        if (word ~ /^(u8|u|U|L)?R$/ && match(substr(text, i), /^"[^()\\ \t]*\(/)) {
          raw_close = ")" substr(text, i + 1, RLENGTH - 2) "\""
          i += RLENGTH
        }
      } else if (c ~ /[0-9]/ || c == "." && substr(text, i + 1, 1) ~ /[0-9]/) {
        match(substr(text, i), "^[.]?[0-9]([0-9A-Za-z_.]|" quote "[0-9A-Za-z_]|[eEpP][+-])*")
        i += RLENGTH
      } else if (c == "\"" || c == quote) {
        for (j = i + 1; j <= n && substr(text, j, 1) != c; ++j)
          if (substr(text, j, 1) == "\\") ++j
        i = j + 1
      } else {
        ++i
      }
    }
  }
  raw_close != "" { scan($0); pending = ""; ++line; next }
  # A line marker: the next line is that line of that file. Flag 1 opens a file, flag 2 returns
  # from one; a directive is followed by a bare marker and then, if it opened a file, flag 1.
  /^# [0-9]+ "/ {
    line = $2
    match($0, /"[^"]*"/)
    file = normal(substr($0, RSTART + 1, RLENGTH - 2))
    flags = " " substr($0, RSTART + RLENGTH) " "
    if (flags ~ / 1 / && pending != "") {
      opened[pending] = file
      if (pending_kind == "include" && pending_name ~ /^</) standard_opened[pending_name] = file
    }
    if (flags ~ / [12] /) pending = ""
    next
  }
  /^#(include|include_next|import) [<"]/ {
    sub(/ \/\* clang -E -dI \*\/$/, "")
    kind = substr($1, 2)
    name = substr($0, length($1) + 2)
    pending = ""
    if (game(file) || file in doors) {
      pending = ++directives
      pending_kind = kind
      pending_name = name
      at[pending] = relative(file) ":" line
      spelled[pending] = name
      includer[pending] = file
      kinds[pending] = kind
    } else if (kind == "include" && name ~ /^</) {
      pending = "standard"
      pending_kind = kind
      pending_name = name
    }
    ++line
    next
  }
  {
    if (index($0, "R\"")) scan($0)
    pending = ""
    ++line
  }
  END {
    for (d = 1; d <= directives; ++d) {
      name = spelled[d]
      target = opened[d]
      if (target == "" && kinds[d] == "include") target = standard_opened[name]
      why = ""
      refused = 0
      if (name ~ /^<[a-z0-9_]+>$/) {
        if (target != "" && target != standard "/" substr(name, 2, length(name) - 2))
          why = "not the standard header: it opened " shown(target)
      } else if (name in door_names) {
        if (target != "" && target != root "/" substr(name, 2, length(name) - 2))
          why = "not the door: it opened " shown(target)
      } else if (name ~ /^"(app|engine|text|model|screens)\/[A-Za-z0-9_\/]+\.h"$/ &&
                 name !~ /\/\//) {
        if (name ~ /^"app\// && !under(includer[d], "app"))
          why = "app/ is the top layer: nothing below it includes it"
        else if (target != "" && !game(target))
          why = "it opened " shown(target)
      } else {
        refused = 1
      }
      if (why != "") print at[d] ": " name " (" why ")"
      else if (refused) print at[d] ": " name
    }
  }
' "$output")
if [ -n "$hits" ]; then
  echo "game code may include only the standard library, its own folders and the kit's door" \
    "headers ($door):" >&2
  echo "$hits" >&2
  exit 1
fi
exec "${compile[@]}"
