#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Qt wants a private runtime folder; CI machines often have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
# The tests run with the invariant checks on.
TOBIRA_INVARIANTS=ON scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)" "$@")

# The Qt-free core once more, built by clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and the invariant checks: both compilers stay
# supported, and memory and undefined-behaviour faults fail the run. The
# fuzzers are built in the same tree and run briefly among its tests. To keep
# the command short it leaves out the window's tests and the long runs over
# many or large boards, which the first pass runs (add a new one here when it
# takes more than a few seconds under the sanitizers); a memory limit leaves
# AddressSanitizer no room for its shadow memory. Line tables are all the
# sanitizers' reports need, and build faster than full debug information;
# the benchmarks are left out of this build.
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "scripts/test.sh: no clang++; the sanitizer build is skipped" >&2
  exit 0
fi
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DTOBIRA_BENCH=OFF \
  -DTOBIRA_GUI=OFF -DTOBIRA_SANITIZE=ON -DTOBIRA_INVARIANTS=ON -DTOBIRA_FUZZERS=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
long='^(SolverDiff\.(LargeBoards|GeneratedPuzzles)|SolveControl\.CancelFromAnotherThread.*'
long+='|CheckDrawnLoopTest\.TheSolversLoopsOfPublishedPuzzles.*|PuzzleFileIoTest\.SavesKilledAtRandom.*'
long+='|ExactSolver\..*BruteForceCount|Grade\.AutomaticSolverAgreesOnEveryPublishedPuzzle|pzpr_peer'
long+='|Repair\.SuggestionsAreExactlyTheCandidatesThatLeaveOneLoop|Redundant\.ExactlyTheCirclesWhoseRemovalKeepsOneLoop'
long+='|Generate\.UniqueMinimalSymmetricOfTheGradeAsked)$'
ctest --output-on-failure -j"$(nproc)" \
  -E "$long|EndlessInputUnderAMemoryLimit" "$@"
