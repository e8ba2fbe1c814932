/*
 * Stands in for a real window by turning calls into entries of one request list and a few state
 * fields that can be read back. A call that asks for something first appends its request, then
 * updates state or takes a queued dialog answer, so the list shows what was asked even when a
 * dialog is cancelled. Posted tasks go the other way: they enter a queue under a mutex from any
 * thread and run on the thread that calls RunPosted. The mutex guards that queue alone; the
 * request list and other fields have no lock and belong to one thread.
 */
#include "platform/recording_window.h"

#include <algorithm>

namespace tobira::platform {

namespace {

// An empty queue and a queued nullopt give the same result, so callers treat both as cancelled. A
// queued nullopt is still used up, which lets a test cancel one dialog and answer the next.
template <typename T>
std::optional<T> TakeFront(std::deque<std::optional<T>>& queue) {
  if (queue.empty()) return std::nullopt;
  std::optional<T> answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}

std::string RectText(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

std::string SizeText(const Size& s) {
  return std::to_string(s.cx) + " x " + std::to_string(s.cy);
}

}  // namespace

std::string ToString(const WindowRequest& request) {
  using K = WindowRequest::Kind;
  // Without a default case, compilers that warn about unhandled enumerators can point out a kind
  // added later; the final "?" covers values outside the enumeration.
  switch (request.kind) {
    case K::InvalidateAll: return "InvalidateAll";
    case K::InvalidateRect: return "InvalidateRect" + RectText(request.rect);
    case K::RedrawNow: return "RedrawNow";
    case K::SetCapture: return "SetCapture";
    case K::ReleaseCapture: return "ReleaseCapture";
    case K::ResizeFrame: return "ResizeFrame " + SizeText(request.size);
    case K::SetScrollSizes: return "SetScrollSizes " + SizeText(request.size);
    case K::SizeDialog: return "SizeDialog " + SizeText(request.size);
    case K::OpenDialog: return "OpenDialog";
    case K::SaveDialog: return "SaveDialog";
    case K::ShowError: return "ShowError " + request.text;
    case K::BusyCursor: return "BusyCursor " + request.text;
    case K::ShowProgress: return "ShowProgress " + request.text;
    case K::HideProgress: return "HideProgress";
    case K::ShowMessage: return "ShowMessage " + request.text;
    case K::ChooseSuggestion: return "ChooseSuggestion " + request.text;
    case K::GenerateDialog: return "GenerateDialog " + SizeText(request.size);
    case K::ShowNotice: return "ShowNotice " + request.text;
    case K::ScrollTo: return "ScrollTo " + SizeText(request.size);
    // The size fields are borrowed here: timer 3 with 200 milliseconds prints as "StartTimer 3 x
    // 200".
    case K::StartTimer: return "StartTimer " + SizeText(request.size);
  }
  return "?";
}

void RecordingWindow::InvalidateAll() { requests_.push_back(WindowRequest::Make(WindowRequest::Kind::InvalidateAll)); }

void RecordingWindow::InvalidateRect(const Rect& client) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::InvalidateRect, client));
}

void RecordingWindow::RedrawNow() {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::RedrawNow));
  // Recorded before the callback runs, so requests made while painting follow RedrawNow in the
  // list.
  if (onRedrawNow_) onRedrawNow_();
}

void RecordingWindow::SetCapture() {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::SetCapture));
  captured_ = true;
}

void RecordingWindow::ReleaseCapture() {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::ReleaseCapture));
  captured_ = false;
}

void RecordingWindow::ResizeFrame(Size outer) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::ResizeFrame, {}, outer));
}

void RecordingWindow::SetScrollSizes(Size total) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::SetScrollSizes, {}, total));
}

bool RecordingWindow::RunSizeDialog(int& width, int& height) {
  // Records the opening values, before an answer overwrites them; on cancel both references stay
  // untouched.
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::SizeDialog, {}, {width, height}));
  const auto answer = TakeFront(sizeAnswers_);
  if (!answer) return false;
  width = answer->first;
  height = answer->second;
  return true;
}

bool RecordingWindow::RunGenerateDialog(GenerateChoice& choice) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::GenerateDialog, {}, {choice.width, choice.height}));
  const auto answer = TakeFront(generateAnswers_);
  if (!answer) return false;
  choice = *answer;
  return true;
}

std::optional<std::string> RecordingWindow::ChooseOpenPath() {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::OpenDialog));
  return TakeFront(openAnswers_);
}

