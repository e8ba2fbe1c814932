#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each of them in turn, sharing the
# given number of seconds (default 60) between them:
#   puzzle_file   decoding a puzzle file in memory
#   text_grid     parsing a text grid in memory
#   file_reading  reading either kind through the file functions, and saving
#
#   fuzz/run.sh [SECONDS] [TARGET]...
#
# The puzzle files are seeded with valid files of several sizes and modes,
# the text grids with the published puzzles in ../shared/puzzles where that
# folder is there. TOBIRA_FUZZ_BUILD names the build folder (default
# build-fuzz/ in the source tree); its corpus-TARGET/ keeps what earlier runs
# found. Exits 125 when the fuzzers cannot be built here (no clang or no
# libFuzzer runtime), otherwise 0 when no input crashed, leaked or tripped a
# sanitizer in any of them, and the first failing fuzzer's status otherwise.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(puzzle_file text_grid file_reading)
build="${TOBIRA_FUZZ_BUILD:-$src/build-fuzz}"

case "$seconds" in
  ''|*[!0-9]*) echo "usage: fuzz/run.sh [SECONDS] [TARGET]..." >&2; exit 2 ;;
esac

cxx="${CLANGXX:-}"
if [ -z "$cxx" ]; then
  for c in clang++ clang++-14 clang++-15 clang++-16; do
    if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz/run.sh: no clang++ found; cannot build the fuzzers" >&2
  exit 125
fi

mkdir -p "$build"
: >"$build/build.log"
flags=(-std=c++20 -g -O1 -I"$src")
board=("$src/board/puzzle_state.cpp")
puzzlefile=("$src/formats/puzzle_file.cpp" "$src/formats/puzzle_file_io.cpp"
            "$src/formats/input_bytes.cpp")
textgrid=("$src/formats/text_grid.cpp")

sources_of() {
  case "$1" in
    puzzle_file) echo "${board[@]} $src/formats/puzzle_file.cpp" ;;
    text_grid) echo "${board[@]} ${textgrid[@]} ${puzzlefile[@]}" ;;
    file_reading) echo "${board[@]} ${textgrid[@]} ${puzzlefile[@]} $src/cli/puzzle_input.cpp" ;;
    *) echo "fuzz/run.sh: unknown target '$1'" >&2; exit 2 ;;
  esac
}

for t in "${targets[@]}"; do
  sources="$(sources_of "$t")"
  # shellcheck disable=SC2086
  if ! "$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
       "$src/fuzz/${t}_fuzzer.cpp" $sources -o "$build/${t}_fuzzer" 2>>"$build/build.log"; then
    echo "fuzz/run.sh: cannot build the $t fuzzer with $cxx (see $build/build.log)" >&2
    exit 125
  fi
done

# Seeds: valid puzzle files for the readers of puzzle files, the published
# text grids for the text-grid readers.
need_files=false need_grids=false
for t in "${targets[@]}"; do
  case "$t" in
    puzzle_file) need_files=true ;;
    text_grid) need_grids=true ;;
    file_reading) need_files=true need_grids=true ;;
  esac
done
if $need_files; then
  if ! "$cxx" "${flags[@]}" "$src/fuzz/make_seeds.cpp" "${board[@]}" "$src/formats/puzzle_file.cpp" \
       -o "$build/make_seeds" 2>>"$build/build.log"; then
    echo "fuzz/run.sh: cannot build the seed writer (see $build/build.log)" >&2
    exit 125
  fi
  mkdir -p "$build/seeds-files"
  "$build/make_seeds" "$build/seeds-files"
fi
mkdir -p "$build/seeds-grids"
if $need_grids && [ -d "$src/../shared/puzzles" ]; then
  cp "$src/../shared/puzzles/"*.txt "$build/seeds-grids/" 2>/dev/null || true
fi

share=$(( seconds / ${#targets[@]} ))
[ "$share" -gt 0 ] || share=1
cd "$build"
for t in "${targets[@]}"; do
  case "$t" in
    puzzle_file) seeds=(seeds-files) ;;
    text_grid) seeds=(seeds-grids) ;;
    file_reading) seeds=(seeds-files seeds-grids) ;;
  esac
  mkdir -p "corpus-$t"
  echo "== $t: $share s"
  status=0
  "./${t}_fuzzer" -max_total_time="$share" -max_len=8192 -print_final_stats=1 \
    "corpus-$t" "${seeds[@]}" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "fuzz/run.sh: the $t fuzzer failed with status $status" >&2
    exit "$status"
  fi
done
