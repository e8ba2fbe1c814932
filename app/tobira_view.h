// The scrolling view of the board: paints the puzzle state, passes mouse
// presses on to the interaction, and carries out the window requests of the
// puzzle logic (repaints, scroll positions, the frame and scroll sizes).
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>

#include <functional>
#include <map>

#include "board/puzzle_state.h"
#include "platform/job_host.h"
#include "platform/view_window.h"

namespace tobira {
class Interaction;
}

namespace tobira::app {

class JobOverlay;

class CTobiraView : public QAbstractScrollArea,
                    public platform::ViewWindow,
                    public platform::JobHost {
  Q_OBJECT
 public:
  CTobiraView(PuzzleState& state, QWidget* parent = nullptr);

  // The interaction that receives the mouse messages; set once by the frame.
  void SetInteraction(Interaction* interaction) { interaction_ = interaction; }

  // When the view is first shown and on every new-document command.
  void OnInitialUpdate();

  // The scrollable document size last set.
  platform::Size DocumentSize() const { return document_; }

  // platform::ViewWindow
  void InvalidateAll() override;
  void InvalidateRect(const platform::Rect& client) override;
  void RedrawNow() override;
  platform::Point ScrollPosition() const override;
  void ScrollTo(platform::Point position) override;
  platform::Size ClientSize() const override;
  void StartTimer(int id, int milliseconds) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void ResizeFrame(platform::Size outer) override;
  void SetScrollSizes(platform::Size total) override;
  std::string StatusLine(std::string_view text) const override;

  // platform::JobHost
  void PostToWindowThread(std::function<void()> task) override;
  std::string Translate(const char* context, const char* text) const override;
  void SetBusyCursor(bool busy) override;
  void StartTicks(int intervalMs, std::function<void()> tick) override;
  void StopTicks() override;
  void ShowProgress(const platform::JobProgress& progress) override;
  void HideProgress() override;

  // The progress panel of a running job (hidden when none runs).
  JobOverlay* Overlay() const { return overlay_; }

 signals:
  // After every paint of the view.
  void Painted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();
  void FitFrame(platform::Size outer);

  // The second press of a double click on "中止" may arrive here once the
  // panel has gone; it is not a press on the board.
  bool IsSecondPressOfCancel(const QMouseEvent* event) const;

  PuzzleState& state_;
  Interaction* interaction_ = nullptr;
  // The button whose second press of a double click was ignored, until its
  // release.
  Qt::MouseButton ignoredRelease_ = Qt::NoButton;
  platform::Size document_{};
  JobOverlay* overlay_;
  QTimer ticks_;
  std::function<void()> tick_;
  // The interaction's timers, by id.
  std::map<int, QTimer*> timers_;
};

}  // namespace tobira::app
