// The running job in the real window on the offscreen platform: the overlay
// in the visible top-left corner, the busy cursor, repaints while it runs,
// Esc and "中止" (a double click included) as cancels, closing the window,
// and the commands that wait.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/dialogs.h"
#include "app/job_overlay.h"
#include "app/main_frame.h"
#include "app/tobira_view.h"
#include "app_test_support.h"
#include "formats/text_grid.h"
#include "interaction/interaction.h"
#include "tests/support/published_puzzles.h"
#include "tests/support/puzzle_generator.h"
#include "tests/support/same_state.h"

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

namespace tobira::app {
namespace {

// Every long command of the menus in the real window, stopped in each phase
// that the window lets a test reach (the recording window's flow tests stop
// every flow in every phase): the exact check of a large published puzzle
// (the verdict; the grade, once the status line says unique; the level,
// once it shows the grade), the repair suggestions, the circles not needed,
// the generator, the verdict kept while composing (its grade and level
// after the verdict) and the printed book.
// - "中止" (the command Esc and the overlay's button give) leaves the puzzle
//   as it was before the command, or as the phases before left it, and
//   nothing opens, also once the worker's late result has come in.
// - Closing the window leaves everything as it is at the close, nothing
//   opens, and destroying the frame waits for the worker.
class WindowFlowTest : public JobWindowTest {
 protected:
  struct Phase {
    const char* name;
    // Reached once this holds; the first phase at once.
    std::function<bool()> reached;
  };
  struct Flow {
    const char* name;
    std::function<void()> prepare;  // the board, before the command
    std::function<void()> start;
    std::vector<Phase> phases;
    // "中止", or what stands for it (the verdict kept while composing has no
    // overlay: its setting goes off).
    std::function<void()> cancel;
    // The job still runs (for the verdict kept while composing, its own).
    std::function<bool()> running;
  };

  void NewFrame() {
    frame_.reset();
    state_ = PuzzleState{};
    frame_ = std::make_unique<CMainFrame>(state_);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    Settle();
  }
  // A board of the given size painted, then the circles of `puzzle` on it.
  void Board(const PuzzleState& puzzle, int mode) {
    state_.boardWidth = puzzle.boardWidth;
    state_.boardHeight = puzzle.boardHeight;
    state_.layoutState = LAYOUT_PENDING;
    View()->InvalidateAll();
    Settle();
    const int layout = state_.layoutState;
    state_.board = puzzle.board;
    state_.layoutState = layout;
    state_.mode = mode;
    state_.statusCode = mode == MODE_CREATE ? STATUS_NONE : STATUS_STUCK;
    View()->InvalidateAll();
    Settle();
  }
  // 31 x 45 with several solutions: circles read off a random loop.
  static PuzzleState LooseBoard() {
    PuzzleState p;
    std::mt19937_64 rng(3);
    puzzlegen::MakeLoopPuzzle(p, 31, 45, 0.6, rng, 0.5);
    return p;
  }
  static PuzzleState Published(const char* name) {
    PuzzleState p;
    std::string message;
    EXPECT_TRUE(textgrid::LoadTextGridFile(testing::PublishedPuzzleDir() + "/" + name, p, message))
        << message;
    return p;
  }

  // Watches for windows that open while it lives: each new visible
  // top-level widget is named and closed, so that none can hold a test up.
  class OpenedWindows {
   public:
    explicit OpenedWindows(QWidget* frame) : frame_(frame) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) before_.push_back(w);
      poll_.setInterval(10);
      QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
      poll_.start();
    }
    QStringList Names() {
      Look();
      return names_;
    }

