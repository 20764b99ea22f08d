#!/usr/bin/env bash
# Plays the real game binary by mouse in its real window on a virtual X display of its own:
# opening story, main screen, a deduction, a rest to the next day and the settings window, then
# closes the window and expects a clean exit. Each screen is recognised by the colours of a few
# small regions of the game window's own picture.
#
# Then it starts the game again on a save of a solved case, clicks through the ending and closes
# the closing message box, expecting a clean exit again.
#
# Usage: real_play.sh --binary PATH --home DIR --closer PATH [--size WxH] [--screenshots DIR]
#                     [--message-box-shot FILE]
#   --size              resize the window before playing; clicks and checks scale with it
#   --screenshots       also write opening.png, investigation.png and conversation.png there
#   --message-box-shot  also write a PNG of the closing message box there
set -uo pipefail

binary="" home="" closer="" size="" screenshots="" box_shot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --home) home=$2; shift 2 ;;
    --closer) closer=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --screenshots) screenshots=$2; shift 2 ;;
    --message-box-shot) box_shot=$2; shift 2 ;;
    *) echo "real_play.sh: unknown argument: $1" >&2; exit 2 ;;
  esac
done

fail() {
  echo "real_play.sh: FAIL: $*" >&2
  exit 1
}

for tool in Xvfb xdotool xwd convert pgrep zenity; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool is not installed (Debian packages xvfb, xdotool, x11-apps, imagemagick, procps, zenity)"
done
[ -x "$binary" ] || fail "no game binary at '$binary'"
[ -d "$home/data" ] || fail "no game data at '$home/data'"
[ -x "$closer" ] || fail "no window-closing helper at '$closer'"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- The display and the game -------------------------------------------------------------

# -noreset keeps the server up when the game, its only client, leaves.
Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
display=$(head -n 1 "$work/display" 2>/dev/null)
[ -n "$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# No locale, as in a minimal session: the kit must not lean on the user's.
unset LANG LANGUAGE LC_ALL $(compgen -e | grep '^LC_' || true)
# The game refuses a second copy through a lock in the runtime folder; a copy running elsewhere on
# this machine must not stop this one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# A copy of the home with no saves, so the run starts a new game and leaves the build alone.
cp -r "$home" "$work/home" || fail "cannot copy the game home"
rm -rf "$work/home/data/save"
mkdir -p "$work/home/data/save"
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")

# Starts the game in the home copy and finds its window, resized when asked.
start_game() {
  (cd "$work/home" && exec "$binary") >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start: $(cat "$work/game.log")"
    sleep 0.05
  done
  [ -n "$window" ] || fail "the game window did not appear within 10 s"
  [ -n "$size" ] || return 0
  xdotool windowsize "$window" "$width" "$height"
  for _ in $(seq 1 100); do
    xdotool getwindowgeometry "$window" | grep -q "Geometry: ${width}x${height}" && break
    sleep 0.05
  done
  xdotool getwindowgeometry "$window" | grep -q "Geometry: ${width}x${height}" ||
    fail "the window was not resized to $size"
}

# Waits for the game to end by itself and expects status 0.
expect_clean_exit() { # what-ended-it
  for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of $1"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.log")"
}

