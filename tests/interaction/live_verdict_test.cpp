// "作りながら判定" on the recording window: the verdict after each change of
// the circles, without blocking presses, a newer change cancelling the older
// check so that its verdict is never shown, and nothing of it outside
// creation mode or with the setting off.
#include <chrono>
#include <functional>

#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

using Phase = Interaction::LiveVerdict::Phase;
using namespace std::chrono_literals;

class LiveVerdictTest : public InteractionFixture {
 protected:
  void SetUp() override { NewBoard(6, 6); }

  void SetCircles(const std::vector<std::string>& rows) {
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 6; ++c)
        Put(2 * c + 1, 2 * r + 1) = rows[r][c] == 'o' ? CELL_WHITE : rows[r][c] == 'x' ? CELL_BLACK : 0;
  }
  // Runs what the workers post until done() holds, as the event loop would;
  // every phase seen on the way is kept.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      window.RunPosted(50ms);
      seen.push_back(ui.Live().phase);
    }
    return done();
  }
  std::vector<Phase> seen;
};

// One solution: the loop through the eight cells of columns 2-5 of rows 0
// and 1 (worked out by hand for tests/cli/check_command_test.cpp); two: the
// automatic solver's worked example of a second solution.
const std::vector<std::string> kOne = {"...oo.", "...oo.", "......", "......", "......", "......"};
const std::vector<std::string> kTwo = {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."};

TEST_F(LiveVerdictTest, OffByDefaultAPressStartsNothing) {
  Left(CentreX(0), CentreY(0));
  EXPECT_EQ(ui.Live().phase, Phase::Off);
  EXPECT_FALSE(ui.Jobs().ContinuousRunning());
  EXPECT_TRUE(ui.LiveText().empty());
  EXPECT_TRUE(ui.Marks().Empty());
}

TEST_F(LiveVerdictTest, UniqueShowsTheLoopAsSharedAndThenTheGrade) {
  SetCircles(kOne);
  ui.SetLiveVerdict(true);
  EXPECT_EQ(ui.Live().phase, Phase::Checking);
  EXPECT_EQ(ui.Live().whites, 4);
  EXPECT_EQ(ui.Live().blacks, 0);
  EXPECT_EQ(ui.LiveText(), "白丸 4　黒丸 0　判定中…");
  // Presses are not held up while it runs.
  EXPECT_FALSE(ui.Busy());
  ASSERT_TRUE(RunUntil([&] { return ui.Live().grade.has_value(); }));
  EXPECT_EQ(ui.Live().phase, Phase::Unique);
  const std::vector<BoardPosition> loop = {{5, 2}, {6, 1}, {6, 3}, {8, 1}, {8, 3}, {10, 1}, {10, 3}, {11, 2}};
  EXPECT_EQ(ui.Marks().sharedLines, loop);
  EXPECT_TRUE(ui.Marks().liveDifferences.empty());
  // The grade "trial", as tobira-cli check --grade gives it for this board.
  EXPECT_EQ(*ui.Live().grade, exact::Grade::Trial);
  EXPECT_EQ(ui.LiveText(), "白丸 4　黒丸 0　一意　難易度: 一段の試行");
  // Nothing of the puzzle changed: mode, status, history.
  EXPECT_EQ(state.mode, MODE_CREATE);
  EXPECT_EQ(state.statusCode, STATUS_NONE);
  EXPECT_EQ(state.historyLength, 0);
}

TEST_F(LiveVerdictTest, SeveralMarksTheDifferencesAndTheSharedEdges) {
  SetCircles(kTwo);
  ui.SetLiveVerdict(true);
  ASSERT_TRUE(RunUntil([&] { return !ui.Live().always.empty(); }));
  EXPECT_EQ(ui.Live().phase, Phase::Several);
  EXPECT_EQ(ui.LiveText(), "白丸 11　黒丸 4　複数解");
  const BoardMarks marks = ui.Marks();
  EXPECT_FALSE(marks.liveDifferences.empty());
  // Printed pages and pictures draw differenceEdges; the live rings are not among them.
  EXPECT_TRUE(marks.differenceEdges.empty());
  EXPECT_FALSE(marks.sharedLines.empty());
  EXPECT_FALSE(marks.sharedCrosses.empty());
  // No edge where the two solutions differ is shared.
  for (const BoardPosition& d : marks.liveDifferences) {
    EXPECT_EQ(std::count(marks.sharedLines.begin(), marks.sharedLines.end(), d), 0);
    EXPECT_EQ(std::count(marks.sharedCrosses.begin(), marks.sharedCrosses.end(), d), 0);
  }
}

TEST_F(LiveVerdictTest, ANewerChangeCancelsTheOlderCheckWhoseVerdictIsNeverShown) {
  SetCircles(kOne);
  ui.SetLiveVerdict(true);
  ASSERT_TRUE(RunUntil([&] { return ui.Live().phase == Phase::Unique; }));
  // A white circle in a corner: no solution. Its check ends and posts its
  // verdict, which waits to be run on the window's thread...
  Left(CentreX(0), CentreY(0));
  EXPECT_EQ(ui.Live().phase, Phase::Checking);
  EXPECT_EQ(ui.Live().whites, 5);
  ASSERT_TRUE(window.WaitForPosted(10s));
  // ...when a right press takes the circle away again.
  Right(CentreX(0), CentreY(0));
  EXPECT_EQ(ui.Live().whites, 4);
  seen.clear();
  ASSERT_TRUE(RunUntil([&] { return ui.Live().phase == Phase::Unique; }));
  for (Phase p : seen) EXPECT_NE(p, Phase::None) << "the older verdict was shown";
  EXPECT_EQ(ui.Live().whites, 4);
}

TEST_F(LiveVerdictTest, BrokenPuzzleHasNoMarks) {
  SetCircles({"o.....", "......", "......", "......", "......", "......"});
  ui.SetLiveVerdict(true);
  ASSERT_TRUE(RunUntil([&] { return ui.Live().phase != Phase::Checking; }));
  EXPECT_EQ(ui.Live().phase, Phase::None);
  EXPECT_EQ(ui.LiveText(), "白丸 1　黒丸 0　解なし");
  EXPECT_TRUE(ui.Marks().Empty());
}

TEST_F(LiveVerdictTest, MarksVanishWhenTheModeChangesOrTheSettingGoesOff) {
  SetCircles(kTwo);
  ui.SetLiveVerdict(true);
  ASSERT_TRUE(RunUntil([&] { return !ui.Live().always.empty(); }));
  ASSERT_FALSE(ui.Marks().Empty());
  Lower();  // "解答モードへ"
  EXPECT_EQ(state.mode, MODE_SOLVE);
  EXPECT_TRUE(ui.Marks().Empty());
  EXPECT_TRUE(ui.LiveText().empty());
  EXPECT_EQ(ui.Live().phase, Phase::Off);
  Lower();  // back to creation mode: the check starts again
  EXPECT_EQ(ui.Live().phase, Phase::Checking);
  ASSERT_TRUE(RunUntil([&] { return !ui.Live().always.empty(); }));
  window.Clear();
  ui.SetLiveVerdict(false);
  EXPECT_TRUE(ui.Marks().Empty());
  EXPECT_EQ(ui.Live().phase, Phase::Off);
  EXPECT_FALSE(ui.Jobs().ContinuousRunning());
  EXPECT_EQ(TakeRepaints(), (std::vector<std::string>{All()}));
}

// The exact check (Ctrl+E) is a job of the other kind: it cancels the live
// check, runs with its overlay, and afterwards (back in creation mode) the
// live check starts again.
TEST_F(LiveVerdictTest, AnOverlayJobTakesOverAndTheCheckStartsAgainAfterIt) {
  SetCircles(kOne);
  ui.SetLiveVerdict(true);
  ui.OnExactCheck();
  EXPECT_FALSE(ui.Jobs().ContinuousRunning());
  FinishJob();
  // The unique solution is on the board in mode 3: nothing of the live check.
  EXPECT_EQ(state.mode, MODE_AUTO_SOLVED);
  ui.SyncLive();
  EXPECT_EQ(ui.Live().phase, Phase::Off);
  while (ui.Busy()) FinishJob();
}

}  // namespace
}  // namespace tobira::testing
