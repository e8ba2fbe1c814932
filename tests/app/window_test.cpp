// The real window on the offscreen platform: the painted view pixel by pixel,
// the frame and scroll figures, the menu bar, the accelerators and commands.
#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/tobira_view.h"
#include "app_test_support.h"
#include "render/screen_paint.h"

namespace tobira::app {
namespace {

using support::Key;
using support::Settle;
using support::WithModal;

const QRgb kTeal = qRgb(0, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);

QImage Sheet() {
  return QImage(QStringLiteral(":/bitmaps/131.bmp")).convertToFormat(QImage::Format_RGB32);
}

class WindowTest : public support::FrameTest {
 protected:



  // A block of the painted view equals a region of the sprite sheet.
  static bool SameBlock(const QImage& shot, int x, int y, const render::SpriteRegion& r) {
    const QImage sheet = Sheet();
    for (int dy = 0; dy < r.height; ++dy)
      for (int dx = 0; dx < r.width; ++dx)
        if (shot.pixel(x + dx, y + dy) != sheet.pixel(r.left + dx, r.top + dy)) return false;
    return true;
  }
};

TEST_F(WindowTest, StartUpFitsFrameAndScrollRangeToTheTenByTenBoard) {
  EXPECT_EQ(state_.layoutState, LAYOUT_PAINTED);
  EXPECT_EQ(frame_->frameGeometry().size(), QSize(510, 440));
  EXPECT_EQ(View()->DocumentSize(), (platform::Size{490, 390}));
  EXPECT_EQ(frame_->windowTitle(), QStringLiteral("とびら - 解答ツール"));
  EXPECT_EQ(frame_->findChild<QStatusBar*>(), nullptr);
  EXPECT_EQ(frame_->findChild<QToolBar*>(), nullptr);
}

TEST_F(WindowTest, LayoutStepFiguresInTheRunningWindow) {
  struct Case { int w, h; QSize frame; platform::Size scroll; };
  const Case cases[] = {{6, 6, {402, 390}, {382, 310}},    {14, 11, {618, 467}, {598, 417}},
                        {15, 12, {639, 479}, {625, 444}},  {31, 45, {639, 479}, {1057, 1335}}};
  for (const Case& c : cases) {
    state_.boardWidth = c.w;
    state_.boardHeight = c.h;
    state_.layoutState = LAYOUT_PENDING;
    View()->InvalidateAll();
    Settle();
    EXPECT_EQ(frame_->frameGeometry().size(), c.frame) << c.w << "x" << c.h;
    EXPECT_EQ(View()->DocumentSize(), c.scroll) << c.w << "x" << c.h;
  }
  // The largest board scrolls: the ranges are the document less the viewport.
  const QSize port = View()->viewport()->size();
  EXPECT_EQ(View()->horizontalScrollBar()->maximum(), 1057 - port.width());
  EXPECT_EQ(View()->verticalScrollBar()->maximum(), 1335 - port.height());
}

// Scroll bars appear only where the document does not fit. Under a window
// manager the frame the program asks for at 15 x 10 leaves a 637 x 392 view
// for the 625 x 390 document: it fits by a few pixels, with no bars, also
// after the window was smaller (with bars) and is widened again.
TEST_F(WindowTest, ScrollBarsOnlyWhereTheDocumentDoesNotFit) {
  auto shown = [&] {
    return std::pair(View()->horizontalScrollBar()->isVisible(),
                     View()->verticalScrollBar()->isVisible());
  };
  state_.boardWidth = 15;
  state_.boardHeight = 10;
  state_.layoutState = 0;
  View()->InvalidateAll();
  Settle();
  ASSERT_EQ(View()->DocumentSize(), (platform::Size{625, 390}));
  // The view of the window manager's frame, with the bars there at first.
  const QSize tight = frame_->size() - (View()->size() - QSize(637, 392));
  frame_->resize(tight - QSize(40, 40));
  Settle();
  EXPECT_EQ(shown(), std::pair(true, true));
  frame_->resize(tight);
  Settle();
  ASSERT_EQ(View()->size(), QSize(637, 392));
  EXPECT_EQ(shown(), std::pair(false, false));
  EXPECT_EQ(View()->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(View()->verticalScrollBar()->maximum(), 0);
  // Two pixels too narrow: the bar across, which takes the height the
  // document needs, so the bar down as well.
  frame_->resize(tight - QSize(14, 0));
  Settle();
  EXPECT_EQ(shown(), std::pair(true, true));
  // Larger again: none.
  frame_->resize(tight + QSize(40, 40));
  Settle();
  EXPECT_EQ(shown(), std::pair(false, false));
}

TEST_F(WindowTest, NewDocumentResetsOnlyTheScrollRange) {
  state_.boardWidth = 6;
  state_.boardHeight = 6;
  state_.layoutState = LAYOUT_PENDING;
  View()->InvalidateAll();
  Settle();
  state_.board[GridIndex(3, 3)] = CELL_WHITE;
  Key(frame_.get(), Qt::Key_N, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(View()->DocumentSize(), (platform::Size{402, 340}));
  EXPECT_EQ(state_.board[GridIndex(3, 3)], CELL_WHITE);
  EXPECT_EQ(frame_->frameGeometry().size(), QSize(402, 390));
}

TEST_F(WindowTest, CellPicturesLinesAndCircles) {
  // Column 1: a white circle at row 0 and a resolved one at row 1 with a
  // vertical line through it; column 3, row 1: a black circle with lines
  // down and to the right.
  state_.board[GridIndex(3, 1)] = CELL_WHITE;
  state_.board[GridIndex(3, 0)] = EDGE_CROSS;  // border, draws nothing
  state_.board[GridIndex(3, 2)] = EDGE_LINE;
  state_.board[GridIndex(3, 3)] = CELL_WHITE + RESOLVED_OFFSET;
  state_.board[GridIndex(3, 4)] = EDGE_LINE;
  state_.board[GridIndex(7, 3)] = CELL_BLACK;
  state_.board[GridIndex(7, 4)] = EDGE_LINE;
  state_.board[GridIndex(8, 3)] = EDGE_LINE;
  const QImage shot = Paint();
  const QImage sheet = Sheet();
  // An empty cell is the plain picture.
  EXPECT_TRUE(SameBlock(shot, 25, 50, render::SPR_CELL_PLAIN));
  // Cell (1, 1) at (52, 77): the ring with a vertical bar across it.
  const int cx = 52, cy = 77;
  for (int y = 1; y <= 26; ++y) {
    EXPECT_EQ(shot.pixel(cx + 13, cy + y), kBlack) << y;
    EXPECT_EQ(shot.pixel(cx + 14, cy + y), kBlack) << y;
  }
  EXPECT_EQ(shot.pixel(cx + 12, cy + 10), kWhite);  // beside the bar, inside the ring
  EXPECT_EQ(shot.pixel(cx + 4, cy + 13), kBlack);   // the ring itself
  EXPECT_EQ(shot.pixel(cx + 6, cy + 13), kWhite);   // a horizontal bar is not there
  // The cell above shows the lower half of the line, meeting on the border.
  for (int y = 13; y <= 27; ++y) EXPECT_EQ(shot.pixel(cx + 13, 50 + y), kBlack) << y;
  EXPECT_EQ(shot.pixel(cx + 13, 50 + 2), kWhite);  // above the ring of (1, 0)
  // Black circle at (3, 1), position (79 + 27, 77): the bars show outside the
  // disc only; the disc stays whole.
  const int bx = 106, by = 77;
  for (int y = 24; y <= 26; ++y) EXPECT_EQ(shot.pixel(bx + 13, by + y), kBlack) << y;
  for (int x = 24; x <= 26; ++x) EXPECT_EQ(shot.pixel(bx + x, by + 14), kBlack) << x;
  EXPECT_EQ(shot.pixel(bx + 13, by + 2), kWhite);  // no bar above
  EXPECT_EQ(shot.pixel(bx + 2, by + 13), kWhite);  // no bar to the left
  for (int y = 4; y <= 23; ++y)
    EXPECT_EQ(shot.pixel(bx + 4 + (y == 13 || y == 14 ? 0 : 9), by + y),
              sheet.pixel(4 + (y == 13 || y == 14 ? 0 : 9), 54 + y));
}

TEST_F(WindowTest, PanelInEachMode) {
  struct Case { int mode; render::SpriteRegion lower, upper, label; };
  const Case cases[] = {
      {0, render::SPR_BTN_TO_SOLVE, render::SPR_BTN_CLEAR_ALL, render::SPR_LABEL_CREATE},
      {1, render::SPR_BTN_TO_CREATE, render::SPR_BTN_AUTO_SOLVE, render::SPR_LABEL_SOLVE},
      {2, render::SPR_BTN_RESTART, render::SPR_BTN_UNDO, render::SPR_LABEL_SOLVE},
      {3, render::SPR_BTN_RESTART, render::SPR_BTN_CLEAR_ALL, render::SPR_LABEL_SOLVE}};
  for (const Case& c : cases) {
    state_.mode = c.mode;
    const QImage shot = Paint();
    EXPECT_TRUE(SameBlock(shot, 333, 160, c.lower)) << c.mode;
    EXPECT_TRUE(SameBlock(shot, 333, 100, c.upper)) << c.mode;
    EXPECT_TRUE(SameBlock(shot, 333, 50, c.label)) << c.mode;
    // Teal between the pictures and right of the panel.
    for (int y : {73, 99, 136, 159, 196, 300})
      for (int x : {333, 383, 433}) EXPECT_EQ(shot.pixel(x, y), kTeal) << x << "," << y;
    EXPECT_EQ(shot.pixel(434, 120), kTeal);
    EXPECT_EQ(shot.pixel(332, 120), kTeal);
  }
}

int CountColour(const QImage& image, const QRect& box, QRgb colour) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST_F(WindowTest, StatusTextBandAndCoverage) {
  state_.statusCode = STATUS_SOLVING;
  QImage shot = Paint();
  const QRect band(0, 30, 500, 20);
  EXPECT_GT(band.width() * band.height() - CountColour(shot, band, kTeal), 500);
  EXPECT_GT(CountColour(shot, band, kYellow), 50);
  // Only teal and text colours in the band, nothing above y 30 but the banner,
  // and the line ends above the board.
  EXPECT_EQ(CountColour(shot, QRect(0, 26, 500, 4), kYellow), 0);
  for (int x = 0; x < 500; ++x) EXPECT_EQ(shot.pixel(x, 49), kTeal) << x;
  // A shorter message fully covers the longer one before it.
  state_.statusCode = STATUS_INCONSISTENT;
  View()->viewport()->repaint();
  state_.statusCode = STATUS_NONE;
  shot = Paint();
  EXPECT_EQ(CountColour(shot, band, kYellow), 0);
  for (int x = 0; x < 490; x += 7)
    for (int y = 26; y < 50; ++y) {
      if (y >= 5 && y < 26 && x >= 10 && x < 260) continue;  // banner
      EXPECT_EQ(shot.pixel(x, y), kTeal) << x << "," << y;
    }
}

TEST_F(WindowTest, SecondSolutionEllipseBox) {
  struct Case { int ax, ay; QRect box; };
  // The box of the outline as drawn: a 2-pixel pen is centred on the box's
  // edge, so it covers one pixel outside the left and top and stops one pixel
  // inside the excluded right and bottom.
  const Case cases[] = {{5, 4, QRect(QPoint(78, 91), QPoint(105, 117))},
                        {4, 5, QRect(QPoint(66, 103), QPoint(92, 130))}};
  for (const Case& c : cases) {
    state_.statusCode = STATUS_SECOND_SOLUTION;
    state_.alternativeMark = {c.ax, c.ay};
    const QImage shot = Paint();
    int l = 9999, t = 9999, r = -1, b = -1;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixel(x, y) == kRed && !(y >= 100 && x >= 333)) {  // not the panel
          l = std::min(l, x); r = std::max(r, x); t = std::min(t, y); b = std::max(b, y);
        }
    EXPECT_EQ(QRect(QPoint(l, t), QPoint(r, b)), c.box) << c.ax << "," << c.ay;
  }
}

TEST_F(WindowTest, RedrawNowPaintsBeforeReturning) {
  int paints = 0;
  QObject::connect(View(), &CTobiraView::Painted, [&] { ++paints; });
  state_.statusCode = STATUS_SOLVING;
  View()->RedrawNow();
  EXPECT_EQ(paints, 1);
  View()->InvalidateAll();
  EXPECT_EQ(paints, 1);  // a request only; the paint comes from the event loop
  Settle();
  EXPECT_EQ(paints, 2);
}

struct FileDialogCase {
  const char* name;
  std::function<void(CMainFrame&)> open;
  QFileDialog::AcceptMode mode;
};

TEST_F(WindowTest, OpenAndSaveCommandsUseThePuzzleFileDialog) {
  const FileDialogCase cases[] = {
      {"menu open", [](CMainFrame& f) { f.Command(ID_FILE_OPEN)->trigger(); }, QFileDialog::AcceptOpen},
      {"Ctrl+O", [](CMainFrame& f) { Key(&f, Qt::Key_O, Qt::ControlModifier); },
       QFileDialog::AcceptOpen},
      {"menu save", [](CMainFrame& f) { f.Command(ID_FILE_SAVE_AS)->trigger(); }, QFileDialog::AcceptSave},
      // The standard save key saves the puzzle like the menu command.
      {"Ctrl+S", [](CMainFrame& f) { Key(&f, Qt::Key_S, Qt::ControlModifier); },
       QFileDialog::AcceptSave},
  };
  for (const FileDialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    QFileDialog* seen = nullptr;
    QStringList filters;
    QString suffix;
    bool native = true, confirm = false;
    QFileDialog::AcceptMode mode{};
    const bool shown = WithModal([&] { c.open(*frame_); },
                                 [&](QWidget* w) {
                                   seen = qobject_cast<QFileDialog*>(w);
                                   if (seen == nullptr) return;
                                   filters = seen->nameFilters();
                                   suffix = seen->defaultSuffix();
                                   native = !seen->testOption(QFileDialog::DontUseNativeDialog);
                                   confirm = !seen->testOption(QFileDialog::DontConfirmOverwrite);
                                   mode = seen->acceptMode();
                                   seen->reject();
                                 });
    ASSERT_TRUE(shown);
    ASSERT_NE(seen, nullptr);
    // Opening also offers the other files the program reads, after the
    // puzzle file's filter.
    EXPECT_EQ(filters, c.mode == QFileDialog::AcceptOpen
                           ? (QStringList{QStringLiteral("Data Files (*.tbr)"),
                                          QStringLiteral("テキスト盤面 (*.txt)"),
                                          QStringLiteral("pzprv3 ファイル (*.pzprv3 *.txt)")})
                           : QStringList{QStringLiteral("Data Files (*.tbr)")});
    EXPECT_EQ(suffix, QStringLiteral("tbr"));
    EXPECT_FALSE(native);
    EXPECT_TRUE(confirm);
    EXPECT_EQ(mode, c.mode);
  }
}

// Warnings Qt writes while body runs.
QStringList WarningsDuring(const std::function<void()>& body) {
  static QStringList* seen = nullptr;
  QStringList warnings;
  seen = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { seen->append(text); });
  body();
  qInstallMessageHandler(previous);
  seen = nullptr;
  return warnings;
}

// Qt's page setup scales the application's font by its point size for the
// sample text; a font set in pixels has none (-1), which gave a size of
// -0.25 and a warning.
TEST_F(WindowTest, QtsPageSetupFindsAPointSizeInTheApplicationsFont) {
  EXPECT_GT(QApplication::font().pointSizeF(), 0);
  EXPECT_EQ(QFontInfo(View()->font()).pixelSize(), 16);
  const QStringList warnings = WarningsDuring([] {
    QPrinter printer;
    QPageSetupDialog dialog(&printer);
    WithModal([&] { dialog.exec(); }, [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  });
  for (const QString& w : warnings) EXPECT_FALSE(w.contains(QStringLiteral("Point size"))) << w.toStdString();
}

// Without a print system the printer is a PDF printer, which Qt's page setup
// refuses: the program's own dialog opens instead, without a warning, and
// what it sets holds for the next time.
TEST_F(WindowTest, PageSetupOfAPdfPrinterIsTheProgramsOwnAndKeepsItsChoices) {
  auto setUp = [&](const std::function<void(QWidget*)>& answer) {
    QString opened;
    const QStringList warnings = WarningsDuring([&] {
      EXPECT_TRUE(WithModal([&] { frame_->Command(ID_FILE_PRINT_SETUP)->trigger(); },
                            [&](QWidget* w) {
                              opened = w->objectName();
                              answer(w);
                            }));
    });
    EXPECT_EQ(opened, QStringLiteral("CPageSetupDialog"));
    for (const QString& w : warnings) {
      EXPECT_FALSE(w.contains(QStringLiteral("QPageSetupDialog"))) << w.toStdString();
    }
  };
  setUp([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ページ設定"));
    auto* paper = w->findChild<QComboBox*>(QStringLiteral("paper"));
    ASSERT_NE(paper, nullptr);
    QStringList papers;
    for (int i = 0; i < paper->count(); ++i) papers << paper->itemText(i);
    EXPECT_EQ(papers, QStringList({"A4", "A5", "B5", "Letter"}));
    EXPECT_EQ(paper->currentText(), QStringLiteral("A4"));
    paper->setCurrentIndex(1);
    w->findChild<QRadioButton*>(QStringLiteral("landscape"))->setChecked(true);
    w->findChild<QDoubleSpinBox*>(QStringLiteral("margin"))->setValue(20);
    static_cast<QDialog*>(w)->accept();
  });
  setUp([](QWidget* w) {
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("paper"))->currentText(), QStringLiteral("A5"));
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("landscape"))->isChecked());
    EXPECT_DOUBLE_EQ(w->findChild<QDoubleSpinBox*>(QStringLiteral("margin"))->value(), 20);
    // キャンセル changes nothing.
    w->findChild<QComboBox*>(QStringLiteral("paper"))->setCurrentIndex(3);
    static_cast<QDialog*>(w)->reject();
  });
  setUp([](QWidget* w) {
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("paper"))->currentText(), QStringLiteral("A5"));
    static_cast<QDialog*>(w)->reject();
  });
}

