/*
 * Checks the two-button panel beside the board, from the plain hit test up to presses sent through
 * the interaction. What a button does depends on the mode: the lower one switches between creating
 * and solving or goes back to the start, the upper one clears everything, takes back a move or
 * starts the solver. The tests set the fixture's puzzle state directly, press, then compare the
 * board, mode, history and status. Repaint requests collect in the recording window until
 * TakeRepaints drains them, so each check sees what came since the last drain.
 */
#include "interaction/panel.h"

#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

TEST(PanelButtonAtTest, BandsExcludeTheirBounds) {
  // On a 10 x 10 board the buttons span X 334..433.
  struct Case {
    int X, Y;
    PanelButton button;
  };
  // Each edge is probed from both sides: Y 100 and 136 miss the upper button while 101 and 135 hit
  // it, and the lower one answers from 161 to 195.
  const Case cases[] = {
      {333, 118, PanelButton::None},  {434, 118, PanelButton::None},
      {334, 118, PanelButton::Upper}, {433, 118, PanelButton::Upper},
      {380, 100, PanelButton::None},  {380, 101, PanelButton::Upper},
      {380, 135, PanelButton::Upper}, {380, 136, PanelButton::None},
      {380, 150, PanelButton::None},  {380, 160, PanelButton::None},
      {380, 161, PanelButton::Lower}, {380, 195, PanelButton::Lower},
      {380, 196, PanelButton::None},  {380, 60, PanelButton::None},
      {333, 178, PanelButton::None},  {434, 178, PanelButton::None},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelButtonAt(10, c.X, c.Y), c.button) << c.X << ", " << c.Y;
  // The panel moves right by 27 for each board column: 21 more columns shift its first X by 567,
  // from 334 to 901.
  EXPECT_EQ(PanelButtonAt(31, 901, 118), PanelButton::Upper);
  EXPECT_EQ(PanelButtonAt(31, 900, 118), PanelButton::None);
}

using PanelTest = InteractionFixture;

TEST_F(PanelTest, PressesBetweenOrBesideTheButtonsDoNothing) {
  Put(3, 3) = CELL_WHITE;
  const PuzzleState before = state;
  for (auto [X, Y] : {std::pair{380, 150}, {333, 118}, {434, 178}, {380, 100}, {380, 136},
                      {380, 160}, {380, 196}, {380, 60}}) {
    Left(X, Y);
  }
  Right(380, 118);  // the right button never works the panel
  Right(380, 178);
  EXPECT_EQ(state.board, before.board);
  EXPECT_EQ(state.mode, MODE_CREATE);
  EXPECT_EQ(state.layoutState, LAYOUT_PAINTED);
  EXPECT_TRUE(TakeRepaints().empty());
}

TEST_F(PanelTest, PanelHitIsInDocumentCoordinates) {
  window.SetScrollPosition({100, 60});
  // The scroll offset is added to the press: (280, 118) + (100, 60) = (380, 178), inside the lower
  // button.
  ui.OnLeftButtonDown({380 - 100, 178 - 60});
  EXPECT_EQ(state.mode, MODE_SOLVE);
  // This one lands at (480, 238), past the panel. Were the offset ignored, it would hit the lower
  // button and switch back to creating.
  ui.OnLeftButtonDown({380, 178});  // on screen where the button would be unscrolled
  EXPECT_EQ(state.mode, MODE_SOLVE);
}

TEST_F(PanelTest, SolvingModeAndBackKeepOrClearTheStatusMessage) {
  state.statusCode = STATUS_STUCK;
  // No moves stand behind this count; it is there to show that entering solving mode resets it.
  state.historyLength = 7;
  Put(3, 3) = CELL_BLACK;
  Lower();  // "解答モードへ"
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_EQ(state.statusCode, STATUS_STUCK);
  EXPECT_EQ(At(3, 3), CELL_BLACK);
  Lower();  // "作成モードへ"
  EXPECT_EQ(state.mode, MODE_CREATE);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_EQ(At(3, 3), CELL_BLACK);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{All(), All()}));
}

