// Whole runs of the solver on small puzzles whose outcome is known in detail.
#include <gtest/gtest.h>

#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"

namespace tobira::reference {
namespace {

using tobira::testing::DrawBoardText;
using tobira::testing::PuzzleFromRows;

// Runs the driver's deductions up to the first trial search, without it.
void DeduceUntilTrial(PuzzleState& s) {
  // The reset comes first so that the rules below start from the puzzle's circles alone, as a full
  // run does.
  ResetSolver(s);
  // Local rules repeat until a pass changes nothing, and only then does the fragment rule run. If
  // that changes something, the local rules start again, so the return needs both to leave the
  // state as it was.
  for (;;) {
    ApplyLocalRules(s);
    // A failed ASSERT returns from this helper only; the calling test goes on with the state
    // reached here.
    ASSERT_NE(s.statusCode, STATUS_INCONSISTENT);
    ASSERT_GT(s.openCells, 0);
    if (s.changed) continue;
    ApplyFragmentRule(s);
    ASSERT_NE(s.statusCode, STATUS_INCONSISTENT);
    if (!s.changed) return;
  }
}

// Both loops stop short of the border: on a 6 x 6 board x and y run from 1 to 11, leaving out 0
// and 12. The flag picks edge positions or all the others.
int CountCode(const PuzzleState& s, std::uint8_t code, bool edges) {
  int n = 0;
  for (int x = 1; x < 2 * s.boardWidth; ++x)
    for (int y = 1; y < 2 * s.boardHeight; ++y)
      if (IsEdgePosition(x, y) == edges && s.board[GridIndex(x, y)] == code) ++n;
  return n;
}

// Either value of the edge at (7, 4) completes this board, with 34 lines or with 30.
const std::vector<std::string> kSecondSolution = {
    ".o..ox",
    ".ox..o",
    "..o.o.",
    "...o..",
    "xo.xo.",
    "...oo.",
};

const std::vector<std::string> kSeveralSolutions = {
    "xo....",
    "o.....",
    ".oo.o.",
    "..o.ox",
    "oox...",
    "......",
};

TEST(WorkedExamples, SecondSolutionDeductionsBeforeTheFirstTrial) {
  PuzzleState s = PuzzleFromRows(kSecondSolution);
  DeduceUntilTrial(s);
  EXPECT_EQ(s.openCells, 7);
  EXPECT_EQ(s.lineCount, 28);
  // Cells sit at odd coordinates, so (7, 4) is the edge between cells (3, 1) and (3, 2).
  EXPECT_EQ(s.At(7, 4), EDGE_UNDECIDED);
}

TEST(WorkedExamples, SecondSolutionFirstCandidateTrials) {
  PuzzleState s = PuzzleFromRows(kSecondSolution);
  DeduceUntilTrial(s);
  const PuzzleState before = s;
  SetLine(s, 7, 4);
  Propagate(s);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  EXPECT_EQ(s.openCells, 0);
  EXPECT_EQ(s.lineCount, 34);
  // The second candidate must start from the same deduced state, without anything the first one
  // propagated.
  s = before;
  SetCross(s, 7, 4);
  Propagate(s);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  EXPECT_EQ(s.openCells, 0);
  EXPECT_EQ(s.lineCount, 30);
}

TEST(WorkedExamples, SecondSolutionVerdict) {
  PuzzleState s = PuzzleFromRows(kSecondSolution);
  SolverStats stats;
  SolvePuzzle(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_SECOND_SOLUTION) << DrawBoardText(s);
  EXPECT_EQ(s.alternativeMark, (BoardPosition{7, 4}));
  // The board keeps the solution with the cross, while the mark names the edge where the one with
  // the line departs from it.
  EXPECT_EQ(s.At(7, 4), EDGE_CROSS);
  EXPECT_EQ(s.openCells, 0);
  EXPECT_EQ(s.lineCount, 30);
  // Counts the lines on the board itself, so that a drifting lineCount would show.
  EXPECT_EQ(CountCode(s, EDGE_LINE, true), 30);
  EXPECT_EQ(stats.trialSearchCalls, 1);
  EXPECT_EQ(stats.secondLevelSearches, 0);
}

TEST(WorkedExamples, SeveralSolutionsAreNotReported) {
  PuzzleState s = PuzzleFromRows(kSeveralSolutions);
  DeduceUntilTrial(s);
  // These six are the 3 x 2 block checked below, where a code under 10 means a cell not yet
  // resolved.
  EXPECT_EQ(s.openCells, 6);
  EXPECT_EQ(s.lineCount, 29);
  // The open cells are columns 3-5 of rows 0-1.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(s.At(2 * i + 1, 2 * j + 1) < 10, i >= 3 && j <= 1) << i << "," << j;
  // A search that settles nothing must undo its trials completely, so the whole board is compared
  // with this copy.
  const PuzzleState atCall = s;
  SolverStats stats;
  TrialSearch(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_STUCK);
  EXPECT_EQ(s.board, atCall.board);
  EXPECT_EQ(s.openCells, 6);
  EXPECT_EQ(s.lineCount, 29);
  EXPECT_EQ(stats.secondLevelSearches, 1);

  // The full run must stop at the same board as the steps above, which ties the helper's order of
  // rules to the driver's.
  PuzzleState run = PuzzleFromRows(kSeveralSolutions);
  SolvePuzzle(run);
  EXPECT_EQ(run.statusCode, STATUS_STUCK);
  EXPECT_EQ(run.board, atCall.board);
  EXPECT_EQ(run.openCells, 6);
  EXPECT_EQ(run.lineCount, 29);
}

TEST(WorkedExamples, SolvedWithTheFirstTrialLevel) {
  PuzzleState s = PuzzleFromRows({
      "...oo.",
      "...oo.",
      "......",
      "......",
      "......",
      "......",
  });
  // The deductions work on a copy, since SolvePuzzle below has to start from the untouched puzzle.
  PuzzleState deduced = s;
  DeduceUntilTrial(deduced);
  EXPECT_GT(deduced.openCells, 0);  // local and fragment rules alone fall short

  SolverStats stats;
  SolvePuzzle(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_NONE) << DrawBoardText(s);
  EXPECT_EQ(s.lineCount, 8);
  // The 28 cells off the loop must be settled as well, not just the eight on it.
  EXPECT_EQ(s.openCells, 0);
  EXPECT_GE(stats.trialSearchCalls, 1);
  EXPECT_EQ(stats.secondLevelSearches, 0);
  // The loop runs around the eight cells of columns 2-5, rows 0-1.
  EXPECT_EQ(DrawBoardText(s),
            "+++++++++++++\n"
            "+,x,x,-O-O-,+\n"
            "+x+x+|+x+x+|+\n"
            "+,x,x,-O-O-,+\n"
            "+x+x+x+x+x+x+\n"
            "+,x,x,x,x,x,+\n"
            "+x+x+x+x+x+x+\n"
            "+,x,x,x,x,x,+\n"
            "+x+x+x+x+x+x+\n"
            "+,x,x,x,x,x,+\n"
            "+x+x+x+x+x+x+\n"
            "+,x,x,x,x,x,+\n"
            "+++++++++++++\n");
}

TEST(WorkedExamples, EarlyLoopIsAContradiction) {
  PuzzleState s = PuzzleFromRows({
      "x.x.o.",
      "......",
      "x.x...",
      "......",
      "......",
      "......",
  });
  SolverStats stats;
  SolvePuzzle(s, &stats);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  // Eight of these lines form the closed loop, so four lie elsewhere.
  EXPECT_EQ(s.lineCount, 12);
  EXPECT_EQ(s.openCells, 24);
  EXPECT_EQ(stats.fragmentRuleCalls, 1);
  // The contradiction comes out of the deductions alone, before any trial.
  EXPECT_EQ(stats.trialSearchCalls, 0);
  // The closed loop: each of the eight cells around (1, 1) has two lines.
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 2; ++j) {
      const int x = 2 * i + 1, y = 2 * j + 1;
      // Each comparison adds 0 or 1. For cell (0, 0) the first two read the border, at (1, 0) and
      // (0, 1).
      const int lines = (s.At(x, y - 1) == EDGE_LINE) + (s.At(x - 1, y) == EDGE_LINE) +
                        (s.At(x, y + 1) == EDGE_LINE) + (s.At(x + 1, y) == EDGE_LINE);
      EXPECT_EQ(lines, (i == 1 && j == 1) ? 0 : 2) << i << "," << j;
    }
  }
}

}  // namespace
}  // namespace tobira::reference
