#!/usr/bin/env bash
# Start-up time (launch to the first presented frame, and to the window mapped) and peak memory
# of the game on the shipped data, under its own Xvfb. Each run starts the game, waits for its
# first frame, lets it run RUN_SECONDS more (its peak memory is reached early on) and ends it; the median of the runs is printed.
#
#   tools/measure-startup.sh [build-dir] [runs]        (default: build 7)
#
# Needs Xvfb, xdotool, a C compiler and /usr/bin/time (Debian package "time").
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-7}
run_seconds=${RUN_SECONDS:-5}
game="$build/quenmoor"
home="$build/home"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""

# The game is the child of /usr/bin/time.
end_game() {
    local child
    child=$(pgrep -P "$game_pid" || true)
    [[ -n "$child" ]] && kill -TERM "$child" 2>/dev/null
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

cleanup() {
    [[ -n "$game_pid" ]] && end_game
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

[[ -x "$game" && -d "$home/data" ]] || { echo "no game or shipped data in $build" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "install the Debian package 'time'" >&2; exit 1; }
cc -shared -fPIC -O2 -o "$work/first_present.so" "$(dirname "$0")/measure-startup/first_present.c" -ldl

display=":$((200 + RANDOM % 300))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.05
done
export DISPLAY=$display

now_ns() { date +%s%N; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/present.ms"; : >"$work/mapped.ms"; : >"$work/rss.kb"
for run in $(seq "$runs"); do
    rm -f "$work/present" "$work/time"
    # A save in home would make the game resume it; the first start is the opening story.
    start=$(now_ns)
    # Its own runtime folder keeps its single-copy lock apart from other copies on the machine.
    (cd "$home" && XDG_RUNTIME_DIR="$work" QUENMOOR_FIRST_PRESENT_FILE="$work/present" LD_PRELOAD="$work/first_present.so" \
        exec /usr/bin/time -v -o "$work/time" "$game") &
    game_pid=$!
    until xdotool search --onlyvisible --name '^Quenmoor$' >/dev/null 2>&1; do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            echo "the game ended before showing its window (another copy running? see $home/Log.txt)" >&2
            exit 1
        fi
        sleep 0.002
    done
    mapped=$(now_ns)
    for _ in $(seq 400); do [[ -s "$work/present" ]] && break; sleep 0.01; done
    sleep "$run_seconds"
    # SDL turns SIGTERM into a quit request: the game ends as when its window is closed.
    end_game
    present=$(cat "$work/present")
    echo $(( (present - start) / 1000000 )) >>"$work/present.ms"
    echo $(( (mapped - start) / 1000000 )) >>"$work/mapped.ms"
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time" >>"$work/rss.kb"
    echo "run $run: first frame $(tail -1 "$work/present.ms") ms, window mapped" \
        "$(tail -1 "$work/mapped.ms") ms, peak RSS $(tail -1 "$work/rss.kb") kB"
done
echo "median of $runs runs: first frame $(median <"$work/present.ms") ms," \
    "window mapped $(median <"$work/mapped.ms") ms, peak RSS $(median <"$work/rss.kb") kB"
