#!/usr/bin/env bash
# Keeps the game's own code (app/, engine/, text/, model/, screens/) and the kit's door headers
# from reaching the platform by an include.
#
# As the compiler launcher of every game object, it first runs the same compile as a preprocessing
# only (-E -dI), so it reads the #include, #include_next and #import directives the preprocessor
# itself acted on, each with the file and line it stands in and the file it opened: one under
# #if 0, in a comment or in a raw string is not there, and one acted on is there however it is
# written. The file a directive stands in is the one the preprocessor entered, not a name a #line
# directive gave it; a line marker written in the source (# 1 "name" 1) that enters a file without
# an include, or that leaves the main file, is refused, and so is a header read again acting on
# a directive that its first reading did not (there a line marker stands in for the file). The
# standard headers' own includes are theirs (the call check covers what they declare); a header
# no game object includes is not read. In a game file or a door header each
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
  function refuse(at, why) { refusals[++refused_markers] = at ": " why }
  function checked(path) { return game(path) || path in doors }
  # Before the main file starts the compiler enters files of its own (the predefines, forced
  # includes) without an include; after, only an include enters a file, right after its directive.
  # A header that game code reads again must act as it did the first time, or a line marker
  # stands in for it, written after an include that the preprocessor skipped.
  function enter(name, real) {
    real = prologue || included
    if (!real) {
      refuse(shown(file) ":" line, "a line marker enters " shown(name) " without an include")
    } else if (again[depth] && name != first_entered[directive]) {
      refuse(origin[depth], shown(file) " read again enters " shown(name) " at line " line \
        ", unlike its first reading")
    } else if (reading[depth] == 1) {
      first_entered[directive] = name
    }
    origin[depth + 1] = again[depth] ? origin[depth] : shown(file) ":" line
    stack[++depth] = name
    reading[depth] = real ? ++readings[name] : 0
    again[depth] = reading[depth] > 1 && (checked(stack[depth - 1]) || again[depth - 1])
  }
  function leave() {
    if (depth > 0) --depth
    else refuse(shown(file) ":" line, "a line marker leaves the main file")
  }
  raw_close != "" { scan($0); pending = ""; included = 0; ++line; next }
  # A line marker: the next line is that line of the file on top of the stack. Flag 1 enters a
  # file and flag 2 returns to its includer; a marker without either only numbers lines, and the
  # name it gives, which a #line directive may have chosen, is not believed. A directive is
  # followed by a bare marker and then, if it opened a file, flag 1. The first names the main file.
  /^# [0-9]+ "/ {
    match($0, /"[^"]*"/)
    name = normal(substr($0, RSTART + 1, RLENGTH - 2))
    flags = " " substr($0, RSTART + RLENGTH) " "
    if (depth == "") {
      depth = 0
      stack[0] = name
      prologue = 1
    } else {
      if (flags ~ / 1 /) enter(name)
      else if (flags ~ / 2 /) leave()
      if (depth == 0 && name == stack[0]) prologue = 0
    }
    line = $2
    file = stack[depth]
    if (flags ~ / 1 / && pending != "") {
      opened[pending] = file
      if (pending_kind == "include" && pending_name ~ /^</) standard_opened[pending_name] = file
    }
    if (flags ~ / [12] /) {
      pending = ""
      included = 0
    }
    next
  }
  # Text of the main file itself: the entries the compiler makes of its own are behind.
  NF && depth == 0 { prologue = 0 }
  /^#(include|include_next|import) [<"]/ {
    sub(/ \/\* clang -E -dI \*\/$/, "")
    kind = substr($1, 2)
    name = substr($0, length($1) + 2)
    pending = ""
    included = 1
    directive = file SUBSEP line SUBSEP name
    if (reading[depth] == 1) {
      first_read[directive] = 1
    } else if (again[depth] && !(directive in first_read)) {
      refuse(origin[depth], shown(file) " read again acts on " name " at line " line \
        ", unlike its first reading")
    }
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
    included = 0
    ++line
  }
  END {
    for (r = 1; r <= refused_markers; ++r) print refusals[r]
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
