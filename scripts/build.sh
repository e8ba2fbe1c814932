#!/usr/bin/env bash
# Configures and builds Tobira into ./build (Release with debug info): every
# target, or only the targets named.
# TOBIRA_INVARIANTS=ON in the environment builds with the invariant checks.
#
#   scripts/build.sh [TARGET]...
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOBIRA_INVARIANTS="${TOBIRA_INVARIANTS:-OFF}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
