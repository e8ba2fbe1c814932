// The panel that stands over the top-left corner of the visible view while a
// background job runs: what runs, how far it is, a progress bar with the
// elapsed time, and "中止". It is a child of the view's viewport, so it does
// not scroll with the document and is not part of the painted board.
#pragma once

#include <QFrame>
#include <QPushButton>

#include "platform/job_host.h"

class QLabel;
class QProgressBar;

namespace tobira::app {

// "中止". The second press of a double click is no press: a quick double
// click must not act twice, nor reach whatever lies under the button once
// the first click has closed the panel.
class CancelButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CancelButton(QWidget* parent = nullptr);
  // Whether a press at this time (QInputEvent::timestamp) and screen point
  // is the second of a double click whose first press was on this button.
  bool IsSecondPressAfterMine(quint64 time, QPointF global) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  quint64 lastPressTime_ = 0;
  QPointF lastPressPoint_;
};

class JobOverlay : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kHeight = 50;
  // Wide enough to cover the longest status text, so no half of it shows.
  static constexpr int kMinimumWidth = 340;

  explicit JobOverlay(QWidget* parent);

  // Shows the panel with these figures, or updates it.
  void ShowProgress(const platform::JobProgress& progress);

  CancelButton* Button() const { return cancel_; }

 signals:
  void CancelRequested();

 private:
  QLabel* title_;
  QLabel* detail_;
  QProgressBar* bar_;
  QLabel* elapsed_;
  CancelButton* cancel_;
};

}  // namespace tobira::app
