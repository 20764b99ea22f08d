#!/usr/bin/env bash
# Installs what a fresh Debian 12 or 13 machine lacks, checks that every command the build (and,
# unless --play, the tests) call is then there, and configures and builds into build/.
# With --play only what building and playing need is installed and checked, and only the game and
# its data are built: a missing test tool never stops a player.
# Usage: tools/setup.sh [--play] [build-dir] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
play_only=0
if [ "${1:-}" = --play ]; then
  play_only=1
  shift
fi
build=${1:-$root/build}
shift || true

# Names that Debian 12 and 13 both have.
play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev libfontconfig-dev libfreetype-dev
  libyaml-cpp-dev libcairo2-dev libjpeg-dev
  fonts-ipaexfont-mincho fonts-ipaexfont-gothic zenity
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev git clang libclang-rt-dev clang-format
  xvfb xdotool x11-apps imagemagick procps time valgrind
)
# Every command that the build and the game call, and the package that brings it.
play_commands=(
  cc:build-essential c++:build-essential make:build-essential nm:build-essential
  c++filt:build-essential
  cmake:cmake pkg-config:pkg-config zenity:zenity
)
# Every command that tools/test.sh and tests/ call besides, and the package that brings it.
test_commands=(
  ctest:cmake git:git clang:clang clang++:clang clang-format:clang-format
  Xvfb:xvfb xdotool:xdotool xwd:x11-apps convert:imagemagick compare:imagemagick pgrep:procps
  /usr/bin/time:time valgrind:valgrind
)
packages=("${play_packages[@]}")
commands=("${play_commands[@]}")
if [ "$play_only" -eq 0 ]; then
  packages+=("${test_packages[@]}")
  commands+=("${test_commands[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

lacking=0
for entry in "${commands[@]}"; do
  if ! command -v "${entry%%:*}" >/dev/null 2>&1; then
    echo "setup.sh: ${entry%%:*} is not on the PATH; it comes with the Debian package ${entry#*:}" >&2
    lacking=1
  fi
done
# The fuzz build links clang's fuzzer and sanitizer runtimes, which clang alone does not bring and
# which each clang release keeps in a folder of its own: clang is asked to link a fuzz target.
if [ "$play_only" -eq 0 ] && command -v clang++ >/dev/null 2>&1; then
  probe=$(mktemp -d)
  trap 'rm -rf "$probe"' EXIT
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
    >"$probe/target.cpp"
  if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/target.cpp" -o "$probe/target" \
    2>"$probe/log"; then
    cat "$probe/log" >&2
    echo "setup.sh: clang cannot link a fuzz target; its runtimes come with the Debian package libclang-rt-dev" >&2
    lacking=1
  fi
fi
[ "$lacking" -eq 0 ] || exit 1

# Said each time, so that one build tree serves both commands in turn.
with_tests=(-DQUENMOOR_TESTS=ON -DQUENMOOR_BENCH=ON)
targets=()
if [ "$play_only" -eq 1 ]; then
  with_tests=(-DQUENMOOR_TESTS=OFF -DQUENMOOR_BENCH=OFF)
  targets=(--target quenmoor quenmoor_content quenmoor_assets)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${with_tests[@]}" "$@"
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
