// The window's real input path and start-up: presses through the window
// handle at scrolled positions, the size command, and a puzzle file named on
// the command line.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/tobira_app.h"
#include "app/tobira_view.h"
#include "app_test_support.h"
#include "board/board_geometry.h"

namespace tobira::app {
namespace {

using support::Settle;
using support::WithModal;

// Clicks the top-level window at a point of the view's viewport, so the press
// goes through Qt's hit test like a real one.
void ClickView(CMainFrame& frame, QPoint client, Qt::MouseButton button) {
  QWidget* port = frame.View()->viewport();
  const QPoint inWindow = port->mapTo(&frame, client);
  QTest::mouseClick(frame.windowHandle(), button, Qt::NoModifier, inWindow);
  Settle(10);
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { support::SetUpOnce(); }
};

TEST_F(StartUpTest, PressesReachTheBoardAtTheScrolledPosition) {
  PuzzleState state;
  CMainFrame frame(state);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  Settle();
  // Unscrolled: cell (0, 0) is at client (25..52, 50..77).
  ClickView(frame, QPoint(38, 63), Qt::LeftButton);
  EXPECT_EQ(state.board[GridIndex(1, 1)], CELL_WHITE);
  ClickView(frame, QPoint(38, 63), Qt::LeftButton);
  EXPECT_EQ(state.board[GridIndex(1, 1)], CELL_BLACK);
  ClickView(frame, QPoint(38 + 27, 63), Qt::RightButton);
  EXPECT_EQ(state.board[GridIndex(3, 1)], CELL_BLACK);

  // The largest board scrolls; a press lands on the cell under the pointer.
  state.boardWidth = 31;
  state.boardHeight = 45;
  state.layoutState = LAYOUT_PENDING;
  frame.View()->InvalidateAll();
  Settle();
  frame.View()->horizontalScrollBar()->setValue(270);
  frame.View()->verticalScrollBar()->setValue(540);
  Settle();
  ASSERT_EQ(frame.View()->ScrollPosition(), (platform::Point{270, 540}));
  // Cell (12, 21) is at document (349, 617), client (79, 77).
  ClickView(frame, QPoint(79 + 13, 77 + 13), Qt::LeftButton);
  EXPECT_EQ(state.board[GridIndex(25, 43)], CELL_WHITE);
}

// Double clicks through the window handle, as a real mouse sends them: the
// second press is ignored everywhere on the view; a third is a new press.
TEST_F(StartUpTest, SecondPressOfADoubleClickIsIgnoredOnTheBoardAndThePanel) {
  PuzzleState state;
  CMainFrame frame(state);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  Settle();
  QWidget* port = frame.View()->viewport();
  auto doubleClick = [&](QPoint client, Qt::MouseButton button) {
    QTest::mouseDClick(frame.windowHandle(), button, Qt::NoModifier, port->mapTo(&frame, client));
    Settle(10);
  };
  // Creation mode: a left double click places a white circle once (two
  // presses would make it black), a right one a black circle (two would
  // clear it again).
  doubleClick(QPoint(38, 63), Qt::LeftButton);
  EXPECT_EQ(state.board[GridIndex(1, 1)], CELL_WHITE);
  doubleClick(QPoint(38 + 27, 63), Qt::RightButton);
  EXPECT_EQ(state.board[GridIndex(3, 1)], CELL_BLACK);

  // The lower panel button: "解答モードへ", then in solving mode "作成モードへ"
  // at the same place; the double click enters solving mode and stays.
  const QPoint lower(PanelLeft(state.boardWidth) + kPanelWidth / 2, kLowerButtonTop + kButtonHeight / 2);
  doubleClick(lower, Qt::LeftButton);
  EXPECT_EQ(state.mode, MODE_SOLVE);
  // A third quick press is a press of its own.
  ClickView(frame, lower, Qt::LeftButton);
  EXPECT_EQ(state.mode, MODE_CREATE);
}

// Qt adds an application's display name to every window title it passes to
// the window system ("とびら - 解答ツール — とびら"); the program sets none,
// so its titles reach the window manager as they are.
TEST_F(StartUpTest, NoDisplayNameIsAddedToTheTitles) {
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
  PuzzleState state;
  CMainFrame frame(state);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("とびら - 解答ツール"));
}

TEST_F(StartUpTest, SizeCommandOpensTheDialogOnTheCurrentSize) {
  PuzzleState state;
  CMainFrame frame(state);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  Settle();
  QString shown;
  const bool opened = WithModal([&] { frame.Command(ID_CHANGE_SIZE)->trigger(); },
                                [&](QWidget* dialog) {
                                  auto edits = dialog->findChildren<QLineEdit*>();
                                  ASSERT_EQ(edits.size(), 2);
                                  shown = edits[0]->text() + "x" + edits[1]->text();
                                  edits[0]->setText("6");
                                  edits[1]->setText("7");
                                  dialog->findChild<QPushButton*>("IDOK")->click();
                                });
  ASSERT_TRUE(opened);
  EXPECT_EQ(shown, QStringLiteral("10x10"));
  Settle();
  EXPECT_EQ(state.boardWidth, 6);
  EXPECT_EQ(state.boardHeight, 7);
  EXPECT_EQ(state.layoutState, LAYOUT_PAINTED);
  EXPECT_EQ(frame.frameGeometry().size(), QSize(402, 390));
  EXPECT_EQ(frame.View()->DocumentSize(), (platform::Size{382, 310}));
}

// A puzzle file of the program's own format: mode 1, 6 x 6, one white circle.
QByteArray SixBySixFile() {
  QByteArray bytes;
  bytes.append(char(1)).append(char(2)).append(char(6)).append(char(6)).append("0000");
  for (int x = 0; x <= 12; ++x)
    for (int y = 0; y <= 12; ++y) {
      const bool border = x == 0 || y == 0 || x == 12 || y == 12;
      const bool white = x == 3 && y == 5;
      bytes.append(border || white ? '1' : '0');
    }
  bytes.append(QByteArray(600, '0'));
  bytes.append("\r\n\r\n\r\n\r\n");
  return bytes;
}

TEST_F(StartUpTest, FileOnTheCommandLineIsReadAfterTheFirstPaint) {
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("six.tbr"));
  {
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SixBySixFile());
  }
  {
    CTobiraApp app;
    ASSERT_TRUE(app.InitInstance({QFile::encodeName(good).toStdString()}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Frame()));
    Settle(200);
    const PuzzleState& s = app.State();
    EXPECT_EQ(s.boardWidth, 6);
    EXPECT_EQ(s.mode, MODE_SOLVE);
    EXPECT_EQ(s.statusCode, STATUS_NONE);
    EXPECT_EQ(s.board[GridIndex(3, 5)], CELL_WHITE);
    EXPECT_EQ(s.layoutState, LAYOUT_PAINTED);
    EXPECT_EQ(app.Frame()->frameGeometry().size(), QSize(402, 390));
    EXPECT_EQ(app.RecentFiles().Files().front(), good);
  }
  {
    CTobiraApp app;
    ASSERT_TRUE(app.InitInstance({QFile::encodeName(dir.filePath("missing.tbr")).toStdString()}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Frame()));
    // The status line, then a message box that says why.
    int statusUnderTheBox = -1;
    QString reason;
    EXPECT_TRUE(WithModal([] { Settle(200); }, [&](QWidget* box) {
      statusUnderTheBox = app.State().statusCode;
      reason = qobject_cast<QMessageBox*>(box)->text();
      qobject_cast<QMessageBox*>(box)->accept();
    }));
    Settle(50);
    EXPECT_EQ(statusUnderTheBox, STATUS_UNREADABLE);
    EXPECT_TRUE(reason.contains(QStringLiteral("ファイルが見つかりません。"))) << reason.toStdString();
    EXPECT_FALSE(reason.contains(QStringLiteral("No such file"))) << reason.toStdString();
    const PuzzleState& s = app.State();
    // The empty start-up board with the message of an unreadable file.
    EXPECT_EQ(s.statusCode, STATUS_UNREADABLE);
    EXPECT_EQ(s.boardWidth, 10);
    EXPECT_EQ(s.mode, MODE_CREATE);
    EXPECT_EQ(s.layoutState, LAYOUT_PAINTED);
    // A file that did not open is no recent file.
    EXPECT_FALSE(app.RecentFiles().Files().contains(dir.filePath("missing.tbr")));
    EXPECT_EQ(app.RecentFiles().Files().front(), good);
  }
}

