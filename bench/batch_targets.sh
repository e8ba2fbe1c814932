#!/usr/bin/env bash
# The targets of runs of many puzzles and of the book, measured with the
# program as built in build/ (never as timed tests):
#   1. the published puzzles as one run of check against as many separate
#      runs, on 4 processors;
#   2. check of a 10 x 10 puzzle as a whole process, on one processor;
#   3. many generated 31 x 45 puzzles in one run: the throughput on every
#      processor against one processor's, and the peak memory;
#   4. a book of 100 puzzles with their solutions, 4 to a page: its time and
#      size.
# hyperfine is used where it is installed.
#
#   bench/batch_targets.sh [PUZZLES-DIR] [COUNT] [DISTINCT]
# COUNT (10000) large puzzles are checked, DISTINCT (16) of them generated
# and repeated in the list, since generating one takes seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$PWD/build/cli/tobira-cli
puzzles=${1:-$PWD/../shared/puzzles}
count=${2:-10000}
distinct=${3:-16}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)
use=$((cores < 4 ? cores : 4))
last=$((use - 1))
ten=$(ls "$puzzles"/*10x10* | head -1)

echo "== 1. $(ls "$puzzles"/*.txt | wc -l) published puzzles on $use processors"
ls "$puzzles"/*.txt >"$work/published"
separate() { while read -r p; do "$cli" check "$p" >/dev/null; done <"$work/published"; }
export -f separate
export cli work
if command -v hyperfine >/dev/null; then
  hyperfine -N -w 2 -r 10 \
    "taskset -c 0-$last $cli check --jobs $use --list $work/published" \
    "taskset -c 0-$last bash -c separate" 2>&1 | grep -E "Benchmark|Time|±|faster"
else
  time taskset -c 0-$last "$cli" check --jobs "$use" --list "$work/published" >/dev/null 2>&1
  time taskset -c 0-$last bash -c separate
fi

echo "== 2. check of $ten as a whole process on one processor"
if command -v hyperfine >/dev/null; then
  taskset -c 0 hyperfine -N -w 20 -r 300 "$cli check $ten" 2>&1 | grep -E "Time|Range"
else
  start=$(date +%s%N)
  for _ in $(seq 300); do taskset -c 0 "$cli" check "$ten" >/dev/null; done
  echo "mean $(( ($(date +%s%N) - start) / 300000 )) us"
fi

echo "== 3. $count 31 x 45 puzzles ($distinct distinct, generated) in one run"
"$cli" generate --size 31x45 --count "$distinct" --seed 1 --to tbr -o "$work/g" 2>/dev/null
ls "$work"/g-*.tbr >"$work/distinct"
: >"$work/large"
while [ "$(wc -l <"$work/large")" -lt "$count" ]; do cat "$work/distinct" >>"$work/large"; done
head -n "$count" "$work/large" >"$work/large.list"
one=$((count / cores > 50 ? count / cores : 50))
head -n "$one" "$work/large.list" >"$work/one.list"
/usr/bin/time -o "$work/t1" -f "%e" taskset -c 0 "$cli" check --jobs 1 --list "$work/one.list" \
  >/dev/null 2>&1
/usr/bin/time -o "$work/tall" -f "%e %M" "$cli" check --list "$work/large.list" >/dev/null 2>&1
t1=$(tail -1 "$work/t1")
read -r seconds kilobytes <"$work/tall"
awk -v n1="$one" -v t1="$t1" -v n="$count" -v t="$seconds" -v c="$cores" -v kb="$kilobytes" 'BEGIN {
  r1 = n1 / t1; r = n / t;
  printf "one processor: %.1f puzzles/s (%d in %.2f s)\n", r1, n1, t1;
  printf "%d processors: %.1f puzzles/s (%d in %.2f s), %.0f%% of %d x one\n", c, r, n, t, 100 * r / (c * r1), c;
  printf "peak memory: %.1f MB\n", kb / 1024 }'

echo "== 4. a book of 100 puzzles with their solutions, 4 to a page"
ls "$puzzles"/*.txt | head -100 >"$work/hundred"
/usr/bin/time -f "%e s" "$cli" book --list "$work/hundred" --solutions --per-page 4 \
  -o "$work/book.pdf" 2>&1 | grep -v warning
echo "$(($(stat -c %s "$work/book.pdf") / 1024)) KiB"
