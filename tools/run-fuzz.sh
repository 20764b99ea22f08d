#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a bounded time,
# seeded with the shipped data, image, sound and font files and small hand-made save, config and
# text inputs.
# Usage: tools/run-fuzz.sh [seconds per target, default 20]. Needs build/home (tools/test.sh).
# The build runs CMAKE_BUILD_PARALLEL_LEVEL jobs at once, by default one per core.
# A crash stops the script; its input is kept in build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=$root/build-fuzz
data=$root/build/home/data

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DQUENMOOR_FUZZ=ON -DQUENMOOR_BENCH=OFF \
  -DQUENMOOR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target quenmoor_fuzz

# Little-endian int32 fields, as the game's files hold them.
le32() {
  local value
  for value in "$@"; do
    value=$((value & 0xFFFFFFFF))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((value & 255)) $((value >> 8 & 255)) \
      $((value >> 16 & 255)) $((value >> 24 & 255)))"
  done
}
byte() { printf "$(printf '\\x%02x' "$1")"; }

seed() {  # seed <target> <name> : writes stdin as a seed of the target's corpus
  mkdir -p "$build/corpus/$1"
  cat >"$build/corpus/$1/$2"
}

for story in eventdata openingdata startdata endingdata; do
  seed model_story_file_fuzz "$story.dat" <"$data/$story.dat"
done
seed model_source_file_fuzz sourcedata.dat <"$data/sourcedata.dat"
# A whole save of the save target's small case: day 3, 2 points, the start conversation seen, one
# slot used, one deduction, sources 1 and 2 owned, events 10, 20 and 999999.
{
  le32 3 2; byte 1; le32 1 2 -1 -1 -1 -1
  le32 1 1 2
  le32 2 1; byte 1; le32 2; byte 0
  le32 3 10; byte 1; le32 20; byte 0; le32 999999; byte 0
} | seed model_save_file_fuzz whole.sav
{ le32 3 200; byte 1; byte 0; } | seed model_config_file_fuzz config.ini
printf '\x80<red>\x8e\x96\x8c\x8f</red><br>\\<blue>x</blue><yellow>y' | seed smart_string_fuzz tags
printf '\x01<red>\x8e\x96\x8c\x8f</red> and <lightblue>z' | seed via_string_fuzz tags
printf '\x00plain \x82\xa0 text' | seed via_string_fuzz plain

for image in "$data"/graph/*.png "$data"/graph/*.jpg; do
  seed kit_image_fuzz "$(basename "$image")" <"$image"
done
for image in "$data"/graph/*.jpg; do
  seed kit_jpeg_scans_fuzz "$(basename "$image")" <"$image"
done
for sound in "$data"/sound/*.ogg; do
  seed kit_sound_fuzz "$(basename "$sound")" <"$sound"
done
for font in "$data"/font/*; do
  seed kit_font_fuzz "$(basename "$font")" <"$font"
done

mkdir -p "$build/artifacts"
for target in model_story_file_fuzz model_source_file_fuzz model_save_file_fuzz \
  model_config_file_fuzz smart_string_fuzz via_string_fuzz kit_image_fuzz kit_jpeg_scans_fuzz \
  kit_sound_fuzz kit_font_fuzz; do
  echo "== $target (${seconds}s)"
  mkdir -p "$build/corpus/$target"
  # The kit's targets call into SDL and the codecs, built without frame pointers: only a whole
  # stack, unwound the slow way, shows which library a leak comes from.
  unwind=1
  [[ $target == kit_* ]] && unwind=0
  ASAN_OPTIONS=fast_unwind_on_malloc=$unwind LSAN_OPTIONS=suppressions=$root/tests/fuzz/lsan.supp \
    "$build/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" 2>&1 | tail -n 12
done