TEST_F(StartUpTest, PzprFileAndTextGridOnTheCommandLineOpen) {
  // The same 6 x 6 puzzle, a white and a black circle in its top row, as a
  // pzprv3 file written out by hand from its format and as a text grid.
  std::string pzprv3 = "pzprv3\nmashu\n6\n6\n. . 1 . . 2 \n";
  for (int i = 0; i < 5; ++i) pzprv3 += ". . . . . . \n";
  for (int i = 0; i < 6; ++i) pzprv3 += "0 0 0 0 0 \n";
  for (int i = 0; i < 5; ++i) pzprv3 += "0 0 0 0 0 0 \n";
  const std::pair<const char*, std::string> files[] = {
      {"six.pzprv3", pzprv3},
      {"six.txt", "..o..x\n......\n......\n......\n......\n......\n"},
  };
  QTemporaryDir dir;
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const std::string path = QFile::encodeName(dir.filePath(QString::fromLatin1(name))).toStdString();
    {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    CTobiraApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Frame()));
    Settle(200);
    const PuzzleState& s = app.State();
    EXPECT_EQ(s.statusCode, STATUS_NONE);
    EXPECT_EQ(s.boardWidth, 6);
    EXPECT_EQ(s.boardHeight, 6);
    EXPECT_EQ(s.board[GridIndex(5, 1)], CELL_WHITE);
    EXPECT_EQ(s.board[GridIndex(11, 1)], CELL_BLACK);
    EXPECT_EQ(s.layoutState, LAYOUT_PAINTED);
  }
}

TEST_F(StartUpTest, FileWhoseNameIsNotUtf8OpensByItsOwnBytes) {
  QTemporaryDir dir;
  // "bad\xff.tbr": the byte 0xFF starts no UTF-8 character, so a decoded
  // name would stand for another file.
  const std::string name = QFile::encodeName(dir.path()).toStdString() + "/bad\xff.tbr";
  // The folder's own clean-up reads the name decoded and cannot find the
  // file by it: the file goes by its bytes, also when the test fails.
  struct RemoveByBytes {
    std::string name;
    ~RemoveByBytes() { std::remove(name.c_str()); }
  } removal{name};
  const QByteArray bytes = SixBySixFile();
  {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f);
    std::fclose(f);
  }
  CTobiraApp app;
  ASSERT_TRUE(app.InitInstance({"--", name}));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Frame()));
  Settle(200);
  EXPECT_EQ(app.State().statusCode, STATUS_NONE);
  EXPECT_EQ(app.State().boardWidth, 6);
  EXPECT_EQ(app.State().board[GridIndex(3, 5)], CELL_WHITE);
}

TEST_F(StartUpTest, TwoFilesOnTheCommandLineAreRefused) {
  CTobiraApp app;
  EXPECT_FALSE(app.InitInstance({"a.tbr", "b.tbr"}));
  EXPECT_EQ(app.Frame(), nullptr);
}

}  // namespace
}  // namespace tobira::app
