// Cancel and progress of the program's solver, watched from another thread
// as the window does.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "solver/fast/fast_solver.h"
#include "solver/solver.h"
#include "tests/solver/board_text.h"
#include "tests/support/solver_compare.h"

namespace tobira {
namespace {

using puzzlegen::CompareSolverResults;

int UndecidedInnerEdges(const PuzzleState& s) {
  int undecided = 0;
  for (int x = 1; x < 2 * s.boardWidth; ++x) {
    for (int y = 1 + x % 2; y < 2 * s.boardHeight; y += 2) {
      undecided += s.At(x, y) == EDGE_UNDECIDED;
    }
  }
  return undecided;
}

// A run that is not cancelled leaves the same result and the same counts as
// a run without control, and its last progress describes that result.
TEST(SolveControl, UncancelledRunGivesTheSameResultAndReportsItsProgress) {
  const std::vector<std::vector<std::string>> puzzles = {
      {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."},         // a second solution
      {"xo....", "o.....", ".oo.o.", "..o.ox", "oox...", "......"},         // stuck at level two
      {"...oo.", "...oo.", "......", "......", "......", "......"},         // solved
      {"x.x.o.", "......", "x.x...", "......", "......", "......"},         // not consistent
      {"..o.....", "........", "..o.x...", "......o.", "x.......", "..o....x"},  // 8 x 6
  };
  for (const auto& rows : puzzles) {
    const PuzzleState puzzle = testing::PuzzleFromRows(rows);
    PuzzleState plain = puzzle, watched = puzzle;
    SolverStats plainStats, watchedStats;
    fast::SolvePuzzle(plain, fast::SolveOptions{1}, &plainStats);
    SolveControl control;
    fast::SolvePuzzle(watched, fast::SolveOptions{1}, &watchedStats, &control);
    EXPECT_EQ(CompareSolverResults(plain, watched), "") << rows[0];
    EXPECT_EQ(watchedStats.propagateCalls, plainStats.propagateCalls) << rows[0];
    EXPECT_EQ(watchedStats.localRulePasses, plainStats.localRulePasses) << rows[0];

    const int w = puzzle.boardWidth, h = puzzle.boardHeight;
    EXPECT_EQ(control.totalEdges.load(), (w - 1) * h + w * (h - 1)) << rows[0];
    EXPECT_EQ(control.decidedEdges.load(), control.totalEdges.load() - UndecidedInnerEdges(watched))
        << rows[0];
    EXPECT_EQ(control.level.load(), 0) << rows[0];
    // Every first-level candidate tried counts as work.
    if (plainStats.trialSearchCalls > 0) {
      EXPECT_GT(control.work.load(), 0) << rows[0];
    }
  }
}

// The program's entry point passes the control on: cancelled before it
// starts, a run makes no trial at all.
TEST(SolveControl, RunCancelledBeforeItStartsTriesNothing) {
  PuzzleState s = testing::PuzzleFromRows(
      {"xo....", "o.....", ".oo.o.", "..o.ox", "oox...", "......"});
  SolveControl control;
  control.cancel = true;
  SolverStats stats;
  SolvePuzzle(s, &stats, &control);
  EXPECT_EQ(stats.trialSearchCalls, 0);
  EXPECT_EQ(stats.propagateCalls, 0);
  EXPECT_EQ(s.statusCode, STATUS_STUCK);
}

// Cancelled from another thread in the middle of the second level of a long
// search (the empty 31 x 45 board ends stuck after some 15 million
// propagations), every worker stops within the candidate it is trying: the
// work counted after the cancel is at most one batch per worker.
TEST(SolveControl, CancelFromAnotherThreadStopsEveryWorkerWithinOneCandidate) {
  for (int workers : {1, 2}) {
    PuzzleState s = testing::EmptyBoard(31, 45);
    SolveControl control;
    SolverStats stats;
    std::atomic<bool> done{false};
    std::thread solver([&] {
      fast::SolvePuzzle(s, fast::SolveOptions{workers}, &stats, &control);
      done = true;
    });
    while (!done && control.level.load() != 2) std::this_thread::yield();
    // A few candidates into the second level.
    const std::int64_t start = control.work.load();
    while (!done && control.work.load() < start + 2 * workers) std::this_thread::yield();
    control.cancel = true;
    const std::int64_t workAtCancel = control.work.load();
    solver.join();
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(workAtCancel, start) << "the run ended before it could be cancelled";
    // Each worker may still count its unreported batch and the candidate it
    // was in.
    EXPECT_LE(control.work.load(), workAtCancel + workers * 17) << workers << " worker(s)";
    EXPECT_EQ(stats.secondLevelSearches, 1);
    EXPECT_EQ(s.statusCode, STATUS_STUCK);
    // The inner scan of one second-level candidate is two propagations per
    // undecided edge; the whole level would be some 5,000 of those.
    EXPECT_LT(stats.propagateCalls, 1'000'000) << workers << " worker(s)";
  }
}

}  // namespace
}  // namespace tobira
