// Drawing and erasing lines by dragging, on the recording window. The
// expected edges and repaint rectangles are worked out by hand from the
// doubled coordinates (the edge right of cell (i, j) is (2i + 2, 2j + 1),
// the one below it (2i + 1, 2j + 2)) and the rectangles a press on that
// edge asks for.
#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

using Move = std::array<int, 3>;

class DragTest : public InteractionFixture {
 protected:
  void SetUp() override {
    NewBoard(10, 10);
    Lower();  // "解答モードへ"
    ASSERT_EQ(state.mode, MODE_SOLVE);
    TakeRepaints();
  }
};

TEST_F(DragTest, EachCellEnteredRecordsOneSegmentAndTheFirstEntersModeTwo) {
  PressCell(2, 2);  // the centre selects no edge: the press draws nothing
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_TRUE(TakeRepaints().empty());
  MoveToCell(3, 2);
  // The segment as a press on the right side of cell (2, 2), then the whole
  // view for the panel of mode 2.
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{Area(79, 104, 133, 131), All()}));
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  MoveTo(CentreX(3) + 5, CentreY(2) - 6);  // moving inside a cell draws nothing
  MoveToCell(3, 3);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{Area(106, 104, 133, 158)}));
  Release();
  EXPECT_EQ(Moves(), (std::vector<Move>{{6, 5, EDGE_UNDECIDED}, {7, 6, EDGE_UNDECIDED}}));
  EXPECT_EQ(At(6, 5), EDGE_LINE);
  EXPECT_EQ(At(7, 6), EDGE_LINE);
}

TEST_F(DragTest, SkippedCellsAreFilledHorizontallyFirst) {
  struct Case {
    int fromI, fromJ, toI, toJ;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      // Right and down: along row 1, then down column 4.
      {1, 1, 4, 3, {{4, 3, 0}, {6, 3, 0}, {8, 3, 0}, {9, 4, 0}, {9, 6, 0}}},
      // Left and up: along row 3, then up column 1.
      {4, 3, 1, 0, {{8, 7, 0}, {6, 7, 0}, {4, 7, 0}, {3, 6, 0}, {3, 4, 0}, {3, 2, 0}}},
      // A diagonal step goes through the cell beside, horizontally first.
      {2, 2, 3, 1, {{6, 5, 0}, {7, 4, 0}}},
      {2, 2, 1, 3, {{4, 5, 0}, {3, 6, 0}}},
  };
  for (const Case& c : cases) {
    NewBoard(10, 10);
    Lower();
    PressCell(c.fromI, c.fromJ);
    MoveToCell(c.toI, c.toJ);
    Release();
    EXPECT_EQ(Moves(), c.moves) << c.fromI << "," << c.fromJ << " to " << c.toI << "," << c.toJ;
  }
}

TEST_F(DragTest, CrossesAndLinesAlreadyThereAreSkipped) {
  Put(6, 5) = EDGE_CROSS;
  Put(8, 5) = EDGE_LINE;
  PressCell(2, 2);
  MoveToCell(5, 2);
  MoveToCell(5, 0);
  MoveToCell(0, 0);
  Release();
  EXPECT_EQ(Moves(), (std::vector<Move>{{10, 5, 0}, {11, 4, 0}, {11, 2, 0},
                                        {10, 1, 0}, {8, 1, 0}, {6, 1, 0}, {4, 1, 0}, {2, 1, 0}}));
  EXPECT_EQ(At(6, 5), EDGE_CROSS);
  EXPECT_EQ(At(0, 1), EDGE_CROSS);
}

TEST_F(DragTest, RightButtonErasesLinesAndLeavesOtherEdges) {
  Put(6, 5) = EDGE_LINE;
  Put(8, 5) = EDGE_LINE;
  Put(10, 5) = EDGE_CROSS;
  PressCell(2, 2, /*left=*/false);
  MoveToCell(6, 2);
  Release(false);
  EXPECT_EQ(Moves(), (std::vector<Move>{{6, 5, EDGE_LINE}, {8, 5, EDGE_LINE}}));
  EXPECT_EQ(At(6, 5), EDGE_UNDECIDED);
  EXPECT_EQ(At(8, 5), EDGE_UNDECIDED);
  EXPECT_EQ(At(10, 5), EDGE_CROSS);
  EXPECT_EQ(At(12, 5), EDGE_UNDECIDED);
}

TEST_F(DragTest, LeavingTheBoardAndComingBackContinuesFromTheCellEntered) {
  PressCell(0, 0);
  MoveTo(10, CentreY(0));  // the left margin
  MoveToCell(0, 3);        // back on the board: no segment from (0, 0)
  MoveToCell(1, 3);
  Release();
  EXPECT_EQ(Moves(), (std::vector<Move>{{2, 7, 0}}));
}

