// The checking and composing commands in the real window on the offscreen
// platform: a hint after the exact check, the check's rings on the picture
// and the print preview, and the composer's repair suggestions, circles not
// needed and generator, each ending in the state its issue gives.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "app/dialogs.h"
#include "app/main_frame.h"
#include "app/tobira_view.h"
#include "app_test_support.h"
#include "tests/support/same_state.h"
#include "interaction/interaction.h"
#include "render/qt/qt_board_picture.h"
#include "render/screen_paint.h"
#include "explain/explainer.h"
#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"
#include "tests/exact/brute_force_count.h"
#include "tests/print/preview_shot.h"
#include "tests/print/pixels.h"

namespace tobira::app {
namespace {

using support::Key;
using support::Settle;
using support::WithModal;

const QRgb kRed = qRgb(255, 0, 0);

// One white and one black circle: many loops pass both.
const QString kLoose = QStringLiteral("......\n.o....\n......\n......\n....x.\n......\n");
// A puzzle with exactly one solution and circles to spare: the generator's
// minimal 6 x 6 puzzle of seed 5 with two more whites its loop allows, in
// cells (0, 1) and (5, 1) (columns and rows from 0).
const QString kSpare = QStringLiteral("..x...\noo...o\n..o.o.\n....o.\n.o.x..\n......\n");

// Answers the next modal dialog whenever it comes up, also from the result
// of a job while the test waits in an event loop; a guard rejects whatever
// is still open after some seconds, so a test cannot hang on a dialog.
class NextModal {
 public:
  explicit NextModal(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || seen_) return;
      seen_ = true;
      poll_.stop();
      answer_(modal);
    });
    guard_.setSingleShot(true);
    QObject::connect(&guard_, &QTimer::timeout, &support::RejectOpenModals);
    poll_.start();
    guard_.start(20000);
  }
  bool Seen() const { return seen_; }

 private:
  std::function<void(QWidget*)> answer_;
  QTimer poll_;
  QTimer guard_;
  bool seen_ = false;
};

class CheckWindowTest : public support::FrameTest {
 protected:
  Interaction& Ui() { return frame_->GetInteraction(); }

  void Paste(const QString& grid) {
    QGuiApplication::clipboard()->setText(grid);
    frame_->Command(ID_EDIT_PASTE)->trigger();
    Settle();
  }
  // Lets the running jobs end: a verdict, and the grade that follows a
  // unique one.
  void WaitForJobs() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Ui().Busy(); }, 60000));
    Settle();
  }
  // The screen square of the cell at doubled coordinates, on the unscrolled view.
  static QRect CellArea(BoardPosition cell) {
    return QRect(25 + 27 * (cell.x / 2), 50 + 27 * (cell.y / 2), 28, 28);
  }
  // Its inside, which a ring round a neighbour never reaches but a ring
  // round the cell itself crosses at its four diagonals.
  static QRect InnerArea(BoardPosition cell) { return CellArea(cell).adjusted(4, 4, -4, -4); }
  // A press and release at a point of the unscrolled view.
  void Click(QPoint at) {
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, at);
    Settle();
  }
  // The message box that pressing H opens, or empty.
  QString HintText() {
    QString text;
    WithModal([&] { Key(frame_.get(), Qt::Key_H, Qt::NoModifier); },
              [&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) text = box->text();
                if (auto* d = qobject_cast<QDialog*>(w)) d->accept();
              });
    return text;
  }
  // 画像として保存 at the default 27-pixel cells, the name typed into the
  // dialog's name field.
  QImage SavePicture(const QString& name) {
    const QString path = dir_.filePath(name);
    const bool shown = WithModal([&] { frame_->Command(ID_FILE_SAVE_PICTURE)->trigger(); },
                                 [&](QWidget* w) {
                                   auto* dialog = qobject_cast<QFileDialog*>(w);
                                   ASSERT_NE(dialog, nullptr);
                                   auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                                   ASSERT_NE(edit, nullptr);
                                   edit->setText(path);
                                   QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                                 });
    EXPECT_TRUE(shown);
    return QImage(path).convertToFormat(QImage::Format_RGB32);
  }
  // The circles of the board alone, as the solvers take them.
  PuzzleState CirclesOnly() const {
    PuzzleState p = state_;
    StripSolution(p);
    return p;
  }
  // The status line a unique puzzle's grade and player's level give,
  // found here without the window's job: the exact solver's solution, the
  // automatic solver's grade and the explainer's path from it.
  int GradeAndLevelOfTheCircles() const {
    const PuzzleState puzzle = CirclesOnly();
    const exact::ExactResult exact = exact::Solve(puzzle);
    EXPECT_EQ(exact.solutions, 1);
    if (exact.solutions != 1) return -1;
    explain::Options options;
    options.solution = &exact.found.front().lines;
    const int level = explain::PlayerLevel(explain::SolvingPath(puzzle, options));
    return GradeStatus(exact::GradePuzzle(puzzle, exact), level);
  }
  std::vector<BoardPosition> Lines() const {
    std::vector<BoardPosition> out;
    for (int x = 1; x < 2 * state_.boardWidth; ++x)
      for (int y = 1; y < 2 * state_.boardHeight; ++y)
        if (IsEdgePosition(x, y) && state_.At(x, y) == EDGE_LINE) out.push_back({x, y});
    return out;
  }
  // Cells (doubled coordinates) holding a circle.
  std::vector<BoardPosition> CircleCells() const {
    std::vector<BoardPosition> out;
    for (int x = 1; x < 2 * state_.boardWidth; x += 2)
      for (int y = 1; y < 2 * state_.boardHeight; y += 2)
        if (CellCode(state_.At(x, y)) != CELL_PLAIN) out.push_back({x, y});
    return out;
  }

  QTemporaryDir dir_;
};

