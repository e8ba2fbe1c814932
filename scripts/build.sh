#!/usr/bin/env bash
# Configures and builds Tobira into ./build (Release with debug info).
# TOBIRA_INVARIANTS=ON in the environment builds with the invariant checks.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOBIRA_INVARIANTS="${TOBIRA_INVARIANTS:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