TEST_F(WindowTest, PrintCommandsOpenTheirDialogs) {
  // Each command opens its own dialog, not merely some dialog.
  const std::pair<int, const char*> commands[] = {{ID_FILE_PRINT, "QPrintDialog"},
                                                  {ID_FILE_PRINT_PREVIEW, "QPrintPreviewDialog"},
                                                  {ID_FILE_PRINT_SETUP, "tobira::app::CPageSetupDialog"}};
  for (const auto& [command, dialogClass] : commands) {
    // A copy for the lambda: clang 14 cannot capture a structured binding.
    const int id = command;
    QString className;
    const bool shown = WithModal([&] { frame_->Command(id)->trigger(); },
                                 [&](QWidget* w) {
                                   className = QString::fromLatin1(w->metaObject()->className());
                                   if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                                   else w->close();
                                 });
    EXPECT_TRUE(shown) << id;
    EXPECT_EQ(className, QString::fromLatin1(dialogClass)) << id;
  }
  QString className;
  EXPECT_TRUE(WithModal([&] { Key(frame_.get(), Qt::Key_P, Qt::ControlModifier); },
                        [&](QWidget* w) {
                          className = QString::fromLatin1(w->metaObject()->className());
                          if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                          else w->close();
                        }));
  EXPECT_EQ(className, QStringLiteral("QPrintDialog"));
}