TEST_F(PanelTest, BackToStartKeepsCirclesVerdictAndMark) {
  Put(3, 3) = CELL_WHITE + RESOLVED_OFFSET;
  Put(5, 3) = CELL_BLACK + RESOLVED_OFFSET;
  Put(7, 3) = RESOLVED_OFFSET;
  Put(4, 3) = EDGE_LINE;
  Put(3, 4) = EDGE_CROSS;
  state.mode = MODE_AUTO_SOLVED;
  state.statusCode = STATUS_SECOND_SOLUTION;
  state.alternativeMark = {5, 4};
  state.historyLength = 3;
  // A marker in the move arrays: going back to the start resets the length but leaves the entries
  // as they were.
  state.history.x[0] = 9;
  Lower();  // "最初に戻る"
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_EQ(state.history.x[0], 9);
  EXPECT_EQ(state.statusCode, STATUS_SECOND_SOLUTION);
  EXPECT_EQ(state.alternativeMark, (BoardPosition{5, 4}));
  EXPECT_EQ(At(3, 3), CELL_WHITE);
  EXPECT_EQ(At(5, 3), CELL_BLACK);
  EXPECT_EQ(At(7, 3), CELL_PLAIN);
  EXPECT_EQ(At(4, 3), EDGE_UNDECIDED);
  EXPECT_EQ(At(3, 4), EDGE_UNDECIDED);
  // The border keeps its crosses, unlike the cross at (3, 4) inside the board.
  EXPECT_EQ(At(0, 3), EDGE_CROSS);
  EXPECT_EQ(TakeRepaints(), std::vector<std::string>{All()});

  // The same from mode 2.
  Put(4, 3) = EDGE_LINE;
  state.mode = MODE_SOLVE_MOVES;
  state.historyLength = 1;
  Lower();
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(At(4, 3), EDGE_UNDECIDED);
}

TEST_F(PanelTest, ClearAllInModesZeroAndThree) {
  // Everything is set up again on each pass, since the first press leaves creating mode and a
  // cleared board behind.
  for (int mode : {MODE_CREATE, MODE_AUTO_SOLVED}) {
    Put(3, 3) = CELL_WHITE + RESOLVED_OFFSET;
    Put(4, 3) = EDGE_LINE;
    state.history.x[5] = 4;
    state.historyLength = 6;
    state.mode = mode;
    state.statusCode = STATUS_SECOND_SOLUTION;
    Upper();  // "全クリア"
    EXPECT_EQ(At(3, 3), CELL_PLAIN);
    EXPECT_EQ(At(4, 3), EDGE_UNDECIDED);
    EXPECT_EQ(state.history.x[5], 0);
    // The reverse of going back to the start: the arrays are zeroed, while the length stays.
    EXPECT_EQ(state.historyLength, 6);
    EXPECT_EQ(state.mode, MODE_CREATE);
    EXPECT_EQ(state.statusCode, STATUS_NONE);
    EXPECT_EQ(state.layoutState, LAYOUT_READY);
    EXPECT_EQ(TakeRepaints(), std::vector<std::string>{All()});
  }
}

TEST_F(PanelTest, AutoSolveShowsTheMessageBeforeTheSolverRuns) {
  Put(3, 3) = CELL_WHITE;
  Put(4, 3) = EDGE_LINE;  // a line drawn by hand before asking the solver
  state.mode = MODE_SOLVE;
  // Impossible values, so that a repaint that never ran its callback cannot pass for one that saw
  // the right state.
  int statusWhilePainting = -1;
  int modeWhilePainting = -1;
  std::uint8_t lineWhilePainting = 0;
  // Runs inside the immediate redraw, the one moment when the solving message is up and the
  // hand-drawn line is still on the board.
  window.OnRedrawNow([&] {
    statusWhilePainting = state.statusCode;
    modeWhilePainting = state.mode;
    lineWhilePainting = At(4, 3);
  });
  Upper();  // "自動解答"
  FinishJob();
  EXPECT_EQ(statusWhilePainting, STATUS_SOLVING);
  EXPECT_EQ(modeWhilePainting, MODE_SOLVE);
  EXPECT_EQ(lineWhilePainting, EDGE_LINE);
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
  // One white circle on an empty 10 x 10 board: many loops run straight
  // through it, so the run can neither solve the board nor refute it, and no
  // single trial closes a loop on a board this empty: the solver is stuck.
  EXPECT_EQ(state.statusCode, STATUS_STUCK);
  EXPECT_EQ(CellCode(At(3, 3)), CELL_WHITE);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{"RedrawNow", All()}));
}

TEST_F(PanelTest, UndoWithEmptyHistoryDoesNothing) {
  // Set by hand, because the undo that takes the last move also returns to MODE_SOLVE.
  state.mode = MODE_SOLVE_MOVES;
  state.historyLength = 0;
  Put(4, 3) = EDGE_LINE;
  Upper();  // "一つ戻る"
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  EXPECT_EQ(At(4, 3), EDGE_LINE);
  EXPECT_TRUE(TakeRepaints().empty());
}

}  // namespace
}  // namespace tobira::testing