   private:
    void Look() {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == frame_ || before_.contains(w)) continue;
        names_ << QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
      }
    }
    QWidget* frame_;
    QList<QWidget*> before_;
    QStringList names_;
    QTimer poll_;
  };

  // Lets every worker end and runs what it posted.
  void LetWorkersEnd() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ui().Jobs().WorkersDone(); }, 120000));
    Settle(100);
  }

  std::vector<Flow> Flows() {
    auto busy = [this] { return Ui().Busy(); };
    auto cancel = [this] { frame_->Command(ID_JOB_CANCEL)->trigger(); };
    auto command = [this](int id) { return [this, id] { frame_->Command(id)->trigger(); }; };
    auto at = [] { return true; };
    std::vector<Flow> flows;
    if (testing::HavePublishedPuzzles()) {
      // Its verdict comes in a tenth of a second; its grade takes about two
      // seconds, and its level longer.
      flows.push_back({"exact check", [this] { Board(Published("p108-31x45.txt"), MODE_SOLVE); },
                       command(ID_CHECK_EXACT),
                       {{"verdict", at},
                        {"grade", [this] { return state_.statusCode == STATUS_EXACT_UNIQUE; }},
                        {"level",
                         [this] {
                           return state_.statusCode >= STATUS_GRADE_RULES &&
                                  state_.statusCode <= STATUS_GRADE_BEYOND;
                         }}},
                       cancel, busy});
      auto live = [this] { return Ui().Jobs().ContinuousRunning(); };
      flows.push_back({"verdict while composing",
                       [this] { Board(Published("p108-31x45.txt"), MODE_CREATE); },
                       command(ID_CHECK_LIVE),
                       {{"verdict", at},
                        {"grade",
                         [this] {
                           return Ui().Live().phase == Interaction::LiveVerdict::Phase::Unique &&
                                  !Ui().Live().grade;
                         }},
                        {"level", [this] { return Ui().Live().grade.has_value(); }}},
                       command(ID_CHECK_LIVE), live});
    }
    // Both take far longer than the test waits on this board.
    flows.push_back({"repair", [this] { Board(LooseBoard(), MODE_SOLVE); }, command(ID_CHECK_REPAIR),
                     {{"suggestions", at}}, cancel, busy});
    flows.push_back({"circles not needed", [this] { Board(LooseBoard(), MODE_SOLVE); },
                     command(ID_CHECK_REDUNDANT), {{"check", at}}, cancel, busy});
    // 31 x 45 of the rules' grade.
    flows.push_back({"generator", [this] { Board(LooseBoard(), MODE_SOLVE); },
                     [this] {
                       ASSERT_TRUE(support::WithModal(
                           [&] { frame_->Command(ID_FILE_GENERATE)->trigger(); }, [](QWidget* w) {
                             auto* dialog = qobject_cast<CGenerateDialog*>(w);
                             ASSERT_NE(dialog, nullptr);
                             dialog->WidthEdit()->setText("31");
                             dialog->HeightEdit()->setText("45");
                             dialog->findChild<QComboBox*>("IDC_GRADE")->setCurrentIndex(1);
                             dialog->findChild<QPushButton*>("IDOK")->click();
                           }));
                     },
                     {{"generate", at}}, cancel, busy});
    // Two hundred large puzzles, each checked and graded.
    flows.push_back({"book", [this] { Board(LooseBoard(), MODE_SOLVE); },
                     [this] { StartBook(); }, {{"book", at}}, cancel, busy});
    return flows;
  }

  void StartBook() {
    ASSERT_TRUE(dir_.isValid());
    if (files_.isEmpty()) {
      const QByteArray grid = QByteArray::fromStdString(textgrid::FormatTextGrid(LooseBoard()));
      for (int k = 0; k < 200; ++k) {
        QFile f(dir_.filePath(QString("p%1.txt").arg(k)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(grid);
        files_ << f.fileName();
      }
    }
    const QString pdf = dir_.filePath("book.pdf");
    QFile::remove(pdf);
    // The book dialog, then the save dialog.
    support::WithModals([&] { frame_->Command(ID_FILE_PRINT_BOOK)->trigger(); },
                        {[&](QWidget* w) {
                           auto* dialog = qobject_cast<CBookDialog*>(w);
                           ASSERT_NE(dialog, nullptr);
                           dialog->findChild<QListWidget*>("IDC_BOOK_FILES")->addItems(files_);
                           dialog->findChild<QPushButton*>("IDC_BOOK_PDF")->click();
                         },
                         [&](QWidget* w) {
                           auto* save = qobject_cast<QFileDialog*>(w);
                           ASSERT_NE(save, nullptr);
                           save->findChild<QLineEdit*>("fileNameEdit")->setText(pdf);
                           QMetaObject::invokeMethod(save, "accept", Qt::QueuedConnection);
                         }});
  }

  QTemporaryDir dir_;
  QStringList files_;
};

TEST_F(WindowFlowTest, CancelInEachPhaseRestoresThePuzzleAndOpensNothing) {
  if (!testing::HavePublishedPuzzles()) std::printf("the published puzzles are missing: no exact check\n");
  for (const Flow& flow : Flows()) {
    for (std::size_t k = 0; k < flow.phases.size(); ++k) {
      SCOPED_TRACE(std::string(flow.name) + ", cancelled in its " + flow.phases[k].name);
      // A cancel that comes once the phase's result is in does nothing;
      // that run proves nothing, and another is made.
      bool landed = false;
      for (int attempt = 0; attempt < 3 && !landed; ++attempt) {
        NewFrame();
        flow.prepare();
        const PuzzleState beforeStart = state_;
        flow.start();
        if (k > 0) {
          ASSERT_TRUE(QTest::qWaitFor(flow.phases[k].reached, 60000));
        }
        if (!flow.running()) continue;
        const PuzzleState expected = k == 0 ? beforeStart : state_;
        OpenedWindows opened(frame_.get());
        flow.cancel();
        if (flow.running()) continue;
        landed = true;
        EXPECT_FALSE(Overlay()->isVisible());
        testing::ExpectSameState(state_, expected);
        LetWorkersEnd();
        testing::ExpectSameState(state_, expected);
        EXPECT_EQ(opened.Names(), QStringList()) << "opened after the cancel";
        EXPECT_FALSE(QFile::exists(dir_.filePath("book.pdf")));
      }
      EXPECT_TRUE(landed) << "no run was still in this phase when cancelled";
    }
  }
}

TEST_F(WindowFlowTest, ClosingInEachPhaseLeavesEverythingAndOpensNothing) {
  for (const Flow& flow : Flows()) {
    for (std::size_t k = 0; k < flow.phases.size(); ++k) {
      SCOPED_TRACE(std::string(flow.name) + ", closed in its " + flow.phases[k].name);
      NewFrame();
      flow.prepare();
      flow.start();
      if (k > 0) {
        ASSERT_TRUE(QTest::qWaitFor(flow.phases[k].reached, 60000));
      }
      ASSERT_TRUE(flow.running());
      const PuzzleState expected = state_;
      OpenedWindows opened(frame_.get());
      EXPECT_TRUE(frame_->close());
      EXPECT_FALSE(flow.running());
      EXPECT_FALSE(Overlay()->isVisible());
      LetWorkersEnd();
      testing::ExpectSameState(state_, expected);
      EXPECT_EQ(opened.Names(), QStringList()) << "opened after the close";
      EXPECT_FALSE(QFile::exists(dir_.filePath("book.pdf")));
      // Destroying the frame waits for nothing more; nothing posted calls it.
      frame_.reset();
      Settle();
      EXPECT_EQ(opened.Names(), QStringList());
      testing::ExpectSameState(state_, expected);
    }
  }
  NewFrame();
}

}  // namespace
}  // namespace tobira::app
