#!/usr/bin/env bash
# Repeats what a new user does on a fresh Debian machine: makes a minimal root of the release with
# debootstrap from the mirror this machine's apt uses, enters it with an empty environment,
# installs git and sudo, clones the commit from this repository, then
#   1. runs tools/play.sh under Xvfb, with no test tool installed but Xvfb and xdotool, and waits
#      for the game's window;
#   2. runs `bash .ci/run` in a second clone.
# Prints how long each step took. Needs root and debootstrap; the root folder must not exist yet
# and is left in place for a look afterwards (remove it with rm -rf once nothing is mounted).
# Usage: tools/check-fresh-root.sh bookworm|trixie [REF] [ROOT-FOLDER]
# Builds inside the root run CMAKE_BUILD_PARALLEL_LEVEL jobs (by default 3).
set -euo pipefail

# All in one function, read whole before it runs, so that editing this file meanwhile is safe.
main() {
repo=$(cd "$(dirname "$0")/.." && pwd)
release=${1:?usage: check-fresh-root.sh bookworm|trixie [REF] [ROOT-FOLDER]}
ref=${2:-HEAD}
target=${3:-/var/tmp/quenmoor-root-$release}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-3}

fail() {
  echo "check-fresh-root.sh: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"
command -v debootstrap >/dev/null || fail "needs debootstrap (Debian package debootstrap)"
[ ! -e "$target" ] || fail "$target exists already; the root must be made afresh"
case "$(realpath -m "$target")/" in
  "$repo"/*) fail "the root must lie outside the repository" ;;
esac
commit=$(git -C "$repo" rev-parse --verify "$ref^{commit}") || fail "no commit $ref"
origin=$(cd "$repo" && cd "$(git rev-parse --git-common-dir)" && pwd)

# The first Debian archive that apt's sources name, in either format.
mirror=$(
  {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/) { print $i; break } }'
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
      awk 'tolower($1) == "uris:" { for (i = 2; i <= NF; i++) print $i }'
  } | grep -E '/debian/?$' | head -n 1
)
[ -n "$mirror" ] || fail "no Debian archive found in /etc/apt/sources.list*"

mounted=()
figures=()
cleanup() {
  local i
  ((${#figures[@]} == 0)) || printf '  %s\n' "${figures[@]}"
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" ||
      echo "check-fresh-root.sh: could not unmount ${mounted[i]}" >&2
  done
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mount_in() { # mount arguments... mount-point (inside the root)
  local point=$target${*: -1}
  mkdir -p "$point"
  mount "${@:1:$#-1}" "$point"
  mounted+=("$point")
  # A mount on a bind of a shared /dev would also show on the machine's own /dev.
  mount --make-private "$point"
}

timed() { # label command...
  local label=$1 start status=0 took
  shift
  start=$(date +%s.%N)
  "$@" || status=$?
  took=$(awk -v start="$start" -v end="$(date +%s.%N)" 'BEGIN { printf "%.1f", end - start }')
  figures+=("$(printf '%-30s %8s s%s' "$label" "$took" "$( ((status == 0)) || echo ', failed')")")
  echo "check-fresh-root.sh: $label took $took s"
  return "$status"
}
# Runs a script in the root as root, entered with an empty environment and a login shell.
in_root() {
  env -i /usr/sbin/chroot "$target" /bin/bash -lc "$1"
}

echo "check-fresh-root.sh: $release from $mirror, commit $commit, into $target"
timed debootstrap debootstrap --variant=minbase "$release" "$target" "$mirror" \
  >"$target.debootstrap.log" 2>&1
cp /etc/resolv.conf "$target/etc/resolv.conf"
mount_in -t proc proc /proc
mount_in -t sysfs sysfs /sys
mount_in --bind /dev /dev
mount_in --bind /dev/pts /dev/pts
mount_in -t tmpfs -o mode=1777 shm /dev/shm
mount_in --bind "$origin" /srv/origin.git
mount -o remount,bind,ro "$target/srv/origin.git"

export_jobs="export CMAKE_BUILD_PARALLEL_LEVEL=$jobs DEBIAN_FRONTEND=noninteractive"
clone() { # folder
  in_root "git clone -q file:///srv/origin.git $1 && git -C $1 checkout -q --detach $commit"
}
timed "git and sudo" in_root "$export_jobs; { apt-get update && apt-get install -y git sudo; } \
  >/root/apt.log 2>&1 || { tail -n 20 /root/apt.log; exit 1; }"
clone /root/play
clone /root/quenmoor

# The game's window under Xvfb: the play command builds and starts the game (exec, so its process
# is the game's), which is ended by its pid once its window shows, and then Xvfb by its own.
timed "xvfb and xdotool" in_root "$export_jobs; apt-get install -y --no-install-recommends xvfb xdotool \
  >>/root/apt.log 2>&1 || { tail -n 20 /root/apt.log; exit 1; }"
play_script=$(
  cat <<'EOF'
set -u
work=$(mktemp -d)
xvfb_pid="" play_pid=""
stop() {
  [ -z "$play_pid" ] || { kill "$play_pid" 2>/dev/null; wait "$play_pid" 2>/dev/null; }
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
}
trap stop EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")" SDL_AUDIODRIVER=dummy
start=$(date +%s)
/root/play/tools/play.sh >/root/play.log 2>&1 &
play_pid=$!
while kill -0 "$play_pid" 2>/dev/null; do
  window=$(xdotool search --onlyvisible --pid "$play_pid" 2>/dev/null | head -n 1)
  if [ -n "$window" ]; then
    echo "the window \"$(xdotool getwindowname "$window")\" opened after $(($(date +%s) - start)) s"
    exit 0
  fi
  [ $(($(date +%s) - start)) -lt 3600 ] || break
  sleep 1
done
echo "no game window; the end of /root/play.log:"
tail -n 40 /root/play.log
exit 1
EOF
)
timed "tools/play.sh to the window" in_root "$export_jobs; $play_script"
timed "bash .ci/run" in_root "$export_jobs; cd /root/quenmoor && bash .ci/run >/root/ci.log 2>&1 ||
  { tail -n 60 /root/ci.log; exit 1; }"
tail -n 5 "$target/root/ci.log"

echo "check-fresh-root.sh: $release, commit $commit, $jobs build jobs: passed"
}
main "$@"; exit
