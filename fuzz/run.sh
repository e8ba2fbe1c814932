#!/usr/bin/env bash
# Builds the puzzle file fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for the given number of seconds
# (default 60), seeded with valid files of several sizes and modes.
#
#   fuzz/run.sh [SECONDS]
#
# TOBIRA_FUZZ_BUILD names the build folder (default build-fuzz/ in the
# source tree); its corpus/ keeps what earlier runs found. Exits 125 when the
# fuzzer cannot be built here (no clang or no libFuzzer runtime), otherwise
# with the fuzzer's status: 0 when no input crashed, leaked or tripped a
# sanitizer.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${TOBIRA_FUZZ_BUILD:-$src/build-fuzz}"

case "$seconds" in
  ''|*[!0-9]*) echo "usage: fuzz/run.sh [SECONDS]" >&2; exit 2 ;;
esac

cxx="${CLANGXX:-}"
if [ -z "$cxx" ]; then
  for c in clang++ clang++-14 clang++-15 clang++-16; do
    if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz/run.sh: no clang++ found; cannot build the fuzzer" >&2
  exit 125
fi

mkdir -p "$build/seeds" "$build/corpus"
sources=("$src/formats/puzzle_file.cpp" "$src/board/puzzle_state.cpp")
flags=(-std=c++20 -g -O1 -I"$src")
if ! "$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
     "$src/fuzz/puzzle_file_fuzzer.cpp" "${sources[@]}" -o "$build/puzzle_file_fuzzer" \
     2>"$build/build.log"; then
  echo "fuzz/run.sh: cannot build the fuzzer with $cxx (see $build/build.log)" >&2
  exit 125
fi
if ! "$cxx" "${flags[@]}" "$src/fuzz/make_seeds.cpp" "${sources[@]}" -o "$build/make_seeds" \
     2>>"$build/build.log"; then
  echo "fuzz/run.sh: cannot build the seed writer (see $build/build.log)" >&2
  exit 125
fi
"$build/make_seeds" "$build/seeds"

cd "$build"
exec ./puzzle_file_fuzzer -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
  corpus seeds
