// The player's tools on the recording window: crosses placed by hand with
// the right button, and the keyboard's cursor. The expected edges come from
// the doubled coordinates worked out by hand (the edge below cell (i, j) is
// (2i + 1, 2j + 2), the one right of it (2i + 2, 2j + 1)).
#include "interaction_test_support.h"
#include "formats/puzzle_file.h"
#include "interaction/move_history.h"
#include "formats/puzzle_file_io.h"

#include <unistd.h>

#include <filesystem>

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
  // Each key is a step of the circles' history, as a press is.
  ui.OnUndo();
  EXPECT_EQ(At(3, 1), CELL_BLACK);
  ui.OnUndo();
  EXPECT_EQ(At(3, 1), CELL_WHITE);
  ui.OnRedo();
  ui.OnRedo();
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

namespace tobira::testing {
namespace {

// Trial levels ("仮置き"): the moves of a level are recorded as any move;
// confirming keeps them, discarding takes the board, the record and the
// mode back to the level's start.
class TrialTest : public PlayerToolsTest {
 protected:
  void Below(int i, int j) { LeftInCell(i, j, 20, 24); }
  std::vector<TrialEdge> Trial() { return ui.Marks().trialEdges; }
};

TEST_F(TrialTest, StartDrawNestConfirmAndDiscard) {
  Below(0, 0);  // an ordinary move: mode 2
  const PuzzleState beforeTrials = state;
  ui.OnStartTrial();
  Below(1, 0);
  ui.SetHandCrosses(true);
  RightBelow(2, 0);  // a cross in the first level
  EXPECT_EQ(Trial(), (std::vector<TrialEdge>{{{3, 2}, 0, false}, {{5, 2}, 0, true}}));
  ui.OnStartTrial();
  Below(3, 0);
  EXPECT_EQ(ui.TrialLevels(), 2);
  EXPECT_EQ(Trial(), (std::vector<TrialEdge>{{{3, 2}, 0, false}, {{5, 2}, 0, true}, {{7, 2}, 1, false}}));
  // Undo stays inside the inner level.
  ui.OnUndo();
  EXPECT_EQ(At(7, 2), EDGE_UNDECIDED);
  ui.OnUndo();
  EXPECT_EQ(At(5, 2), EDGE_CROSS);
  Below(4, 0);
  ui.OnDiscardTrial();  // the inner level goes
  EXPECT_EQ(At(9, 2), EDGE_UNDECIDED);
  EXPECT_EQ(ui.TrialLevels(), 1);
  EXPECT_EQ(state.historyLength, 3);
  ui.OnConfirmTrial();  // the outer level's moves are ordinary now
  EXPECT_EQ(ui.TrialLevels(), 0);
  EXPECT_TRUE(Trial().empty());
  EXPECT_EQ(Moves(), (std::vector<Move>{{1, 2, 0}, {3, 2, 0}, {5, 2, 0}}));
  // Undo now goes back across the confirmed level.
  ui.OnUndo();
  ui.OnUndo();
  EXPECT_EQ(state.board, beforeTrials.board);
}

TEST_F(TrialTest, DiscardingAFirstLevelFromModeOneGoesBackToModeOne) {
  ui.OnStartTrial();
  Below(1, 1);
  EXPECT_EQ(state.mode, MODE_SOLVE_MOVES);
  ui.OnDiscardTrial();
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(state.historyLength, 0);
  EXPECT_EQ(At(3, 4), EDGE_UNDECIDED);
}

TEST_F(TrialTest, AtMostFourLevelsAndNoneInCreationMode) {
  for (int k = 0; k < 6; ++k) ui.OnStartTrial();
  EXPECT_EQ(ui.TrialLevels(), Interaction::kMaxTrialLevels);
  NewBoard(10, 10);  // creation mode: the levels are gone
  ui.OnStartTrial();
  ui.OnConfirmTrial();
  EXPECT_EQ(ui.TrialLevels(), 0);
}

// The record's half that a full record forgets moves the levels' starts.
TEST_F(TrialTest, AFullRecordKeepsTheLevelsStart) {
  // 150 ordinary moves: a line drawn and erased again, 75 times.
  for (int k = 0; k < 75; ++k) {
    Below(0, 0);
    RightBelow(0, 0);
  }
  ui.OnStartTrial();
  for (int k = 0; k < 30; ++k) {
    Below(1, 0);
    RightBelow(1, 0);
  }
  Below(1, 0);
  // 150 + 61 = 211 moves: the record forgot 100 at the 200th.
  EXPECT_EQ(state.historyLength, 111);
  ui.OnDiscardTrial();
  EXPECT_EQ(state.historyLength, 50);
  EXPECT_EQ(At(3, 2), EDGE_UNDECIDED);
}

TEST_F(TrialTest, SavingDuringATrialSavesTheBoardWithoutItAndSaysSo) {
  Below(0, 0);
  const PuzzleState beforeTrials = state;
  ui.OnStartTrial();
  Below(1, 0);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tobira-trial-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup{dir};
  const std::string path = (dir / "trial.tbr").string();
  window.QueueSaveAnswer(path);
  ui.OnFileSave();
  EXPECT_EQ(state.statusCode, STATUS_SAVED_WITHOUT_TRIAL);
  EXPECT_EQ(At(3, 2), EDGE_LINE);  // the board keeps the trial
  EXPECT_EQ(ui.TrialLevels(), 1);
  PuzzleState back;
  back.boardWidth = 10;
  back.boardHeight = 10;
  ClearBoard(back);
  ASSERT_TRUE(LoadPuzzleFile(path, back).ok());
  // The record's entries past its length keep what they held, as after an
  // undo; the rest is the puzzle before the trial.
  EXPECT_EQ(back.board, beforeTrials.board);
  EXPECT_EQ(back.mode, beforeTrials.mode);
  EXPECT_EQ(back.historyLength, 1);
  EXPECT_EQ(back.history.x[0], 1);
  Below(2, 0);  // the next move clears the note
  EXPECT_EQ(state.statusCode, STATUS_NONE);
}

}  // namespace
}  // namespace tobira::testing

