// The program's one way to do long work (the automatic solver, the exact
// check, the grade, repair suggestions, the generator) without freezing the
// window: one job at a time, on a worker thread, with progress and cancel.
//
// Using it, from the window's thread:
//
//   JobRunner::Job job;
//   job.title = "自動解答";
//   auto copy = std::make_shared<PuzzleState>(state);    // the job's own state
//   job.work = [copy](SolveControl& control) {           // worker thread
//     SolvePuzzle(*copy, nullptr, &control);
//   };
//   job.finish = [&state, copy] { ...copy the result into state... };
//   job.cancelled = [&state, before] { ...put back what the start changed... };
//   if (!runner.Start(std::move(job))) return;           // another job runs
//
// Rules for a job:
// - `work` runs on a worker thread and touches only data it owns (its own
//   copy of the state, captured by value or by shared_ptr); it polls
//   control.Cancelled() and returns soon once it is set, and may write the
//   progress fields of the control as it goes.
// - Exactly one of `finish` and `cancelled` runs, on the window's thread,
//   after the overlay is gone and Busy() is false again:
//   `finish` once `work` has returned without being cancelled (it applies the
//   result and asks for the repaint); `cancelled` when Cancel() came first,
//   or when `work` threw (it restores whatever the starting command changed
//   in the window's state, so a cancelled job leaves it exactly as before).
// - A Cancel() that comes after `work` has returned does nothing: the result
//   is on its way to `finish`.
// - While Busy(), presses on the board and the panel and every command that
//   changes the puzzle must do nothing; Interaction::Busy() is the query for
//   them.
//
// The one other kind of job is a continuous aid (the verdict kept while
// composing), started with StartContinuous: no overlay, no busy cursor, and
// Busy() stays false, so presses go on; a newer continuous job cancels the
// older one, whose `finish` then never runs, and so does a Start(). Its
// `finish` and `cancelled` follow the rules above.
//
// Work in phases (the verdict, then the grade; the repair, then the grades
// of its suggestions) runs as one job with StartPhased: the phases of one
// PhasedFlow run one after another on worker threads, under one overlay
// whose title is the running phase's, and Busy() stays true from the first
// to the last. The flow belongs to the worker while a phase runs; the
// window reads it only in `between` and `finish`:
// - `between` runs on the window's thread after each phase that another
//   follows, while the job still runs; it shows what the phase found and
//   must not open a dialog or start a job.
// - `finish` runs after the last phase, once Busy() is false; it may open a
//   dialog or start the next job.
// - `cancelled` runs when a cancel came in any phase: it only puts back
//   what the starting command changed in the window's state, opens nothing
//   and never reads the flow, which a worker may still hold.
//
// Stop() (the window closing) ends every job, the continuous one too,
// without calling `cancelled` or `finish`: nothing of the window is touched
// once it is going.
//
// The overlay appears at the first tick (after kTickMilliseconds), so a job
// that ends sooner shows nothing but the busy cursor; afterwards it is
// updated at every tick with the elapsed time and what `describe` says.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/job_host.h"
#include "solver/phased_flow.h"
#include "solver/solve_control.h"

namespace tobira {

class JobRunner {
 public:
  static constexpr int kTickMilliseconds = 250;

  struct Job {
    std::string title;
    std::function<void(SolveControl&)> work;
    std::function<void()> finish;
    std::function<void()> cancelled;
    // The overlay's detail line and fraction from the control, at every
    // tick. When empty, the solver's progress is shown (SolverProgress).
    std::function<void(const SolveControl&, platform::JobProgress&)> describe;
  };

  struct PhasedJob {
    std::shared_ptr<PhasedFlow> flow;
    // Sets the title and describe of the phase about to run, on the
    // window's thread before each phase (the flow may be read then).
    std::function<void(Job& phase)> prepare;
    std::function<void()> between;
    std::function<void()> finish;
    std::function<void()> cancelled;
  };

  explicit JobRunner(platform::JobHost& host);
  // Stops a running job without calling its `cancelled` (the window is
  // going) and waits for every worker thread.
  ~JobRunner();
  JobRunner(const JobRunner&) = delete;
  JobRunner& operator=(const JobRunner&) = delete;

  // Starts the job; false, and nothing happens, while another one runs.
  // A continuous job that runs is cancelled first.
  bool Start(Job job);
  // Starts a continuous job, cancelling the continuous one that runs; false,
  // and nothing happens, while a job of the other kind runs.
  bool StartContinuous(Job job);
  // Starts the flow's phases as one job; false, and nothing happens, while
  // another one runs (as Start). A flow with no phase to run finishes at
  // once.
  bool StartPhased(PhasedJob job);
  // The same as a continuous job (as StartContinuous); `between` runs after
  // each phase but the last and `finish` after the last.
  bool StartContinuousPhased(PhasedJob job);
  // Ends every job without calling its `cancelled` or `finish` (the window
  // is going); the workers stop soon and are waited for in the destructor.
  void Stop();
  // Cancels the continuous job, if one runs and its result is not yet in.
  void CancelContinuous();
  bool ContinuousRunning() const { return continuous_ != nullptr; }
  bool Busy() const { return current_ != nullptr; }
  // Esc, "中止" and closing the window. Does nothing when no job runs or
  // its result is already in.
  void Cancel();

  // Every worker thread has ended, its result posted to the window's
  // thread (cancelled ones too); what it posted runs at the next turn of
  // the window's events.
  bool WorkersDone() const;

  // The detail line of a solver run: trial level and decided edges, with
  // the decided share of the inner edges as the fraction.
  void SolverProgress(const SolveControl& control, platform::JobProgress& progress) const;

 private:
  struct Run;

  void Tick();
  // Ends the current job on the window's thread; then runs `finish` when
  // the result is in and `cancelled` otherwise.
  void End(bool withResult);
  void ReapWorkers();
  // A run of the job, set up to start: the continuous job, if any, gone.
  std::shared_ptr<Run> NewRun(Job job);
  // Runs the job's work on a worker thread that posts its end back.
  void Launch(const std::shared_ptr<Run>& run);
  void EndContinuous(bool withResult);
  // StartPhased and StartContinuousPhased.
  bool StartFlow(PhasedJob job, bool continuous);
  // The job of a flow's next phase, ending as the flow asks.
  static Job PhaseJob(const std::shared_ptr<PhasedJob>& phased);
  // After a phase that ran to its end: the next phase of the same job, in
  // the same slot; false when the flow has no more.
  bool NextPhase(std::shared_ptr<Run>& slot);

  platform::JobHost& host_;
  std::shared_ptr<Run> current_;
  std::shared_ptr<Run> continuous_;
  struct Worker {
    std::thread thread;
    std::shared_ptr<Run> run;
  };
  std::vector<Worker> workers_;
  // Posted results hold a weak copy, so a result that arrives after the
  // runner is gone is dropped.
  std::shared_ptr<JobRunner*> self_;
};

}  // namespace tobira
