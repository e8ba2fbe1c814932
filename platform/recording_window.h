// A window and dialog layer without a window, for tests: it keeps every
// request in the order it came, reports a scroll position the test sets, and
// answers dialogs from answers queued beforehand (a dialog with no answer
// queued is cancelled). As the host of background jobs it keeps what was
// posted to the window's thread until the test runs it (RunPosted), and
// ticks only when the test calls Tick.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/job_host.h"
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
    BusyCursor,    // text: "on" or "off"
    ShowProgress,  // text: the title, the detail line and the fraction
    HideProgress,
    ShowMessage,   // text: the message
    ShowNotice,    // text: the message
    ScrollTo,      // size: the position asked for
    StartTimer,    // size: the timer's id and its milliseconds
    ChooseSuggestion,  // text: the lines offered, one a line
    GenerateDialog,    // size: the width and height it opened with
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

class RecordingWindow : public ViewWindow, public DialogServices, public JobHost {
 public:
  // ViewWindow.
  void InvalidateAll() override;
  void InvalidateRect(const Rect& client) override;
  void RedrawNow() override;
  Point ScrollPosition() const override { return scroll_; }
  // Clamps to 0 .. the range set with SetScrollRange.
  void ScrollTo(Point p) override;
  Size ClientSize() const override { return client_; }
  void StartTimer(int id, int milliseconds) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void ResizeFrame(Size outer) override;
  void SetScrollSizes(Size total) override;

  // DialogServices.
  bool RunSizeDialog(int& width, int& height) override;
  std::optional<std::string> ChooseOpenPath() override;
  std::optional<std::string> ChooseSavePath() override;
  void ShowError(const std::string& message) override;
  void ShowMessage(const std::string& message) override;
  // Recorded; the choice is always none.
  std::optional<std::size_t> ChooseSuggestion(const std::vector<std::string>& lines) override;
  // Recorded; ends as the next queued answer says (cancelled when none).
  bool RunGenerateDialog(GenerateChoice& choice) override;
  void ShowNotice(const std::string& message) override;

  // JobHost. Only PostToWindowThread may be called from another thread.
  void PostToWindowThread(std::function<void()> task) override;
  void SetBusyCursor(bool busy) override;
  void StartTicks(int intervalMs, std::function<void()> tick) override;
  void StopTicks() override;
  void ShowProgress(const JobProgress& progress) override;
  void HideProgress() override;

  // Waits up to `wait` for work posted to the window's thread, then runs
  // everything posted so far on the calling thread; false when nothing came.
  bool RunPosted(std::chrono::milliseconds wait);
  // Waits up to `wait` for work posted to the window's thread without
  // running it; false when nothing came.
  bool WaitForPosted(std::chrono::milliseconds wait);
  // One tick of the running ticks, as the window's timer would give it.
  void Tick();
  bool Ticking() const { return static_cast<bool>(tick_); }
  int TickInterval() const { return tickInterval_; }
  // The overlay as last shown, or nullopt while it is hidden.
  const std::optional<JobProgress>& Progress() const { return progress_; }
  bool BusyCursorShown() const { return busy_; }

  void SetScrollPosition(Point p) { scroll_ = p; }
  // The largest scroll position ScrollTo reaches.
  void SetScrollRange(Point max) { scrollMax_ = max; }
  void SetClientSize(Size s) { client_ = s; }
  // The next size dialog ends with OK and these values, or, for nullopt,
  // is cancelled.
  void QueueSizeAnswer(std::optional<std::pair<int, int>> answer) {
    sizeAnswers_.push_back(answer);
  }
  void QueueOpenAnswer(std::optional<std::string> path) { openAnswers_.push_back(std::move(path)); }
  void QueueSaveAnswer(std::optional<std::string> path) { saveAnswers_.push_back(std::move(path)); }
  // The next generator's dialog ends with OK and this choice, or, for
  // nullopt, is cancelled.
  void QueueGenerateAnswer(std::optional<GenerateChoice> choice) {
    generateAnswers_.push_back(choice);
  }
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
  Point scrollMax_{};
  Size client_{};
  bool captured_ = false;
  std::deque<std::optional<std::pair<int, int>>> sizeAnswers_;
  std::deque<std::optional<std::string>> openAnswers_;
  std::deque<std::optional<std::string>> saveAnswers_;
  std::deque<std::optional<GenerateChoice>> generateAnswers_;
  std::function<void()> onRedrawNow_;

  std::mutex postedMutex_;
  std::condition_variable postedArrived_;
  std::deque<std::function<void()>> posted_;
  std::function<void()> tick_;
  int tickInterval_ = 0;
  std::optional<JobProgress> progress_;
  bool busy_ = false;
};

}  // namespace tobira::platform
