#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each of them in turn, sharing the
# given number of seconds (default 60) between them:
#   puzzle_file   decoding a puzzle file in memory
#   text_grid     parsing a text grid in memory
#   file_reading  reading either kind through the file functions, and saving
#   exchange_text reading a URL, a Pearl game ID, a pzprv3 file or a text
#                 grid, chosen by shape, and the messages of a refusal
#
#   fuzz/run.sh [SECONDS] [TARGET]...
#
# The puzzle files are seeded with valid files of several sizes and modes,
# the text grids with the published puzzles in ../shared/puzzles where that
# folder is there. TOBIRA_FUZZ_BUILD names the build folder (default
# build-fuzz/ in the source tree); its corpus-TARGET/ keeps what earlier runs
# found. TOBIRA_FUZZ_BINARIES names a folder where the fuzzers are already
# built (the test command's clang build sets it); nothing is built then. Exits 125 when fuzzers cannot be built here at all (no clang or
# no libFuzzer runtime), 1 when a target does not build, otherwise 0 when no
# input crashed, leaked or tripped a sanitizer in any of them, and the first
# failing fuzzer's status otherwise.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(puzzle_file text_grid file_reading exchange_text)
build="${TOBIRA_FUZZ_BUILD:-$src/build-fuzz}"

case "$seconds" in
  ''|*[!0-9]*) echo "usage: fuzz/run.sh [SECONDS] [TARGET]..." >&2; exit 2 ;;
esac

mkdir -p "$build"
if [ -n "${TOBIRA_FUZZ_BINARIES:-}" ]; then
  bin="$TOBIRA_FUZZ_BINARIES"
else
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
  # The Qt-free tree with the sanitizers and the fuzz targets, as the test
  # command's clang build configures it, in a build folder of its own.
  bin="$build/cmake/fuzz"
  : >"$build/build.log"
  if ! { cmake -S "$src" -B "$build/cmake" -DTOBIRA_GUI=OFF -DTOBIRA_FUZZERS=ON -DTOBIRA_SANITIZE=ON \
           -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
           -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >>"$build/build.log" 2>&1 &&
         cmake --build "$build/cmake" -j"$(nproc)" \
           --target make_seeds $(printf '%s_fuzzer ' "${targets[@]}") >>"$build/build.log" 2>&1; }; then
    if grep -q "TOBIRA_HAVE_LIBFUZZER - Failed" "$build/build.log"; then
      echo "fuzz/run.sh: $cxx has no libFuzzer runtime here; cannot build the fuzzers" >&2
      exit 125
    fi
    echo "fuzz/run.sh: cannot build the fuzzers with $cxx:" >&2
    grep -E "error|undefined reference" "$build/build.log" | tail -20 >&2
    exit 1
  fi
fi
for t in "${targets[@]}" make_seeds; do
  name="${t}_fuzzer"
  [ "$t" = make_seeds ] && name=make_seeds
  if [ ! -x "$bin/$name" ]; then
    echo "fuzz/run.sh: $bin/$name is missing" >&2
    exit 1
  fi
  cp "$bin/$name" "$build/$name"
done

# Seeds: valid puzzle files for the readers of puzzle files, the published
# text grids for the text-grid readers.
need_files=false need_grids=false
for t in "${targets[@]}"; do
  case "$t" in
    puzzle_file) need_files=true ;;
    text_grid) need_grids=true ;;
    file_reading) need_files=true need_grids=true ;;
    exchange_text) need_grids=true ;;
  esac
done
if $need_files; then
  mkdir -p "$build/seeds-files"
  "$build/make_seeds" "$build/seeds-files"
fi
mkdir -p "$build/seeds-grids"
if $need_grids && [ -d "$src/../shared/puzzles" ]; then
  cp "$src/../shared/puzzles/"*.txt "$build/seeds-grids/" 2>/dev/null || true
fi

# A URL, a game ID and a pzprv3 file of the same puzzle, for the readers of
# text.
mkdir -p "$build/seeds-exchange"
printf '%s' 'https://puzz.link/p?type=player&mashu/6/6/120ai91fa010' >"$build/seeds-exchange/url"
printf '%s' '6x6:bWbBcWaWBbWdWWBaWaWeWc' >"$build/seeds-exchange/pearl"
printf 'pzprv3\nmashu\n6\n6\n%s%s%s' \
  "$(printf '. . 1 . . 2 \n%.0s' 1 2 3 4 5 6)" "$(printf '0 0 0 0 0 \n%.0s' 1 2 3 4 5 6)" \
  "$(printf '0 0 0 0 0 0 \n%.0s' 1 2 3 4 5)" >"$build/seeds-exchange/pzprv3"

share=$(( seconds / ${#targets[@]} ))
[ "$share" -gt 0 ] || share=1
cd "$build"
for t in "${targets[@]}"; do
  case "$t" in
    puzzle_file) seeds=(seeds-files) ;;
    text_grid) seeds=(seeds-grids) ;;
    file_reading) seeds=(seeds-files seeds-grids) ;;
    exchange_text) seeds=(seeds-grids seeds-exchange) ;;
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
