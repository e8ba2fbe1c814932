#include "cli/watched_run.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <thread>

namespace tobira::cli {

namespace {

// A signal handler can only reach the program through a global; a lock-free
// atomic is safe to set there.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { interrupted.store(true); }

}  // namespace

struct InterruptCatcher::Saved {
  struct sigaction previous {};
};

InterruptCatcher::InterruptCatcher() : saved_(new Saved) {
  interrupted = false;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &saved_->previous);
}

InterruptCatcher::~InterruptCatcher() {
  sigaction(SIGINT, &saved_->previous, nullptr);
  delete saved_;
}

bool InterruptCatcher::Interrupted() { return interrupted.load(); }

int ReportInterrupted(std::ostream& err) {
  err << "tobira-cli: interrupted\n";
  return kExitInterrupted;
}

bool RunWatched(const std::function<void(SolveControl&)>& work, SolveControl& control,
                const std::function<void(int seconds)>& everySecond,
                const std::function<void()>& beforeExit) {
  // The work keeps the command's own thread and the watching goes to a
  // helper: a thread's first allocation sets up a heap of its own, and the
  // solver then faults in fresh pages that this thread already has, which
  // on a small board costs as much as the solving.
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool stopped = false;
  std::thread watcher([&] {
    const auto start = std::chrono::steady_clock::now();
    int reported = 0;
    std::unique_lock lock(mutex);
    // The signal cannot wake this wait, so it looks at the flag every 50 ms.
    while (!ended.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
      if (InterruptCatcher::Interrupted()) {
        if (beforeExit) {
          beforeExit();
          std::_Exit(kExitInterrupted);
        }
        control.cancel = true;
        stopped = true;
        return;
      }
      const int seconds = static_cast<int>(
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
              .count());
      if (seconds > reported) {
        reported = seconds;
        lock.unlock();
        if (everySecond) everySecond(seconds);
        lock.lock();
      }
    }
  });

  work(control);
  {
    const std::lock_guard lock(mutex);
    done = true;
  }
  ended.notify_all();
  watcher.join();
  return !stopped;
}

}  // namespace tobira::cli
