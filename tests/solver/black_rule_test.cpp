#include <gtest/gtest.h>

#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"

namespace tobira::reference {
namespace {

using tobira::testing::DrawBoard;
using tobira::testing::Fresh;
using tobira::testing::Put;

TEST(ApplyBlackRule, TopLeftCornerExtendsBothWaysAndResolvesEarly) {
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

TEST(ApplyBlackRule, ExtensionTowardTheBorderTouchesNothingBeyondIt) {
  // Bottom row, edge above crossed: the down step has nothing to do, the up
  // step extends downward across the border.
  PuzzleState s = Fresh({"......", "......", "......", "......", "......", "..x..."});
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 13; y < kGridRows; ++y) s.board[GridIndex(x, y)] = 0;  // stale
  Put(s, {{5, 10, EDGE_CROSS}});
  ApplyBlackRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 13; y < kGridRows; ++y) ASSERT_EQ(s.board[GridIndex(x, y)], 0) << x << "," << y;
  EXPECT_EQ(s.At(5, 12), EDGE_CROSS);
  // The down step then extends upward over the cross above: that line is
  // refused, the far edge above is laid and the cell above marked.
  EXPECT_EQ(s.At(5, 8), EDGE_LINE);
  EXPECT_EQ(s.At(5, 9), CELL_PLAIN + RESOLVED_OFFSET);
  EXPECT_EQ(s.lineCount, 1);
  EXPECT_EQ(s.openCells, 35);
}

TEST(ApplyBlackRule, ExtensionTowardTheTopBorderStaysInsideTheArray) {
  PuzzleState s = Fresh({"..x...", "......", "......", "......", "......", "......"});
  Put(s, {{5, 2, EDGE_CROSS}});
  ApplyBlackRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(s.At(5, 4), EDGE_LINE);
  EXPECT_EQ(s.At(5, 3), CELL_PLAIN + RESOLVED_OFFSET);
  EXPECT_EQ(s.lineCount, 1);
  EXPECT_EQ(s.openCells, 35);  // nothing marked above the top row
}

TEST(ApplyBlackRule, OneCellFromTheBorderMarksTheNeighbour) {
  // Fifth row, edge above crossed: the line goes down to the border edge.
  PuzzleState s = Fresh({"......", "......", "......", "......", "..x...", "......"});
  Put(s, {{5, 8, EDGE_CROSS}});
  ApplyBlackRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);  // the far edge is the border
  EXPECT_EQ(s.At(5, 10), EDGE_LINE);
  EXPECT_EQ(s.At(5, 12), EDGE_CROSS);
  EXPECT_EQ(s.At(4, 11), EDGE_CROSS);
  EXPECT_EQ(s.At(6, 11), EDGE_CROSS);
  EXPECT_EQ(s.At(5, 11), CELL_PLAIN + RESOLVED_OFFSET);
}

TEST(ApplyBlackRule, LineBelowWithUndecidedFarEdgeOnlyCrossesAbove) {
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

TEST(ApplyBlackRule, LineOnTheSideOfTheNeighbourCrossesWithoutExtending) {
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

TEST(ApplyBlackRule, CrossOnTheFarEdgeExtendsTheOtherWay) {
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

TEST(ApplyBlackRule, WhiteNeighbourOfAnExtensionIsResolved) {
  PuzzleState s = Fresh({"..x...", "..o...", "......", "......", "......", "......"});
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 3), CELL_WHITE + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(5, 2), EDGE_LINE);
  EXPECT_EQ(s.At(5, 4), EDGE_LINE);
}

TEST(ApplyBlackRule, FinalTestResolvesWithoutLeavingTheColumn) {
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

TEST(ApplyBlackRule, OnlyTheUpperOfTwoEarlyResolutionsInAColumn) {
  PuzzleState s = Fresh({"x.....", "......", "......", "......", "......", "x....."});
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(1, 1), CELL_BLACK + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(1, 11), CELL_BLACK);
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(1, 11), CELL_BLACK + RESOLVED_OFFSET);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

TEST(ApplyBlackRule, ResolvedCirclesAreNotVisited) {
  PuzzleState s = Fresh({"X.....", "......", "......", "......", "......", "......"});
  const Grid before = s.board;
  ApplyBlackRule(s);
  EXPECT_EQ(s.board, before);
}

TEST(ApplyBlackRule, NeighbouringBlackCirclesExtendAwayFromEachOther) {
  PuzzleState s = Fresh({"......", "......", "..x...", "..x...", "......", "......"});
  ResetSolver(s);
  EXPECT_EQ(s.At(5, 6), EDGE_CROSS);
  ApplyBlackRule(s);
  EXPECT_EQ(s.At(5, 2), EDGE_LINE);  // upper circle goes up
  EXPECT_EQ(s.At(5, 10), EDGE_LINE);  // lower circle goes down
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

TEST(ApplyBlackRule, ExtensionIntoABlackNeighbourIsAContradiction) {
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