// The exact check leaves a whole loop on the board: the hint says so after
// the first and the second of several solutions and after a unique one,
// through the window's keys.
TEST_F(CheckWindowTest, HintAfterTheExactCheckSaysTheLoopIsComplete) {
  const QString complete = QStringLiteral("引ける線はもうありません．ループは完成しています．");
  Paste(kLoose);
  Key(frame_.get(), Qt::Key_E, Qt::ControlModifier);
  WaitForJobs();
  ASSERT_EQ(state_.statusCode, STATUS_EXACT_FIRST);
  EXPECT_EQ(HintText(), complete);
  Key(frame_.get(), Qt::Key_F7, Qt::NoModifier);
  ASSERT_EQ(state_.statusCode, STATUS_EXACT_SECOND);
  EXPECT_EQ(HintText(), complete);

  Paste(kSpare);
  Key(frame_.get(), Qt::Key_E, Qt::ControlModifier);
  WaitForJobs();
  ASSERT_EQ(state_.mode, MODE_AUTO_SOLVED);
  EXPECT_EQ(HintText(), complete);
}

// After the exact check on a puzzle of several solutions, the picture saved
// from its dialog and the print preview show the red rings the view shows,
// and neither does once a press has ended them.
TEST_F(CheckWindowTest, PictureAndPreviewShowTheRingsOfTheExactCheck) {
  Paste(kLoose);
  frame_->Command(ID_CHECK_EXACT)->trigger();
  WaitForJobs();
  ASSERT_EQ(state_.statusCode, STATUS_EXACT_FIRST);
  // The edges where the two solutions differ, found apart from the window.
  const exact::ExactResult r = exact::Solve(CirclesOnly());
  ASSERT_EQ(r.found.size(), 2u);
  const std::vector<BoardPosition> differences = exact::Differences(r.found[0], r.found[1]);
  ASSERT_FALSE(differences.empty());
  ASSERT_EQ(Ui().Marks().differenceEdges, differences);

  auto previewReddish = [&] {
    QImage shot;
    const bool shown = WithModal([&] { frame_->Command(ID_FILE_PRINT_PREVIEW)->trigger(); },
                                 [&](QWidget* modal) {
                                   shot = pixels::PreviewShot(modal, {900, 1200});
                                   static_cast<QDialog*>(modal)->reject();
                                 });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(shot.isNull());
    return pixels::CountLooksRed(shot);
  };

  const QImage ringed = SavePicture(QStringLiteral("ringed.png"));
  ASSERT_FALSE(ringed.isNull());
  // Each ring lies in the cell-sized square centred on its edge's middle:
  // with 27-pixel cells and a 3-pixel margin, the middle of edge (x, y) is
  // at (3 + 27x/2, 3 + 27y/2).
  for (const BoardPosition& e : differences) {
    const QPoint middle(3 + 27 * e.x / 2, 3 + 27 * e.y / 2);
    EXPECT_GT(Count(ringed, QRect(middle - QPoint(14, 14), QSize(29, 29)), kRed), 20)
        << e.x << ", " << e.y;
  }
  EXPECT_GT(previewReddish(), 20);
  // The rings on the screen, to compare: red on the board.
  EXPECT_GT(Count(Paint(), QRect(25, 50, 27 * 6, 27 * 6), kRed), 100);

  // A press in the middle of cell (0, 0) touches no edge and ends the rings.
  Click({25 + 13, 50 + 13});
  ASSERT_TRUE(Ui().Marks().differenceEdges.empty());
  const QImage plain = SavePicture(QStringLiteral("plain.png"));
  ASSERT_FALSE(plain.isNull());
  EXPECT_EQ(Count(plain, plain.rect(), kRed), 0);
  EXPECT_EQ(previewReddish(), 0);
}

