#!/usr/bin/env bash
# Sets up and runs every check: formatting, the platform boundary, then the whole test suite in a
# normal build and in an address/undefined-behaviour sanitizer build, and the kit and window tests
# in a thread-sanitizer build, warnings as errors.
# Builds and tests run CMAKE_BUILD_PARALLEL_LEVEL jobs at once, by default one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
jobs=$CMAKE_BUILD_PARALLEL_LEVEL

"$root/tools/setup.sh" "$root/build" -DQUENMOOR_WERROR=ON
"$root/tools/check-format.sh"
"$root/tools/check-boundary.sh"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

"$root/tools/setup.sh" "$root/build-sanitize" -DQUENMOOR_WERROR=ON -DQUENMOOR_SANITIZE=ON \
  -DQUENMOOR_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

# Only the kit's test program and the window tests' (the game and its data come with them); the
# reports that SDL's own spinlock causes are suppressed in tests/window/tsan.supp.
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENMOOR_WERROR=ON \
  -DQUENMOOR_SANITIZE_THREAD=ON -DQUENMOOR_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j"$jobs" --target quenmoor_kit_tests quenmoor_window_tests
ctest --test-dir "$root/build-tsan" --output-on-failure -j"$jobs" -R '^(kit|window)\.'

# The end-to-end playthrough under memcheck: memory errors, definite and indirect leaks fail.
valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
  "$root/build/quenmoor_e2e_tests"

# Each libFuzzer target for a bounded time on its seeds (clang build in build-fuzz/).
"$root/tools/run-fuzz.sh" 20