# Window pixels per picture pixel, as a fraction num/den of the 800x600 picture.
scale_num=1 scale_den=1
if [ -n "$size" ]; then
  width=${size%x*} height=${size#*x}
  [ $((width * 600)) -eq $((height * 800)) ] || fail "--size must keep the 4:3 shape"
  scale_num=$width scale_den=800
fi
start_game
scaled() { echo $(($1 * scale_num / scale_den)); }

# --- Looking and clicking ----------------------------------------------------------------

shot="$work/shot.xwd"
capture() {
  xwd -silent -id "$window" -out "$shot" 2>/dev/null
}

# Mean colours "r g b", one line per region "x y w h" given in picture coordinates, of the last
# capture; one ImageMagick run for all of them.
mean_colours() {
  local region x y w h crops=()
  for region in "$@"; do
    read -r x y w h <<<"$region"
    crops+=('(' -clone 0 -crop "$(scaled "$w")x$(scaled "$h")+$(scaled "$x")+$(scaled "$y")" +repage
      -scale '1x1!' ')')
  done
  convert "$shot" "${crops[@]}" -delete 0 +append -depth 8 txt:- |
    sed -n 's/^[0-9]*,0: *(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' |
    awk '{ printf "%d %d %d\n", $1 + 0.5, $2 + 0.5, $3 + 0.5 }'
}

# True when every region "x y w h r g b tolerance" has a mean colour within the tolerance of
# r g b on each channel.
regions_are() {
  local region regions=() wanted=()
  for region in "$@"; do
    read -r -a fields <<<"$region"
    regions+=("${fields[*]:0:4}")
    wanted+=("${fields[*]:4:4}")
  done
  mean_colours "${regions[@]}" | paste -d ' ' - <(printf '%s\n' "${wanted[@]}") |
    awk 'function off(a, b, t) { return a - b > t || b - a > t }
         { n++; if (off($1, $4, $7) || off($2, $5, $7) || off($3, $6, $7)) bad++ }
         END { exit (n == 0 || bad > 0) }'
}

# Percentage of the region's pixels within a small distance of the colour.
share_of_colour() {
  local x y w h
  x=$(scaled "$1") y=$(scaled "$2") w=$(scaled "$3") h=$(scaled "$4")
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 20% \
    -fill black +opaque "rgb($5,$6,$7)" -fill white -opaque "rgb($5,$6,$7)" \
    -colorspace gray -format '%[fx:int(100*mean+0.5)]' info:
}

# The screens, each told by a few regions that the others of this route do not show.
conversation_box_shown() {
  regions_are "120 430 2 140 191 172 129 30" "300 540 200 40 14 19 39 20"
}
main_screen_shown() {
  # The wooden desk at the bottom and the gold frame of the category list.
  regions_are "600 565 150 20 43 29 19 25" "20 60 1 100 196 176 125 30"
}
question_shown() {
  # The frame's top edge, which every question's frame crosses, and the dark inside under it.
  regions_are "260 195 280 2 181 165 118 35" "250 228 60 15 33 36 53 20"
}
settings_shown() {
  regions_are "250 120 1 330 195 176 125 30" "460 420 120 30 24 27 46 20"
}
main_screen_alone() {
  regions_are "600 565 150 20 43 29 19 25" "20 60 1 100 196 176 125 30" \
    "120 430 2 140 47 32 24 30" "260 195 280 2 124 97 74 30" "250 120 1 330 43 26 18 30" \
    "195 50 1 40 73 55 27 30"
}
category_marked() { # $1: the category's row, from 0
  [ "$(share_of_colour 100 $((50 + 27 * $1)) 72 18 250 250 100)" -ge 4 ]
}
source_list_shown() {
  regions_are "195 50 1 40 196 176 125 30"
}

# Waits up to the timeout (seconds) until the check (a command and its arguments) passes on a
# fresh capture.
wait_for() {
  local timeout=$1 tries
  shift
  tries=$((timeout * 10))
  while [ "$tries" -gt 0 ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for: $*"
    if capture && "$@"; then
      return 0
    fi
    sleep 0.1
    tries=$((tries - 1))
  done
  keep="${TMPDIR:-/tmp}/realplay-failed-$$.png"
  convert "$shot" "$keep" 2>/dev/null
  fail "timed out after ${timeout}s waiting for: $* (last capture: $keep)"
}

# A click as a person makes one, which may be over before the game's next frame reads it.
click_at() {
  xdotool mousemove --window "$window" "$(scaled "$1")" "$(scaled "$2")" click "${3:-1}"
}

# Clicks at the point until the check passes, for screens that take many clicks to read.
click_until() {
  local x=$1 y=$2 limit=$3 clicks=0
  shift 3
  while :; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while clicking towards: $*"
    if capture && "$@"; then
      return 0
    fi
    [ "$clicks" -lt "$limit" ] || fail "still not there after $limit clicks: $*"
    # A few clicks between looks: looking costs more than clicking.
    for _ in 1 2 3 4; do
      click_at "$x" "$y"
      sleep 0.1
    done
    clicks=$((clicks + 4))
  done
}

keep_screenshot() {
  [ -n "$screenshots" ] || return 0
  mkdir -p "$screenshots"
  capture && convert "$shot" -strip "PNG24:$screenshots/$1.png"
}

# Copies a region of the last capture, to compare a later one against it.
cut_region() { # name x y w h
  convert "$shot" -crop "$(scaled "$4")x$(scaled "$5")+$(scaled "$2")+$(scaled "$3")" +repage \
    "$work/$1.png"
}
region_same_as() { # name x y w h
  cut_region now "$2" "$3" "$4" "$5"
  [ "$(compare -metric AE "$work/$1.png" "$work/now.png" null: 2>&1)" = "0" ]
}
region_differs() { # name x y w h
  ! region_same_as "$@"
}

# As wait_for, but fails with the play's own words; a burst may still be flying over the
# picture when the main screen shows again.
expect_within() { # seconds message check...
  local seconds=$1 message=$2
  shift 2
  (wait_for "$seconds" "$@") || fail "$message"
}

# --- The play ----------------------------------------------------------------------------

echo "opening story"
wait_for 15 conversation_box_shown
sleep 1.5
keep_screenshot opening

echo "clicking through the opening story to the main screen"
click_until 400 300 400 main_screen_alone
wait_for 10 main_screen_alone
sleep 1
capture
cut_region day_before 25 5 20 20
cut_region points_before 180 5 26 20

echo "a deduction: two sources and YES"
click_at 61 140 # the category of physical evidence
wait_for 10 category_marked 3
wait_for 10 source_list_shown
click_at 240 63 # its first source
sleep 0.5
click_at 61 113 # the category of the scene
wait_for 10 category_marked 2
sleep 0.5
keep_screenshot investigation
click_at 250 86 # its second source
wait_for 10 question_shown
click_at 350 262 # YES
wait_for 10 main_screen_alone
expect_within 5 "the deduction did not spend a point" region_differs points_before 180 5 26 20
expect_within 5 "the day changed on a deduction" region_same_as day_before 25 5 20 20

echo "a rest to the next day"
click_at 79 260 # the day command
wait_for 10 question_shown
click_at 350 262 # YES
wait_for 15 conversation_box_shown
sleep 2
keep_screenshot conversation
click_until 400 300 200 main_screen_alone
expect_within 5 "the rest did not bring the next day" region_differs day_before 25 5 20 20
expect_within 5 "the next day did not restore the points" region_same_as points_before 180 5 26 20

echo "the settings window"
click_at 755 15 # the settings icon
wait_for 10 settings_shown
# Right click closes it again.
click_at 400 300 3
wait_for 10 main_screen_alone

echo "closing the window"
"$closer" "$window" || fail "could not send the close message"
expect_clean_exit "the close message"

# --- The ending, from a save of a solved case ----------------------------------------------

le32() {
  local value
  for value in "$@"; do
    value=$((value & 0xFFFFFFFF))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((value & 255)) $((value >> 8 & 255)) \
      $((value >> 16 & 255)) $((value >> 24 & 255)))"
  done
}
# Day 5 with 3 points, the day's start conversation seen, no deduction today or before, no
# source, and the case-solved event occurred: the game resumes the newest save.
{
  le32 5 3; printf '\x01'; le32 -1 -1 -1 -1 -1 -1
  le32 0 0
  le32 1 999999; printf '\x01'
} >"$work/home/data/save/solved.sav"

echo "the ending"
start_game
wait_for 15 main_screen_alone
click_at 79 260 # the day command, which now solves the case
closing_text="お疲れ様でした。楽しんでいただけたら幸いです。"
box_pid="" box=""
clicks=0
while [ -z "$box" ]; do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its closing message"
  box_pid=$(pgrep -P "$game_pid" -x zenity | head -n 1)
  if [ -n "$box_pid" ]; then
    box=$(xdotool search --onlyvisible --pid "$box_pid" 2>/dev/null | head -n 1)
  fi
  if [ -z "$box_pid" ]; then
    [ "$clicks" -lt 400 ] || fail "no closing message after $clicks clicks through the ending"
    click_at 400 300
    clicks=$((clicks + 1))
  fi
  sleep 0.1
done
tr '\0' '\n' <"/proc/$box_pid/cmdline" | grep -qx -- "--text=$closing_text" ||
  fail "the message box does not hold the closing text: $(tr '\0' ' ' <"/proc/$box_pid/cmdline")"
sleep 1
if [ -n "$box_shot" ]; then
  xwd -silent -id "$box" -out "$work/box.xwd" && convert "$work/box.xwd" -strip "PNG24:$box_shot"
fi
kill -0 "$game_pid" 2>/dev/null || fail "the game did not wait for its message box"
xdotool windowfocus --sync "$box" key Return
expect_clean_exit "closing the message box"
echo "PASS: played through in the real window${size:+ at $size}"
