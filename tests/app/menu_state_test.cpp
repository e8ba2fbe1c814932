// The menus of the real window grey out the added items while they cannot
// act, and leave the specified items as they are.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/command_ids.h"
#include "app_test_support.h"
#include "board/board_geometry.h"
#include "interaction/interaction.h"

namespace tobira::app {
namespace {

using support::Settle;

class MenuStateTest : public support::FrameTest {
 protected:
  Interaction& Ui() { return frame_->GetInteraction(); }

  // Opens every menu as a person would and reads which items are enabled,
  // by command id.
  std::map<int, bool> Enabled() {
    std::map<int, bool> enabled;
    for (QMenu* menu : frame_->menuBar()->findChildren<QMenu*>()) {
      menu->popup(QPoint(0, 0));
      Settle(5);
      for (QAction* item : menu->actions()) {
        if (!item->isSeparator() && item->menu() == nullptr) {
          enabled[item->data().toInt()] = item->isEnabled();
        }
      }
      menu->hide();
    }
    return enabled;
  }
  void PressCell(int column, int row) {
    const platform::Point scroll = View()->ScrollPosition();
    Ui().OnLeftButtonDown({25 + 27 * column + 13 - scroll.x, 50 + 27 * row + 13 - scroll.y});
    Ui().OnLeftButtonUp({});
  }
};

// The items of the specified menus: enabled whatever the state.
constexpr int kSpecified[] = {ID_FILE_OPEN,  ID_FILE_SAVE_AS, ID_FILE_PRINT,   ID_FILE_PRINT_PREVIEW,
                              ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_HELP_RULES, ID_HELP_CREATE,
                              ID_HELP_SOLVE, ID_APP_ABOUT};

TEST_F(MenuStateTest, AddedItemsAreGreyedWhileTheyCannotAct) {
  QGuiApplication::clipboard()->clear();
  // The empty board in creation mode: nothing to undo or redo, no lines to
  // check or hint at, no second solution, nothing to paste.
  std::map<int, bool> on = Enabled();
  for (const int id : kSpecified) EXPECT_TRUE(on.at(id)) << id;
  for (const int id : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_PASTE, ID_CHECK_ANSWER, ID_CHECK_HINT,
                       ID_CHECK_OTHER_SOLUTION, ID_CHECK_TRIAL_START, ID_CHECK_TRIAL_CONFIRM,
                       ID_CHECK_TRIAL_DISCARD}) {
    EXPECT_FALSE(on.at(id)) << id;
  }
  for (const int id : {ID_EDIT_COPY, ID_EDIT_COPY_PEARL, ID_CHECK_EXACT, ID_CHECK_REPAIR,
                       ID_FILE_GENERATE, ID_FILE_SAVE_PICTURE, ID_HELP_MORE, ID_CHECK_MISTAKES}) {
    EXPECT_TRUE(on.at(id)) << id;
  }

  // A circle placed: it can be taken back, the circles turned; then redone.
  PressCell(2, 3);
  ASSERT_EQ(state_.board[GridIndex(5, 7)], CELL_WHITE);
  QGuiApplication::clipboard()->setText(QStringLiteral("6x6:zj"));
  on = Enabled();
  EXPECT_TRUE(on.at(ID_EDIT_UNDO));
  EXPECT_FALSE(on.at(ID_EDIT_REDO));
  EXPECT_TRUE(on.at(ID_EDIT_PASTE));
  EXPECT_TRUE(on.at(ID_EDIT_TURN_180));
  Ui().OnUndo();
  on = Enabled();
  EXPECT_FALSE(on.at(ID_EDIT_UNDO));
  EXPECT_TRUE(on.at(ID_EDIT_REDO));

  // Solving mode: the lines can be checked and hinted at; a drawn line can
  // be taken back.
  Ui().OnRedo();
  state_.mode = MODE_SOLVE;
  on = Enabled();
  EXPECT_TRUE(on.at(ID_CHECK_ANSWER));
  EXPECT_TRUE(on.at(ID_CHECK_HINT));
  EXPECT_FALSE(on.at(ID_EDIT_UNDO));
  EXPECT_FALSE(on.at(ID_EDIT_TURN_180));
  // A trial level can be begun; once begun, kept or discarded.
  EXPECT_TRUE(on.at(ID_CHECK_TRIAL_START));
  EXPECT_FALSE(on.at(ID_CHECK_TRIAL_CONFIRM));
  Ui().OnStartTrial();
  on = Enabled();
  EXPECT_TRUE(on.at(ID_CHECK_TRIAL_CONFIRM));
  EXPECT_TRUE(on.at(ID_CHECK_TRIAL_DISCARD));
  Ui().OnDiscardTrial();
  // While a job runs only what acts then stays enabled.
  Ui().SetAutoSolveOptions({10 * 60 * 1000});
  Ui().OnLeftButtonDown({27 * state_.boardWidth + 63 + 50, 117});  // "自動解答" in mode 1
  ASSERT_TRUE(Ui().Busy());
  on = Enabled();
  for (const int id : kSpecified) EXPECT_TRUE(on.at(id)) << id;
  for (const int id : {ID_EDIT_UNDO, ID_EDIT_COPY, ID_EDIT_PASTE, ID_CHECK_EXACT, ID_CHECK_ANSWER,
                       ID_CHECK_HINT, ID_CHECK_REPAIR, ID_CHECK_REDUNDANT, ID_FILE_GENERATE,
                       ID_FILE_SAVE_PICTURE, ID_FILE_PRINT_BOOK, ID_CHECK_HAND_CROSSES}) {
    EXPECT_FALSE(on.at(id)) << id;
  }
  for (const int id : {ID_CHECK_MISTAKES, ID_CHECK_LIVE, ID_HELP_MORE, ID_HELP_LANGUAGE}) {
    EXPECT_TRUE(on.at(id)) << id;
  }
  Ui().CancelJob();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Ui().Busy(); }, 5000));
  EXPECT_TRUE(Enabled().at(ID_CHECK_EXACT));
  // The right side of cell (0, 0), as a press near it draws it.
  Ui().OnLeftButtonDown({25 + 26, 50 + 13});
  Ui().OnLeftButtonUp({});
  ASSERT_EQ(state_.mode, MODE_SOLVE_MOVES);
  EXPECT_TRUE(Enabled().at(ID_EDIT_UNDO));

  QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace tobira::app
