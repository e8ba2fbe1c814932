// The running job in the real window on the offscreen platform: the overlay
// in the visible top-left corner, the busy cursor, repaints while it runs,
// Esc and "中止" (a double click included) as cancels, closing the window,
// and the commands that wait.
#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/job_overlay.h"
#include "app/main_frame.h"
#include "app/tobira_view.h"
#include "app_test_support.h"
#include "interaction/interaction.h"

namespace tobira::app {
namespace {

using support::Settle;

class JobWindowTest : public support::FrameTest {
 protected:

  JobOverlay* Overlay() { return View()->Overlay(); }
  Interaction& Ui() { return frame_->GetInteraction(); }

  // A board of the given size with one white circle, in solving mode.
  void SolvingBoard(int w, int h) {
    state_.boardWidth = w;
    state_.boardHeight = h;
    state_.layoutState = LAYOUT_PENDING;
    View()->InvalidateAll();
    Settle();
    state_.board[GridIndex(3, 3)] = CELL_WHITE;
    state_.mode = MODE_SOLVE;
    state_.statusCode = STATUS_SECOND_SOLUTION;
    state_.alternativeMark = {4, 3};
  }

  // A press at a document point, delivered to the window as a person's
  // would be (hit-tested), with the view's scroll position taken off.
  QPoint WindowPoint(int X, int Y) {
    const QPoint client(X - View()->horizontalScrollBar()->value(),
                        Y - View()->verticalScrollBar()->value());
    return View()->viewport()->mapTo(frame_.get(), client);
  }
  void PressAutoSolve() {
    QTest::mouseClick(frame_->windowHandle(), Qt::LeftButton, {},
                      WindowPoint(27 * state_.boardWidth + 63 + 50, 117));
  }
  // Starts a run that lasts until it is cancelled and waits for its overlay.
  void StartLongRun() {
    Ui().SetAutoSolveOptions({10 * 60 * 1000});
    PressAutoSolve();
    ASSERT_TRUE(Ui().Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Overlay()->isVisible(); }, 3000));
  }
};

TEST_F(JobWindowTest, OverlayStandsInTheVisibleTopLeftCornerWhateverTheScroll) {
  SolvingBoard(31, 45);
  // Scrolled right as far as it goes, where the panel is still in sight.
  View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum());
  ASSERT_GT(View()->horizontalScrollBar()->value(), 0);
  Settle();
  StartLongRun();
  EXPECT_EQ(Overlay()->parentWidget(), View()->viewport());
  EXPECT_EQ(Overlay()->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(Overlay()->height(), JobOverlay::kHeight);
  QStringList texts;
  for (QLabel* label : Overlay()->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("自動解答"))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.join('|').contains(QStringLiteral("確定した辺"))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.join('|').contains(QStringLiteral(" 秒"))) << texts.join('|').toStdString();
  EXPECT_EQ(Overlay()->Button()->text(), QStringLiteral("中止"));
  EXPECT_EQ(View()->viewport()->cursor().shape(), Qt::BusyCursor);

  // Scrolling moves the document under it, not the overlay, and repaints.
  int paints = 0;
  QObject::connect(View(), &CTobiraView::Painted, [&] { ++paints; });
  View()->verticalScrollBar()->setValue(300);
  Settle();
  EXPECT_GT(paints, 0);
  EXPECT_EQ(Overlay()->geometry().topLeft(), QPoint(0, 0));
  EXPECT_TRUE(Ui().Busy());

  Ui().CancelJob();
  EXPECT_FALSE(Overlay()->isVisible());
  EXPECT_NE(View()->viewport()->cursor().shape(), Qt::BusyCursor);
}

TEST_F(JobWindowTest, EscCancelsAndLeavesThePuzzleAsItWas) {
  SolvingBoard(10, 10);
  const PuzzleState before = state_;
  StartLongRun();
  EXPECT_EQ(state_.statusCode, STATUS_SOLVING);
  QApplication::setActiveWindow(frame_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get(), 1000));
  QTest::keyClick(frame_.get(), Qt::Key_Escape);
  EXPECT_FALSE(Ui().Busy());
  EXPECT_FALSE(Overlay()->isVisible());
  EXPECT_EQ(state_.board, before.board);
  EXPECT_EQ(state_.mode, MODE_SOLVE);
  EXPECT_EQ(state_.statusCode, STATUS_SECOND_SOLUTION);
  EXPECT_EQ(state_.alternativeMark, before.alternativeMark);
  // The cancelled worker ends and posts its late result, which the next
  // turn of events runs: it changes nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().Jobs().WorkersDone(); }, 30000));
  Settle();
  EXPECT_EQ(state_.board, before.board);
  EXPECT_EQ(state_.statusCode, STATUS_SECOND_SOLUTION);
}

// A double click on "中止" cancels once; its second press reaches neither
// the button nor the view under it once the overlay has gone.
TEST_F(JobWindowTest, DoubleClickOnCancelActsOnce) {
  SolvingBoard(10, 10);
  StartLongRun();
  const QPoint button = Overlay()->Button()->mapTo(frame_.get(), Overlay()->Button()->rect().center());
  const platform::Point autoSolvePress = Ui().LastPress();
  QTest::mouseDClick(frame_->windowHandle(), Qt::LeftButton, {}, button);
  Settle();
  EXPECT_FALSE(Ui().Busy());
  EXPECT_EQ(state_.mode, MODE_SOLVE);
  EXPECT_EQ(state_.statusCode, STATUS_SECOND_SOLUTION);
  // The second press was no press of the view: the last press it took is
  // still the one on "自動解答".
  EXPECT_EQ(Ui().LastPress(), autoSolvePress);
}

TEST_F(JobWindowTest, CommandsThatChangeOrReadThePuzzleWait) {
  SolvingBoard(10, 10);
  StartLongRun();
  for (int id : {ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_FILE_SAVE, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
                 ID_FILE_PRINT_SETUP, ID_CHANGE_SIZE, ID_FILE_NEW}) {
    QAction* action = frame_->Command(id);
    ASSERT_NE(action, nullptr) << id;
    const bool dialog = support::WithModal([&] { action->trigger(); },
                                           [](QWidget* modal) { modal->close(); });
    EXPECT_FALSE(dialog) << "command " << id << " opened a dialog while the job ran";
  }
  EXPECT_TRUE(Ui().Busy());
  EXPECT_EQ(state_.boardWidth, 10);
  Ui().CancelJob();
}

// Closing stops the job without running its ends: the window is going, so
// neither the result nor the cancel's restoring touches it (the status
// still says what the start showed).
TEST_F(JobWindowTest, ClosingTheWindowStopsTheJobWithoutItsEnds) {
  SolvingBoard(10, 10);
  const PuzzleState before = state_;
  StartLongRun();
  EXPECT_TRUE(frame_->close());
  EXPECT_FALSE(frame_->isVisible());
  EXPECT_FALSE(Ui().Busy());
  EXPECT_FALSE(Overlay()->isVisible());
  EXPECT_EQ(state_.statusCode, STATUS_SOLVING);
  EXPECT_EQ(state_.board, before.board);
  frame_.reset();  // stops and waits for the worker without hanging
}

TEST_F(JobWindowTest, AFinishedRunShowsItsResult) {
  SolvingBoard(6, 6);
  PressAutoSolve();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Ui().Busy(); }, 30000));
  EXPECT_EQ(state_.mode, MODE_AUTO_SOLVED);
  EXPECT_NE(state_.statusCode, STATUS_SOLVING);
  EXPECT_FALSE(Overlay()->isVisible());
}

}  // namespace
}  // namespace tobira::app
