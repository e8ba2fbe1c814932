#include <gtest/gtest.h>

#include <array>
#include <string>

#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"
#include "tests/solver/both_solvers.h"

namespace tobira::reference {
namespace {

using tobira::testing::DrawBoard;
using tobira::testing::Fresh;
using tobira::testing::Put;
using tobira::testing::Placed;
using tobira::testing::PrintTo;

class BlackRule : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS(BlackRule);

TEST_P(BlackRule, TopLeftCornerExtendsBothWaysAndResolvesEarly) {
  PuzzleState s = Fresh({"x.....", "......", "x.....", "......", "......", "......"});
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(1, 2), EDGE_LINE);
  EXPECT_EQ(s.At(1, 4), EDGE_LINE);
  EXPECT_EQ(s.At(2, 3), EDGE_CROSS);
  EXPECT_EQ(s.At(2, 1), EDGE_LINE);
  EXPECT_EQ(s.At(4, 1), EDGE_LINE);
  EXPECT_EQ(s.At(3, 2), EDGE_CROSS);
  EXPECT_EQ(s.At(1, 3), CELL_PLAIN + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(3, 1), CELL_PLAIN + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(1, 1), CELL_BLACK + RESOLVED_OFFSET);
  EXPECT_EQ(s.openCells, 33);
  EXPECT_EQ(s.lineCount, 4);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  // The early resolution left the column: the circle below was not visited.
  EXPECT_EQ(s.At(1, 5), CELL_BLACK);
  EXPECT_EQ(s.At(2, 5), EDGE_UNDECIDED);
}

// A circle near the top or bottom border with the edge on its other side
// crossed: the extension toward the border lays what fits on the board,
// reports the far edge that does not, and touches nothing beyond it (the
// array there holds stale values of a larger board).
struct BorderCase {
  const char* name;
  std::array<std::string, 6> rows;
  Placed cross;
  std::array<Placed, 4> expected;  // positions with their codes afterwards
  int lineCount;
  int openCells;
};

class BlackNearTheBorder : public tobira::testing::RuleCaseWith<BorderCase> {};

TEST_P(BlackNearTheBorder, ExtendsOnlyAsFarAsTheBoard) {
  const BorderCase& c = Param();
  PuzzleState s = Fresh({c.rows.begin(), c.rows.end()});
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 13; y < kGridRows; ++y) s.board[GridIndex(x, y)] = 0;  // stale
  Put(s, {c.cross});
  ApplyBlackRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  for (const Placed& p : c.expected) EXPECT_EQ(s.At(p.x, p.y), p.code) << p.x << "," << p.y;
  EXPECT_EQ(s.lineCount, c.lineCount);
  EXPECT_EQ(s.openCells, c.openCells);
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 13; y < kGridRows; ++y) ASSERT_EQ(s.board[GridIndex(x, y)], 0) << x << "," << y;
}

constexpr std::uint8_t kPlainResolved = CELL_PLAIN + RESOLVED_OFFSET;

TOBIRA_BOTH_SOLVERS_WITH(
    BlackNearTheBorder,
    ::testing::Values(
        // Bottom row: the up step extends downward across the border (only
        // the border cross stays); the down step then extends upward over
        // the cross above, where the line is refused, the far edge laid and
        // the cell above marked.
        BorderCase{"BottomRow",
                   {"......", "......", "......", "......", "......", "..x..."},
                   {5, 10, EDGE_CROSS},
                   {{{5, 12, EDGE_CROSS}, {5, 8, EDGE_LINE}, {5, 9, kPlainResolved},
                     {5, 10, EDGE_CROSS}}},
                   1,
                   35},
        // Top row: nothing is marked above the top row.
        BorderCase{"TopRow",
                   {"..x...", "......", "......", "......", "......", "......"},
                   {5, 2, EDGE_CROSS},
                   {{{5, 4, EDGE_LINE}, {5, 3, kPlainResolved}, {5, 0, EDGE_CROSS},
                     {5, 2, EDGE_CROSS}}},
                   1,
                   35},
        // Fifth row: the line goes down to the border edge and the
        // neighbour is marked; the down step then finds the border cross
        // and extends upward over the cross above as well.
        BorderCase{"FifthRow",
                   {"......", "......", "......", "......", "..x...", "......"},
                   {5, 8, EDGE_CROSS},
                   {{{5, 10, EDGE_LINE}, {4, 11, EDGE_CROSS}, {6, 11, EDGE_CROSS},
                     {5, 11, kPlainResolved}}},
                   2,
                   34}));

TEST_P(BlackRule, LineBelowWithUndecidedFarEdgeOnlyCrossesAbove) {
  PuzzleState s = Fresh({"......", "......", "..x...", "......", "......", "......"});
  Put(s, {{5, 6, EDGE_LINE}});
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 4), EDGE_CROSS);
  EXPECT_EQ(s.At(5, 8), EDGE_UNDECIDED);
  EXPECT_EQ(s.At(5, 5), CELL_BLACK);
  // Later passes find the cross but skip the extension, since the edge
  // below is already a line.
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 8), EDGE_UNDECIDED);
  EXPECT_EQ(s.At(4, 7), EDGE_UNDECIDED);
  EXPECT_EQ(s.At(5, 5), CELL_BLACK);
}

