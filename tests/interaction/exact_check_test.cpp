// "厳密に判定(&E)" and "もう一つの解(&A)" on the recording window: the state
// each mode ends in, the switch between two solutions, and a cancel.
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "interaction/hand_check.h"
#include "interaction/hint.h"
#include "interaction_test_support.h"
#include "solver/exact/exact_solver.h"
#include "tests/solver/board_text.h"
#include "tests/support/published_puzzles.h"
#include "tests/support/puzzle_generator.h"

namespace tobira::testing {
namespace {

class ExactCheckTest : public InteractionFixture {
 protected:
  void Circles(const std::vector<std::string>& rows) {
    NewBoard(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int j = 0; j < static_cast<int>(rows.size()); ++j)
      for (int i = 0; i < static_cast<int>(rows[j].size()); ++i)
        Put(2 * i + 1, 2 * j + 1) = rows[j][i] == 'o' ? CELL_WHITE : rows[j][i] == 'x' ? CELL_BLACK : CELL_PLAIN;
  }
  // Runs posted results until the status line shows code, then cancels
  // what still runs (the grade after a unique verdict).
  void RunUntilStatus(int code) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (state.statusCode != code && ui.Busy() && std::chrono::steady_clock::now() < deadline)
      window.RunPosted(10ms);
    ASSERT_EQ(state.statusCode, code);
  }
  // Ticks the overlay until its detail line counts some work (a number
  // above 0 in it); false after a minute without.
  bool WaitForProgress() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
      window.Tick();
      if (window.Progress()) {
        const std::string& d = window.Progress()->detail;
        const auto digit = d.find_first_of("123456789");
        if (digit != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::vector<BoardPosition> Lines() const {
    std::vector<BoardPosition> out;
    for (int x = 1; x < 2 * state.boardWidth; ++x)
      for (int y = 1; y < 2 * state.boardHeight; ++y)
        if (IsEdgePosition(x, y) && At(x, y) == EDGE_LINE) out.push_back({x, y});
    return out;
  }
  // The board after "自動解答" has solved it: every inner edge decided, every
  // cell resolved, no open cell.
  void ExpectSolvedBoard(const std::vector<BoardPosition>& loop) {
    EXPECT_EQ(Lines(), loop);
    EXPECT_EQ(state.lineCount, static_cast<int>(loop.size()));
    EXPECT_EQ(state.openCells, 0);
    for (int x = 1; x < 2 * state.boardWidth; ++x)
      for (int y = 1; y < 2 * state.boardHeight; ++y) {
        if (IsEdgePosition(x, y)) {
          EXPECT_NE(At(x, y), EDGE_UNDECIDED);
        } else if (IsCellPosition(x, y)) {
          EXPECT_GE(At(x, y), RESOLVED_OFFSET);
        }
      }
  }
};

// One solution: the loop through the eight cells of columns 2-5, rows 0-1
// (the automatic solver's worked example; it needs the first trial level).
const std::vector<std::string> kOne = {"...oo.", "...oo.", "......", "......", "......", "......"};
const std::vector<BoardPosition> kOneLoop = {{5, 2}, {6, 1}, {6, 3}, {8, 1}, {8, 3},
                                             {10, 1}, {10, 3}, {11, 2}};
// Two solutions (the worked example of a second solution).
const std::vector<std::string> kTwo = {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."};
// None: a white circle in a corner.
const std::vector<std::string> kNone = {"o.....", "......", "......", "......", "......", "......"};

TEST_F(ExactCheckTest, UniqueFromCreationModeIsShownSolvedThenGraded) {
  Circles(kOne);
  state.historyLength = 3;  // left over from an earlier solving session
  ui.OnExactCheck();
  RunUntilStatus(STATUS_EXACT_UNIQUE);
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
  EXPECT_EQ(state.historyLength, 0);
  ExpectSolvedBoard(kOneLoop);
  FinishJob();
  // The grade (the trial search, as the worked example says) and beside
  // it the player's level, worked by hand: the whites on the top border run
  // along it, those below go straight, the loop turns beside them, the
  // lines go on and the loop closes through all four: circle and cell
  // rules and the finished loop only, which is level 1.
  EXPECT_EQ(state.statusCode, GradeStatus({true, true, exact::Grade::Trial}, 1));
  EXPECT_EQ(state.statusCode, STATUS_GRADE_LEVEL_FIRST + 5);
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
}

// On the largest published puzzle the level's solving path takes seconds
// after the grade: a cancel then keeps the grade on the status line and
// the solution on the board, and the level never comes.
TEST_F(ExactCheckTest, CancelledLevelKeepsTheGrade) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  const PuzzleState puzzle = ReadPublished("p108-31x45.txt");
  state = puzzle;
  state.layoutState = LAYOUT_PAINTED;
  ui.OnExactCheck();
  // Its grade: the automatic solver needs the trial search.
  RunUntilStatus(STATUS_GRADE_TRIAL);
  ASSERT_TRUE(ui.Busy());
  const PuzzleState graded = state;
  ui.CancelJob();
  FinishJob();
  EXPECT_FALSE(ui.Busy());
  ExpectSameState(state, graded);
  EXPECT_EQ(state.statusCode, STATUS_GRADE_TRIAL);
}

// Ctrl+E right after the size dialog, before the paint that empties the
// board: the check is of the board that paint leaves (no circles, so
// several loops), not of the circles the paint then takes from under it.
// After it the paint has nothing left to empty and only refits the window.
TEST_F(ExactCheckTest, ASizeChangeWaitingForItsPaintIsSettledFirst) {
  for (const auto [w, h] : {std::pair{6, 6}, std::pair{8, 7}}) {
    SCOPED_TRACE(w);
    Circles(kOne);
    state.mode = MODE_SOLVE;
    window.QueueSizeAnswer(std::pair{w, h});
    ui.OnChangeSize();
    ASSERT_EQ(state.layoutState, LAYOUT_PENDING);
    ui.OnExactCheck();
    FinishJob();
    EXPECT_NE(state.layoutState, LAYOUT_PENDING);
    EXPECT_EQ(state.resizePending, RESIZE_PENDING);
    EXPECT_EQ(state.boardWidth, w);
    EXPECT_EQ(state.statusCode, STATUS_EXACT_FIRST);
    EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
    for (int x = 1; x < 2 * w; x += 2)
      for (int y = 1; y < 2 * h; y += 2) EXPECT_EQ(CellCode(At(x, y)), CELL_PLAIN);
    // The loop shown is one of the empty board's.
    exact::Solution shown{Lines()};
    PuzzleState empty;
    empty.boardWidth = w;
    empty.boardHeight = h;
    ClearBoard(empty);
    EXPECT_TRUE(exact::IsSolution(empty, shown));
  }
}

// "自動解答" pressed in the same moment: the emptied board is in creation
// mode, so nothing starts.
TEST_F(ExactCheckTest, AutoSolveRightAfterASizeChangeStartsNothing) {
  Circles(kOne);
  state.mode = MODE_SOLVE;
  window.QueueSizeAnswer(std::pair{6, 6});
  ui.OnChangeSize();
  Upper();
  EXPECT_FALSE(ui.Busy());
  EXPECT_EQ(state.mode, MODE_CREATE);
  EXPECT_EQ(Lines(), std::vector<BoardPosition>{});
  EXPECT_NE(state.layoutState, LAYOUT_PENDING);
}

TEST_F(ExactCheckTest, CancelledGradeKeepsTheVerdict) {
  Circles(kOne);
  state.mode = MODE_SOLVE;
  ui.OnExactCheck();
  RunUntilStatus(STATUS_EXACT_UNIQUE);
  const PuzzleState verdict = state;
  ui.CancelJob();
  FinishJob();
  // The grade and the level, had they come in first, change the status
  // line alone (this puzzle's grade is the trial search, its level 1, as
  // above).
  EXPECT_TRUE(state.statusCode == STATUS_EXACT_UNIQUE || state.statusCode == STATUS_GRADE_TRIAL ||
              state.statusCode == STATUS_GRADE_LEVEL_FIRST + 5)
      << state.statusCode;
  ExpectSameState(state, With(verdict, &PuzzleState::statusCode, state.statusCode));
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
}

TEST_F(ExactCheckTest, SeveralShowTheFirstRingTheDifferencesAndSwitch) {
  Circles(kTwo);
  state.mode = MODE_AUTO_SOLVED;  // after an automatic solve
  EXPECT_FALSE(ui.CanShowOtherSolution());
  ui.OnExactCheck();
  EXPECT_FALSE(ui.CanShowOtherSolution());  // while the check runs
  FinishJob();
  ASSERT_EQ(state.statusCode, STATUS_EXACT_FIRST);
  EXPECT_TRUE(ui.CanShowOtherSolution());
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
  EXPECT_EQ(state.historyLength, 0);
  // The two solutions, found independently of the window.
  PuzzleState circles = state;
  StripSolution(circles);
  const exact::ExactResult r = exact::Solve(circles);
  ASSERT_EQ(r.found.size(), 2u);
  ExpectSolvedBoard(r.found[0].lines);
  const std::vector<BoardPosition> differences = exact::Differences(r.found[0], r.found[1]);
  EXPECT_EQ(ui.Marks().differenceEdges, differences);

  const int moves = state.historyLength;
  ui.OnOtherSolution();
  EXPECT_EQ(state.statusCode, STATUS_EXACT_SECOND);
  ExpectSolvedBoard(r.found[1].lines);
  EXPECT_EQ(ui.Marks().differenceEdges, differences);
  EXPECT_EQ(state.historyLength, moves);  // not a recorded move
  ui.OnOtherSolution();
  EXPECT_EQ(state.statusCode, STATUS_EXACT_FIRST);
  ExpectSolvedBoard(r.found[0].lines);

  // A press on the board ends the marks and the switch.
  LeftInCell(0, 0, 13, 13);
  EXPECT_TRUE(ui.Marks().differenceEdges.empty());
  EXPECT_FALSE(ui.CanShowOtherSolution());
  const Grid board = state.board;
  ui.OnOtherSolution();
  EXPECT_EQ(state.board, board);
}

TEST_F(ExactCheckTest, SizeChangeAndFileCommandsEndTheSwitch) {
  Circles(kTwo);
  ui.OnExactCheck();
  FinishJob();
  ASSERT_EQ(state.statusCode, STATUS_EXACT_FIRST);
  window.QueueSaveAnswer(std::nullopt);  // the save dialog is cancelled
  ui.OnFileSave();
  EXPECT_TRUE(ui.Marks().differenceEdges.empty());
  const Grid board = state.board;
  ui.OnOtherSolution();
  EXPECT_EQ(state.board, board);
  EXPECT_EQ(state.statusCode, STATUS_EXACT_FIRST);
}

TEST_F(ExactCheckTest, AfterMovesOnlyTheVerdictIsShown) {
  Circles(kTwo);
  Lower();                       // "解答モードへ"
  LeftInCell(0, 0, 26, 13);      // a line between the first two cells
  ASSERT_EQ(state.mode, MODE_SOLVE_MOVES);
  const PuzzleState before = state;
  ui.OnExactCheck();
  FinishJob();
  ExpectSameState(state, With(before, &PuzzleState::statusCode, STATUS_EXACT_SEVERAL));
  EXPECT_TRUE(ui.Marks().differenceEdges.empty());

  Circles(kOne);
  Lower();
  LeftInCell(0, 0, 26, 13);
  const Grid drawn = state.board;
  ui.OnExactCheck();
  FinishJob();
  EXPECT_EQ(state.statusCode, STATUS_EXACT_UNIQUE);  // no grade after moves
  EXPECT_EQ(state.board, drawn);

  // The record stays whole: a move undone before the check comes back.
  Circles(kOne);
  Lower();
  LeftInCell(0, 0, 26, 13);
  LeftInCell(1, 0, 26, 13);
  const Grid twoLines = state.board;
  ui.OnUndo();
  ASSERT_EQ(state.mode, MODE_SOLVE_MOVES);
  ASSERT_NE(state.statusCode, STATUS_EXACT_UNIQUE);
  ASSERT_TRUE(ui.CanRedo());
  ui.OnExactCheck();
  FinishJob();
  EXPECT_EQ(state.statusCode, STATUS_EXACT_UNIQUE);
  EXPECT_TRUE(ui.CanRedo());
  ui.OnRedo();
  EXPECT_EQ(state.board, twoLines);
}

TEST_F(ExactCheckTest, NoSolutionChangesOnlyTheStatus) {
  Circles(kNone);
  Lower();
  const PuzzleState before = state;
  ui.OnExactCheck();
  FinishJob();
  ExpectSameState(state, With(before, &PuzzleState::statusCode, STATUS_EXACT_NONE));
}

// The board the check leaves is a whole loop through every circle, so a
// hint there says that the loop is complete, after either solution of
// several and after a unique one. The rules alone cannot clear the cells
// off these loops (kLoose's second solution, kOne's loop of eight cells),
// which is what the hint used to answer from.
TEST_F(ExactCheckTest, HintAfterTheCheckSaysTheLoopIsComplete) {
  const std::vector<std::string> kLoose = {"......", ".o....", "......", "......", "....x.", "......"};
  Hint complete;
  complete.kind = Hint::Kind::Complete;
  const std::string expected = HintMessage(complete);
  struct Case {
    const char* name;
    const std::vector<std::string>* circles;
    int mode;
    bool other;  // "もう一つの解" before the hint
  };
  const Case cases[] = {
      {"several, first", &kLoose, MODE_CREATE, false},
      {"several, second", &kLoose, MODE_CREATE, true},
      {"several from mode 1, first", &kTwo, MODE_SOLVE, false},
      {"several from mode 3, second", &kTwo, MODE_AUTO_SOLVED, true},
      {"unique", &kOne, MODE_CREATE, false},
  };
  for (const Case& c : cases) {
    Circles(*c.circles);
    state.mode = c.mode;
    ui.OnExactCheck();
    FinishJob();
    ASSERT_EQ(state.mode, MODE_AUTO_SOLVED) << c.name;
    if (c.other) ui.OnOtherSolution();
    // The independent check of the hand-solving commands agrees that the
    // board is the loop.
    ASSERT_EQ(CheckDrawnLoop(state).problem, LoopProblem::None) << c.name;
    window.Clear();
    ui.OnHint();
    std::vector<std::string> messages;
    for (const WindowRequest& r : window.Requests())
      if (r.kind == WindowRequest::Kind::ShowMessage) messages.push_back(r.text);
    EXPECT_EQ(messages, std::vector<std::string>{expected}) << c.name;
    EXPECT_FALSE(ui.Busy()) << c.name;
  }
}

TEST_F(ExactCheckTest, CancelledCheckLeavesTheStateUntouched) {
  // A large loose board that takes the exact solver a while.
  std::mt19937_64 rng(3);
  puzzlegen::MakeLoopPuzzle(state, 31, 45, 0.6, rng, 0.5);
  state.layoutState = LAYOUT_PAINTED;
  state.mode = MODE_SOLVE;
  state.statusCode = STATUS_STUCK;
  const PuzzleState before = state;
  // Cancelled at once, and once the search has counted its first rounds
  // (the overlay's "探索 N 回").
  for (const bool waitForWork : {false, true}) {
    SCOPED_TRACE(waitForWork);
    ui.OnExactCheck();
    ASSERT_TRUE(ui.Busy());
    if (waitForWork) ASSERT_TRUE(WaitForProgress());
    ui.CancelJob();
    EXPECT_FALSE(ui.Busy());
    ExpectSameState(state, before);
    FinishJob();
    ExpectSameState(state, before);
    EXPECT_TRUE(ui.Marks().differenceEdges.empty());
  }
}

// Repair runs in two phases, the suggestions and then their grades; only a
// run to its end opens the chooser. A cancel in the first phase, or closing
// the window in either, leaves the puzzle as it was and opens nothing, also
// once the workers' late results have come in.
TEST_F(ExactCheckTest, RepairOpensTheChooserOnlyAtItsEnd) {
  auto chooserOpened = [&] {
    for (const WindowRequest& r : window.Requests())
      if (r.kind == WindowRequest::Kind::ChooseSuggestion) return true;
    return false;
  };
  enum class Stop { None, CancelInRepair, CloseInRepair, CloseInGrades };
  for (const Stop stop : {Stop::None, Stop::CancelInRepair, Stop::CloseInRepair, Stop::CloseInGrades}) {
    SCOPED_TRACE(static_cast<int>(stop));
    Circles(kTwo);
    state.mode = MODE_SOLVE;
    state.statusCode = STATUS_STUCK;
    const PuzzleState before = state;
    window.Clear();
    ui.OnRepair();
    ASSERT_TRUE(ui.Busy());
    switch (stop) {
      case Stop::None: break;
      case Stop::CancelInRepair: ui.CancelJob(); break;
      case Stop::CloseInRepair: ui.StopJobs(); break;
      case Stop::CloseInGrades:
        // The suggestions' end runs and starts the grades.
        ASSERT_TRUE(window.WaitForPosted(std::chrono::seconds(60)));
        ASSERT_TRUE(window.RunPosted(std::chrono::milliseconds(0)));
        ASSERT_TRUE(ui.Busy());
        ui.StopJobs();
        break;
    }
    FinishJob();
    while (!ui.Jobs().WorkersDone() || window.RunPosted(std::chrono::milliseconds(10))) {
    }
    if (stop == Stop::None) {
      EXPECT_TRUE(chooserOpened());
      continue;
    }
    EXPECT_FALSE(ui.Busy());
    EXPECT_FALSE(chooserOpened());
    ExpectSameState(state, before);
  }
}

}  // namespace
}  // namespace tobira::testing
