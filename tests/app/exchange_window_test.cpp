// The window's exchange commands on the offscreen platform: copy and paste
// through the real clipboard and keys, dropped text and files, and the
// picture saved from its dialog.
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app_test_support.h"
#include "formats/puzzle_file_io.h"
#include "interaction/interaction.h"

namespace tobira::app {
namespace {

using support::Key;
using support::Settle;
using support::WithModal;

// The 6 x 6 example of the formats: row 0 is "..o..x".
const QString kUrl = QStringLiteral("https://puzz.link/p?mashu/6/6/120ai91fa010");
const QString kPearl = QStringLiteral("6x6:bWbBcWaWBbWdWWBaWaWeWc");

class ExchangeWindowTest : public support::FrameTest {
 protected:

  // Drops mime data on the middle of the view, as a drag would end there.
  void Drop(QMimeData* data) {
    QWidget* target = frame_.get();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    Settle();
  }

  // The text of the message box that action opens; empty when none opens.
  QString MessageOf(const std::function<void()>& action) {
    QString text;
    WithModal(action, [&](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) text = box->text();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      else w->close();
    });
    return text;
  }

  std::uint8_t At(int x, int y) const { return state_.board[GridIndex(x, y)]; }
};

TEST_F(ExchangeWindowTest, CopyKeysAndItemsPutTheBoardsTextsOnTheClipboard) {
  QGuiApplication::clipboard()->setText(kPearl);
  Key(frame_.get(), Qt::Key_V, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(state_.boardWidth, 6);
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (auto [key, mods] : {std::pair{Qt::Key_C, Qt::ControlModifier},
                           std::pair{Qt::Key_Insert, Qt::ControlModifier}}) {
    clipboard->clear();
    Key(frame_.get(), key, mods);
    EXPECT_EQ(clipboard->text(), kUrl);
  }
  clipboard->clear();
  frame_->Command(ID_EDIT_COPY_PEARL)->trigger();
  EXPECT_EQ(clipboard->text(), kPearl);
  clipboard->clear();
  frame_->Command(ID_EDIT_COPY)->trigger();
  EXPECT_EQ(clipboard->text(), kUrl);
}

TEST_F(ExchangeWindowTest, PasteReplacesThePuzzleAndRefitsTheWindow) {
  const QSize before = frame_->size();
  QGuiApplication::clipboard()->setText(kUrl);
  Key(frame_.get(), Qt::Key_Insert, Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(state_.boardWidth, 6);
  EXPECT_EQ(At(5, 1), CELL_WHITE);
  EXPECT_EQ(At(11, 1), CELL_BLACK);
  EXPECT_EQ(state_.mode, MODE_CREATE);
  EXPECT_EQ(state_.layoutState, 2);  // painted since
  EXPECT_NE(frame_->size(), before);
}

TEST_F(ExchangeWindowTest, RefusedPasteShowsWhyAndKeepsThePuzzle) {
  state_.board[GridIndex(3, 3)] = CELL_BLACK;
  QGuiApplication::clipboard()->setText(QStringLiteral("mashu/f/6/6/120ai91fa010"));
  const QString text = MessageOf([&] { frame_->Command(ID_EDIT_PASTE)->trigger(); });
  EXPECT_TRUE(text.startsWith(QStringLiteral("問題を読み込めませんでした。\nクリップボードの内容\nURL はループがすべてのマスを通る")))
      << text.toStdString();
  EXPECT_EQ(state_.boardWidth, 10);
  EXPECT_EQ(At(3, 3), CELL_BLACK);
}

TEST_F(ExchangeWindowTest, AHugeGenreGivesASmallMessageBox) {
  // 900 KB of genre with an ESC once made a box 32767 pixels wide that hid
  // its button: the reason repeats 40 characters of it, escaped.
  QGuiApplication::clipboard()->setText(QStringLiteral("pzprv3\n\x1b") +
                                        QString(900000, QLatin1Char('g')) +
                                        QStringLiteral("\n6\n6\n"));
  QString text;
  QSize size;
  WithModal([&] { frame_->Command(ID_EDIT_PASTE)->trigger(); },
            [&](QWidget* w) {
              if (auto* box = qobject_cast<QMessageBox*>(w)) {
                text = box->text();
                size = box->size();
              }
              if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            });
  EXPECT_LT(text.size(), 200) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("'\\x1Bggg"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QChar(0x1b)));
  EXPECT_LT(size.width(), 900) << size.width();
  EXPECT_LT(size.height(), 400) << size.height();
  EXPECT_EQ(state_.boardWidth, 10);
}

TEST_F(ExchangeWindowTest, DroppedTextIsPastedAndADroppedFileOpens) {
  auto* text = new QMimeData;
  text->setText(kPearl);
  Drop(text);
  EXPECT_EQ(state_.boardWidth, 6);
  EXPECT_EQ(At(5, 1), CELL_WHITE);
  delete text;

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.txt"));
  std::ofstream(path.toStdString()) << "x.....\n......\n......\n......\n......\n......\n......\n";
  auto* file = new QMimeData;
  file->setUrls({QUrl::fromLocalFile(path)});
  Drop(file);
  EXPECT_EQ(state_.boardHeight, 7);
  EXPECT_EQ(At(1, 1), CELL_BLACK);
  delete file;
}

// A drop opens a file as the open command does, so it ends the marks of a
// check as every command does, even where the file holds the board shown.
TEST_F(ExchangeWindowTest, ADroppedFileEndsTheMarksOfTheCheck) {
  state_.mode = MODE_SOLVE_MOVES;
  state_.board[GridIndex(2, 1)] = EDGE_LINE;  // a dead end at cell (0, 0)
  state_.history.x[0] = 2;
  state_.history.y[0] = 1;
  state_.historyLength = 1;
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("same.tbr")).toStdString();
  ASSERT_TRUE(SavePuzzleFile(path, state_).ok);
  frame_->Command(ID_CHECK_ANSWER)->trigger();
  ASSERT_EQ(state_.statusCode, STATUS_CHECK_DEAD_END);
  ASSERT_FALSE(frame_->GetInteraction().Marks().Empty());

  auto* file = new QMimeData;
  file->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  Drop(file);
  delete file;
  EXPECT_EQ(state_.statusCode, STATUS_NONE);
  EXPECT_TRUE(frame_->GetInteraction().Marks().Empty());
}

TEST_F(ExchangeWindowTest, PictureDialogSavesAPngOfTheChosenCellSize) {
  QGuiApplication::clipboard()->setText(kUrl);
  frame_->Command(ID_EDIT_PASTE)->trigger();
  Settle();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("board"));
  QStringList filters;
  const bool shown = WithModal([&] { frame_->Command(ID_FILE_SAVE_PICTURE)->trigger(); },
                               [&](QWidget* w) {
                                 auto* dialog = qobject_cast<QFileDialog*>(w);
                                 ASSERT_NE(dialog, nullptr);
                                 filters = dialog->nameFilters();
                                 auto* spin = dialog->findChild<QSpinBox*>("cellSize");
                                 ASSERT_NE(spin, nullptr);
                                 EXPECT_EQ(spin->value(), 27);
                                 EXPECT_EQ(spin->minimum(), 8);
                                 EXPECT_EQ(spin->maximum(), 64);
                                 spin->setValue(10);
                                 // Typed into the name field: selectFile leaves
                                 // the field alone once it has the focus, which
                                 // it takes when the dialog becomes active, so
                                 // on a slow run the dialog would stay open.
                                 auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                                 ASSERT_NE(name, nullptr);
                                 name->setText(path);
                                 QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                               });
  ASSERT_TRUE(shown);
  EXPECT_EQ(filters, (QStringList{QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("SVG 画像 (*.svg)")}));
  // The suffix of the chosen filter is added; 6 cells of 10 pixels, their
  // last outline and a margin of 2 on each side.
  const QImage image(path + QStringLiteral(".png"));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(65, 65));
}

}  // namespace
}  // namespace tobira::app