TEST_P(BlackRule, LineOnTheSideOfTheNeighbourCrossesWithoutExtending) {
  PuzzleState s = Fresh({"......", "......", "..x...", "......", "......", "......"});
  Put(s, {{4, 3, EDGE_LINE}});  // left side of the cell above
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 4), EDGE_CROSS);
  EXPECT_EQ(s.At(5, 6), EDGE_UNDECIDED);
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 6), EDGE_LINE);
  EXPECT_EQ(s.At(5, 8), EDGE_LINE);
  EXPECT_EQ(s.At(4, 7), EDGE_CROSS);
  EXPECT_EQ(s.At(6, 7), EDGE_CROSS);
  EXPECT_EQ(s.At(5, 7), CELL_PLAIN + RESOLVED_OFFSET);
}

// The same in a run of passes, for a circle in the top row (the first row a
// pass visits in its column): its first visit extends downward and crosses
// on the left, the next one extends to the right. Between the two nothing
// the circle reads changes (the cell on its left is given resolved, so no
// rule visits it), and the circle below it in the column does nothing: the
// fast solver must still visit the column again for the circle above.
// Worked by hand and checked by the reference.
TEST_P(BlackRule, TopRowCircleActsAgainInTheNextPass) {
  PuzzleState s = Fresh({"..x...", "......", "......", "..x...", "......", "......"});
  Put(s, {{3, 1, CELL_PLAIN + RESOLVED_OFFSET}, {3, 2, EDGE_LINE}});
  s.lineCount = 1;
  s.openCells = 35;
  Propagate(s);
  EXPECT_EQ(s.At(5, 2), EDGE_LINE);
  EXPECT_EQ(s.At(5, 4), EDGE_LINE);
  EXPECT_EQ(s.At(4, 1), EDGE_CROSS);
  EXPECT_EQ(s.At(6, 1), EDGE_LINE);
  EXPECT_EQ(s.At(8, 1), EDGE_LINE);
  EXPECT_EQ(s.At(5, 1), CELL_BLACK + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(5, 7), CELL_BLACK);
  EXPECT_EQ(s.statusCode, STATUS_STUCK);
}

TEST_P(BlackRule, CrossOnTheFarEdgeExtendsTheOtherWay) {
  PuzzleState s = Fresh({"......", "......", "..x...", "......", "......", "......"});
  Put(s, {{2, 5, EDGE_CROSS}});  // far edge left
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(4, 5), EDGE_CROSS);
  EXPECT_EQ(s.At(6, 5), EDGE_LINE);
  EXPECT_EQ(s.At(8, 5), EDGE_LINE);
  EXPECT_EQ(s.At(7, 4), EDGE_CROSS);
  EXPECT_EQ(s.At(7, 6), EDGE_CROSS);
  EXPECT_EQ(s.At(7, 5), CELL_PLAIN + RESOLVED_OFFSET);
}

TEST_P(BlackRule, WhiteNeighbourOfAnExtensionIsResolved) {
  PuzzleState s = Fresh({"..x...", "..o...", "......", "......", "......", "......"});
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 3), CELL_WHITE + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(5, 2), EDGE_LINE);
  EXPECT_EQ(s.At(5, 4), EDGE_LINE);
}

TEST_P(BlackRule, FinalTestResolvesWithoutLeavingTheColumn) {
  // The upper circle already has its whole turn; the lower one, on the
  // bottom row, is still visited in the same scan and extends upward.
  PuzzleState s = Fresh({"......", "......", "..x...", "......", "......", "..x..."});
  Put(s, {{5, 4, EDGE_CROSS}, {6, 5, EDGE_CROSS}, {5, 6, EDGE_LINE}, {5, 8, EDGE_LINE},
          {4, 5, EDGE_LINE}, {2, 5, EDGE_LINE}});
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 5), CELL_BLACK + RESOLVED_OFFSET);
  EXPECT_EQ(s.openCells, 35 - 1);  // the circle and the cell above the lower one
  EXPECT_EQ(s.At(5, 10), EDGE_LINE);
  EXPECT_EQ(s.At(5, 9), CELL_PLAIN + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(5, 11), CELL_BLACK);
}

TEST_P(BlackRule, OnlyTheUpperOfTwoEarlyResolutionsInAColumn) {
  PuzzleState s = Fresh({"x.....", "......", "......", "......", "......", "x....."});
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(1, 1), CELL_BLACK + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(1, 11), CELL_BLACK);
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(1, 11), CELL_BLACK + RESOLVED_OFFSET);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

TEST_P(BlackRule, ResolvedCirclesAreNotVisited) {
  PuzzleState s = Fresh({"X.....", "......", "......", "......", "......", "......"});
  const Grid before = s.board;
  ApplyBlackRule(s);
  EXPECT_EQ(s.board, before);
}

TEST_P(BlackRule, NeighbouringBlackCirclesExtendAwayFromEachOther) {
  PuzzleState s = Fresh({"......", "......", "..x...", "..x...", "......", "......"});
  ResetSolver(s);
  EXPECT_EQ(s.At(5, 6), EDGE_CROSS);
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 2), EDGE_LINE);  // upper circle goes up
  EXPECT_EQ(s.At(5, 10), EDGE_LINE);  // lower circle goes down
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

TEST_P(BlackRule, ExtensionIntoABlackNeighbourIsAContradiction) {
  // Second row: the upper circle cannot go up (the border is one cell away)
  // and the way down is the cross between the two circles.
  PuzzleState s = Fresh({"......", "..x...", "..x...", "......", "......", "......"});
  ResetSolver(s);
  EXPECT_EQ(s.At(5, 4), EDGE_CROSS);
  ApplyBlackRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(s.At(5, 4), EDGE_CROSS);
}

}  // namespace
}  // namespace tobira::reference
