#!/usr/bin/env bash
# Runs a command on a fresh virtual X display and ends that display (by its process id) after.
# Usage: run_under_xvfb.sh command [arguments...]
set -uo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "run_under_xvfb.sh: Xvfb is not installed (Debian package xvfb); the window tests cannot run" >&2
  exit 1
fi

workdir=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the given descriptor once ready.
# Without -noreset it would restart whenever its last client leaves, refusing the next window.
Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$workdir/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    break
  fi
  sleep 0.05
done
display=$(head -n 1 "$workdir/display" 2>/dev/null)
if [ -z "$display" ]; then
  echo "run_under_xvfb.sh: Xvfb did not start:" >&2
  cat "$workdir/xvfb.log" >&2
  exit 1
fi

# Single-instance locks live in XDG_RUNTIME_DIR: a private one keeps a game the user is playing
# meanwhile from refusing the tests' copies.
mkdir -m 700 "$workdir/runtime"
export XDG_RUNTIME_DIR="$workdir/runtime"
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
export SDL_RENDER_DRIVER=software
export SDL_FRAMEBUFFER_ACCELERATION=0
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# No locale, as in a minimal session: the kit must not lean on the user's.
unset LANG LANGUAGE LC_ALL $(compgen -e | grep '^LC_' || true)
"$@"
status=$?
exit "$status"