TEST_F(DragTest, ThePressDrawsItsOwnEdgeAndTheDragGoesOnFromItsCell) {
  LeftInCell(0, 0, 20, 24);  // a first move (the edge below), so the mode is 2 already
  TakeRepaints();
  Press(25 + 27 * 3 + 24, 50 + 27 * 4 + 20);  // the right side of cell (3, 4)
  MoveToCell(4, 4);                           // the same edge: a line already
  MoveToCell(5, 4);
  Release();
  EXPECT_EQ(Moves(), (std::vector<Move>{{1, 2, 0}, {8, 9, 0}, {10, 9, 0}}));
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{Area(106, 158, 160, 185), Area(133, 158, 187, 185)}));
}

// A press a little off the centre of cell (3, 4) draws the side it is
// nearest to; a drag that then leaves through another side starts its path
// at the cell, and the press's edge is taken back. The edges worked out by
// hand: left of (3, 4) is (6, 9), below it (7, 10), right of it (8, 9).
TEST_F(DragTest, ADragLeavingThroughAnotherSideTakesBackThePressesEdge) {
  struct Case {
    int dx, dy;  // the press inside cell (3, 4)
    bool left;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {10, 13, true, {{8, 9, EDGE_UNDECIDED}, {10, 9, EDGE_UNDECIDED}}},  // near the left side
      {13, 17, true, {{8, 9, EDGE_UNDECIDED}, {10, 9, EDGE_UNDECIDED}}},  // near the bottom
      // The right button erases: the line it took off the left side is back.
      {10, 13, false, {{8, 9, EDGE_LINE}, {10, 9, EDGE_LINE}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy << (c.left ? " left" : " right"));
    NewBoard(10, 10);
    Lower();
    if (!c.left) {
      for (const int x : {6, 8, 10}) Put(x, 9) = EDGE_LINE;
      Put(7, 10) = EDGE_LINE;
    }
    const Grid before = state.board;
    Press(25 + 27 * 3 + c.dx, 50 + 27 * 4 + c.dy, c.left);
    ASSERT_EQ(state.historyLength, 1);  // the press acted on its side
    MoveToCell(4, 4);
    MoveToCell(5, 4);
    Release(c.left);
    EXPECT_EQ(Moves(), c.moves);
    EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
    EXPECT_EQ(At(6, 9), before[GridIndex(6, 9)]);
    EXPECT_EQ(At(7, 10), before[GridIndex(7, 10)]);
  }
}

TEST_F(DragTest, NoDragAfterTheReleaseNorInCreationMode) {
  PressCell(0, 0);
  Release();
  MoveToCell(1, 0);
  EXPECT_EQ(state.historyLength, 0);

  Lower();  // "作成モードへ"
  ASSERT_EQ(state.mode, MODE_CREATE);
  PressCell(0, 0);
  MoveToCell(3, 0);
  Release();
  EXPECT_EQ(At(1, 1), CELL_WHITE);
  EXPECT_EQ(At(3, 1), CELL_PLAIN);
  EXPECT_EQ(At(2, 1), EDGE_UNDECIDED);
  EXPECT_EQ(state.historyLength, 0);
}

TEST_F(DragTest, NearTheViewsEdgeTheViewScrollsAndTheDragFollows) {
  window.SetClientSize({200, 150});
  window.SetScrollRange({100, 0});
  PressCell(5, 2);           // client (173, 117)
  ui.OnMouseMove({190, 117});  // document X 190: cell (6, 2), in the band at the right
  EXPECT_EQ(Moves(), (std::vector<Move>{{12, 5, 0}}));
  window.Clear();
  // The view scrolls a step at every tick while the pointer stays there;
  // at X 217 the pointer is in cell (7, 2).
  for (int tick = 0; tick < 3; ++tick) ui.OnTimer(Interaction::kScrollTimer);
  EXPECT_EQ(window.ScrollPosition(), (Point{27, 0}));
  EXPECT_EQ(Moves(), (std::vector<Move>{{12, 5, 0}, {14, 5, 0}}));
  // The segment's rectangle is in the client coordinates of the new scroll.
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{Area(160, 104, 214, 131)}));
  // Beyond the view the pointer counts as at its edge; at the end of the
  // range the scrolling stops.
  window.SetScrollRange({30, 0});
  ui.OnMouseMove({260, 117});
  ui.OnTimer(Interaction::kScrollTimer);
  EXPECT_EQ(window.ScrollPosition(), (Point{30, 0}));
  window.Clear();
  ui.OnTimer(Interaction::kScrollTimer);
  EXPECT_EQ(window.ScrollPosition(), (Point{30, 0}));
  for (const WindowRequest& r : window.Requests()) EXPECT_NE(r.kind, WindowRequest::Kind::StartTimer);
  Release();
  // Away from the band nothing scrolls.
  window.Clear();
  PressCell(2, 2);
  ui.OnMouseMove({100, 100});
  for (const WindowRequest& r : window.Requests()) EXPECT_NE(r.kind, WindowRequest::Kind::StartTimer);
}

}  // namespace
}  // namespace tobira::testing
