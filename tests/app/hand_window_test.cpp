// Hand solving in the real window on the offscreen platform: a drag with
// real mouse events, the marks of the check and the hint in the painted
// view, and the kept setting of "間違いを表示".
#include <QAbstractButton>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/tobira_view.h"
#include "app_test_support.h"
#include "interaction/interaction.h"

namespace tobira::app {
namespace {

using support::Settle;
using support::WithModal;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kBlue = qRgb(0, 0, 255);

class HandWindowTest : public support::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Solving mode on an empty 10 x 10 board.
    state_.mode = MODE_SOLVE;
    state_.historyLength = 0;
  }

  QWidget* Viewport() { return frame_->View()->viewport(); }
  static QPoint Centre(int i, int j) { return {25 + 27 * i + 13, 50 + 27 * j + 13}; }
};

TEST_F(HandWindowTest, ADragWithTheMouseDrawsTheLoopAndSaysSolved) {
  // Around the four cells (0, 0) .. (1, 1).
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, Centre(0, 0));
  for (QPoint p : {Centre(1, 0), Centre(1, 1), Centre(0, 1), Centre(0, 0)}) QTest::mouseMove(Viewport(), p);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Centre(0, 0));
  EXPECT_EQ(state_.historyLength, 4);
  EXPECT_EQ(state_.mode, MODE_SOLVE_MOVES);
  EXPECT_EQ(state_.statusCode, STATUS_HAND_SOLVED);
  // The loop shows in the highlight colour, then goes back to black.
  EXPECT_GT(Count(Paint(), QRect(25, 50, 56, 56), kBlue), 100);
  frame_->GetInteraction().OnTimer(Interaction::kHighlightTimer);
  EXPECT_EQ(Count(Paint(), QRect(25, 50, 56, 56), kBlue), 0);
  // Ctrl+Z and redo through their commands.
  frame_->Command(ID_EDIT_UNDO)->trigger();
  EXPECT_EQ(state_.statusCode, STATUS_NONE);
  frame_->Command(ID_EDIT_REDO)->trigger();
  EXPECT_EQ(state_.statusCode, STATUS_HAND_SOLVED);
}

TEST_F(HandWindowTest, CheckMarksTheProblemInRedAndTheHintInGreen) {
  state_.board[GridIndex(2, 1)] = EDGE_LINE;  // a dead end at cell (0, 0)
  frame_->Command(ID_CHECK_ANSWER)->trigger();
  EXPECT_EQ(state_.statusCode, STATUS_CHECK_DEAD_END);
  EXPECT_GT(Count(Paint(), QRect(25, 50, 28, 28), kRed), 40);

  // A board without circles has many loops: the hint says so beside the
  // window, waiting for no answer, once the exact check has run.
  frame_->Command(ID_CHECK_HINT)->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !frame_->GetInteraction().Busy(); }, 20000));
  QMessageBox* notice = nullptr;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("notice") && w->isVisible()) notice = qobject_cast<QMessageBox*>(w);
    return notice != nullptr;
  }, 5000));
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isModal());
  EXPECT_EQ(notice->text(), QStringLiteral("この問題には解が複数あるので，次の一手は決まりません．"));
  notice->close();
  // The check's mark went with the command.
  EXPECT_EQ(Count(Paint(), QRect(25, 50, 28, 28), kRed), 0);
}

TEST_F(HandWindowTest, MistakesShownIsASettingKeptForTheNextStart) {
  QSettings().remove(QStringLiteral("Settings/ShowMistakes"));
  frame_->LoadSettings();
  EXPECT_FALSE(frame_->GetInteraction().ShowMistakes());
  // A branch at cell (1, 1).
  state_.board[GridIndex(3, 2)] = EDGE_LINE;
  state_.board[GridIndex(2, 3)] = EDGE_LINE;
  state_.board[GridIndex(4, 3)] = EDGE_LINE;
  EXPECT_EQ(Count(Paint(), QRect(52, 77, 28, 28), kRed), 0);
  frame_->Command(ID_CHECK_MISTAKES)->trigger();
  EXPECT_TRUE(frame_->GetInteraction().ShowMistakes());
  EXPECT_GT(Count(Paint(), QRect(52, 77, 28, 28), kRed), 40);

  frame_.reset();
  frame_ = std::make_unique<CMainFrame>(state_);
  frame_->LoadSettings();
  EXPECT_TRUE(frame_->GetInteraction().ShowMistakes());
  frame_->Command(ID_CHECK_MISTAKES)->trigger();
  EXPECT_FALSE(QSettings().value(QStringLiteral("Settings/ShowMistakes")).toBool());
}

}  // namespace
}  // namespace tobira::app
