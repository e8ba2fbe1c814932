#!/usr/bin/env bash
# Builds the benchmarks in Release (without the window) and runs them.
# Arguments go to the benchmark program, e.g. --benchmark_filter=Empty.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTOBIRA_GUI=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target solver_bench
exec build-release/bench/solver_bench "$@"
