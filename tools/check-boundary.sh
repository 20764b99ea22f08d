#!/usr/bin/env bash
# Fails when the game's own code includes a platform header: only kit/ may.
set -euo pipefail
cd "$(dirname "$0")/.."
platform='SDL|ft2build|freetype|fontconfig|vorbis|ogg/|iconv|unistd|sys/|dirent|fcntl|pthread|dlfcn|spawn|signal\.h|poll\.h|termios'
hits=$(git ls-files --cached --others --exclude-standard -- app engine text model screens |
  xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($platform)" || true)
if [ -n "$hits" ]; then
  echo "platform headers outside kit/:" >&2
  echo "$hits" >&2
  exit 1
fi
