// A window and dialog layer without a window, for tests: it keeps every
// request in the order it came, reports a scroll position the test sets, and
// answers dialogs from answers queued beforehand (a dialog with no answer
// queued is cancelled).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/view_window.h"

namespace tobira::platform {

struct WindowRequest {
  enum class Kind {
    InvalidateAll,
    InvalidateRect,
    RedrawNow,
    SetCapture,
    ReleaseCapture,
    ResizeFrame,
    SetScrollSizes,
    SizeDialog,    // size: the width and height the dialog opened with
    OpenDialog,
    SaveDialog,
    ShowError,     // text: the message
  };
  Kind kind = Kind::InvalidateAll;
  Rect rect{};
  Size size{};
  std::string text;

  friend bool operator==(const WindowRequest&, const WindowRequest&) = default;

  static WindowRequest Make(Kind kind, Rect rect = {}, Size size = {},
                            std::string text = {}) {
    WindowRequest r;
    r.kind = kind;
    r.rect = rect;
    r.size = size;
    r.text = std::move(text);
    return r;
  }
  static WindowRequest All() { return Make(Kind::InvalidateAll); }
  static WindowRequest Area(Rect r) { return Make(Kind::InvalidateRect, r); }
  static WindowRequest Redraw() { return Make(Kind::RedrawNow); }
};

// Printable form for test failure messages.
std::string ToString(const WindowRequest& request);

class RecordingWindow : public ViewWindow, public DialogServices {
 public:
  // ViewWindow.
  void InvalidateAll() override;
  void InvalidateRect(const Rect& client) override;
  void RedrawNow() override;
  Point ScrollPosition() const override { return scroll_; }
  void SetCapture() override;
  void ReleaseCapture() override;
  void ResizeFrame(Size outer) override;
  void SetScrollSizes(Size total) override;

  // DialogServices.
  bool RunSizeDialog(int& width, int& height) override;
  std::optional<std::string> ChooseOpenPath() override;
  std::optional<std::string> ChooseSavePath() override;
  void ShowError(const std::string& message) override;

  void SetScrollPosition(Point p) { scroll_ = p; }
  // The next size dialog ends with OK and these values, or, for nullopt,
  // is cancelled.
  void QueueSizeAnswer(std::optional<std::pair<int, int>> answer) {
    sizeAnswers_.push_back(answer);
  }
  void QueueOpenAnswer(std::optional<std::string> path) { openAnswers_.push_back(std::move(path)); }
  void QueueSaveAnswer(std::optional<std::string> path) { saveAnswers_.push_back(std::move(path)); }
  // Runs inside RedrawNow, where a real window would paint.
  void OnRedrawNow(std::function<void()> paint) { onRedrawNow_ = std::move(paint); }

  const std::vector<WindowRequest>& Requests() const { return requests_; }
  // Only the repaint requests: InvalidateAll, InvalidateRect and RedrawNow.
  std::vector<WindowRequest> Repaints() const;
  bool HasCapture() const { return captured_; }
  void Clear() { requests_.clear(); }

 private:
  std::vector<WindowRequest> requests_;
  Point scroll_{};
  bool captured_ = false;
  std::deque<std::optional<std::pair<int, int>>> sizeAnswers_;
  std::deque<std::optional<std::string>> openAnswers_;
  std::deque<std::optional<std::string>> saveAnswers_;
  std::function<void()> onRedrawNow_;
};

}  // namespace tobira::platform
