#!/usr/bin/env bash
# Sets up, builds and plays the shipped sample case.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" "$root/build"
cd "$root/build/home"
exec "$root/build/quenmoor"
