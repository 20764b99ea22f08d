#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, checks that every command the build and the tests
# call is then there, and configures and builds into build/.
# Usage: tools/setup.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

packages=(
  build-essential cmake pkg-config git clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev libfontconfig-dev libfreetype-dev
  libyaml-cpp-dev libcairo2-dev libjpeg-dev
  fonts-ipaexfont-mincho fonts-ipaexfont-gothic zenity
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps imagemagick procps time valgrind
)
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

# Every command that the build, tools/ and tests/ call, and the package that brings it.
commands=(
  cc:build-essential c++:build-essential make:build-essential
  cmake:cmake ctest:cmake pkg-config:pkg-config git:git
  clang:clang clang++:clang clang-format:clang-format
  zenity:zenity Xvfb:xvfb xdotool:xdotool xwd:x11-apps
  convert:imagemagick compare:imagemagick pgrep:procps /usr/bin/time:time valgrind:valgrind
)
lacking=0
for entry in "${commands[@]}"; do
  if ! command -v "${entry%%:*}" >/dev/null 2>&1; then
    echo "setup.sh: ${entry%%:*} is not on the PATH; it comes with the Debian package ${entry#*:}" >&2
    lacking=1
  fi
done
# The fuzz build links clang's own fuzzer and sanitizer runtimes, which clang alone does not bring.
if ! [ -f "$(clang -print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer-x86_64.a" ]; then
  echo "setup.sh: clang's fuzzer runtime is missing; it comes with the Debian package libclang-rt-14-dev" >&2
  lacking=1
fi
[ "$lacking" -eq 0 ] || exit 1

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
