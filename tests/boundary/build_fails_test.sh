#!/usr/bin/env bash
# Builds a small game library and program guarded the way the real ones are (cmake/Boundary.cmake):
# clean, next to game files whose includes the compiler never reads and standard C and C++ that the
# C library and libgcc carry out under names of their own, then with one game file added for each
# way a file can include the platform, when the build must fail on the boundary (not on the
# compiler) and name every one of those files, then clean, then with links in the game's folders,
# each of which must be named, then clean, then with calls into the platform that no include
# shows, in the library and in the program's own file, each of which must be named, then clean
# again. The same build folder is reused, so the failures also show the checks rerunning on
# changes.
# Usage: build_fails_test.sh SOURCE-ROOT [CMAKE]
set -uo pipefail
root=$1
cmake=${2:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/probe_project.sh"
write_probe_project "$root" "$work/src"
mkdir -p "$work/src/outside"

main='int Probe();\nint main() { return Probe(); }'
clean='#include <string>\n#include "kit/kit.h"\nint Probe() { return static_cast<int>(std::string("a").size()); }'
# Each platform reach, with a call into it where the form allows one, and a reach up into app/.
forms=(
  '#include <SDL.h>\nint Probe() { return SDL_Init(0); }'
  '#include <SDL2/SDL.h>\nint Probe() { return SDL_Init(0); }'
  '#include "SDL2/SDL.h"\nint Probe() { return SDL_Init(0); }'
  '#include <vorbis/vorbisfile.h>\nint Probe() { return ov_clear(nullptr); }'
  '#include <fontconfig/fontconfig.h>\nint Probe() { return FcInit(); }'
  '#include <unistd.h>\nint Probe() { return getpid(); }'
  '  #  include   <sys/stat.h>'
  '#include /* the platform */ <unistd.h>'
  '#include \\\n  <unistd.h>'
  '#incl\\\nude <unistd.h>'
  '#incl\\ \t\nude <unistd.h>'
  '#incl\\\r\nude <unistd.h>'
  '/* a comment\n   over lines */ #include <unistd.h>'
  '%:include <unistd.h>'
  '  %:  include_next <unistd.h>'
  '\xef\xbb\xbf#include <unistd.h>'
  '\f#include <unistd.h>'
  '#define PLATFORM_HEADER <unistd.h>\n#include PLATFORM_HEADER'
  '#include_next <unistd.h>'
  '#import <unistd.h>'
  '#include <bits/atomic_wait.h>'
  '#include "kit/sdl/sdl_window.h"'
  '#include "../kit/sdl/sdl_window.h"'
  '#include "engine/../kit/sdl/mixer.h"'
  '#include "app/progress.h"'
  '// a line ended by a bare carriage return\r#include <unistd.h>'
  '#/* a comment */include <unistd.h>'
  '#/* a comment\n   over lines */include <unistd.h>'
  '#include <platform>'
  '#line 1 "/usr/include/stdio.h"\n#include <SDL2/SDL.h>\nint Renamed() { return static_cast<int>(sizeof(SDL_Rect)); }'
  '# 1 "/usr/include/stdio.h" 1 3 4\n#include <SDL2/SDL.h>\nint Entered() { return static_cast<int>(sizeof(SDL_Rect)); }'
)
# Includes the compiler never reads, and standard C and C++ that reaches the C library and libgcc
# by names of their own (assert, errno, raise, popcount, stoi; glibc's C99 and C23 forms, as newer
# glibc names strtol and sscanf): each builds next to the clean file.
unread=(
  '#if 0\n#include <SDL2/SDL.h>\n#endif'
  '/* not today:\n#include <SDL2/SDL.h>\n*/'
  'const char* Unread() { return R"(\n#include <SDL2/SDL.h>\n)"; }'
  '#include <bit>\n#include <cassert>\n#include <cerrno>\n#include <csignal>\n#include <string>\nint Standard(unsigned long long v, const char* s) {\n  assert(v != 3);\n  errno = 0;\n  if (v == 5) std::raise(SIGTERM);\n  return std::popcount(v) + std::stoi(s);\n}'
  'extern "C" long __isoc23_strtol(const char*, char**, int);\nextern "C" int __isoc99_sscanf(const char*, const char*, ...);\nlong OtherCLibraries(const char* s, int* n) { return __isoc23_strtol(s, nullptr, 10) + __isoc99_sscanf(s, "%d", n); }'
)

# Each game object is checked as it is compiled: keep going, so that every refused one is named.
build() { "$cmake" --build "$work/build" -- -k >"$work/out" 2>&1; }
fail() {
  echo "FAIL: $1" >&2
  cat "$work/out" >&2
  exit 1
}

printf '%b\n' "$main" >"$work/src/app/main.cpp"
printf '%b\n' "$clean" >"$work/src/engine/probe.cpp"
for index in "${!unread[@]}"; do
  printf '%b\n' "${unread[$index]}" >"$work/src/engine/unread_$index.cpp"
done
# An extension-less file on the game's include path, which a <name> include would open.
printf '#include <unistd.h>\n' >"$work/src/platform"
"$cmake" -S "$work/src" -B "$work/build" -G "Unix Makefiles" >"$work/out" 2>&1 || fail "the probe project does not configure"
build || fail "the clean game file, or one the compiler never reads as including the platform, does not build"

# A line marker that enters a standard header right after an include of it that the preprocessor
# skipped, so that what follows reads as that header's own.
standard=$(sed -n 's/^QUENMOOR_STANDARD_HEADER_DIR:INTERNAL=//p' "$work/build/CMakeCache.txt")
forms+=("#include <string>\n#include <string>\n# 1 \"$standard/string\" 1 3\n#include <unistd.h>")

# One game file for each form, next to the clean one: the build must fail naming every one.
for index in "${!forms[@]}"; do
  printf '%b\n' "${forms[$index]}" >"$work/src/engine/form_$index.cpp"
done
build && fail "the build passed with a platform include in game code"
grep -q 'game code may include only' "$work/out" || fail "the build failed, but not on the boundary"
for index in "${!forms[@]}"; do
  grep -q "^engine/form_$index.cpp:[0-9]*: " "$work/out" ||
    fail "the boundary missed: ${forms[$index]}"
done

rm "$work/src/engine/form_"*.cpp
build || fail "the clean game file does not build again"

# Links in the game's folders, whatever they lead to, and a game file that reaches through them.
printf '#include <unistd.h>\n' >"$work/src/outside/platform.h"
printf '#include <unistd.h>\nint Linked() { return getpid(); }\n' >"$work/src/outside/linked.cpp"
ln -s ../outside/platform.h "$work/src/engine/linked_header.h"
ln -s ../outside/linked.cpp "$work/src/engine/linked_source.cpp"
ln -s ../outside "$work/src/engine/linked_folder"
printf '#include "engine/linked_header.h"\n#include "engine/linked_folder/platform.h"\n' \
  >"$work/src/engine/through_links.cpp"
build && fail "the build passed with links in the game's folders"
grep -q 'links in its folders are refused' "$work/out" || fail "the build failed, but not on links"
for link in linked_header.h linked_source.cpp linked_folder; do
  grep -q "^engine/$link\$" "$work/out" || fail "the boundary missed the link engine/$link"
done

rm "$work/src/engine/linked_"* "$work/src/engine/through_links.cpp"
build || fail "the clean game file does not build after the links are gone"

# Calls into the platform that no include shows, reserved names and weak references among them:
# each must fail the build, named.
calls=(
  '#include <atomic>\nint CallsPosix() { return usleep(1); }'
  'extern "C" int SDL_Init(unsigned flags);\nint CallsSdl() { return SDL_Init(0); }'
  'namespace kit::sdl { int Behind(); }\nint CallsBehindTheDoor() { return kit::sdl::Behind(); }'
  'extern "C" int __getpid();\nint CallsReserved() { return __getpid(); }'
  'extern "C" int _XFlush(void* display);\nint CallsReservedX() { return _XFlush(nullptr); }'
  'extern "C" [[gnu::weak]] int SDL_InitSubSystem(unsigned flags);\nint CallsWeak() { return SDL_InitSubSystem(0); }'
  'extern "C" long __read_chk(int, void*, unsigned long, unsigned long);\nlong CallsFortifiedPosix() { return __read_chk(0, nullptr, 0, 0); }'
  '#include <mutex>\nstd::mutex lock;\nint Locks() { lock.lock(); lock.unlock(); return 0; }'
  '#include <chrono>\n#include <thread>\nvoid Waits() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }'
  'namespace kit::sdl { struct Window { int Width() const; }; }\nint CallsConstMember(const kit::sdl::Window& w) { return w.Width(); }'
  'namespace kit::sdl { struct Window { int Height() volatile &&; }; }\nint CallsQualifiedMember(volatile kit::sdl::Window&& w) { return static_cast<volatile kit::sdl::Window&&>(w).Height(); }'
  '#include <typeinfo>\nnamespace kit::sdl { struct Window { virtual ~Window(); }; }\nbool NamesItsType(const kit::sdl::Window& w) { return typeid(w) == typeid(kit::sdl::Window); }'
  'int Unreadable() asm("_ZNH3kit3sdl6Window5WidthERKS1_");\nint CallsByAName() { return Unreadable(); }'
)
called=(usleep SDL_Init _ZN3kit3sdl6BehindEv __getpid _XFlush SDL_InitSubSystem __read_chk
  pthread_mutex_lock nanosleep _ZNK3kit3sdl6Window5WidthEv _ZNVO3kit3sdl6Window6HeightEv
  _ZTIN3kit3sdl6WindowE _ZNH3kit3sdl6Window5WidthERKS1_)
for index in "${!calls[@]}"; do
  printf '%b\n' "${calls[$index]}" >"$work/src/engine/call_$index.cpp"
done
build && fail "the build passed with calls into the platform"
grep -q 'game code calls the platform' "$work/out" || fail "the build failed, but not on its calls"
for index in "${!calls[@]}"; do
  grep -q "call_$index.cpp.o\]: ${called[$index]}\$" "$work/out" ||
    fail "the call check missed: ${calls[$index]}"
done
grep -q "threads, locks and once-flags are the kit's" "$work/out" ||
  fail "the call check did not say that threads are the kit's"
grep -q "use Sleep from kit/win32.h" "$work/out" || fail "the call check did not name the kit's Sleep"

rm "$work/src/engine/call_"*.cpp
build || fail "the clean game file does not build after the calls are gone"

# The program's own file is no part of the library: it is read with the library before it links.
printf '%b\n' 'extern "C" unsigned SDL_GetTicks();\nint main() { return static_cast<int>(SDL_GetTicks()); }' \
  >"$work/src/app/main.cpp"
build && fail "the build passed with a call into the platform in the program's own file"
grep -q "main.cpp.o: SDL_GetTicks\$" "$work/out" || fail "the call check missed the program's own file"

printf '%b\n' "$main" >"$work/src/app/main.cpp"
build || fail "the program does not build after its call is gone"