// Choosing a suggestion places its circles on the puzzle's circles in mode
// 0 and runs the exact check, which ends as it ends from mode 0 on a unique
// puzzle: the solution shown in mode 3 with no moves, then graded.
TEST_F(CheckWindowTest, ChosenRepairEndsAsTheExactCheckOfTheRepairedPuzzle) {
  Paste(kLoose);
  const std::vector<BoardPosition> before = CircleCells();
  QString chosen;
  int listed = 0;
  NextModal answer([&](QWidget* w) {
    auto* dialog = qobject_cast<CSuggestionDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    listed = dialog->List()->count();
    dialog->List()->setCurrentRow(0);
    chosen = dialog->List()->currentItem()->text();
    dialog->accept();
  });
  frame_->Command(ID_CHECK_REPAIR)->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.Seen() && !Ui().Busy(); }, 60000));
  Settle();
  ASSERT_GT(listed, 0);

  // The circles the chosen line names ("黒丸 3列 3行", counted from 1) are
  // the ones added.
  std::set<std::pair<int, int>> named;
  const QRegularExpression circle(QStringLiteral("(白|黒)丸 (\\d+)列 (\\d+)行"));
  for (auto it = circle.globalMatch(chosen); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    named.insert({2 * (m.captured(2).toInt() - 1) + 1, 2 * (m.captured(3).toInt() - 1) + 1});
    const int x = 2 * (m.captured(2).toInt() - 1) + 1;
    const int y = 2 * (m.captured(3).toInt() - 1) + 1;
    EXPECT_EQ(CellCode(state_.At(x, y)), m.captured(1) == QStringLiteral("白") ? CELL_WHITE : CELL_BLACK)
        << chosen.toStdString();
  }
  ASSERT_FALSE(named.empty()) << chosen.toStdString();
  std::set<std::pair<int, int>> added;
  for (const BoardPosition& c : CircleCells())
    if (std::find(before.begin(), before.end(), c) == before.end()) added.insert({c.x, c.y});
  EXPECT_EQ(added, named) << chosen.toStdString();

  // The repaired puzzle has one solution, by the brute-force walk, and the
  // board shows it as the exact check leaves a unique puzzle.
  const testing::BruteForceResult count = testing::CountByBruteForce(CirclesOnly());
  ASSERT_EQ(count.solutions, 1);
  std::vector<std::pair<int, int>> lines;
  for (const BoardPosition& e : Lines()) lines.push_back({e.x, e.y});
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, *count.loops.begin());
  EXPECT_EQ(state_.mode, MODE_AUTO_SOLVED);
  EXPECT_EQ(state_.historyLength, 0);
  EXPECT_EQ(state_.openCells, 0);
  // Its grade and beside it the player's level.
  EXPECT_EQ(state_.statusCode, GradeAndLevelOfTheCircles());
  EXPECT_TRUE(Ui().Marks().differenceEdges.empty());
}

