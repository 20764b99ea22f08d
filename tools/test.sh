#!/usr/bin/env bash
# Sets up and runs every check: formatting, the platform boundary, then the whole test suite in a
# normal build and in an address/undefined-behaviour sanitizer build, warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/tools/setup.sh" "$root/build" -DQUENMOOR_WERROR=ON
"$root/tools/check-format.sh"
"$root/tools/check-boundary.sh"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

"$root/tools/setup.sh" "$root/build-sanitize" -DQUENMOOR_WERROR=ON -DQUENMOOR_SANITIZE=ON \
  -DQUENMOOR_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

# Each libFuzzer target for a bounded time on its seeds (clang build in build-fuzz/).
"$root/tools/run-fuzz.sh" 20
