// What a background job asks of the window it belongs to: a way back onto
// the window's thread, the busy cursor, a steady tick while the job runs and
// the progress overlay. The Qt view implements it; tests use the recording
// window, which keeps the requests and runs posted work and ticks when told.
#pragma once

#include <functional>
#include <string>

namespace tobira::platform {

// What the progress overlay shows.
struct JobProgress {
  std::string title;     // what runs, e.g. "自動解答"
  std::string detail;    // how far it has got, in words; may be empty
  double fraction = -1;  // 0..1; negative when no fraction is known (a busy bar)
  double elapsedSeconds = 0;

  friend bool operator==(const JobProgress&, const JobProgress&) = default;
};

class JobHost {
 public:
  virtual ~JobHost() = default;

  // Runs task on the window's thread, soon, in the order posted. May be
  // called from any thread. A task posted to a host that is being destroyed
  // may be dropped.
  virtual void PostToWindowThread(std::function<void()> task) = 0;

  // A text marked with TOBIRA_TR_NOOP in the language the window speaks.
  virtual std::string Translate(const char* /*context*/, const char* text) const { return text; }

  // Shows or stops showing that work goes on (the busy cursor over the view).
  virtual void SetBusyCursor(bool busy) = 0;

  // Calls tick on the window's thread every intervalMs milliseconds until
  // StopTicks; a new StartTicks replaces the old tick.
  virtual void StartTicks(int intervalMs, std::function<void()> tick) = 0;
  virtual void StopTicks() = 0;

  // Shows the overlay, or updates it when it is shown already.
  virtual void ShowProgress(const JobProgress& progress) = 0;
  virtual void HideProgress() = 0;
};

}  // namespace tobira::platform
