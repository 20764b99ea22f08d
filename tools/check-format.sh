#!/usr/bin/env bash
# Fails when clang-format would change any C++ file of the repository.
# The style and the code are kept so that clang-format 14 (Debian 12) and 19 (Debian 13) agree;
# tools/check-fresh-root.sh trixie runs the check with 19.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror
