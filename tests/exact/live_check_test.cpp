// The verdict kept while composing against fresh exact checks: recorded
// compositions (a puzzle's circles placed one by one in a random order,
// then circles taken away and put back) checked change after change by one
// LiveCheck give the verdict that Solve gives each set of circles afresh
// and, on small boards, the brute-force count; every solution it shows is
// one, and two are distinct.
#include "solver/exact/live_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "tests/exact/brute_force_count.h"
#include "tests/solver/board_text.h"
#include "tests/support/puzzle_generator.h"

namespace tobira::exact {
namespace {

using testing::ReadPublished;

struct Cell {
  int x, y;
  std::uint8_t code;
};

// The circles of puzzle in a random order, placed one by one on an empty
// board of its size, then taken away and put back in turn: each entry the
// board after one change.
std::vector<PuzzleState> RecordedComposition(const PuzzleState& puzzle, int takeAways,
                                             std::mt19937_64& rng) {
  std::vector<Cell> circles;
  for (int x = 1; x < 2 * puzzle.boardWidth; x += 2)
    for (int y = 1; y < 2 * puzzle.boardHeight; y += 2)
      if (const std::uint8_t c = CellCode(puzzle.board[GridIndex(x, y)]); c != CELL_PLAIN)
        circles.push_back({x, y, c});
  std::shuffle(circles.begin(), circles.end(), rng);
  PuzzleState board = testing::EmptyBoard(puzzle.boardWidth, puzzle.boardHeight);
  std::vector<PuzzleState> boards;
  for (const Cell& c : circles) {
    board.board[GridIndex(c.x, c.y)] = c.code;
    boards.push_back(board);
  }
  for (int k = 0; k < takeAways && !circles.empty(); ++k) {
    const Cell& c = circles[rng() % circles.size()];
    board.board[GridIndex(c.x, c.y)] = CELL_PLAIN;
    boards.push_back(board);
    board.board[GridIndex(c.x, c.y)] = c.code;
    boards.push_back(board);
  }
  return boards;
}

// What the live check answered is a verdict: decided, its solutions real
// and distinct, as many as it says.
void ExpectSound(const PuzzleState& board, const ExactResult& r) {
  ASSERT_TRUE(r.decided);
  ASSERT_EQ(r.found.size(), static_cast<std::size_t>(r.solutions));
  for (const Solution& s : r.found) EXPECT_TRUE(IsSolution(board, s));
  if (r.found.size() == 2) {
    EXPECT_NE(r.found[0], r.found[1]);
  }
}

// Small boards: the verdict after each change against the brute-force
// count (written from the rules alone) where the count is quick, and
// against a fresh Solve on every change.
TEST(LiveCheck, RecordedCompositionsOnSmallBoardsAgreeWithFreshChecksAndTheBruteForceCount) {
  std::mt19937_64 rng(20270104);
  int counted = 0, reused = 0, kept = 0;
  for (int i = 0; i < 12; ++i) {
    PuzzleState puzzle;
    if (i % 4 == 0) {
      puzzlegen::MakeRandomCircles(puzzle, 6, 6, 0.25, 0.6, rng);
    } else {
      puzzlegen::MakeLoopPuzzle(puzzle, 6, 6, 0.6 + 0.1 * (i % 4), rng, 0.5);
    }
    LiveCheck live;
    const std::vector<PuzzleState> boards = RecordedComposition(puzzle, 8, rng);
    // The count of each board, once: every put-back is the whole puzzle.
    std::map<std::vector<std::uint8_t>, std::int64_t> counts;
    for (std::size_t k = 0; k < boards.size(); ++k) {
      SCOPED_TRACE("board " + std::to_string(i) + ", change " + std::to_string(k));
      const ExactResult r = live.Check(boards[k]);
      ExpectSound(boards[k], r);
      reused += live.LastAnswer() == LiveCheck::Answer::Reused;
      kept += live.LastAnswer() == LiveCheck::Answer::Kept;
      EXPECT_EQ(r.solutions, Solve(boards[k]).solutions);
      // Boards of few circles have very many loops, which take the count
      // long: it checks the whole puzzle and the boards of circles taken
      // away and put back.
      if (k + 1 >= boards.size() - 16) {
        const std::vector<std::uint8_t> key(boards[k].board.begin(), boards[k].board.end());
        if (!counts.count(key)) counts[key] = testing::CountByBruteForce(boards[k], 2).solutions;
        EXPECT_EQ(r.solutions, std::min<std::int64_t>(counts[key], 2));
        ++counted;
      }
    }
  }
  EXPECT_GT(counted, 100);
  // The compositions go through every way of answering.
  EXPECT_GT(reused, 0);
  EXPECT_GT(kept, 0);
}

// A published puzzle composed again: the verdict after each change is the
// one a fresh exact check gives.
TEST(LiveCheck, RecordedCompositionOfAPublishedPuzzleAgreesWithFreshChecks) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no ../shared/puzzles";
  std::mt19937_64 rng(7);
  int unique = 0;
  for (const char* name : {"p022-15x10.txt", "p054-20x20.txt"}) {
    SCOPED_TRACE(name);
    LiveCheck live;
    const std::vector<PuzzleState> boards = RecordedComposition(ReadPublished(name), 20, rng);
    for (std::size_t k = 0; k < boards.size(); ++k) {
      SCOPED_TRACE("change " + std::to_string(k));
      const ExactResult r = live.Check(boards[k]);
      ExpectSound(boards[k], r);
      const ExactResult fresh = Solve(boards[k]);
      EXPECT_EQ(r.solutions, fresh.solutions);
      // One solution is the same loop whichever way it was found.
      if (fresh.solutions == 1) {
        EXPECT_EQ(r.found, fresh.found);
      }
      unique += r.solutions == 1;
    }
  }
  EXPECT_GT(unique, 0);
}

// The ways of answering, one at a time: circles checked before answer from
// what was kept, unchanged; two earlier solutions that still hold answer at
// once; a cancelled run keeps nothing.
TEST(LiveCheck, AnswersFromWhatEarlierChecksLeft) {
  // Two solutions (the brute-force count's table in shared_edges_test), and
  // the same less its first circle, which both of them still pass.
  const PuzzleState two = testing::PuzzleFromRows({".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."});
  PuzzleState less = two;
  less.board[GridIndex(3, 1)] = CELL_PLAIN;
  LiveCheck live;
  const ExactResult first = live.Check(two);
  ExpectSound(two, first);
  ASSERT_EQ(first.solutions, 2);
  EXPECT_EQ(live.LastAnswer(), LiveCheck::Answer::Searched);
  const ExactResult fewer = live.Check(less);
  ExpectSound(less, fewer);
  EXPECT_EQ(live.LastAnswer(), LiveCheck::Answer::Reused);
  EXPECT_EQ(fewer.found.size(), 2u);
  const ExactResult again = live.Check(two);
  EXPECT_EQ(live.LastAnswer(), LiveCheck::Answer::Kept);
  EXPECT_EQ(again.found, first.found);

  // Lines on the board are not circles: the same verdict.
  PuzzleState drawn = two;
  ShowSolution(drawn, first.found[0]);
  EXPECT_EQ(live.Check(drawn).found, first.found);
  EXPECT_EQ(live.LastAnswer(), LiveCheck::Answer::Kept);

  const PuzzleState one = testing::PuzzleFromRows({"...oo.", "...oo.", "......", "......", "......", "......"});
  SolveControl cancelled;
  cancelled.cancel = true;
  EXPECT_FALSE(live.Check(one, &cancelled).decided);
  const ExactResult r = live.Check(one);
  ExpectSound(one, r);
  EXPECT_EQ(r.solutions, 1);
  EXPECT_EQ(live.LastAnswer(), LiveCheck::Answer::Searched);

  // Another size: the solutions of the old one are no answer.
  const PuzzleState wider = testing::PuzzleFromRows({".o..ox.", ".ox..o.", "..o.o..", "...o...", "xo.xo..", "...oo.."});
  const ExactResult w = live.Check(wider);
  ExpectSound(wider, w);
  EXPECT_EQ(w.solutions, Solve(wider).solutions);
}

// The options the live check runs Solve with, each on its own and pushed
// to the extreme (a repair round giving up after one conflict, or never;
// the loops cut on other circles, near and far), on generated boards: the verdict is
// Solve's, the known solution among those found.
TEST(LiveCheck, SolveOptionsForTheLiveCheckKeepTheVerdict) {
  std::mt19937_64 rng(11);
  int withCuts = 0;
  for (int i = 0; i < 30; ++i) {
    PuzzleState puzzle;
    const int w = 8 + i % 5, h = 8 + i % 7;
    if (i % 3 == 0) {
      puzzlegen::MakeRandomCircles(puzzle, w, h, 0.15, 0.6, rng);
    } else {
      puzzlegen::MakeLoopPuzzle(puzzle, w, h, 0.3 + 0.1 * (i % 5), rng, 0.5);
    }
    SCOPED_TRACE("board " + std::to_string(i));
    const ExactResult fresh = Solve(puzzle);
    ASSERT_TRUE(fresh.decided);
    // The loops a SAT search cut off on circles of a board of the same size:
    // the puzzle less a circle, and a board of random circles.
    std::vector<std::vector<BoardPosition>> cuts;
    PuzzleState other;
    puzzlegen::MakeRandomCircles(other, w, h, 0.1, 0.6, rng);
    for (PuzzleState before : {puzzle, other}) {
      for (int x = 1; x < 2 * w && before.board == puzzle.board; x += 2)
        for (int y = 1; y < 2 * h; y += 2)
          if (CellCode(before.board[GridIndex(x, y)]) != CELL_PLAIN) {
            before.board[GridIndex(x, y)] = CELL_PLAIN;
            break;
          }
      ExactOptions sat;
      sat.branchBudget = sat.probeOnceBudget = sat.probeBudget = 0;
      sat.cutsOut = &cuts;
      Solve(before, sat, nullptr);
    }
    withCuts += !cuts.empty();
    for (int variant = 0; variant < 4; ++variant) {
      ExactOptions o;
      o.anyPair = true;
      o.repairConflicts = variant == 0 ? 1 : variant == 1 ? 0 : 2000;
      // Only the SAT search, so that the options are what decides.
      if (variant == 1 || variant == 3) o.branchBudget = o.probeOnceBudget = o.probeBudget = 0;
      if (variant == 2 && !fresh.found.empty()) o.known = &fresh.found.back();
      if (variant == 3) o.cuts = &cuts;
      const ExactResult r = Solve(puzzle, o, nullptr);
      SCOPED_TRACE("variant " + std::to_string(variant));
      ExpectSound(puzzle, r);
      EXPECT_EQ(r.solutions, fresh.solutions);
      if (o.known) {
        EXPECT_NE(std::find(r.found.begin(), r.found.end(), *o.known), r.found.end());
      }
    }
  }
  EXPECT_GT(withCuts, 10);
}

// Runs overlap while composing (an older one still ending as a newer one
// starts): two threads checking their own compositions through one
// LiveCheck each get the verdicts of fresh checks.
TEST(LiveCheck, OverlappingRunsOnTwoThreads) {
  std::mt19937_64 rng(3);
  std::vector<std::vector<PuzzleState>> compositions;
  std::vector<std::vector<int>> expected;
  for (int t = 0; t < 2; ++t) {
    PuzzleState puzzle;
    puzzlegen::MakeLoopPuzzle(puzzle, 10, 10, 0.7, rng, 0.5);
    compositions.push_back(RecordedComposition(puzzle, 5, rng));
    expected.emplace_back();
    for (const PuzzleState& b : compositions.back()) expected.back().push_back(Solve(b).solutions);
  }
  LiveCheck live;
  std::vector<std::vector<int>> got(2);
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      for (const PuzzleState& b : compositions[t]) got[t].push_back(live.Check(b).solutions);
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace tobira::exact
