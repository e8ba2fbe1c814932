#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

runtime="" sanitize=""
cleanup() {
  if [ -n "$sanitize" ]; then kill -- "-$sanitize" 2>/dev/null || true; fi
  if [ -n "$runtime" ]; then rm -rf "$runtime"; fi
}
trap cleanup EXIT
# Qt wants a private runtime folder; CI machines often have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime="$(mktemp -d)"
  export XDG_RUNTIME_DIR="$runtime"
fi
# The tests run with the invariant checks on, and need no more debugging
# information than the lines a backtrace names.
TOBIRA_INVARIANTS=ON TOBIRA_DEBUG_INFO=lines scripts/build.sh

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
#
# It is built at the lowest priority while the first pass's tests run, on the
# processor time they leave (much of their time is spent waiting for npm, for
# Xvfb and for timers), in a process group of its own so that it can be
# stopped; its tests run once both are done.
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -n "$cxx" ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DTOBIRA_BENCH=OFF \
    -DTOBIRA_GUI=OFF -DTOBIRA_SANITIZE=ON -DTOBIRA_INVARIANTS=ON -DTOBIRA_FUZZERS=ON >/dev/null
  # Job control gives the build a process group of its own but keeps it in
  # this session: a new session would get a scheduling group of its own,
  # where its nice value no longer yields to the tests.
  # A third build, with ThreadSanitizer, of the tests of the code that runs
  # on several threads (the background jobs, the exact solver's two
  # searches, the composer), after the second in the same low-priority
  # group.
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DTOBIRA_BENCH=OFF \
    -DTOBIRA_GUI=OFF -DTOBIRA_TSAN=ON -DTOBIRA_INVARIANTS=ON >/dev/null
  set -m
  (
    nice -n 19 cmake --build build-sanitize -j"$(nproc)" >build-sanitize/build.log 2>&1 || exit 1
    nice -n 19 cmake --build build-tsan -j"$(nproc)" \
      --target interaction_tests exact_tests composer_tests >build-tsan/build.log 2>&1 || exit 2
  ) &
  sanitize=$!
  set +m
else
  echo "scripts/test.sh: no clang++; the sanitizer build is skipped" >&2
fi

(cd build && ctest --output-on-failure -j"$(nproc)" "$@")
[ -n "$sanitize" ] || exit 0

built=0
wait "$sanitize" || built=$?
sanitize=""
if [ "$built" -ne 0 ]; then
  log=build-sanitize/build.log
  [ "$built" -eq 2 ] && log=build-tsan/build.log
  echo "scripts/test.sh: the sanitizer build failed ($log):" >&2
  grep -E "error|undefined reference" "$log" | head -40 >&2 || true
  tail -20 "$log" >&2
  exit 1
fi
cd build-sanitize
long='^(SolverDiff\.(LargeBoards|GeneratedPuzzles)|SolveControl\.CancelFromAnotherThread.*'
long+='|CheckDrawnLoopTest\.TheSolversLoopsOfPublishedPuzzles.*|PuzzleFileIoTest\.SavesKilledAtRandom.*'
long+='|[A-Za-z]+\..*BruteForceCount|Grade\.AutomaticSolverAgreesOnEveryPublishedPuzzle|pzpr_peer'
long+='|RuleModule\.(TheSolversLoopsOfPublishedPuzzlesKeepTheRules|SmallBoardsAcceptExactlyTheWalkedLoops)'
long+='|Explainer\.(EveryPublishedUniquePuzzleIsSolvedByHintsAlone|ContradictionChainsAreTheShortest)'
long+='|Repair\.SuggestionsAreExactlyTheCandidatesThatLeaveOneLoop|Redundant\.ExactlyTheCirclesWhoseRemovalKeepsOneLoop'
long+='|Generate\.UniqueMinimalSymmetricOfTheGradeAsked)$'
ctest --output-on-failure -j"$(nproc)" \
  -E "$long|EndlessInputUnderAMemoryLimit" "$@"

# The threads' tests under ThreadSanitizer, the same long runs left out; a
# data race or a lock-order problem fails the run.
cd ../build-tsan
tsanLong='Repair.SuggestionsAreExactlyTheCandidatesThatLeaveOneLoop:Redundant.ExactlyTheCirclesWhoseRemovalKeepsOneLoop'
tsanLong+=':Generate.UniqueMinimalSymmetricOfTheGradeAsked:*.*BruteForceCount'
tsanLong+=':CheckDrawnLoopTest.TheSolversLoopsOfPublishedPuzzles*'
tsanLong+=':Grade.AutomaticSolverAgreesOnEveryPublishedPuzzle'
pids=()
for t in interaction/interaction_tests exact/exact_tests composer/composer_tests; do
  TSAN_OPTIONS="halt_on_error=1 exitcode=66" "tests/$t" --gtest_filter="-$tsanLong" \
    >"tsan-${t##*/}.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  for log in tsan-*.log; do
    if ! grep -q "^\[  PASSED  \]" "$log" || grep -q "ThreadSanitizer\|^\[  FAILED  \]" "$log"; then
      echo "scripts/test.sh: $log:" >&2
      grep -E "WARNING: ThreadSanitizer|FAILED|Failure" -A12 "$log" | head -60 >&2
    fi
  done
  exit 1
fi
echo "ThreadSanitizer: interaction, exact and composer tests passed"
