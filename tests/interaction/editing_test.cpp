/*
 * Follows a mouse press from its point to its effect: first the choice of a cell side and the hit
 * test on their own, then whole presses through the window. The board starts at document point
 * (25, 50) with cells of 27 pixels, while the state holds circles and edges in one grid of doubled
 * coordinates. A press that applies changes one position and repaints the cells it touches; on an
 * edge it also records the old value for undo. Repaint rectangles are in client coordinates, so
 * the scroll position is subtracted from them.
 */
#include "interaction/editing.h"

#include <map>

#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

// The dividing lines are dx = dy with 27 points and dx + dy = 27 with 26. They share no point
// because 27 is odd, which gives 53 without a side. The second line lies one pixel off the true
// diagonal, so Top and Left get 182 points and Bottom and Right 156; together they make 729.
TEST(SelectEdgeTest, DiagonalsSplitTheCellIntoFourTrianglesAndTwoLines) {
  std::map<EdgeSide, int> counts;
  for (int dx = 0; dx < 27; ++dx) {
    for (int dy = 0; dy < 27; ++dy) ++counts[SelectEdge(dx, dy)];
  }
  EXPECT_EQ(counts[EdgeSide::Top], 182);
  EXPECT_EQ(counts[EdgeSide::Left], 182);
  EXPECT_EQ(counts[EdgeSide::Bottom], 156);
  EXPECT_EQ(counts[EdgeSide::Right], 156);
  EXPECT_EQ(counts[EdgeSide::None], 53);
}

TEST(SelectEdgeTest, PointsNextToTheDiagonals) {
  struct Case {
    int dx, dy;
    EdgeSide side;
  };
  // For example (25, 1) has the sum 26 and is still Top, (26, 1) has 27 and lies on the line, and
  // (26, 2) has 28 and is Right.
  const Case cases[] = {
      {20, 5, EdgeSide::Top},     {5, 20, EdgeSide::Left},   {20, 24, EdgeSide::Bottom},
      {24, 20, EdgeSide::Right},  {13, 13, EdgeSide::None},  {0, 0, EdgeSide::None},
      {26, 26, EdgeSide::None},   {13, 14, EdgeSide::None},  {14, 13, EdgeSide::None},
      {1, 26, EdgeSide::None},    {26, 1, EdgeSide::None},   {25, 1, EdgeSide::Top},
      {1, 25, EdgeSide::Left},    {26, 2, EdgeSide::Right},  {2, 26, EdgeSide::Bottom},
      {1, 0, EdgeSide::Top},      {0, 1, EdgeSide::Left},    {26, 25, EdgeSide::Right},
      {25, 26, EdgeSide::Bottom},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectEdge(c.dx, c.dy), c.side) << c.dx << ", " << c.dy;
  }
}

// The outer lines at x = 25 and x = 214 do not count, so the first hit has offset 1. At x = 213
// the distance 188 is 6 * 27 + 26, the last pixel of cell 6. Width and height differ so that
// swapped axes would fail.
TEST(HitBoardTest, OuterLinesAreOffTheBoard) {
  PuzzleState s;
  s.boardWidth = 7;
  s.boardHeight = 12;
  EXPECT_FALSE(HitBoard(s, 25, 60));
  EXPECT_FALSE(HitBoard(s, 60, 50));
  EXPECT_FALSE(HitBoard(s, 27 * 7 + 25, 60));
  EXPECT_FALSE(HitBoard(s, 60, 27 * 12 + 50));
  EXPECT_EQ(HitBoard(s, 26, 51), (BoardHit{0, 0, 1, 1}));
  EXPECT_EQ(HitBoard(s, 27 * 7 + 24, 27 * 12 + 49), (BoardHit{6, 11, 26, 26}));
  EXPECT_EQ(HitBoard(s, 25 + 27 * 3 + 20, 50 + 27 * 4 + 5), (BoardHit{3, 4, 20, 5}));
}

using EditingTest = InteractionFixture;

// The left button goes from plain to white and then alternates black and white; the right button
// clears a circle, or sets a black one in a plain cell. The circle of cell (2, 3) is at (5, 7).
TEST_F(EditingTest, CreationModeCyclesCirclesAndRepaintsTheCell) {
  window.SetScrollPosition({30, 40});
  LeftInCell(2, 3, 20, 5);
  EXPECT_EQ(At(5, 7), CELL_WHITE);
  LeftInCell(2, 3, 13, 13);  // a diagonal selects nothing only for lines
  EXPECT_EQ(At(5, 7), CELL_BLACK);
  LeftInCell(2, 3, 0, 0);
  EXPECT_EQ(At(5, 7), CELL_WHITE);
  const std::string cell = Area(25 + 54 - 30, 50 + 81 - 40, 25 + 81 - 30, 50 + 108 - 40);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{cell, cell, cell}));

  RightInCell(2, 3, 1, 1);
  EXPECT_EQ(At(5, 7), CELL_PLAIN);
  RightInCell(2, 3, 1, 1);
  EXPECT_EQ(At(5, 7), CELL_BLACK);
  RightInCell(2, 3, 1, 1);
  EXPECT_EQ(At(5, 7), CELL_PLAIN);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{cell, cell, cell}));

  EXPECT_EQ(state.historyLength, 0);
  EXPECT_EQ(At(5, 6), EDGE_UNDECIDED);
  EXPECT_EQ(state.mode, MODE_CREATE);
}