// 不要な丸 rings exactly the circles whose removal leaves one loop, by the
// brute-force walk, and the rings go at the next press or command.
TEST_F(CheckWindowTest, CirclesNotNeededAreRingedUntilTheNextPressOrCommand) {
  Paste(kSpare);
  const PuzzleState puzzle = CirclesOnly();
  ASSERT_EQ(testing::CountByBruteForce(puzzle).solutions, 1);
  std::vector<BoardPosition> spare;
  std::vector<BoardPosition> needed;
  for (const BoardPosition& c : CircleCells()) {
    PuzzleState without = puzzle;
    without.board[GridIndex(c.x, c.y)] = CELL_PLAIN;
    (testing::CountByBruteForce(without).solutions == 1 ? spare : needed).push_back(c);
  }
  // Not all and not none: the marks must tell them apart.
  ASSERT_FALSE(spare.empty());
  ASSERT_FALSE(needed.empty());

  auto ringed = [&] {
    std::vector<BoardPosition> cells = Ui().Marks().redCells;
    std::sort(cells.begin(), cells.end(),
              [](BoardPosition a, BoardPosition b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
    return cells;
  };
  frame_->Command(ID_CHECK_REDUNDANT)->trigger();
  WaitForJobs();
  EXPECT_EQ(state_.statusCode, STATUS_REDUNDANT_SHOWN);
  EXPECT_EQ(ringed(), spare);
  const QImage shot = Paint();
  for (const BoardPosition& c : spare) EXPECT_GT(Count(shot, CellArea(c), kRed), 40) << c.x << ", " << c.y;
  for (const BoardPosition& c : needed) EXPECT_EQ(Count(shot, InnerArea(c), kRed), 0) << c.x << ", " << c.y;

  // A press on the background, off the board and the panel, changes nothing
  // but ends the rings.
  const Grid board = state_.board;
  Click({8, 200});
  EXPECT_EQ(state_.board, board);
  EXPECT_TRUE(ringed().empty());
  EXPECT_EQ(Count(Paint(), QRect(25, 50, 27 * 6, 27 * 6), kRed), 0);

  // Again, then any command ends them: a copy, or the picture, which
  // therefore shows none, as the screen by then shows none.
  for (int command : {ID_EDIT_COPY, ID_FILE_SAVE_PICTURE}) {
    frame_->Command(ID_CHECK_REDUNDANT)->trigger();
    WaitForJobs();
    ASSERT_EQ(ringed(), spare);
    if (command == ID_FILE_SAVE_PICTURE) {
      const QImage picture = SavePicture(QStringLiteral("spare.png"));
      ASSERT_FALSE(picture.isNull());
      EXPECT_EQ(Count(picture, picture.rect(), kRed), 0);
    } else {
      frame_->Command(command)->trigger();
    }
    EXPECT_TRUE(ringed().empty());
    EXPECT_EQ(Count(Paint(), QRect(25, 50, 27 * 6, 27 * 6), kRed), 0);
  }
}

// The generator's puzzle replaces the board as a file read does: the size
// asked for, refitted, mode 0, no moves, nothing to redo, and one solution.
// Cancelling the dialog or the job leaves the puzzle as it was.
TEST_F(CheckWindowTest, GeneratedPuzzleReplacesTheBoardAndACancelLeavesIt) {
  // A puzzle being solved by hand: mode 2 with one move undone, so there is
  // something to redo.
  Paste(kSpare);
  Click({27 * 6 + 63 + 50, 178});  // "解答モードへ"
  Click({25 + 26, 50 + 13});       // the edge right of cell (0, 0)
  Click({25 + 26, 50 + 40});       // the edge right of cell (0, 1)
  frame_->Command(ID_EDIT_UNDO)->trigger();
  ASSERT_EQ(state_.mode, MODE_SOLVE_MOVES);
  ASSERT_EQ(state_.historyLength, 1);
  ASSERT_TRUE(Ui().CanRedo());
  const PuzzleState before = state_;
  auto unchanged = [&] {
    testing::ExpectSameState(state_, before);
    EXPECT_TRUE(Ui().CanRedo());
  };

  auto answerDialog = [](int width, int height, int grade, bool ok) {
    return [=](QWidget* w) {
      auto* dialog = qobject_cast<CGenerateDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      if (!ok) {
        dialog->reject();
        return;
      }
      dialog->WidthEdit()->setText(QString::number(width));
      dialog->HeightEdit()->setText(QString::number(height));
      dialog->findChild<QComboBox*>("IDC_GRADE")->setCurrentIndex(grade);
      dialog->findChild<QComboBox*>("IDC_SYMMETRY")->setCurrentIndex(0);
      dialog->findChild<QPushButton*>("IDOK")->click();
    };
  };
  // The dialog cancelled.
  ASSERT_TRUE(WithModal([&] { frame_->Command(ID_FILE_GENERATE)->trigger(); },
                        answerDialog(0, 0, 0, false)));
  EXPECT_FALSE(Ui().Busy());
  unchanged();

  // The job cancelled: 31 x 45 of the rules' grade takes far longer than the
  // test waits.
  ASSERT_TRUE(WithModal([&] { frame_->Command(ID_FILE_GENERATE)->trigger(); },
                        answerDialog(31, 45, 1, true)));
  ASSERT_TRUE(Ui().Busy());
  Key(frame_.get(), Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(Ui().Busy());
  // The cancelled worker ends and posts its late result, which the next
  // turn of events runs: it changes nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().Jobs().WorkersDone(); }, 30000));
  Settle();
  unchanged();

  // A 7 x 6 puzzle of any grade.
  ASSERT_TRUE(WithModal([&] { frame_->Command(ID_FILE_GENERATE)->trigger(); },
                        answerDialog(7, 6, 0, true)));
  WaitForJobs();
  EXPECT_EQ(state_.boardWidth, 7);
  EXPECT_EQ(state_.boardHeight, 6);
  EXPECT_EQ(state_.mode, MODE_CREATE);
  EXPECT_EQ(state_.historyLength, 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(Ui().CanRedo());
  EXPECT_FALSE(CircleCells().empty());
  // Refitted as a file read of that size is.
  const platform::Size frame = render::FrameSize(state_);
  EXPECT_EQ(frame_->frameGeometry().size(), QSize(frame.cx, frame.cy));
  EXPECT_EQ(View()->DocumentSize(), render::LayoutScrollSize(state_));
  // Unique by the brute-force walk, apart from the generator's own counter.
  EXPECT_EQ(testing::CountByBruteForce(CirclesOnly()).solutions, 1);
  // Its grade and the player's level are on the status line, as the exact
  // check shows them.
  EXPECT_EQ(state_.statusCode, GradeAndLevelOfTheCircles());

  // A grade asked for is the grade shown, with the level beside it.
  ASSERT_TRUE(WithModal([&] { frame_->Command(ID_FILE_GENERATE)->trigger(); },
                        answerDialog(7, 6, 1, true)));
  WaitForJobs();
  EXPECT_EQ(state_.statusCode, GradeAndLevelOfTheCircles());
  EXPECT_GE(state_.statusCode, STATUS_GRADE_LEVEL_FIRST);
  EXPECT_LT(state_.statusCode, STATUS_GRADE_LEVEL_FIRST + 5);
}

// "作りながら判定" in the window: a status line below the view only while it
// is on, the verdict of the circles on the board in it, and the setting kept.
TEST_F(CheckWindowTest, LiveVerdictHasALineOfItsOwnWhileOnAndIsKept) {
  QSettings().remove(QStringLiteral("Settings/LiveVerdict"));
  frame_->LoadSettings();
  EXPECT_EQ(frame_->findChild<QLabel*>(QStringLiteral("LiveVerdict")), nullptr);
  // The loop through columns 3-4 of rows 0-1: one solution.
  for (int x : {7, 9})
    for (int y : {1, 3}) state_.board[GridIndex(x, y)] = CELL_WHITE;
  frame_->Command(ID_CHECK_LIVE)->trigger();
  auto* line = frame_->findChild<QLabel*>(QStringLiteral("LiveVerdict"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(frame_->statusBar()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return line->text().contains(QStringLiteral("一意")); }, 20000))
      << line->text().toStdString();
  EXPECT_TRUE(line->text().startsWith(QStringLiteral("白丸 4　黒丸 0")));
  // After the grade, the player's level, as the explainer finds it alone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return line->text().contains(QStringLiteral("レベル")); }, 20000))
      << line->text().toStdString();
  const int level = (GradeAndLevelOfTheCircles() - STATUS_GRADE_LEVEL_FIRST) % 5 + 1;
  EXPECT_TRUE(line->text().endsWith(QStringLiteral("　レベル %1").arg(level))) << line->text().toStdString();
  EXPECT_TRUE(QSettings().value(QStringLiteral("Settings/LiveVerdict")).toBool());
  frame_->Command(ID_CHECK_LIVE)->trigger();
  EXPECT_FALSE(frame_->statusBar()->isVisible());
  EXPECT_FALSE(QSettings().value(QStringLiteral("Settings/LiveVerdict")).toBool());
}

TEST_F(CheckWindowTest, GeneratorDialogTakesTheLevelAndTheShareAndKeepsThem) {
  QSettings().remove(QStringLiteral("generate"));
  auto answer = [](int level, int share) {
    return [=](QWidget* w) {
      auto* dialog = qobject_cast<CGenerateDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      dialog->WidthEdit()->setText(QStringLiteral("7"));
      dialog->HeightEdit()->setText(QStringLiteral("6"));
      dialog->findChild<QComboBox*>("IDC_LEVEL")->setCurrentIndex(level);
      dialog->findChild<QSpinBox*>("IDC_WHITE_SHARE")->setValue(share);
      dialog->findChild<QPushButton*>("IDOK")->click();
    };
  };
  ASSERT_TRUE(WithModal([&] { frame_->Command(ID_FILE_GENERATE)->trigger(); }, answer(2, 40)));
  WaitForJobs();
  ASSERT_EQ(state_.boardWidth, 7);
  EXPECT_EQ(testing::CountByBruteForce(CirclesOnly()).solutions, 1);
  // The share counted on the board: 40 % within 8 % of the circles or one.
  int white = 0, black = 0;
  for (int x = 1; x < 14; x += 2)
    for (int y = 1; y < 12; y += 2) {
      white += CellCode(state_.board[GridIndex(x, y)]) == CELL_WHITE;
      black += CellCode(state_.board[GridIndex(x, y)]) == CELL_BLACK;
    }
  EXPECT_LE(std::abs(white - 0.4 * (white + black)), std::max(1.0, 0.08 * (white + black)))
      << white << " white, " << black << " black";
  // The level asked is the level shown beside the grade, and the
  // explainer finds it on its own.
  EXPECT_EQ(state_.statusCode, GradeAndLevelOfTheCircles());
  EXPECT_EQ((state_.statusCode - STATUS_GRADE_LEVEL_FIRST) % 5, 1) << state_.statusCode;
  // Kept for the next run of the program, and shown on the next opening.
  EXPECT_EQ(QSettings().value(QStringLiteral("generate/level")).toInt(), 2);
  EXPECT_EQ(QSettings().value(QStringLiteral("generate/whiteShare")).toInt(), 40);
  ASSERT_TRUE(WithModal([&] { frame_->Command(ID_FILE_GENERATE)->trigger(); }, [](QWidget* w) {
    auto* dialog = qobject_cast<CGenerateDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QComboBox*>("IDC_LEVEL")->currentIndex(), 2);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("IDC_WHITE_SHARE")->value(), 40);
    dialog->reject();
  }));
  QSettings().remove(QStringLiteral("generate"));
}

}  // namespace
}  // namespace tobira::app
