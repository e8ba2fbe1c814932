/*
 * Checks the defaults of a puzzle state and how ClearBoard and StripSolution rewrite its board.
 * Cells and the edges between them share one grid: a cell sits at odd x and odd y, and a board of
 * w by h cells ends at the border x = 2w and y = 2h. The tests set the size before calling
 * ClearBoard, because the border is placed from it.
 */
#include <gtest/gtest.h>

#include "board/puzzle_state.h"

namespace tobira {
namespace {

TEST(PuzzleState, InitialValues) {
  PuzzleState s;
  EXPECT_EQ(s.boardWidth, 10);
  EXPECT_EQ(s.boardHeight, 10);
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.statusCode, 0);
  EXPECT_EQ(s.layoutState, LAYOUT_PENDING);
  EXPECT_EQ(s.resizePending, RESIZE_NONE);
  EXPECT_EQ(s.historyLength, 0);
  EXPECT_EQ(s.alternativeMark, (BoardPosition{0, 0}));
  EXPECT_EQ(s.changed, 0);
  EXPECT_EQ(s.lineCount, 0);
  EXPECT_EQ(s.openCells, 0);
}

TEST(ClearBoard, SmallBoardBorderAndBeyond) {
  PuzzleState s;
  s.boardWidth = 6;
  s.boardHeight = 6;
  // Nonzero filler makes any position or history entry that ClearBoard leaves untouched show up
  // below.
  s.board.fill(7);
  s.history.x.fill(3);
  s.historyLength = 5;
  s.mode = 2;
  s.statusCode = 5;
  ClearBoard(s);
  EXPECT_EQ(s.board[GridIndex(12, 5)], EDGE_CROSS);  // right border edge
  EXPECT_EQ(s.board[GridIndex(1, 12)], EDGE_CROSS);  // bottom border edge
  EXPECT_EQ(s.board[GridIndex(11, 11)], 0);          // last cell
  EXPECT_EQ(s.board[GridIndex(13, 1)], EDGE_CROSS);  // beyond the board
  EXPECT_EQ(s.board[GridIndex(62, 90)], EDGE_CROSS);
  EXPECT_EQ(s.history.x[0], 0);
  EXPECT_EQ(s.historyLength, 5);  // kept until solving mode is entered
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.statusCode, 0);
  EXPECT_EQ(s.layoutState, LAYOUT_READY);
}

TEST(ClearBoard, LargestBoardBorderIsArrayEdge) {
  PuzzleState s;
  s.boardWidth = 31;
  s.boardHeight = 45;
  ClearBoard(s);
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      // The far border is 2 * 31 = 62 and 2 * 45 = 90.
      const bool border = x == 0 || x == 62 || y == 0 || y == 90;
      ASSERT_EQ(s.board[GridIndex(x, y)], border ? EDGE_CROSS : 0) << x << "," << y;
    }
  }
}

TEST(StripSolution, KeepsCirclesAndBorderClearsEdges) {
  PuzzleState s;
  s.boardWidth = 6;
  s.boardHeight = 6;
  ClearBoard(s);
  // Codes 10 to 12 are resolved cells; stripping must bring back the plain, white or black code.
  s.Cell(1, 1) = 11;
  s.Cell(3, 3) = 12;
  s.Cell(5, 5) = 10;
  s.Cell(2, 1) = EDGE_LINE;
  s.Cell(3, 2) = EDGE_CROSS;
  StripSolution(s);
  EXPECT_EQ(s.At(1, 1), CELL_WHITE);
  EXPECT_EQ(s.At(3, 3), CELL_BLACK);
  EXPECT_EQ(s.At(5, 5), CELL_PLAIN);
  EXPECT_EQ(s.At(2, 1), EDGE_UNDECIDED);
  EXPECT_EQ(s.At(3, 2), EDGE_UNDECIDED);
  EXPECT_EQ(s.At(0, 1), EDGE_CROSS);
  EXPECT_EQ(s.At(12, 1), EDGE_CROSS);
}

TEST(PuzzleState, PositionsOffTheBoardReadAsCross) {
  PuzzleState s;
  s.boardWidth = 6;
  s.boardHeight = 6;
  ClearBoard(s);
  // The stored value is now 0, so the cross read back must come from the bounds test in At.
  s.Cell(13, 1) = 0;  // beyond the border of a 6 x 6 board
  EXPECT_EQ(s.At(13, 1), EDGE_CROSS);
  EXPECT_EQ(s.At(-1, 1), EDGE_CROSS);
  EXPECT_EQ(s.At(1, -2), EDGE_CROSS);
  EXPECT_EQ(s.At(1, 200), EDGE_CROSS);
}

}  // namespace
}  // namespace tobira
