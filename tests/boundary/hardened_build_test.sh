#!/usr/bin/env bash
# Builds a small game library and program guarded the way the real ones are (cmake/Boundary.cmake)
# with the flags hardened toolchains add by default: the build must pass its checks. The game
# files copy, format and read into buffers of known size and keep arrays on the stack, so the
# compiler calls the C library's fortified forms and the stack protector, and they use the
# standard C and C++ the checks must let through (assert, errno, raise, popcount, stoi). The
# library must show fortified and stack-protector calls, or the flags did not reach it.
# Usage: hardened_build_test.sh SOURCE-ROOT [CMAKE]
set -uo pipefail
root=$1
cmake=${2:-cmake}
flags='-O2 -fstack-protector-strong -D_FORTIFY_SOURCE=3 -fstack-clash-protection -fcf-protection'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/probe_project.sh"
write_probe_project "$root" "$work/src"

cat >"$work/src/engine/record.cpp" <<'EOF2'
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/kit.h"

struct Record {
    char name[16];
    char note[32];
};

int ReadRecord(std::FILE* file, Record& record, const char* fallback, std::size_t length) {
    char buffer[64];
    if (std::fread(buffer, 1, length, file) < sizeof record) {
        std::memcpy(record.name, fallback, length);
        std::strncpy(record.note, fallback, sizeof record.note - 1);
        return 0;
    }
    std::memcpy(&record, buffer, sizeof record);
    std::memset(buffer, 0, sizeof buffer);
    char line[48];
    if (std::fgets(line, static_cast<int>(length), file) != nullptr) std::strcat(record.note, line);
    return static_cast<int>(std::strlen(record.name));
}
EOF2
cat >"$work/src/text/label.cpp" <<'EOF2'
#include <bit>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int FormatLabel(char* out, std::size_t size, const char* count, unsigned long long flags) {
    assert(out != nullptr);
    errno = 0;
    const long parsed = std::strtol(count, nullptr, 10);
    if (errno != 0) std::raise(SIGABRT);
    char day[24];
    std::sprintf(day, "%d/%d", std::popcount(flags), std::stoi(count));
    std::printf("%s\n", day);
    std::fprintf(stderr, "%ld\n", parsed);
    return std::snprintf(out, size, "%s:%ld", day, parsed);
}
EOF2
cat >"$work/src/app/main.cpp" <<'EOF2'
#include <cstdio>
#include <cstring>

int FormatLabel(char* out, std::size_t size, const char* count, unsigned long long flags);

int main(int count, char** arguments) {
    char label[32];
    char copy[8];
    std::memcpy(copy, arguments[0], std::strlen(arguments[0]));
    return FormatLabel(label, sizeof label, count > 1 ? arguments[1] : "1", copy[0]) > 0 ? 0 : 1;
}
EOF2

fail() {
  echo "FAIL: $1" >&2
  cat "$work/out" >&2
  exit 1
}
"$cmake" -S "$work/src" -B "$work/build" -DCMAKE_CXX_FLAGS="$flags" >"$work/out" 2>&1 ||
  fail "the probe project does not configure"
"$cmake" --build "$work/build" >"$work/out" 2>&1 ||
  fail "game code built with hardening flags does not pass the checks"

emitted=$(nm -u "$work/build/libgame.a" "$work/build/CMakeFiles/program.dir/app/main.cpp.o")
# What GCC and clang both emit here; GCC also fortifies the sprintf, snprintf and fgets calls.
for name in __stack_chk_fail __memcpy_chk __fread_chk; do
  grep -q " $name\$" <<<"$emitted" ||
    fail "the hardened build does not call $name: the flags did not reach the game code"
done
