#include "interaction/job_runner.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "board/invariant.h"
#include "board/translatable.h"

namespace tobira {

struct JobRunner::Run {
  Job job;
  SolveControl control;
  std::chrono::steady_clock::time_point start;
  // Written by the worker: `work` has returned (or thrown), and whether it threw.
  std::atomic<bool> resultIn{false};
  std::atomic<bool> failed{false};
  // The worker thread has nothing left to do and can be joined at once.
  std::atomic<bool> threadDone{false};
  // The flow this run is a phase of, if any.
  std::shared_ptr<PhasedJob> phased;

  // A phase that ran to its end and another one to come: the job goes on.
  // Read once the result is in, when the worker no longer touches the flow.
  bool MorePhases() const { return phased && !failed && phased->flow->HasPhase(); }
};

JobRunner::JobRunner(platform::JobHost& host)
    : host_(host), self_(std::make_shared<JobRunner*>(this)) {}

JobRunner::~JobRunner() {
  self_.reset();
  current_.reset();
  continuous_.reset();
  for (Worker& w : workers_) {
    w.run->control.cancel = true;
    w.thread.join();
  }
}

bool JobRunner::WorkersDone() const {
  return std::all_of(workers_.begin(), workers_.end(),
                     [](const Worker& w) { return w.run->threadDone.load(); });
}

void JobRunner::ReapWorkers() {
  std::erase_if(workers_, [](Worker& w) {
    if (!w.run->threadDone) return false;
    w.thread.join();
    return true;
  });
}

std::shared_ptr<JobRunner::Run> JobRunner::NewRun(Job job) {
  TOBIRA_INVARIANT(job.work);
  // One job works at a time: the aid gives way, and a newer aid replaces
  // the older one.
  CancelContinuous();
  ReapWorkers();
  auto run = std::make_shared<Run>();
  run->job = std::move(job);
  run->start = std::chrono::steady_clock::now();
  return run;
}

bool JobRunner::Start(Job job) {
  if (Busy()) return false;
  const std::shared_ptr<Run> run = NewRun(std::move(job));
  current_ = run;

  host_.SetBusyCursor(true);
  const std::weak_ptr<JobRunner*> self = self_;
  host_.StartTicks(kTickMilliseconds, [self] {
    if (const auto runner = self.lock()) (*runner)->Tick();
  });
  Launch(run);
  return true;
}

bool JobRunner::StartContinuous(Job job) {
  if (Busy()) return false;
  continuous_ = NewRun(std::move(job));
  Launch(continuous_);
  return true;
}

JobRunner::Job JobRunner::PhaseJob(const std::shared_ptr<PhasedJob>& phased) {
  Job job;
  if (phased->prepare) phased->prepare(job);
  job.work = [flow = phased->flow](SolveControl& control) { flow->RunPhase(control); };
  job.finish = phased->finish;
  job.cancelled = phased->cancelled;
  return job;
}

bool JobRunner::StartPhased(PhasedJob job) { return StartFlow(std::move(job), false); }

bool JobRunner::StartContinuousPhased(PhasedJob job) { return StartFlow(std::move(job), true); }

bool JobRunner::StartFlow(PhasedJob job, bool continuous) {
  if (Busy()) return false;
  TOBIRA_INVARIANT(job.flow);
  auto phased = std::make_shared<PhasedJob>(std::move(job));
  if (!phased->flow->HasPhase()) {
    // Nothing to run: it ends at once; a newer aid still replaces the older.
    if (continuous) CancelContinuous();
    if (phased->finish) phased->finish();
    return true;
  }
  if (continuous) {
    StartContinuous(PhaseJob(phased));
    continuous_->phased = phased;
  } else {
    Start(PhaseJob(phased));
    current_->phased = phased;
  }
  return true;
}

bool JobRunner::NextPhase(std::shared_ptr<Run>& slot) {
  const std::shared_ptr<Run> run = slot;
  if (!run->MorePhases()) return false;
  if (run->phased->between) run->phased->between();
  auto next = std::make_shared<Run>();
  next->phased = run->phased;
  next->job = PhaseJob(next->phased);
  // One job: the elapsed time runs on from the first phase.
  next->start = run->start;
  slot = next;
  Launch(next);
  return true;
}

void JobRunner::Stop() {
  if (continuous_) {
    continuous_->control.cancel = true;
    continuous_ = nullptr;
  }
  if (current_) {
    current_->control.cancel = true;
    current_ = nullptr;
    host_.StopTicks();
    host_.HideProgress();
    host_.SetBusyCursor(false);
  }
}

void JobRunner::Launch(const std::shared_ptr<Run>& run) {
  const std::weak_ptr<JobRunner*> self = self_;
  platform::JobHost& host = host_;
  Worker worker;
  worker.run = run;
  worker.thread = std::thread([run, self, &host] {
    try {
      run->job.work(run->control);
    } catch (...) {
      run->failed = true;
    }
    run->resultIn = true;
    // The runner, not this thread, decides whether the result still counts:
    // a cancel may have ended the job while the work ran on.
    host.PostToWindowThread([run, self] {
      const auto runner = self.lock();
      if (!runner) return;
      if ((*runner)->current_ == run) (*runner)->End(!run->failed);
      else if ((*runner)->continuous_ == run) (*runner)->EndContinuous(!run->failed);
    });
    run->threadDone = true;
  });
  workers_.push_back(std::move(worker));
}

void JobRunner::CancelContinuous() {
  if (!continuous_) return;
  // Its result may be posted already; it no longer counts either way.
  continuous_->control.cancel = true;
  EndContinuous(false);
}

void JobRunner::EndContinuous(bool withResult) {
  if (withResult && NextPhase(continuous_)) return;
  const std::shared_ptr<Run> run = std::move(continuous_);
  continuous_ = nullptr;
  if (withResult) {
    if (run->job.finish) run->job.finish();
  } else if (run->job.cancelled) {
    run->job.cancelled();
  }
}

void JobRunner::Cancel() {
  // Between two phases the job still runs: the cancel ends it.
  if (!current_ || (current_->resultIn && !current_->MorePhases())) return;
  current_->control.cancel = true;
  End(false);
}

void JobRunner::End(bool withResult) {
  if (withResult && NextPhase(current_)) return;
  // Busy() turns false before the job's own ending runs, so that `finish`
  // may show a dialog or start the next job.
  const std::shared_ptr<Run> run = std::move(current_);
  current_ = nullptr;
  host_.StopTicks();
  host_.HideProgress();
  host_.SetBusyCursor(false);
  if (withResult) {
    if (run->job.finish) run->job.finish();
  } else if (run->job.cancelled) {
    run->job.cancelled();
  }
}

void JobRunner::Tick() {
  if (!current_) return;
  platform::JobProgress progress;
  progress.title = host_.Translate("Jobs", current_->job.title.c_str());
  progress.elapsedSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - current_->start).count();
  if (current_->job.describe) {
    current_->job.describe(current_->control, progress);
  } else {
    SolverProgress(current_->control, progress);
  }
  host_.ShowProgress(progress);
}

void JobRunner::SolverProgress(const SolveControl& control, platform::JobProgress& progress) const {
  const int level = control.level.load(std::memory_order_relaxed);
  const int decided = control.decidedEdges.load(std::memory_order_relaxed);
  const int total = control.totalEdges.load(std::memory_order_relaxed);
  progress.detail = host_.Translate("Jobs", TOBIRA_TR_NOOP("Jobs", "試行レベル %1　確定した辺 %2 / %3"));
  for (const int n : {level, decided, total}) progress.detail = Arg(progress.detail, std::to_string(n));
  progress.fraction = total > 0 ? static_cast<double>(decided) / total : -1;
}

}  // namespace tobira
