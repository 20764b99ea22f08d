#!/usr/bin/env bash
# Sets up what building and playing need, builds the game and its data, and plays the shipped
# sample case.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" --play "$root/build"
cd "$root/build/home"
exec "$root/build/quenmoor"
