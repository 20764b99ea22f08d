#!/usr/bin/env bash
# Fails when a built game library, or the program's own objects read with it, call the platform
# themselves. What they take from elsewhere, weak references included, may be only C++ code (but
# not the kit's behind its doors), the C standard library and the few names the compiler emits for
# the C++ runtime, the unwinder and the sanitizers: the platform has reserved names of its own
# (__getpid, _XFlush). The standard headers declare POSIX calls too (<atomic> brings in
# <unistd.h>), so the include check alone lets usleep() through.
# Usage: tools/check-platform-calls.sh LIBRARY.a [OBJECT.o...]
set -euo pipefail
export LC_ALL=C

iso_c='
  isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct isspace isupper
  isxdigit tolower toupper setlocale localeconv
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
# What the compiler emits for the C++ runtime and the unwinder, and the sanitizers' hooks.
runtime='__cxa_[a-z_]+|__gxx_personality_v0|__dynamic_cast|__dso_handle|__libc_single_threaded'
runtime+='|_Unwind_Resume|_GLOBAL_OFFSET_TABLE_|__(asan|ubsan|tsan)_[a-z0-9_]+'
allowed="^(${math}|$(echo $iso_c | tr ' ' '|')|_Z.*|${runtime})$"
# The kit's own code behind the doors, which game code has no business calling.
behind_doors='^_ZN3kit(3sdl|4fake)'

defined=$(nm -A --defined-only --format=posix "$@" 2>/dev/null | awk '{ print $2 }' | sort -u)
calls=$(nm -A -u --format=posix "$@" 2>/dev/null | awk '$3 ~ /^[Uwv]$/ { print $2, $1 }' |
  sort -u)
hits=$(join -v 1 <(echo "$calls") <(echo "$defined") |
  awk -v allowed="$allowed" -v behind="$behind_doors" '$1 !~ allowed || $1 ~ behind' || true)
if [ -n "$hits" ]; then
  echo "game code calls the platform, not the kit:" >&2
  echo "$hits" | awk '{ sub(/:$/, "", $2); print $2 ": " $1 }' >&2
  exit 1
fi
