// Helpers of the window tests: one set-up of the application, and modal
// dialogs answered from a timer with a guard, so no test can hang.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "app/tobira_app.h"
#include "app/tobira_view.h"
#include "board/puzzle_state.h"

namespace tobira::app::support {

// The application's names, translations and fonts, as the program sets them.
inline void SetUpOnce() {
  static QTranslator translator;
  static QTranslator catalogue;
  static bool done = false;
  if (done) return;
  done = true;
  // In Japanese whatever language the machine's user chose.
  SetUpApplication(*qApp, translator, catalogue, {"--lang", "ja"});
}

// Closes every modal widget still open: the guard that keeps a test from
// hanging on a dialog its answer left open.
inline void RejectOpenModals() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    else modal->close();
    QApplication::processEvents();
  }
}

// Runs open(), which shows a modal dialog; answer(dialog) is called once the
// dialog is up and must close it. A guard rejects every modal widget after a
// few seconds. Returns false if no dialog appeared.
inline bool WithModal(const std::function<void()>& open,
                      const std::function<void(QWidget*)>& answer) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || seen) return;
    seen = true;
    poll.stop();
    answer(modal);
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &RejectOpenModals);
  poll.start();
  guard.start(5000);
  open();
  poll.stop();
  return seen;
}

// Answers the modal dialogs that open, one after the other, in order,
// during open() and after it.
inline void WithModals(const std::function<void()>& open,
                       std::vector<std::function<void(QWidget*)>> answers) {
  std::size_t next = 0;
  QWidget* last = nullptr;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last || next >= answers.size()) return;
    last = modal;
    answers[next++](modal);
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &RejectOpenModals);
  poll.start();
  guard.start(10000);
  open();
  // Some open later, from what open() started (a job's end).
  static_cast<void>(QTest::qWaitFor([&] { return next >= answers.size(); }, 10000));
  poll.stop();
  EXPECT_EQ(next, answers.size()) << "dialogs answered";
}

// A key press on the frame, with the frame active as shortcuts need it (a
// dialog closed before may have taken the activation with it).
inline void Key(QWidget* frame, Qt::Key key, Qt::KeyboardModifiers mods) {
  QApplication::setActiveWindow(frame);
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame, 1000));
  QTest::keyClick(frame, key, mods);
}

// Lets queued work (deferred frame fits, repaints) run.
inline void Settle(int ms = 50) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A shown main frame on its own puzzle state, settled, for tests of the real
// window; destroyed after each test.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpOnce();
    frame_ = std::make_unique<CMainFrame>(state_);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    Settle();
  }
  void TearDown() override { frame_.reset(); }

  CTobiraView* View() { return frame_->View(); }

  // The viewport as painted now, in document pixels while the view is not
  // scrolled.
  QImage Paint() {
    View()->viewport()->repaint();
    return View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The pixels of one colour in an area of a painted view.
  static int Count(const QImage& shot, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += shot.pixel(x, y) == colour;
    return n;
  }

  PuzzleState state_;
  std::unique_ptr<CMainFrame> frame_;
};

}  // namespace tobira::app::support