std::optional<std::string> RecordingWindow::ChooseSavePath() {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::SaveDialog));
  return TakeFront(saveAnswers_);
}

void RecordingWindow::ShowError(const std::string& message) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::ShowError, {}, {}, message));
}

void RecordingWindow::PostToWindowThread(std::function<void()> task) {
  {
    // The lock ends before the notify, so a woken waiter need not block on a mutex still held
    // here.
    const std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(task));
  }
  postedArrived_.notify_all();
}

bool RecordingWindow::WaitForPosted(std::chrono::milliseconds wait) {
  std::unique_lock lock(postedMutex_);
  // The predicate makes work posted before the call count at once and ignores spurious wake-ups.
  return postedArrived_.wait_for(lock, wait, [this] { return !posted_.empty(); });
}

bool RecordingWindow::RunPosted(std::chrono::milliseconds wait) {
  std::deque<std::function<void()>> tasks;
  {
    std::unique_lock lock(postedMutex_);
    postedArrived_.wait_for(lock, wait, [this] { return !posted_.empty(); });
    // Takes the whole queue under the lock and runs it after release. A task may therefore post
    // again without deadlocking on the non-recursive mutex; what it posts stays queued for the
    // next call.
    tasks.swap(posted_);
  }
  for (auto& task : tasks) task();
  return !tasks.empty();
}

void RecordingWindow::SetBusyCursor(bool busy) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::BusyCursor, {}, {}, busy ? "on" : "off"));
  // A plain flag, not a count: two "on" calls followed by one "off" leave it off.
  busy_ = busy;
}

void RecordingWindow::StartTicks(int intervalMs, std::function<void()> tick) {
  // Replaces any tick already set; starting and stopping ticks leave no entry in the request list.
  tick_ = std::move(tick);
  tickInterval_ = intervalMs;
}

void RecordingWindow::StopTicks() {
  tick_ = nullptr;
  tickInterval_ = 0;
}

void RecordingWindow::Tick() {
  // A copy: the tick may stop the ticks.
  if (const std::function<void()> tick = tick_) tick();
}

void RecordingWindow::ShowProgress(const JobProgress& progress) {
  std::string text = progress.title + " | " + progress.detail + " | ";
  // A negative fraction means no known share: title "A" and detail "B" give "A | B | busy".
  text += progress.fraction < 0 ? std::string("busy") : std::to_string(progress.fraction);
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::ShowProgress, {}, {}, text));
  progress_ = progress;
}

void RecordingWindow::HideProgress() {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::HideProgress));
  progress_.reset();
}

// The base class's ShowHintNotice forwards here, so a hint is recorded as ShowNotice too.
void RecordingWindow::ShowNotice(const std::string& message) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::ShowNotice, {}, {}, message));
}

std::optional<std::size_t> RecordingWindow::ChooseSuggestion(const std::vector<std::string>& lines) {
  std::string text;
  // Every line ends with a newline, the last included: "a" and "b" become "a\nb\n".
  for (const std::string& line : lines) text += line + "\n";
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::ChooseSuggestion, {}, {}, text));
  return std::nullopt;
}

void RecordingWindow::ShowMessage(const std::string& message) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::ShowMessage, {}, {}, message));
}

void RecordingWindow::ScrollTo(Point p) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::ScrollTo, {}, {p.x, p.y}));
  // The request keeps the position as asked while the scroll position is clamped: with a range of
  // (100, 50), asking for (120, -5) records 120 x -5 and scrolls to (100, 0). The range must not
  // be negative, since std::clamp needs its lower bound no greater than the upper.
  scroll_ = {std::clamp(p.x, 0, scrollMax_.x), std::clamp(p.y, 0, scrollMax_.y)};
}

void RecordingWindow::StartTimer(int id, int milliseconds) {
  requests_.push_back(WindowRequest::Make(WindowRequest::Kind::StartTimer, {}, {id, milliseconds}));
}

// Returns copies in request order, so the result outlives a later Clear.
std::vector<WindowRequest> RecordingWindow::Repaints() const {
  std::vector<WindowRequest> out;
  for (const WindowRequest& r : requests_) {
    if (r.kind == WindowRequest::Kind::InvalidateAll ||
        r.kind == WindowRequest::Kind::InvalidateRect ||
        r.kind == WindowRequest::Kind::RedrawNow) {
      out.push_back(r);
    }
  }
  return out;
}

}  // namespace tobira::platform
