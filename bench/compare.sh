#!/usr/bin/env bash
# The fast solver against the reference solver: first the long differential
# run (every field of every result compared, on the published puzzles up to
# 25 x 25 and 2,500 generated ones from 6 x 6 to 15 x 15, then a few from
# 20 x 20 up), then the benchmark of both solvers in the same run, summed up
# as a table with the ratios and their median, then the peak memory of a
# solve on boards of every size.
#
#   bench/compare.sh [benchmark options]   e.g. --benchmark_filter=empty
#
# Everything runs on two processors (TOBIRA_BENCH_CPUS, default 0,1); the
# whole run takes about an hour, most of it the reference solver on the
# 31 x 45 boards. TOBIRA_BENCH_SKIP_DIFF=1 leaves out the differential run;
# TOBIRA_BENCH_BUILD names the build folder (default build-release).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build="${TOBIRA_BENCH_BUILD:-build-release}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOBIRA_GUI=OFF >/dev/null
cmake --build "$build" -j6 --target fast_bench tobira-solver-diff tobira-cli
cpus="${TOBIRA_BENCH_CPUS:-0,1}"
run() { taskset -c "$cpus" "$@"; }
out="$build"/compare
mkdir -p "$out"

if [ "${TOBIRA_BENCH_SKIP_DIFF:-0}" != 1 ]; then
  echo "== differential run"
  run "$build"/bench/tobira-solver-diff --puzzles ../shared/puzzles --max-cells 625 \
    --count 2500 --seed 11
  run "$build"/bench/tobira-solver-diff --count 4 --loops-only --min-size 20 --max-size 25 \
    --seed 5
fi

echo "== benchmark"
run "$build"/bench/fast_bench --benchmark_out="$out/fast_bench.json" \
  --benchmark_out_format=json "$@"
python3 bench/fast_table.py "$out/fast_bench.json"

echo "== peak memory of tobira-cli solve (kB)"
for size in "10 10" "20 20" "31 45"; do
  set -- $size
  grid="$out/empty_$1x$2.txt"
  : > "$grid"
  for ((j = 0; j < $2; j++)); do printf '%*s\n' "$1" '' | tr ' ' '.' >> "$grid"; done
  kb=$( { /usr/bin/time -f %M taskset -c "$cpus" "$build"/cli/tobira-cli solve "$grid" \
          > /dev/null; } 2>&1 )
  echo "empty $1 x $2: $kb"
done
for p in p060-25x25 p108-31x45; do
  kb=$( { /usr/bin/time -f %M taskset -c "$cpus" "$build"/cli/tobira-cli solve \
          "../shared/puzzles/$p.txt" > /dev/null; } 2>&1 )
  echo "$p: $kb"
done
