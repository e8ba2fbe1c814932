// The player's tools on the recording window: crosses placed by hand with
// the right button, and the keyboard's cursor. The expected edges come from
// the doubled coordinates worked out by hand (the edge below cell (i, j) is
// (2i + 1, 2j + 2), the one right of it (2i + 2, 2j + 1)).
#include "interaction_test_support.h"
#include "formats/puzzle_file.h"
#include "interaction/move_history.h"

namespace tobira::testing {
namespace {

using Move = std::array<int, 3>;
using Arrow = Interaction::Arrow;
using Use = Interaction::ArrowUse;

class PlayerToolsTest : public InteractionFixture {
 protected:
  void SetUp() override {
    NewBoard(10, 10);
    Lower();  // "解答モードへ"
    ASSERT_EQ(state.mode, MODE_SOLVE);
    TakeRepaints();
  }
  // A right press on the bottom side of cell (i, j), offsets (20, 24).
  void RightBelow(int i, int j) { RightInCell(i, j, 20, 24); }
};

// A right press on each kind of edge, with crosses by hand off and on: off,
// only a line is erased (the plain press); on, an undecided edge gets a
// cross and the player's cross goes, while the solver's crosses and the
// border stay.
TEST_F(PlayerToolsTest, RightPressTableWithTheSettingOffAndOn) {
  struct Case {
    const char* what;
    int mode;
    std::uint8_t before;
    bool recordedBefore;  // the edge's value came from a recorded move
    bool handCrosses;
    std::uint8_t after;
  };
  const Case cases[] = {
      {"undecided, off", MODE_SOLVE_MOVES, EDGE_UNDECIDED, false, false, EDGE_UNDECIDED},
      {"line, off", MODE_SOLVE_MOVES, EDGE_LINE, false, false, EDGE_UNDECIDED},
      {"cross, off", MODE_SOLVE_MOVES, EDGE_CROSS, true, false, EDGE_CROSS},
      {"undecided, on", MODE_SOLVE_MOVES, EDGE_UNDECIDED, false, true, EDGE_CROSS},
      {"line, on", MODE_SOLVE_MOVES, EDGE_LINE, false, true, EDGE_UNDECIDED},
      {"player's cross, on", MODE_SOLVE_MOVES, EDGE_CROSS, true, true, EDGE_UNDECIDED},
      {"player's cross after solve, on", MODE_AUTO_SOLVED, EDGE_CROSS, true, true, EDGE_UNDECIDED},
      {"solver's cross, on", MODE_AUTO_SOLVED, EDGE_CROSS, false, true, EDGE_CROSS},
      {"undecided after solve, on", MODE_AUTO_SOLVED, EDGE_UNDECIDED, false, true, EDGE_CROSS},
  };
  for (const Case& c : cases) {
    NewBoard(10, 10);
    Lower();
    state.mode = c.mode;
    // A recorded move elsewhere, so that an empty record does not drop the
    // mode back to 1; and one on the edge where its value came from a move.
    PushMove(state, 1, 2, EDGE_LINE, EDGE_UNDECIDED);
    if (c.recordedBefore) PushMove(state, 7, 8, c.before, EDGE_UNDECIDED);
    else Put(7, 8) = c.before;
    ui.SetHandCrosses(c.handCrosses);
    const int movesBefore = state.historyLength;
    RightBelow(3, 3);
    EXPECT_EQ(At(7, 8), c.after) << c.what;
    EXPECT_EQ(state.historyLength, movesBefore + (c.after != c.before ? 1 : 0)) << c.what;
    if (c.after != c.before) {
      EXPECT_EQ(Moves().back(), (Move{7, 8, c.before})) << c.what;
    }
  }
}

TEST_F(PlayerToolsTest, BorderEdgesNeverChange) {
  ui.SetHandCrosses(true);
  RightInCell(0, 0, 20, 5);  // the top side of the first row: the border
  RightInCell(0, 0, 5, 20);  // the left side of the first column
  EXPECT_EQ(At(1, 0), EDGE_CROSS);
  EXPECT_EQ(At(0, 1), EDGE_CROSS);
  EXPECT_EQ(state.historyLength, 0);
}

// One rule for the whole drag, chosen by the first edge it changes.
TEST_F(PlayerToolsTest, ARightDragKeepsTheRuleOfItsFirstEdge) {
  ui.SetHandCrosses(true);
  struct Case {
    const char* what;
    std::uint8_t first;   // on the edge right of cell (0, 0): (2, 1)
    std::uint8_t second;  // on the edge right of cell (1, 0): (4, 1)
    std::uint8_t third;   // on the edge right of cell (2, 0): (6, 1)
    std::array<std::uint8_t, 3> after;
  };
  const Case cases[] = {
      {"placing skips lines", EDGE_UNDECIDED, EDGE_LINE, EDGE_UNDECIDED,
       {EDGE_CROSS, EDGE_LINE, EDGE_CROSS}},
      {"erasing leaves undecided edges", EDGE_LINE, EDGE_UNDECIDED, EDGE_LINE,
       {EDGE_UNDECIDED, EDGE_UNDECIDED, EDGE_UNDECIDED}},
      {"removing keeps lines", EDGE_CROSS, EDGE_LINE, EDGE_CROSS,
       {EDGE_UNDECIDED, EDGE_LINE, EDGE_UNDECIDED}},
  };
  for (const Case& c : cases) {
    NewBoard(10, 10);
    Lower();
    state.mode = MODE_SOLVE_MOVES;
    PushMove(state, 1, 18, EDGE_LINE, EDGE_UNDECIDED);
    Put(2, 1) = c.first;
    Put(4, 1) = c.second;
    Put(6, 1) = c.third;
    PressCell(0, 0, /*left=*/false);
    MoveToCell(3, 0);
    Release(false);
    EXPECT_EQ((std::array<std::uint8_t, 3>{At(2, 1), At(4, 1), At(6, 1)}), c.after) << c.what;
  }
}

TEST_F(PlayerToolsTest, WithTheSettingOffARightDragOnlyErases) {
  Put(2, 1) = EDGE_LINE;
  PressCell(0, 0, /*left=*/false);
  MoveToCell(3, 0);
  Release(false);
  EXPECT_EQ(At(2, 1), EDGE_UNDECIDED);
  EXPECT_EQ(At(4, 1), EDGE_UNDECIDED);
  EXPECT_EQ(At(6, 1), EDGE_UNDECIDED);
}

TEST_F(PlayerToolsTest, ACrossIsUndoneAndRedoneLikeALine) {
  ui.SetHandCrosses(true);
  LeftInCell(0, 0, 20, 24);  // a line below cell (0, 0): mode 2
  RightBelow(1, 0);          // a cross below cell (1, 0)
  ASSERT_EQ(At(3, 2), EDGE_CROSS);
  Upper();  // "一つ戻る"
  EXPECT_EQ(At(3, 2), EDGE_UNDECIDED);
  EXPECT_EQ(state.historyLength, 1);
  ui.OnRedo();
  EXPECT_EQ(At(3, 2), EDGE_CROSS);
  EXPECT_EQ(Moves(), (std::vector<Move>{{1, 2, EDGE_UNDECIDED}, {3, 2, EDGE_UNDECIDED}}));
}

// The file keeps the board as it is: a cross and its move come back from
// the program's own reader byte for byte.
TEST_F(PlayerToolsTest, CrossesByHandSurviveAFile) {
  ui.SetHandCrosses(true);
  LeftInCell(0, 0, 20, 24);
  RightBelow(1, 0);
  RightBelow(2, 0);
  const std::vector<std::uint8_t> bytes = EncodePuzzleFile(state);
  PuzzleState back;
  back.boardWidth = state.boardWidth;
  back.boardHeight = state.boardHeight;
  ClearBoard(back);
  ASSERT_FALSE(DecodePuzzleFile(bytes, back).has_value());
  EXPECT_EQ(back.board, state.board);
  EXPECT_EQ(back.historyLength, 3);
  EXPECT_EQ(back.history.oldValue, state.history.oldValue);
  EXPECT_EQ(EncodePuzzleFile(back), bytes);
  // And the crosses are still the player's, to take back.
  EXPECT_TRUE(IsPlayerCross(back, {3, 2}));
}

TEST_F(PlayerToolsTest, CrossesAreDrawnOnlyWithTheSetting) {
  Put(7, 8) = EDGE_CROSS;
  EXPECT_TRUE(ui.Marks().crossEdges.empty());
  ui.SetHandCrosses(true);
  EXPECT_EQ(ui.Marks().crossEdges, (std::vector<BoardPosition>{{7, 8}}));
  // Creation mode shows no crosses.
  NewBoard(10, 10);
  EXPECT_TRUE(ui.Marks().crossEdges.empty());
}

TEST_F(PlayerToolsTest, ArrowsShowAndMoveTheCursorAndAPressHidesIt) {
  LeftInCell(4, 5, 13, 13);  // the centre: selects no edge
  EXPECT_FALSE(ui.Marks().cursorCell);
  ui.OnArrowKey(Arrow::Right, Use::Move);  // shows it on the cell pressed
  EXPECT_EQ(ui.Marks().cursorCell, (BoardPosition{9, 11}));
  ui.OnArrowKey(Arrow::Right, Use::Move);
  ui.OnArrowKey(Arrow::Up, Use::Move);
  EXPECT_EQ(ui.Marks().cursorCell, (BoardPosition{11, 9}));
  EXPECT_EQ(state.historyLength, 0);
  LeftInCell(0, 0, 13, 13);
  EXPECT_FALSE(ui.Marks().cursorCell);
}

TEST_F(PlayerToolsTest, TheCursorStopsAtTheBorder) {
  ui.OnArrowKey(Arrow::Left, Use::Move);  // shows it on cell (0, 0)
  ui.OnArrowKey(Arrow::Left, Use::Move);
  ui.OnArrowKey(Arrow::Up, Use::Draw);  // the border: nothing drawn
  EXPECT_EQ(ui.Marks().cursorCell, (BoardPosition{1, 1}));
  EXPECT_EQ(state.historyLength, 0);
}

TEST_F(PlayerToolsTest, ShiftArrowDrawsAndErasesAndCtrlArrowMarksACross) {
  ui.OnArrowKey(Arrow::Down, Use::Move);  // cursor on (0, 0)
  ui.OnArrowKey(Arrow::Right, Use::Draw);  // line right of (0, 0), cursor to (1, 0)
  ui.OnArrowKey(Arrow::Down, Use::Draw);   // line below (1, 0), cursor to (1, 1)
  EXPECT_EQ(At(2, 1), EDGE_LINE);
  EXPECT_EQ(At(3, 2), EDGE_LINE);
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  ui.OnArrowKey(Arrow::Up, Use::Draw);  // back over the same edge: erased
  EXPECT_EQ(At(3, 2), EDGE_UNDECIDED);
  EXPECT_EQ(ui.Marks().cursorCell, (BoardPosition{3, 1}));
  ui.OnArrowKey(Arrow::Down, Use::Cross);  // off: nothing
  EXPECT_EQ(At(3, 2), EDGE_UNDECIDED);
  ui.SetHandCrosses(true);
  ui.OnArrowKey(Arrow::Down, Use::Cross);
  EXPECT_EQ(At(3, 2), EDGE_CROSS);
  EXPECT_EQ(ui.Marks().cursorCell, (BoardPosition{3, 1}));  // the cursor stays
  ui.OnArrowKey(Arrow::Down, Use::Cross);
  EXPECT_EQ(At(3, 2), EDGE_UNDECIDED);
  EXPECT_EQ(Moves(), (std::vector<Move>{{2, 1, EDGE_UNDECIDED},
                                        {3, 2, EDGE_UNDECIDED},
                                        {3, 2, EDGE_LINE},
                                        {3, 2, EDGE_UNDECIDED},
                                        {3, 2, EDGE_CROSS}}));
}

TEST_F(PlayerToolsTest, SpaceAndDeleteEditTheCursorsCircleInCreationMode) {
  NewBoard(10, 10);
  ui.OnArrowKey(Arrow::Right, Use::Move);  // cursor on (0, 0)
  ui.OnArrowKey(Arrow::Right, Use::Move);  // (1, 0)
  ui.OnCycleKey();
  EXPECT_EQ(At(3, 1), CELL_WHITE);
  ui.OnCycleKey();
  EXPECT_EQ(At(3, 1), CELL_BLACK);
  ui.OnClearKey();
  EXPECT_EQ(At(3, 1), CELL_PLAIN);
  ui.OnClearKey();  // a plain cell stays plain
  EXPECT_EQ(At(3, 1), CELL_PLAIN);
  // Shift+arrow draws nothing in creation mode; the cursor moves.
  ui.OnArrowKey(Arrow::Down, Use::Draw);
  EXPECT_EQ(At(3, 2), EDGE_UNDECIDED);
  EXPECT_EQ(ui.Marks().cursorCell, (BoardPosition{3, 3}));
}

TEST_F(PlayerToolsTest, TheCursorScrollsIntoSight) {
  NewBoard(31, 45);
  window.SetScrollRange({1057, 1335});
  window.SetClientSize({400, 300});
  LeftInCell(0, 0, 13, 13);  // the cursor starts here
  for (int k = 0; k < 20; ++k) ui.OnArrowKey(Arrow::Down, Use::Move);
  // Row 19 with the row below it: that row's bottom, 50 + 27 * 21 = 617, shows.
  EXPECT_EQ(window.ScrollPosition().y, 617 - 300);
}

}  // namespace
}  // namespace tobira::testing