TEST_F(EditingTest, EachTriangleDrawsItsEdgeAndRepaintsBothCells) {
  state.mode = MODE_SOLVE_MOVES;
  window.SetScrollPosition({10, 20});
  // Client position of the top left corner of cell (3, 4): L = 96 and T = 138 after the scroll. A
  // rectangle spans the two cells that share the edge, since the line is drawn across their
  // border.
  const int L = 27 * 3 + 25 - 10, T = 27 * 4 + 50 - 20;
  struct Case {
    int dx, dy, x, y;
    std::string rect;
  };
  const Case cases[] = {
      {20, 5, 7, 8, Area(L, T - 27, L + 27, T + 27)},
      {5, 20, 6, 9, Area(L - 27, T, L + 27, T + 27)},
      {20, 24, 7, 10, Area(L, T, L + 27, T + 54)},
      {24, 20, 8, 9, Area(L, T, L + 54, T + 27)},
  };
  int n = 0;
  for (const Case& c : cases) {
    LeftInCell(3, 4, c.dx, c.dy);
    EXPECT_EQ(At(c.x, c.y), EDGE_LINE);
    EXPECT_EQ(TakeRepaints(), std::vector<std::string>{c.rect});
    ++n;
    ASSERT_EQ(state.historyLength, n);
    EXPECT_EQ(state.history.x[n - 1], c.x);
    EXPECT_EQ(state.history.y[n - 1], c.y);
    EXPECT_EQ(state.history.oldValue[n - 1], EDGE_UNDECIDED);
  }
  // Erasing records the line as the old value.
  RightInCell(3, 4, 20, 24);
  EXPECT_EQ(At(7, 10), EDGE_UNDECIDED);
  EXPECT_EQ(state.historyLength, 5);
  EXPECT_EQ(state.history.oldValue[4], EDGE_LINE);
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{Area(L, T, L + 27, T + 54)});
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
}

TEST_F(EditingTest, PressesThatCannotApplyChangeAndRepaintNothing) {
  state.mode = MODE_SOLVE_MOVES;
  // A circle in the pressed cell shows that presses on the diagonals do not fall back to editing
  // circles outside creation mode.
  Put(7, 9) = CELL_WHITE;
  const Grid before = state.board;
  for (auto [dx, dy] : {std::pair{13, 13}, {0, 0}, {26, 26}, {13, 14}, {14, 13}, {1, 26}, {26, 1}}) {
    LeftInCell(3, 4, dx, dy);
    RightInCell(3, 4, dx, dy);
  }
  LeftInCell(4, 0, 20, 5);   // the top border: a cross
  LeftInCell(0, 4, 5, 20);   // the left border
  LeftInCell(9, 9, 20, 24);  // the bottom border
  RightInCell(3, 4, 20, 5);  // nothing to erase
  Put(7, 8) = EDGE_CROSS;
  LeftInCell(3, 4, 20, 5);   // a cross of the solver
  RightInCell(3, 4, 20, 5);
  // Put back so that the board can be compared with the copy; a wrongly accepted press on the
  // cross would still show in the history or the repaints.
  Put(7, 8) = EDGE_UNDECIDED;
  Right(10, 10);             // off the board
  Left(10, 10);
  EXPECT_EQ(state.board, before);
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_TRUE(TakeRepaints().empty());
}

// Only the change of mode asks for the whole view, after the edge's own rectangle. The second line
// finds mode 2 already set and repaints just its two cells.
TEST_F(EditingTest, FirstLineInModeOneSwitchesToModeTwoAndRepaintsAll) {
  state.mode = MODE_SOLVE;
  LeftInCell(3, 4, 20, 5);
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  const int L = 27 * 3 + 25, T = 27 * 4 + 50;
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{Area(L, T - 27, L + 27, T + 27), All()}));
  LeftInCell(3, 4, 5, 20);
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{Area(L - 27, T, L + 27, T + 27)});
}

// A line of the solver can be erased like one drawn by hand. The mode does not change, so there is
// one repaint and not two.
TEST_F(EditingTest, ModeThreeRecordsMovesAndStaysInModeThree) {
  state.mode = MODE_AUTO_SOLVED;
  Put(7, 8) = EDGE_LINE;  // a line of the solver
  RightInCell(3, 4, 20, 5);
  EXPECT_EQ(At(7, 8), EDGE_UNDECIDED);
  EXPECT_EQ(state.historyLength, 1);
  EXPECT_EQ(state.history.oldValue[0], EDGE_LINE);
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
  EXPECT_EQ(TakeRepaints().size(), 1u);
}

TEST_F(EditingTest, CaptureIsTakenOnEveryPressAndReleasedOnEveryRelease) {
  using K = WindowRequest::Kind;
  // This point is off the board, so nothing is repainted, but the capture is still taken: without
  // it the release at (500, 500) might never reach the window.
  ui.OnRightButtonDown({5, 5});
  EXPECT_TRUE(window.HasCapture());
  ui.OnRightButtonUp({500, 500});
  EXPECT_FALSE(window.HasCapture());
  ui.OnLeftButtonDown({60, 60});
  ui.OnLeftButtonUp({60, 60});
  std::vector<K> kinds;
  for (const WindowRequest& r : window.Requests()) kinds.push_back(r.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::SetCapture, K::ReleaseCapture, K::SetCapture,
                                   K::InvalidateRect, K::ReleaseCapture}));
  EXPECT_EQ(ui.LastPress(), (Point{60, 60}));
}

}  // namespace
}  // namespace tobira::testing
