// Long work of a subcommand, run on the command's own thread while a helper
// thread watches it: Ctrl+C (SIGINT) stops the work, and a report comes once
// a second.
#pragma once

#include <functional>
#include <iosfwd>

#include "solver/solve_control.h"

namespace tobira::cli {

// Exit status of a command stopped by Ctrl+C (128 + SIGINT, as a shell
// reports a program killed by it).
constexpr int kExitInterrupted = 130;

// Tells err that Ctrl+C stopped the command; returns kExitInterrupted.
int ReportInterrupted(std::ostream& err);

// Catches SIGINT for as long as it lives; the signal only sets a flag that
// RunWatched reads. Construct one before the first RunWatched of a command.
class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  static bool Interrupted();

 private:
  struct Saved;
  Saved* saved_;
};

// Runs work(control) on this thread and calls everySecond(seconds) on a
// helper thread after each whole second it has run. Returns true when the
// work ended by itself; false when Ctrl+C came first, after setting
// control.cancel and waiting for the work to return.
//
// Work that reads no control (the reference solver) cannot be stopped: for
// it give beforeExit, and Ctrl+C calls it and ends the process at once with
// kExitInterrupted. Nothing has been saved at that point.
bool RunWatched(const std::function<void(SolveControl&)>& work, SolveControl& control,
                const std::function<void(int seconds)>& everySecond,
                const std::function<void()>& beforeExit = {});

}  // namespace tobira::cli
