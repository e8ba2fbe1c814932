// The player's tools in the real window on the offscreen platform: crosses
// by hand with real right presses, trial levels in their colours, the
// keyboard's cursor, and the record of a solve with its notice and list.
#include <QMessageBox>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/tobira_view.h"
#include "app_test_support.h"
#include "interaction/interaction.h"
#include "render/screen_paint.h"

namespace tobira::app {
namespace {

using support::Key;
using support::Settle;
using support::WithModal;

const QRgb kCrossGrey = qRgb(96, 96, 96);
const QRgb kFirstTrial = qRgb(0, 102, 255);
const QRgb kSecondTrial = qRgb(204, 0, 204);
const QRgb kCursor = qRgb(255, 128, 0);

class PlayerWindowTest : public support::FrameTest {
 protected:
  void SetUp() override {
    QSettings().remove(QStringLiteral("Settings/HandCrosses"));
    QSettings().remove(QStringLiteral("Records"));
    FrameTest::SetUp();
    frame_->LoadSettings();
    state_.mode = MODE_SOLVE;
    state_.historyLength = 0;
  }
  void TearDown() override {
    FrameTest::TearDown();
    QSettings().remove(QStringLiteral("Settings/HandCrosses"));
    QSettings().remove(QStringLiteral("Records"));
  }

  QWidget* Viewport() { return frame_->View()->viewport(); }
  // The bottom side of cell (i, j): offsets (20, 24).
  static QPoint Below(int i, int j) { return {25 + 27 * i + 20, 50 + 27 * j + 24}; }
  static QPoint Centre(int i, int j) { return {25 + 27 * i + 13, 50 + 27 * j + 13}; }
  // The area around the edge below cell (i, j).
  static QRect AroundBelow(int i, int j) { return {25 + 27 * i + 4, 50 + 27 * j + 19, 20, 16}; }
};

TEST_F(PlayerWindowTest, RightPressesPlaceCrossesOnlyWithTheSetting) {
  QTest::mouseClick(Viewport(), Qt::RightButton, {}, Below(2, 2));
  EXPECT_EQ(state_.board[GridIndex(5, 6)], EDGE_UNDECIDED);
  EXPECT_EQ(state_.historyLength, 0);

  frame_->Command(ID_CHECK_HAND_CROSSES)->trigger();
  EXPECT_TRUE(QSettings().value(QStringLiteral("Settings/HandCrosses")).toBool());
  QTest::mouseClick(Viewport(), Qt::RightButton, {}, Below(2, 2));
  EXPECT_EQ(state_.board[GridIndex(5, 6)], EDGE_CROSS);
  EXPECT_GT(Count(Paint(), AroundBelow(2, 2), kCrossGrey), 10);
  // A right drag along row 4 places a cross on each edge it crosses.
  QTest::mousePress(Viewport(), Qt::RightButton, {}, Centre(0, 4));
  for (int i = 1; i <= 3; ++i) QTest::mouseMove(Viewport(), Centre(i, 4));
  QTest::mouseRelease(Viewport(), Qt::RightButton, {}, Centre(3, 4));
  for (int x : {2, 4, 6}) EXPECT_EQ(state_.board[GridIndex(x, 9)], EDGE_CROSS) << x;
  // The press on the cross takes it back.
  QTest::mouseClick(Viewport(), Qt::RightButton, {}, Below(2, 2));
  EXPECT_EQ(state_.board[GridIndex(5, 6)], EDGE_UNDECIDED);
  EXPECT_EQ(Count(Paint(), AroundBelow(2, 2), kCrossGrey), 0);

  // Off again: the crosses stay on the board but are not drawn.
  frame_->Command(ID_CHECK_HAND_CROSSES)->trigger();
  EXPECT_EQ(Count(Paint(), QRect(25, 158, 108, 27), kCrossGrey), 0);
}

TEST_F(PlayerWindowTest, TwoNestedTrialLevelsShowInTheirColoursAndDiscardGoesBack) {
  Key(frame_.get(), Qt::Key_T, Qt::NoModifier);
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Below(1, 1));
  frame_->Command(ID_CHECK_TRIAL_START)->trigger();
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Below(4, 1));
  EXPECT_EQ(frame_->GetInteraction().TrialLevels(), 2);
  const QImage shot = Paint();
  EXPECT_GT(Count(shot, AroundBelow(1, 1), kFirstTrial), 20);
  EXPECT_GT(Count(shot, AroundBelow(4, 1), kSecondTrial), 20);
  frame_->Command(ID_CHECK_TRIAL_DISCARD)->trigger();
  EXPECT_EQ(state_.board[GridIndex(9, 4)], EDGE_UNDECIDED);
  frame_->Command(ID_CHECK_TRIAL_CONFIRM)->trigger();
  EXPECT_EQ(frame_->GetInteraction().TrialLevels(), 0);
  EXPECT_EQ(state_.board[GridIndex(3, 4)], EDGE_LINE);
  // Confirmed: an ordinary black line again.
  EXPECT_EQ(Count(Paint(), AroundBelow(1, 1), kFirstTrial), 0);
}

TEST_F(PlayerWindowTest, ArrowKeysMoveTheCursorAndShiftDraws) {
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Centre(2, 2));
  frame_->View()->setFocus();
  QTest::keyClick(frame_->View(), Qt::Key_Right);  // shows the cursor on (2, 2)
  EXPECT_GT(Count(Paint(), QRect(25 + 54, 50 + 54, 28, 28), kCursor), 40);
  QTest::keyClick(frame_->View(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(frame_->View(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(state_.board[GridIndex(6, 5)], EDGE_LINE);
  EXPECT_EQ(state_.board[GridIndex(7, 6)], EDGE_LINE);
  const QImage shot = Paint();
  EXPECT_GT(Count(shot, QRect(25 + 81, 50 + 81, 28, 28), kCursor), 40);
  EXPECT_EQ(Count(shot, QRect(25 + 54, 50 + 54, 26, 26), kCursor), 0);
  // A mouse press hides it.
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Centre(7, 7));
  EXPECT_EQ(Count(Paint(), QRect(25, 50, 270, 270), kCursor), 0);
}

TEST_F(PlayerWindowTest, ASolveIsTimedCountedAndListed) {
  // A square loop round cells (0, 0) to (1, 1), drawn in one drag: the notice
  // opens once the button is up, and does not wait for an answer.
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, Centre(0, 0));
  for (QPoint p : {Centre(1, 0), Centre(1, 1), Centre(0, 1), Centre(0, 0)}) QTest::mouseMove(Viewport(), p);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Centre(0, 0));
  ASSERT_EQ(state_.statusCode, STATUS_HAND_SOLVED);
  auto* notice = frame_->findChild<QMessageBox*>(QStringLiteral("notice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isModal());
  EXPECT_TRUE(notice->text().contains(QStringLiteral("ヒントは 0 回"))) << notice->text().toStdString();
  notice->close();
  Settle();
  bool listed = false;
  EXPECT_TRUE(WithModal([&] { frame_->Command(ID_CHECK_RECORDS)->trigger(); },
                        [&](QWidget* dialog) {
                          auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("records"));
                          listed = table != nullptr && table->rowCount() == 1 &&
                                   table->item(0, 2)->text() == QStringLiteral("1") &&
                                   table->item(0, 0)->text().startsWith(QStringLiteral("https://puzz.link/p?mashu/10/10/"));
                          qobject_cast<QDialog*>(dialog)->reject();
                        }));
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace tobira::app
