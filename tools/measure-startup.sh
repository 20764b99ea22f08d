#!/usr/bin/env bash
# The README's performance figures, for the game and beside it the baselines of
# tools/measure-startup/ (the game's own window alone): start-up (launch to the first presented
# frame) and peak memory of the game on the shipped data and of measure_bare_window; CPU a frame of
# measure_bare_loop (clear and present at 60 frames a second) and of the game's busy screens
# (bench_busy_screens_sdl); all under one Xvfb, once for each renderer.
#
#   tools/measure-startup.sh [build-dir] [runs]        (default: build-rel 5)
#
# RENDERERS lists the renderers, "default" being the kit's own choice (default: "default opengl");
# RUN_SECONDS is how long each start-up run stays up for its peak memory (default 3);
# LOOP_SECONDS how long the bare loop runs (default 10); BENCH_FILTER limits the benchmarks.
# BASELINE_BUILD names the build folder of an earlier quenmoor, whose start-up is measured in the
# same home in turn with the game's and the bare window's; STARTUP_ONLY=1 leaves out the frames.
# The first present is stamped by the kit itself (QUENMOOR_FIRST_PRESENT_FILE): nothing polls the
# window while it starts. Needs Xvfb and /usr/bin/time (Debian package "time").
set -euo pipefail

build=$(realpath "${1:-build-rel}")
runs=${2:-5}
renderers=${RENDERERS:-default opengl}
run_seconds=${RUN_SECONDS:-3}
loop_seconds=${LOOP_SECONDS:-10}
bench_filter=${BENCH_FILTER:-.}
baseline=${BASELINE_BUILD:+$(realpath "$BASELINE_BUILD")}
startup_only=${STARTUP_ONLY:-0}
home="$build/home"
work=$(mktemp -d)
xvfb_pid=""
run_pid=""

# The measured program is the child of /usr/bin/time.
end_run() {
    local child
    child=$(pgrep -P "$run_pid" || true)
    [[ -n "$child" ]] && kill -TERM "$child" 2>/dev/null
    wait "$run_pid" 2>/dev/null || true
    run_pid=""
}

cleanup() {
    [[ -n "$run_pid" ]] && end_run
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

for program in quenmoor measure_bare_window measure_bare_loop bench_busy_screens_sdl; do
    [[ -x "$build/$program" ]] || { echo "no $program in $build (build with benchmarks on)" >&2; exit 1; }
done
[[ -z "$baseline" || -x "$baseline/quenmoor" ]] || { echo "no quenmoor in $baseline" >&2; exit 1; }
[[ -d "$home/data" ]] || { echo "no shipped data in $home" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "install the Debian package 'time'" >&2; exit 1; }

# Large enough for the window sizes of the benchmark.
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do
    [[ -s "$work/display" ]] && break
    sleep 0.05
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_VIDEODRIVER=x11
unset SDL_FRAMEBUFFER_ACCELERATION
# Its own runtime folder keeps the game's single-copy lock apart from other copies on the machine.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One start-up run of a program in the game's home: appends its milliseconds to the first
# present and its peak resident kB to the named files. The program is the build's own unless a
# third argument names another build folder.
start_once() {
    local program=$1 name=$2 from=${3:-$build}
    rm -f "$work/present" "$work/time"
    local start
    start=$(date +%s%N)
    (cd "$home" && QUENMOOR_FIRST_PRESENT_FILE="$work/present" \
        exec /usr/bin/time -v -o "$work/time" "$from/$program" 2>>"$work/stderr") &
    run_pid=$!
    sleep "$run_seconds"
    # SDL turns SIGTERM into a quit request: the program ends as when its window is closed.
    end_run
    if [[ ! -s "$work/present" ]]; then
        echo "$program presented nothing within $run_seconds s (another copy running? see $home/Log.txt)" >&2
        exit 1
    fi
    echo $(( ($(cat "$work/present") - start) / 1000000 )) >>"$work/$name.ms"
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time" >>"$work/$name.kb"
}

for renderer in $renderers; do
    if [[ $renderer == default ]]; then
        unset SDL_RENDER_DRIVER
    else
        export SDL_RENDER_DRIVER=$renderer
    fi
    echo "== renderer: $renderer"
    rm -f "$work"/*.ms "$work"/*.kb
    # Alternating, so that the machine's load falls on both alike.
    for _ in $(seq "$runs"); do
        start_once quenmoor game
        [[ -n "$baseline" ]] && start_once quenmoor baseline "$baseline"
        start_once measure_bare_window bare
    done
    bare_ms=$(median <"$work/bare.ms"); bare_kb=$(median <"$work/bare.kb")
    grep -h "^renderer " "$home/Log.txt" | tail -1 || true
    for name in game ${baseline:+baseline}; do
        game_ms=$(median <"$work/$name.ms"); game_kb=$(median <"$work/$name.kb")
        awk -v what="$name" -v g="$game_ms" -v b="$bare_ms" -v n="$runs" \
            'BEGIN { printf "first frame (median of %d): %s %d ms, bare window %d ms, ratio %.2f\n", n, what, g, b, g / b }'
        awk -v what="$name" -v g="$game_kb" -v b="$bare_kb" \
            'BEGIN { printf "peak memory: %s %.0f MB, bare window %.0f MB, ratio %.2f\n", what, g / 1024, b / 1024, g / b }'
    done
    [[ "$startup_only" == 1 ]] && continue
    "$build/measure_bare_loop" "$loop_seconds"
    "$build/bench_busy_screens_sdl" --benchmark_filter="$bench_filter" \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
        grep -E '^(-|Benchmark|BM_.*_median)' || true
done
