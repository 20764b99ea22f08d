#!/usr/bin/env bash
# Fails when a built game library, or the program's own objects read with it, call the platform
# themselves. What they take from elsewhere, weak references included, may be only C++ code (but
# not the kit's behind its doors, nor threads and waiting, which are the kit's), the C standard
# library, and the names the compiler and the C library put in place of standard C and C++: the
# C library's fortified (__memcpy_chk), C99 and C23 (__isoc23_strtol) forms of its own functions,
# assert's and errno's helpers, the stack protector, libgcc's arithmetic helpers (__popcountdi2)
# and the C++ runtime, unwinder and sanitizer hooks. The platform has reserved names of its own
# (__getpid, __read_chk, _XFlush), so these are listed, not matched by their leading underscores.
# The standard headers declare POSIX calls too (<atomic> brings in <unistd.h>), so the include
# check alone lets usleep() through.
# Usage: tools/check-platform-calls.sh LIBRARY.a [OBJECT.o...]
set -euo pipefail
export LC_ALL=C

iso_c='
  isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct isspace isupper
  isxdigit tolower toupper setlocale localeconv raise signal
  remove rename tmpfile tmpnam fclose fflush fopen freopen setbuf setvbuf fprintf fscanf printf
  scanf snprintf sprintf sscanf vfprintf vfscanf vprintf vscanf vsnprintf vsprintf vsscanf fgetc
  fgets fputc fputs getc getchar putc putchar puts ungetc fread fwrite fgetpos fseek fsetpos ftell
  rewind clearerr feof ferror perror stdin stdout stderr
  atof atoi atol atoll strtod strtof strtold strtol strtoll strtoul strtoull rand srand
  aligned_alloc calloc free malloc realloc abort atexit at_quick_exit exit _Exit getenv
  quick_exit bsearch qsort abs labs llabs div ldiv lldiv mblen mbtowc wctomb mbstowcs wcstombs
  memcpy memmove strcpy strncpy strcat strncat memcmp strcmp strcoll strncmp strxfrm memchr
  strchr strcspn strpbrk strrchr strspn strstr strtok memset strerror strlen
  clock difftime mktime time asctime ctime gmtime localtime strftime timespec_get
  bcmp stpcpy mempcpy'
math='(acos|asin|atan|atan2|cos|sin|tan|acosh|asinh|atanh|cosh|sinh|tanh|exp|exp2|expm1|frexp'
math+='|ilogb|ldexp|log|log10|log1p|log2|logb|modf|scalbn|scalbln|cbrt|fabs|hypot|pow|sqrt|erf'
math+='|erfc|lgamma|tgamma|ceil|floor|nearbyint|rint|lrint|llrint|round|lround|llround|trunc'
math+='|fmod|remainder|remquo|copysign|nan|nextafter|nexttoward|fdim|fmax|fmin|fma|sincos)[fl]?'
c_library="^(${math}|$(echo $iso_c | tr ' ' '|'))$"
# What assert, errno and the stack protector call, and libgcc's (and compiler-rt's) helpers for
# arithmetic the processor lacks: bit counts, wide integers, complex numbers, float conversions.
support='__assert_fail|__errno_location|__stack_chk_fail|__stack_chk_fail_local|__stack_chk_guard'
support+='|__(popcount|parity|clz|ctz|ffs|bswap)[sdt]i2|__mulo[sdt]i4'
support+='|__(u?div|u?mod|mul|udivmod|ashl|ashr|lshr|u?cmp|neg)[sdt]i[234]'
support+='|__(mul|div)[sdxt]c3|__powi[sdxt]f2|__(extend|trunc)[hbsdxt]f[hbsdxt]f2'
support+='|__float(un)?[sdt]i[hbsdxt]f|__fix(uns)?[hbsdxt]f[sdt]i'
# What the compiler emits for the C++ runtime and the unwinder, and the sanitizers' hooks.
support+='|__cxa_[a-z_]+|__gxx_personality_v0|__dynamic_cast|__dso_handle|__libc_single_threaded'
support+='|_Unwind_Resume|_GLOBAL_OFFSET_TABLE_|__(asan|ubsan|tsan)_[a-z0-9_]+'
allowed="^(_Z.*|${support})$"
# The kit's own code behind the doors, which game code has no business calling, read demangled so
# that any member (const, volatile, ref-qualified), vtable, typeinfo, thunk or guard variable of
# it is seen; and, where c++filt cannot read a name, any nested name in it, whatever qualifiers.
behind_doors='(^|[^A-Za-z0-9_:])kit::(sdl|fake)::'
behind_doors_mangled='N[rVKHRO]*3kit(3sdl|4fake)'
# Threads and waiting are the kit's, whether reached through the C library or libstdc++.
threads='^(pthread_[a-z_]+|__once_proxy|sched_yield|_ZNSt6thread.*|_ZNSt18condition_variable.*'
threads+='|_ZNSt3_V222condition_variable_any.*)$'
waiting='^(nanosleep|clock_nanosleep|usleep|sleep|_ZNSt11this_thread.*)$'

if ! command -v c++filt >/dev/null; then
  echo "check-platform-calls.sh: c++filt, which comes with nm (binutils), is not on the PATH" >&2
  exit 1
fi
defined=$(nm -A --defined-only --format=posix "$@" 2>/dev/null | awk '{ print $2 }' | sort -u)
calls=$(nm -A -u --format=posix "$@" 2>/dev/null | awk '$3 ~ /^[Uwv]$/ { print $2, $1 }' |
  sort -u)
undefined=$(join -v 1 <(echo "$calls") <(echo "$defined"))
# Each name with its demangled form after it, one a line.
demangled=$(paste -d ' ' <(echo "$undefined") <(cut -d ' ' -f 1 <<<"$undefined" | c++filt))
hits=$(awk -v c_library="$c_library" -v allowed="$allowed" -v behind="$behind_doors" \
  -v behind_mangled="$behind_doors_mangled" -v threads="$threads" -v waiting="$waiting" '
    function c_library_form(name) {
      if (name ~ /^__isoc(99|23)_/) sub(/^__isoc(99|23)_/, "", name)
      else if (name ~ /^__.+_chk$/) name = substr(name, 3, length(name) - 6)
      return name ~ c_library
    }
    function behind_doors(name, plain) {
      return plain ~ behind || (plain == name && name ~ /^_Z/ && name ~ behind_mangled)
    }
    NF < 2 { next }
    { plain = $0; sub(/^[^ ]+ [^ ]+ /, "", plain) }
    $1 ~ threads { print $1, $2, "threads"; next }
    $1 ~ waiting { print $1, $2, "waiting"; next }
    behind_doors($1, plain) || !($1 ~ allowed || c_library_form($1)) { print $1, $2, "other" }
  ' <<<"$demangled" || true)
if [ -n "$hits" ]; then
  echo "game code calls the platform, not the kit:" >&2
  echo "$hits" | awk '{ sub(/:$/, "", $2); print $2 ": " $1 }' >&2
  if grep -q ' threads$' <<<"$hits"; then
    echo "threads, locks and once-flags are the kit's: game code runs on the frame thread alone" \
      "(a function-local static is set up once)" >&2
  fi
  if grep -q ' waiting$' <<<"$hits"; then
    echo "waiting is the kit's: use Sleep from kit/win32.h" >&2
  fi
  exit 1
fi
