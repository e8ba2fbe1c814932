#!/usr/bin/env bash
# Configures and builds Tobira into ./build (Release with debug info): every
# target, or only the targets named.
# TOBIRA_INVARIANTS=ON in the environment builds with the invariant checks;
# TOBIRA_DEBUG_INFO=lines builds line tables only instead of full debugging
# information (backtraces still name the line; a fifth less compile time).
#
#   scripts/build.sh [TARGET]...
set -euo pipefail
cd "$(dirname "$0")/.."
debug=-g
if [ "${TOBIRA_DEBUG_INFO:-}" = lines ]; then debug=-g1; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $debug -DNDEBUG" \
  -DTOBIRA_INVARIANTS="${TOBIRA_INVARIANTS:-OFF}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
