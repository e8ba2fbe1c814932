// The automatic solve through the panel, on published puzzles: the run as a
// background job, its result, its cancel, and the window while it runs.
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "interaction/panel.h"
#include "interaction_test_support.h"
#include "solver/solver.h"
#include "tests/support/published_puzzles.h"

namespace tobira::testing {
namespace {

class AutoSolveTest : public InteractionFixture {
 protected:
  void SetUp() override {
    TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
    InteractionFixture::SetUp();
  }
  // Places the circles of a text grid by clicking them in, as a user would.
  void Compose(const std::string& name) {
    textgrid::TextGrid grid;
    std::string message;
    ASSERT_TRUE(textgrid::ReadTextGridFile(PublishedPuzzleDir() + "/" + name, grid, message))
        << message;
    const std::vector<std::string>& rows = grid.rows;
    NewBoard(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
      for (int i = 0; i < static_cast<int>(rows[j].size()); ++i) {
        if (rows[j][i] == 'o') LeftInCell(i, j, 3, 10);
        if (rows[j][i] == 'x') RightInCell(i, j, 3, 10);
      }
    }
    window.Clear();
  }
  // Runs that last until they are cancelled.
  void SolveUntilCancelled() { ui.SetAutoSolveOptions({10 * 60 * 1000}); }

  int Lines() const {
    int n = 0;
    for (int x = 0; x <= 2 * state.boardWidth; ++x) {
      for (int y = 0; y <= 2 * state.boardHeight; ++y) n += IsEdgePosition(x, y) && At(x, y) == EDGE_LINE;
    }
    return n;
  }
};

TEST_F(AutoSolveTest, SolvedPuzzleShowsTheLoopAndGoesBackToItsCircles) {
  Compose("p001-8x8.txt");
  const Grid circles = state.board;
  Lower();  // "解答モードへ"
  LeftInCell(0, 0, 20, 24);  // a line, then "一つ戻る" back to mode 1
  Upper();
  ASSERT_EQ(state.mode, MODE_SOLVE);
  int statusWhilePainting = -1;
  window.OnRedrawNow([&] { statusWhilePainting = state.statusCode; });
  window.Clear();
  Upper();  // "自動解答"
  FinishJob();
  EXPECT_EQ(statusWhilePainting, STATUS_SOLVING);
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_GT(Lines(), 0);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{"RedrawNow", All()}));

  Lower();  // "最初に戻る"
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_EQ(state.board, circles);
}

// The result of the job is that of the solver run on the window's thread,
// as the press did it before: statusCode 0, then SolvePuzzle on the state.
TEST_F(AutoSolveTest, FinishedRunLeavesWhatTheSolverLeavesAndRepaints) {
  for (const char* name : {"p001-8x8.txt", "p002-10x10.txt", "p065-30x30.txt"}) {
    SCOPED_TRACE(name);
    Compose(name);
    Lower();  // "解答モードへ"
    state.history.x[7] = 9;  // an old entry the solve must leave alone
    PuzzleState expected = state;
    expected.statusCode = STATUS_NONE;
    SolvePuzzle(expected);
    expected.mode = MODE_AUTO_SOLVED;
    window.Clear();

    Upper();  // "自動解答"
    EXPECT_TRUE(ui.Busy());
    EXPECT_EQ(state.statusCode, STATUS_SOLVING);
    FinishJob();
    ExpectSameState(state, expected);
    EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{"RedrawNow", All()}));
    EXPECT_FALSE(window.BusyCursorShown());
    EXPECT_FALSE(window.Progress().has_value());
  }
}

struct Before {
  const char* what;
  void (*prepare)(PuzzleState&);
};

class CancelledRunTest : public AutoSolveTest, public ::testing::WithParamInterface<Before> {};

// However the state looked before the press, a cancel gives it back, the
// status left by an earlier verdict and the mark of a second solution
// included; the result that the worker delivers later changes nothing.
TEST_P(CancelledRunTest, RestoresTheExactStateOfBeforeThePress) {
  Compose("p001-8x8.txt");
  Lower();  // "解答モードへ"
  GetParam().prepare(state);
  ASSERT_EQ(state.mode, MODE_SOLVE);
  const PuzzleState before = state;
  SolveUntilCancelled();
  window.Clear();

  Upper();  // "自動解答"
  ASSERT_TRUE(ui.Busy());
  window.Tick();
  EXPECT_TRUE(window.Progress().has_value());
  ui.CancelJob();
  EXPECT_FALSE(ui.Busy());
  ExpectSameState(state, before);
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{"RedrawNow", All()}));
  EXPECT_FALSE(window.BusyCursorShown());
  EXPECT_FALSE(window.Progress().has_value());

  EXPECT_TRUE(window.RunPosted(std::chrono::seconds(30)));  // the late result
  ExpectSameState(state, before);
  EXPECT_TRUE(TakeRepaints().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Before, CancelledRunTest,
    ::testing::Values(
        Before{"fresh", [](PuzzleState&) {}},
        Before{"after_second_solution",
               [](PuzzleState& s) {
                 // What "最初に戻る" leaves after a verdict of a second solution.
                 s.statusCode = STATUS_SECOND_SOLUTION;
                 s.alternativeMark = {4, 7};
                 s.history.x[0] = 3;
                 s.history.y[0] = 4;
                 s.history.oldValue[0] = EDGE_LINE;
               }},
        Before{"after_failed_read_with_lines",
               [](PuzzleState& s) {
                 // A file read in mode 1 may hold lines; a failed read after it left 3.
                 s.statusCode = STATUS_UNREADABLE;
                 s.board[GridIndex(2, 1)] = EDGE_LINE;
                 s.board[GridIndex(1, 2)] = EDGE_CROSS;
                 s.lineCount = 7;
                 s.openCells = 11;
               }}),
    [](const ::testing::TestParamInfo<Before>& info) { return std::string(info.param.what); });

// While the run goes on, nothing the user does on the board, on the panel or
// through the commands here changes the puzzle, asks for a repaint or opens
// a dialog; afterwards a new run works as ever.
TEST_F(AutoSolveTest, PressesAndCommandsDuringTheRunDoNothing) {
  Compose("p001-8x8.txt");
  Lower();  // "解答モードへ"
  SolveUntilCancelled();
  Upper();  // "自動解答"
  ASSERT_TRUE(ui.Busy());
  const PuzzleState during = state;
  window.Clear();

  LeftInCell(0, 0, 20, 24);   // a line
  RightInCell(1, 1, 13, 2);   // erase
  Upper();                     // "自動解答" again
  Lower();                     // "作成モードへ"
  window.QueueSizeAnswer(std::pair{12, 12});
  ui.OnChangeSize();
  window.QueueOpenAnswer(PublishedPuzzleDir() + "/p002-10x10.txt");
  ui.OnFileOpen();
  window.QueueSaveAnswer(std::string("/nonexistent/x.tbr"));
  ui.OnFileSave();
  ui.OpenFile(PublishedPuzzleDir() + "/p002-10x10.txt");
  // Only the releases of the buttons get through: the press that started the
  // run took the mouse, and a release must always give it back.
  for (const WindowRequest& r : window.Requests()) {
    EXPECT_EQ(r.kind, WindowRequest::Kind::ReleaseCapture) << platform::ToString(r);
  }
  ExpectSameState(state, during);
  EXPECT_TRUE(ui.Busy());

  ui.CancelJob();
  window.RunPosted(std::chrono::seconds(30));
  ui.SetAutoSolveOptions({});
  Upper();  // "自動解答"
  FinishJob();
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_GT(Lines(), 0);
}

}  // namespace
}  // namespace tobira::testing