namespace tobira::testing {
namespace {

// The record of solves with a clock the test moves: the time from the
// start of solving, minus the minimised time; one count per solve.
class RecordTest : public PlayerToolsTest {
 protected:
  void SetUp() override {
    ui.SetSolveClock(SolveClock([this] { return now; }));
    ui.SetRecordStore(&store);
    PlayerToolsTest::SetUp();  // "解答モードへ" starts the clock at 0
  }
  // The square loop round cells (0, 0) to (1, 1), in one drag.
  void DrawSquare() {
    PressCell(0, 0);
    for (auto [i, j] : {std::pair{1, 0}, {1, 1}, {0, 1}, {0, 0}}) MoveToCell(i, j);
    Release();
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& r : window.Requests()) {
      if (r.kind == WindowRequest::Kind::ShowNotice) out.push_back(r.text);
    }
    return out;
  }
  std::chrono::steady_clock::time_point now{};
  platform::MemoryRecordStore store;
};

TEST_F(RecordTest, TheNoticeGivesTheTimeWithoutTheMinimisedPartAndTheHints) {
  now += std::chrono::seconds(50);
  ui.SetMinimised(true);
  now += std::chrono::seconds(1000);  // not counted
  ui.SetMinimised(false);
  now += std::chrono::seconds(142);
  ui.OnHint();
  FinishJob();
  window.Clear();
  PressCell(0, 0);
  for (auto [i, j] : {std::pair{1, 0}, {1, 1}, {0, 1}}) MoveToCell(i, j);
  EXPECT_TRUE(Notices().empty());
  MoveToCell(0, 0);  // solved in the middle of the drag: the notice waits
  EXPECT_EQ(state.statusCode, STATUS_HAND_SOLVED);
  EXPECT_TRUE(Notices().empty());
  Release();
  ASSERT_EQ(Notices().size(), 1u);
  // 50 + 142 = 192 seconds, 3:12.
  EXPECT_EQ(Notices()[0], "正解です！　かかった時間は 3:12、ヒントは 1 回でした。\n"
                          "この問題の最高記録は 3:12（1 回目の正解）です。");
}

TEST_F(RecordTest, ASolveCountsOnceAndTheBestTimeIsKept) {
  now += std::chrono::seconds(300);
  DrawSquare();
  const std::string key = RecordKey(state);
  EXPECT_EQ(ReadRecord(store, key), (SolveRecord{1, 300}));
  // Undo and redo find the loop solved again: not a second solve.
  ui.OnUndo();
  ui.OnRedo();
  EXPECT_EQ(state.statusCode, STATUS_HAND_SOLVED);
  EXPECT_EQ(ReadRecord(store, key), (SolveRecord{1, 300}));
  // "最初に戻る" starts afresh: a faster solve is the new best.
  Lower();
  ASSERT_EQ(state.mode, MODE_SOLVE);
  now += std::chrono::seconds(65);
  DrawSquare();
  EXPECT_EQ(ReadRecord(store, key), (SolveRecord{2, 65}));
  now += std::chrono::seconds(10);
  Lower();
  now += std::chrono::seconds(500);
  DrawSquare();
  EXPECT_EQ(ReadRecord(store, key), (SolveRecord{3, 65}));
  EXPECT_EQ(AllRecords(store).size(), 1u);
}

TEST(SolveRecord, DurationsAndDamagedRecords) {
  EXPECT_EQ(FormatDuration(7), "0:07");
  EXPECT_EQ(FormatDuration(192), "3:12");
  EXPECT_EQ(FormatDuration(3723), "1:02:03");
  platform::MemoryRecordStore store;
  for (const char* damaged : {"", "x", "1", "1 ", "0 5", "2 -1", "3 4 5"}) {
    store.Set("k", damaged);
    EXPECT_FALSE(ReadRecord(store, "k")) << damaged;
  }
  // A damaged record starts over.
  EXPECT_EQ(AddSolve(store, "k", 40), (SolveRecord{1, 40}));
}

}  // namespace
}  // namespace tobira::testing
