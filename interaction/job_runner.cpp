#include "interaction/job_runner.h"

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

void JobRunner::ReapWorkers() {
  std::erase_if(workers_, [](Worker& w) {
    if (!w.run->threadDone) return false;
    w.thread.join();
    return true;
  });
}

bool JobRunner::Start(Job job) {
  if (Busy()) return false;
  TOBIRA_INVARIANT(job.work);
  // One job works at a time: the aid gives way.
  CancelContinuous();
  ReapWorkers();
  auto run = std::make_shared<Run>();
  run->job = std::move(job);
  run->start = std::chrono::steady_clock::now();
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
  TOBIRA_INVARIANT(job.work);
  CancelContinuous();
  ReapWorkers();
  auto run = std::make_shared<Run>();
  run->job = std::move(job);
  run->start = std::chrono::steady_clock::now();
  continuous_ = run;
  Launch(run);
  return true;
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
  const std::shared_ptr<Run> run = std::move(continuous_);
  continuous_ = nullptr;
  if (withResult) {
    if (run->job.finish) run->job.finish();
  } else if (run->job.cancelled) {
    run->job.cancelled();
  }
}

void JobRunner::Cancel() {
  if (!current_ || current_->resultIn) return;
  current_->control.cancel = true;
  End(false);
}

void JobRunner::End(bool withResult) {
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
