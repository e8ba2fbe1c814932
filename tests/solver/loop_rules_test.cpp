#include <gtest/gtest.h>

#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"
#include "tests/solver/both_solvers.h"

namespace tobira::reference {
namespace {

using tobira::testing::BoardFromDrawing;
using tobira::testing::DrawBoard;
using tobira::testing::DrawBoardText;

class FragmentRule : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS_AND_TRIALS(FragmentRule);
class SingleLoopCheck : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS(SingleLoopCheck);

// Three sides of the 2 x 2 block of cells (1..2, 1..2); the fourth, between
// (1, 2) and (2, 2), is open. Extra lines are added by the tests.
const std::vector<std::string> kOpenBlock = {
    "+++++++++++++",
    "+. . . . . .+",
    "+ + + + + + +",
    "+. .-. . . .+",
    "+ +|+|+ + + +",
    "+. . . . . .+",
    "+ + + + + + +",
    "+. . . . . .+",
    "+ + + + + + +",
    "+. . . . . .+",
    "+ + + + + + +",
    "+. . . . . .+",
    "+++++++++++++",
};

PuzzleState WithLines(std::vector<std::string> drawing,
                      std::initializer_list<std::pair<int, int>> lines) {
  for (auto [x, y] : lines) drawing[y][x] = (x & 1) ? '|' : '-';
  return BoardFromDrawing(drawing);
}

TEST_P(FragmentRule, CrossesTheGapOfAnOpenFragmentOnlyWithTwoLinesElsewhere) {
  struct Case {
    std::initializer_list<std::pair<int, int>> elsewhere;
    std::uint8_t gap;
  };
  const Case cases[] = {
      {{}, EDGE_UNDECIDED},
      {{{9, 8}}, EDGE_UNDECIDED},
      {{{9, 8}, {9, 10}}, EDGE_CROSS},
      {{{9, 8}, {2, 11}}, EDGE_CROSS},
  };
  for (const Case& c : cases) {
    PuzzleState s = WithLines(kOpenBlock, c.elsewhere);
    ApplyFragmentRule(s);
    EXPECT_EQ(s.At(4, 5), c.gap) << "lines " << s.lineCount;
    EXPECT_EQ(s.statusCode, STATUS_NONE);
    EXPECT_EQ(s.changed, c.gap == EDGE_CROSS ? 1 : 0);
  }
}

TEST_P(FragmentRule, GapInAColumnIsCrossedToo) {
  // Block of cells (3..4, 2..3) open on its left side.
  PuzzleState s = WithLines(kOpenBlock, {});
  s = WithLines(DrawBoard(s), {{8, 5}, {8, 7}, {9, 6}});
  // Clear the first block so only this fragment and two lines remain.
  s.board[GridIndex(4, 3)] = s.board[GridIndex(3, 4)] = s.board[GridIndex(5, 4)] = 0;
  s.board[GridIndex(1, 10)] = s.board[GridIndex(3, 10)] = EDGE_LINE;
  s.lineCount = 5;
  ApplyFragmentRule(s);
  EXPECT_EQ(s.At(7, 6), EDGE_CROSS);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

TEST_P(FragmentRule, GapBelowTheEndTracedFirstIsCrossed) {
  // Worked by hand: the run (0, 1)-(0, 0)-(1, 0)-(1, 1)-(1, 2)-(0, 2) starts
  // its trace at cell (0, 0) in its middle and goes down first, so the end
  // reached first, (0, 1), lies above the other, (0, 2). Closing the gap
  // between them would make a loop of six cells with two lines elsewhere.
  const std::vector<std::string> empty = DrawBoard(tobira::testing::PuzzleFromRows(
      {"......", "......", "......", "......", "......", "......"}));
  PuzzleState s = WithLines(empty, {{1, 2}, {2, 1}, {3, 2}, {3, 4}, {2, 5}, {9, 8}, {9, 10}});
  ApplyFragmentRule(s);
  EXPECT_EQ(s.At(1, 4), EDGE_CROSS);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

TEST_P(FragmentRule, ClosedLoopWithALineOutsideIsAContradiction) {
  // The closed block, one line elsewhere, and later in the scan an open
  // fragment whose gap would otherwise be crossed.
  PuzzleState s = WithLines(kOpenBlock, {{4, 5}, {8, 9}, {8, 11}, {9, 10}, {2, 11}});
  ApplyFragmentRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(s.At(7, 10), EDGE_UNDECIDED);
  EXPECT_EQ(s.changed, 0);
}

TEST_P(FragmentRule, ClosedLoopAloneIsLeftAlone) {
  PuzzleState s = WithLines(kOpenBlock, {{4, 5}});
  const Grid before = s.board;
  ApplyFragmentRule(s);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  EXPECT_EQ(s.board, before);
}

TEST_P(FragmentRule, SingleLineIsNoLoop) {
  PuzzleState s = BoardFromDrawing(kOpenBlock);
  for (int y = 1; y < 12; ++y)
    for (int x = 1; x < 12; ++x)
      if (IsEdgePosition(x, y)) s.board[GridIndex(x, y)] = 0;
  s.board[GridIndex(2, 1)] = EDGE_LINE;  // one line, cells (0, 0) and (1, 0)
  s.board[GridIndex(9, 8)] = s.board[GridIndex(9, 10)] = s.board[GridIndex(4, 11)] = EDGE_LINE;
  s.lineCount = 4;
  const Grid before = s.board;
  ApplyFragmentRule(s);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  EXPECT_EQ(s.board, before);
}

TEST_P(FragmentRule, StraightFragmentWithEndsTwoApartIsLeftAlone) {
  PuzzleState s = BoardFromDrawing(kOpenBlock);
  s.board[GridIndex(4, 3)] = s.board[GridIndex(5, 4)] = 0;
  s.board[GridIndex(3, 6)] = EDGE_LINE;  // cells (1, 1), (1, 2), (1, 3)
  s.board[GridIndex(9, 8)] = s.board[GridIndex(9, 10)] = EDGE_LINE;
  s.lineCount = 4;
  const Grid before = s.board;
  ApplyFragmentRule(s);
  EXPECT_EQ(s.board, before);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

// A run through a cell with three lines (a square of four cells with a tail
// from its top right cell; only a hand-made board has one, since the local
// rules report such a cell first). The trace starts at the first cell of
// the scan with a line, the top left one of the square, and walks down,
// round the square and out along the tail: one run of five cells holding
// all five lines, so nothing is crossed or reported. A trace from another
// cell of the square would close the square first and report a loop with a
// line outside it. Worked by hand and checked by the reference.
TEST_P(FragmentRule, RunThroughABranchIsTracedFromTheFirstCellOfTheScan) {
  PuzzleState s = BoardFromDrawing({
      "+++++++",
      "+. . .+",
      "+ + + +",
      "+.-.-.+",
      "+|+|+ +",
      "+.-. .+",
      "+++++++",
  });
  ASSERT_EQ(s.lineCount, 5);
  const Grid before = s.board;
  ApplyFragmentRule(s);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  EXPECT_EQ(s.board, before);
}

TEST(TraceFragment, TakesTheFirstLineAboveLeftBelowRight) {
  PuzzleState s = BoardFromDrawing(kOpenBlock);
  // From (3, 3): no line above or left; below comes before right.
  s.visited = {};
  s.visited[GridIndex(3, 3)] = 1;
  int count = 1;
  EXPECT_EQ(TraceFragment(s, {3, 3}, count), (CellPos{3, 5}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(TraceFragment(s, {3, 3}, count), (CellPos{5, 5}));
  EXPECT_EQ(count, 4);
  // Nothing left to follow: the trace stays where it starts.
  EXPECT_EQ(TraceFragment(s, {3, 3}, count), (CellPos{3, 3}));
  EXPECT_EQ(count, 4);
}

TEST(TraceFragment, DoesNotFollowALineOffTheBoard) {
  // A damaged board with a line on the border edge left of cell (0, 0).
  PuzzleState s = BoardFromDrawing(kOpenBlock);
  s.board[GridIndex(0, 1)] = EDGE_LINE;
  s.visited = {};
  int count = 1;
  EXPECT_EQ(TraceFragment(s, {1, 1}, count), (CellPos{1, 1}));
  EXPECT_EQ(count, 1);
}

// A board of two loops: around the block of cells (0..1, 0..1) and around
// the block (3..5, 3..5) (eight cells, the centre (4, 4) off the loop).
const std::vector<std::string> kTwoLoops = {
    "+++++++++++++",
    "+.-. . . . .+",
    "+|+|+ + + + +",
    "+.-. . . . .+",
    "+ + + + + + +",
    "+. . . . . .+",
    "+ + + + + + +",
    "+. . .-.-. .+",
    "+ + +|+ +|+ +",
    "+. . . . . .+",
    "+ + +|+ +|+ +",
    "+. . .-.-. .+",
    "+++++++++++++",
};

TEST_P(SingleLoopCheck, OneLoopPasses) {
  PuzzleState small = BoardFromDrawing(kTwoLoops);
  for (int x = 6; x < 12; ++x)
    for (int y = 6; y < 12; ++y)
      if (IsEdgePosition(x, y)) small.board[GridIndex(x, y)] = 0;
  small.lineCount = 4;
  CheckSingleLoop(small);
  EXPECT_EQ(small.statusCode, STATUS_NONE);

  PuzzleState large = BoardFromDrawing(kTwoLoops);
  for (int x = 1; x < 5; ++x)
    for (int y = 1; y < 5; ++y)
      if (IsEdgePosition(x, y)) large.board[GridIndex(x, y)] = 0;
  large.lineCount = 8;
  CheckSingleLoop(large);
  EXPECT_EQ(large.statusCode, STATUS_NONE);
}

TEST_P(SingleLoopCheck, TwoLoopsFailWhicheverHoldsTheStart) {
  PuzzleState s = BoardFromDrawing(kTwoLoops);
  ASSERT_EQ(s.lineCount, 12);
  CheckSingleLoop(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  // Mirrored left to right, the larger loop comes first in the scan.
  std::vector<std::string> mirrored = kTwoLoops;
  for (auto& row : mirrored) row = std::string(row.rbegin(), row.rend());
  PuzzleState m = BoardFromDrawing(mirrored);
  CheckSingleLoop(m);
  EXPECT_EQ(m.statusCode, STATUS_INCONSISTENT);
}

TEST_P(SingleLoopCheck, NeverClearsAContradiction) {
  PuzzleState s = BoardFromDrawing(kTwoLoops);
  for (int x = 6; x < 12; ++x)
    for (int y = 6; y < 12; ++y)
      if (IsEdgePosition(x, y)) s.board[GridIndex(x, y)] = 0;
  s.lineCount = 4;
  s.statusCode = STATUS_INCONSISTENT;
  CheckSingleLoop(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
}

// Lines that form a path, not a loop, starting at the first cell of the
// scan and running down or to the right: the check must start its walk
// there (a walk from the next cell would end after two cells and count as
// closed).
TEST_P(SingleLoopCheck, APathIsNotALoop) {
  using Edges = std::vector<std::pair<int, int>>;
  for (const Edges& path : {Edges{{1, 2}, {1, 4}}, Edges{{2, 1}, {4, 1}}}) {
    std::vector<std::string> d(13, "+,x,x,x,x,x,+");
    for (std::size_t y = 0; y < d.size(); ++y) {
      if (y == 0 || y == 12) d[y] = "+++++++++++++";
      else if (y % 2 == 0) d[y] = "+x+x+x+x+x+x+";
    }
    for (auto [x, y] : path) d[y][x] = (x & 1) ? '|' : '-';
    PuzzleState s = BoardFromDrawing(d);
    ASSERT_EQ(s.lineCount, 2);
    ASSERT_EQ(s.openCells, 0);
    CheckSingleLoop(s);
    EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT) << DrawBoardText(s);
  }
}

TEST_P(SingleLoopCheck, ABoardWithoutLinesIsNotOneLoop) {
  PuzzleState s = tobira::testing::EmptyBoard(6, 6);
  s.lineCount = 0;
  s.statusCode = STATUS_NONE;
  CheckSingleLoop(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
}

}  // namespace
}  // namespace tobira::reference