TEST_F(WindowTest, MenuBarAsListed) {
  QMenuBar* bar = frame_->menuBar();
  EXPECT_FALSE(bar->isNativeMenuBar());
  const QList<QAction*> top = bar->actions();
  ASSERT_EQ(top.size(), 5);
  EXPECT_EQ(top[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
  EXPECT_EQ(top[1]->text(), QStringLiteral("ｻｲｽﾞ変更(&S)"));
  EXPECT_EQ(top[1]->menu(), nullptr);
  EXPECT_EQ(top[1]->data().toInt(), ID_CHANGE_SIZE);
  EXPECT_EQ(top[2]->text(), QStringLiteral("編集(&E)"));
  EXPECT_EQ(top[3]->text(), QStringLiteral("検査(&C)"));
  EXPECT_EQ(top[4]->text(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  auto items = [](QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
      out << (a->isSeparator() ? QStringLiteral("-")
                               : a->text() + QStringLiteral(" ") + a->data().toString());
    return out;
  };
  EXPECT_EQ(items(top[0]->menu()),
            (QStringList{"問題を読み込む(&O) 57601", "問題を保存する(&S) 57604", "-",
                         "印刷(&P) 57607", "印刷ﾌﾟﾚﾋﾞｭｰ(&V) 57609", "ﾌﾟﾘﾝﾀの設定(&R) 57606",
                         "画像として保存(&I)... 32831", "問題を自動作成(&G)... 32842",
                         "問題集を印刷(&B)... 32880", "-",
                         "終了(&X) 57665"}));
  EXPECT_EQ(items(top[2]->menu()),
            (QStringList{"元に戻す(&U)\tCtrl+Z 57643", "やり直し(&R)\tCtrl+Y 32810", "-",
                         "URL をコピー(&C)\tCtrl+C 57634", "Pearl ID をコピー(&P) 32830",
                         "貼り付け(&V)\tCtrl+V 57637", "-", "変形(&T) ", "丸をずらす(&M) ",
                         "対称に置く(&Y) "}));
  const QList<QAction*> edit = top[2]->menu()->actions();
  EXPECT_EQ(items(edit[7]->menu()), (QStringList{"左右反転(&L) 32900", "上下反転(&V) 32901",
                                                 "180°回転(&H) 32902", "90°回転(&N) 32903"}));
  EXPECT_EQ(items(edit[8]->menu()),
            (QStringList{"上へ(&U) 32904", "下へ(&D) 32905", "左へ(&L) 32906", "右へ(&R) 32907"}));
  EXPECT_EQ(items(edit[9]->menu()), (QStringList{"しない(&N) 32908", "180°回転(&H) 32909",
                                                 "左右対称(&L) 32910", "上下対称(&V) 32911"}));
  // One choice at a time, and none of the symmetries unless chosen.
  for (QAction* a : edit[9]->menu()->actions()) {
    EXPECT_TRUE(a->isCheckable());
    EXPECT_EQ(a->isChecked(), a->data().toInt() == ID_EDIT_SYMMETRY_NONE) << a->text().toStdString();
  }
  EXPECT_EQ(items(top[3]->menu()),
            (QStringList{"厳密に判定(&E)	Ctrl+E 32800", "もう一つの解(&A)	F7 32801", "-",
                         "答え合わせ(&K) 32811", "ヒント(&H)	H 32812",
                         "ヒントの手を打つ(&P)	Shift+H 32960", "詳しく(&W) 32961",
                         "間違いを表示(&M) 32813",
                         "右クリックで×を置く(&X) 32870", "-", "仮置きを始める(&T)	T 32871",
                         "仮置きを確定(&F) 32872", "仮置きを破棄(&D) 32873", "記録(&S)... 32874",
                         "-", "一意にする候補(&R)... 32840", "不要な丸(&N) 32841", "-",
                         "作りながら判定(&L) 32912"}));
  EXPECT_TRUE(top[3]->menu()->actions()[18]->isCheckable());
  EXPECT_FALSE(top[3]->menu()->actions()[18]->isChecked());
  EXPECT_TRUE(top[3]->menu()->actions()[7]->isCheckable());
  EXPECT_FALSE(top[3]->menu()->actions()[2]->isChecked());
  EXPECT_EQ(items(top[4]->menu()),
            (QStringList{"ﾙｰﾙ説明(&R) 32772", "-", "操作説明(作成時)(&M) 32773",
                         "操作説明(解答時)(&A) 32774", "-", "ﾊﾞｰｼﾞｮﾝ情報(&V) 57664", "-",
                         "その他の機能(&X) 32814", "言語 / Language(&L) 32860"}));
}

TEST_F(WindowTest, EveryAcceleratorIsThere) {
  QStringList keys;
  for (QAction* a : frame_->actions())
    if (!a->shortcut().isEmpty())
      keys << a->shortcut().toString(QKeySequence::PortableText) + "=" + a->data().toString();
  EXPECT_EQ(keys, (QStringList{"Ctrl+N=57600", "Ctrl+O=57601", "Ctrl+S=57603", "Ctrl+P=57607",
                               "Ctrl+Z=57643", "Ctrl+X=57635", "Ctrl+C=57634", "Ctrl+V=57637",
                               "Alt+Backspace=57643", "Shift+Del=57635", "Ctrl+Ins=57634",
                               "Shift+Ins=57637", "F6=57680", "Shift+F6=57681", "Esc=32850",
                               "Ctrl+Y=32810", "Ctrl+Shift+Z=32810", "H=32812", "Shift+H=32960", "T=32871",
                               "Ctrl+E=32800", "F7=32801"}));
}

TEST_F(WindowTest, AcceleratorsWithoutHandlerChangeNothing) {
  state_.board[GridIndex(3, 3)] = CELL_BLACK;
  state_.mode = MODE_SOLVE_MOVES;
  const PuzzleState before = state_;
  // A paste of nothing does nothing, and copy leaves the puzzle alone.
  QGuiApplication::clipboard()->clear();
  for (auto [key, mods] : {std::pair{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
                           {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
                           {Qt::Key_F6, Qt::NoModifier}}) {
    Key(frame_.get(), key, mods);
  }
  Settle();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(state_.board, before.board);
  EXPECT_EQ(state_.mode, before.mode);
}

struct HelpCase {
  int id;
  const char* title;
  const char* firstText;
};

TEST_F(WindowTest, HelpCommandsShowTheirDialogs) {
  const HelpCase cases[] = {
      {ID_HELP_RULES, "ルール説明", "・線をタテヨコに引いてすべての丸を通るひとつのループを作ります．"},
      {ID_HELP_CREATE, "操作説明(作成時)", "マウス左クリック：白丸をセットします．"},
      {ID_HELP_SOLVE, "操作説明(解答時)", "マウス左クリック：線を引きます．"},
      {ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報", "とびら"},
      {ID_HELP_MORE, "その他の機能", "マウスでなぞる　：左ボタンを押したままマスをなぞると線を引きます．"}};
  for (const HelpCase& c : cases) {
    QAction* action = frame_->Command(c.id);
    ASSERT_NE(action, nullptr) << c.id;
    QString title;
    QStringList texts;
    const bool shown = WithModal([&] { action->trigger(); },
                                 [&](QWidget* dialog) {
                                   title = dialog->windowTitle();
                                   for (QLabel* l : dialog->findChildren<QLabel*>())
                                     if (!l->text().isEmpty()) texts << l->text();
                                   auto* ok = dialog->findChild<QAbstractButton*>("IDOK");
                                   ASSERT_NE(ok, nullptr);
                                   EXPECT_EQ(ok->text(), QStringLiteral("OK"));
                                   ok->click();
                                 });
    EXPECT_TRUE(shown) << c.id;
    EXPECT_EQ(title, QString::fromUtf8(c.title));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), QString::fromUtf8(c.firstText));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

}  // namespace
}  // namespace tobira::app
