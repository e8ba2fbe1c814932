// The background job runner on the recording window: one job at a time,
// its ending on the window's thread, cancel before and after the result,
// the progress overlay and the busy cursor.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "interaction/job_runner.h"
#include "platform/recording_window.h"

namespace tobira::testing {
namespace {

using namespace std::chrono_literals;
using platform::WindowRequest;

class JobRunnerTest : public ::testing::Test {
 protected:
  // A job that records its ending and, until released, waits (as a long
  // computation would, polling the cancel flag).
  JobRunner::Job Waiting(const std::string& title) {
    JobRunner::Job job;
    job.title = title;
    job.work = [this](SolveControl& control) {
      workThread = std::this_thread::get_id();
      started.set_value();
      while (!control.Cancelled() && !release) std::this_thread::sleep_for(1ms);
      sawCancel = control.Cancelled();
    };
    job.finish = [this] { endings.push_back("finish"); };
    job.cancelled = [this] { endings.push_back("cancelled"); };
    return job;
  }

  std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    for (const WindowRequest& r : window.Requests()) out.push_back(platform::ToString(r));
    window.Clear();
    return out;
  }

  // A job that waits until cancelled and records nothing.
  static JobRunner::Job Idle(const std::string& title) {
    JobRunner::Job job;
    job.title = title;
    job.work = [](SolveControl& control) {
      while (!control.Cancelled()) std::this_thread::sleep_for(1ms);
    };
    return job;
  }

  platform::RecordingWindow window;
  std::promise<void> started;
  std::atomic<bool> release{false};
  std::atomic<bool> sawCancel{false};
  std::thread::id workThread;
  std::vector<std::string> endings;
  // Last, so that it is destroyed first and its workers are done before
  // what they use goes.
  JobRunner runner{window};
};

TEST_F(JobRunnerTest, WorkRunsOnAnotherThreadAndEndsOnTheWindowThread) {
  ASSERT_TRUE(runner.Start(Waiting("a")));
  started.get_future().wait();
  EXPECT_NE(workThread, std::this_thread::get_id());
  EXPECT_TRUE(runner.Busy());
  EXPECT_TRUE(window.BusyCursorShown());
  EXPECT_TRUE(window.Ticking());
  EXPECT_EQ(window.TickInterval(), JobRunner::kTickMilliseconds);
  EXPECT_TRUE(endings.empty());

  release = true;
  ASSERT_TRUE(window.RunPosted(10s));
  EXPECT_EQ(endings, (std::vector<std::string>{"finish"}));
  EXPECT_FALSE(runner.Busy());
  EXPECT_FALSE(window.BusyCursorShown());
  EXPECT_FALSE(window.Ticking());
  EXPECT_FALSE(sawCancel);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"BusyCursor on", "HideProgress", "BusyCursor off"}));
}

TEST_F(JobRunnerTest, OneJobAtATime) {
  ASSERT_TRUE(runner.Start(Waiting("a")));
  bool secondRan = false;
  JobRunner::Job second;
  second.work = [&](SolveControl&) { secondRan = true; };
  EXPECT_FALSE(runner.Start(std::move(second)));
  release = true;
  ASSERT_TRUE(window.RunPosted(10s));
  EXPECT_FALSE(secondRan);
  EXPECT_EQ(endings, (std::vector<std::string>{"finish"}));
}

TEST_F(JobRunnerTest, CancelEndsTheJobAtOnceAndItsLateResultIsDropped) {
  ASSERT_TRUE(runner.Start(Waiting("a")));
  started.get_future().wait();
  runner.Cancel();
  // Ended before the worker has even seen the flag.
  EXPECT_EQ(endings, (std::vector<std::string>{"cancelled"}));
  EXPECT_FALSE(runner.Busy());
  EXPECT_FALSE(window.BusyCursorShown());
  EXPECT_FALSE(window.Ticking());
  // The worker stops and posts its result, which no longer counts.
  ASSERT_TRUE(window.RunPosted(10s));
  EXPECT_TRUE(sawCancel);
  EXPECT_EQ(endings, (std::vector<std::string>{"cancelled"}));
  // A second cancel, and one with nothing running, do nothing.
  runner.Cancel();
  EXPECT_EQ(endings, (std::vector<std::string>{"cancelled"}));
}

TEST_F(JobRunnerTest, CancelAfterTheResultIsInDoesNothing) {
  ASSERT_TRUE(runner.Start(Waiting("a")));
  release = true;
  // The result is posted but the window's thread has not run it yet.
  ASSERT_TRUE(window.WaitForPosted(10s));
  runner.Cancel();
  EXPECT_TRUE(runner.Busy());
  EXPECT_TRUE(endings.empty());
  ASSERT_TRUE(window.RunPosted(0ms));
  EXPECT_EQ(endings, (std::vector<std::string>{"finish"}));
}

TEST_F(JobRunnerTest, ANewJobMayStartWhileACancelledOneStillWindsDown) {
  ASSERT_TRUE(runner.Start(Waiting("a")));
  started.get_future().wait();
  runner.Cancel();
  std::atomic<bool> secondRan{false};
  JobRunner::Job second;
  second.work = [&](SolveControl&) { secondRan = true; };
  second.finish = [&] { endings.push_back("second"); };
  ASSERT_TRUE(runner.Start(std::move(second)));
  while (runner.Busy() && window.RunPosted(10s)) {
  }
  EXPECT_TRUE(secondRan);
  EXPECT_EQ(endings, (std::vector<std::string>{"cancelled", "second"}));
}

TEST_F(JobRunnerTest, WorkThatThrowsEndsAsCancelled) {
  JobRunner::Job job;
  job.work = [](SolveControl&) { throw std::runtime_error("out of luck"); };
  job.finish = [this] { endings.push_back("finish"); };
  job.cancelled = [this] { endings.push_back("cancelled"); };
  ASSERT_TRUE(runner.Start(std::move(job)));
  ASSERT_TRUE(window.RunPosted(10s));
  EXPECT_EQ(endings, (std::vector<std::string>{"cancelled"}));
  EXPECT_FALSE(runner.Busy());
}

TEST_F(JobRunnerTest, TicksShowWhatRunsAndHowFar) {
  std::promise<void> progressed;
  JobRunner::Job job = Waiting("自動解答");
  job.work = [this, &progressed](SolveControl& control) {
    control.totalEdges = 180;
    control.decidedEdges = 45;
    control.level = 2;
    progressed.set_value();
    while (!control.Cancelled() && !release) std::this_thread::sleep_for(1ms);
  };
  ASSERT_TRUE(runner.Start(std::move(job)));
  // No overlay before the first tick.
  EXPECT_FALSE(window.Progress().has_value());
  progressed.get_future().wait();
  window.Tick();
  ASSERT_TRUE(window.Progress().has_value());
  EXPECT_EQ(window.Progress()->title, "自動解答");
  EXPECT_EQ(window.Progress()->detail, "試行レベル 2　確定した辺 45 / 180");
  EXPECT_DOUBLE_EQ(window.Progress()->fraction, 0.25);
  EXPECT_GE(window.Progress()->elapsedSeconds, 0.0);
  release = true;
  ASSERT_TRUE(window.RunPosted(10s));
  EXPECT_FALSE(window.Progress().has_value());
}

TEST_F(JobRunnerTest, AJobDescribesItsOwnProgressOrShowsABusyBar) {
  JobRunner::Job job = Idle("生成");
  job.describe = [](const SolveControl& control, platform::JobProgress& p) {
    p.detail = std::to_string(control.work.load()) + " 回";
  };
  ASSERT_TRUE(runner.Start(std::move(job)));
  window.Tick();
  ASSERT_TRUE(window.Progress().has_value());
  EXPECT_EQ(window.Progress()->detail, "0 回");
  EXPECT_LT(window.Progress()->fraction, 0);
  runner.Cancel();
  // Before the solver has counted the edges there is no fraction either.
  ASSERT_TRUE(runner.Start(Idle("b")));
  window.Tick();
  ASSERT_TRUE(window.Progress().has_value());
  EXPECT_LT(window.Progress()->fraction, 0);
  runner.Cancel();
}

// A flow of phases that each wait until the test opens them (as long
// computations would, polling the cancel flag).
class GatedFlow : public PhasedFlow {
 public:
  explicit GatedFlow(int phases) : phases_(phases) {}
  bool HasPhase() const override { return next_ < phases_; }
  void RunPhase(SolveControl& control) override {
    const int phase = next_;
    running = phase;
    while (!control.Cancelled() && open.load() <= phase) std::this_thread::sleep_for(1ms);
    next_ = control.Cancelled() ? phases_ : phase + 1;
    if (!control.Cancelled()) ended = phase + 1;
    running = -1;
  }
  // Read on the window's thread only while no phase runs.
  int Next() const { return next_; }

  std::atomic<int> open{0};      // the phases below it may end
  std::atomic<int> running{-1};  // the phase a worker runs now
  std::atomic<int> ended{0};     // the phases that ran to their end

 private:
  int phases_;
  int next_ = 0;
};

class PhasedJobTest : public JobRunnerTest {
 protected:
  JobRunner::PhasedJob Gated(int phases) {
    flow = std::make_shared<GatedFlow>(phases);
    JobRunner::PhasedJob job;
    job.flow = flow;
    job.prepare = [this](JobRunner::Job& phase) {
      titles.push_back("phase " + std::to_string(flow->Next()));
      phase.title = titles.back();
    };
    job.between = [this] { endings.push_back("between " + std::to_string(flow->ended.load())); };
    job.finish = [this] { endings.push_back("finish"); };
    job.cancelled = [this] { endings.push_back("cancelled"); };
    return job;
  }
  bool WaitUntilRunning(int phase) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (flow->running.load() != phase) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Lets phase end and runs its posted end on the window's thread.
  void EndPhase(int phase) {
    ASSERT_TRUE(WaitUntilRunning(phase));
    flow->open = phase + 1;
    ASSERT_TRUE(window.RunPosted(10s));
  }

  std::shared_ptr<GatedFlow> flow;
  std::vector<std::string> titles;
};

TEST_F(PhasedJobTest, PhasesRunInTurnAsOneJob) {
  ASSERT_TRUE(runner.StartPhased(Gated(3)));
  EXPECT_TRUE(runner.Busy());
  for (int phase = 0; phase < 3; ++phase) {
    ASSERT_TRUE(WaitUntilRunning(phase));
    EXPECT_TRUE(runner.Busy());
    // Another job waits for the whole flow.
    EXPECT_FALSE(runner.Start(Idle("other")));
    window.Tick();
    ASSERT_TRUE(window.Progress().has_value());
    EXPECT_EQ(window.Progress()->title, "phase " + std::to_string(phase));
    EndPhase(phase);
  }
  EXPECT_EQ(endings, (std::vector<std::string>{"between 1", "between 2", "finish"}));
  EXPECT_EQ(titles, (std::vector<std::string>{"phase 0", "phase 1", "phase 2"}));
  EXPECT_FALSE(runner.Busy());
  // One overlay from the first phase to the last: hidden once, at the end.
  std::vector<std::string> kinds = Kinds();
  std::erase_if(kinds, [](const std::string& k) { return k.rfind("ShowProgress", 0) == 0; });
  EXPECT_EQ(kinds, (std::vector<std::string>{"BusyCursor on", "HideProgress", "BusyCursor off"}));
}

TEST_F(PhasedJobTest, ACancelInAnyPhaseOnlyCallsCancelledAndDropsTheLateResult) {
  for (int cancelIn = 0; cancelIn < 3; ++cancelIn) {
    SCOPED_TRACE(cancelIn);
    endings.clear();
    ASSERT_TRUE(runner.StartPhased(Gated(3)));
    for (int phase = 0; phase < cancelIn; ++phase) EndPhase(phase);
    ASSERT_TRUE(WaitUntilRunning(cancelIn));
    runner.Cancel();
    std::vector<std::string> expected;
    for (int phase = 1; phase <= cancelIn; ++phase) expected.push_back("between " + std::to_string(phase));
    expected.push_back("cancelled");
    EXPECT_EQ(endings, expected);
    EXPECT_FALSE(runner.Busy());
    EXPECT_FALSE(window.Ticking());
    // The worker winds down; its result counts no more, and no later
    // phase starts.
    ASSERT_TRUE(window.RunPosted(10s));
    EXPECT_EQ(endings, expected);
    EXPECT_EQ(flow->ended.load(), cancelIn);
    EXPECT_EQ(flow->running.load(), -1);
  }
}

TEST_F(PhasedJobTest, ACancelBetweenTwoPhasesEndsTheJob) {
  ASSERT_TRUE(runner.StartPhased(Gated(2)));
  ASSERT_TRUE(WaitUntilRunning(0));
  flow->open = 1;
  // The first phase's result is posted, not yet run: the job still runs.
  ASSERT_TRUE(window.WaitForPosted(10s));
  runner.Cancel();
  EXPECT_EQ(endings, (std::vector<std::string>{"cancelled"}));
  EXPECT_FALSE(runner.Busy());
  ASSERT_TRUE(window.RunPosted(0ms));
  EXPECT_EQ(endings, (std::vector<std::string>{"cancelled"}));
  EXPECT_EQ(flow->Next(), 1);  // the second phase never started
  // After the last phase's result is in, a cancel does nothing.
  endings.clear();
  ASSERT_TRUE(runner.StartPhased(Gated(1)));
  flow->open = 1;
  ASSERT_TRUE(window.WaitForPosted(10s));
  runner.Cancel();
  ASSERT_TRUE(window.RunPosted(0ms));
  EXPECT_EQ(endings, (std::vector<std::string>{"finish"}));
}

TEST_F(PhasedJobTest, StopEndsEveryJobWithoutItsEnds) {
  for (int stopIn = 0; stopIn < 2; ++stopIn) {
    SCOPED_TRACE(stopIn);
    endings.clear();
    ASSERT_TRUE(runner.StartPhased(Gated(2)));
    if (stopIn == 1) EndPhase(0);
    ASSERT_TRUE(WaitUntilRunning(stopIn));
    runner.Stop();
    EXPECT_FALSE(runner.Busy());
    EXPECT_FALSE(window.Ticking());
    EXPECT_FALSE(window.BusyCursorShown());
    ASSERT_TRUE(window.RunPosted(10s));
    EXPECT_EQ(endings, stopIn == 1 ? std::vector<std::string>{"between 1"}
                                   : std::vector<std::string>{});
  }
  // The continuous job too.
  endings.clear();
  JobRunner::Job aid = Waiting("aid");
  ASSERT_TRUE(runner.StartContinuous(std::move(aid)));
  started.get_future().wait();
  runner.Stop();
  EXPECT_FALSE(runner.ContinuousRunning());
  ASSERT_TRUE(window.RunPosted(10s));
  EXPECT_TRUE(sawCancel);
  EXPECT_TRUE(endings.empty());
}

TEST_F(PhasedJobTest, AFlowWithNoPhaseFinishesAtOnce) {
  JobRunner::PhasedJob job = Gated(0);
  ASSERT_TRUE(runner.StartPhased(std::move(job)));
  EXPECT_EQ(endings, (std::vector<std::string>{"finish"}));
  EXPECT_FALSE(runner.Busy());
  EXPECT_TRUE(titles.empty());
}

TEST_F(PhasedJobTest, AContinuousFlowGoesOnWithoutBlockingAndGivesWayToANewerOne) {
  ASSERT_TRUE(runner.StartContinuousPhased(Gated(2)));
  EXPECT_FALSE(runner.Busy());
  EXPECT_TRUE(runner.ContinuousRunning());
  EndPhase(0);
  EXPECT_EQ(endings, (std::vector<std::string>{"between 1"}));
  EXPECT_TRUE(runner.ContinuousRunning());
  const std::shared_ptr<GatedFlow> older = flow;
  ASSERT_TRUE(WaitUntilRunning(1));
  // A newer run cancels the older one, whose end then never comes.
  ASSERT_TRUE(runner.StartContinuousPhased(Gated(1)));
  EXPECT_EQ(endings, (std::vector<std::string>{"between 1", "cancelled"}));
  EndPhase(0);
  while (window.RunPosted(100ms)) {
  }
  EXPECT_EQ(endings, (std::vector<std::string>{"between 1", "cancelled", "finish"}));
  EXPECT_EQ(older->ended.load(), 1);
  EXPECT_FALSE(runner.ContinuousRunning());
}

TEST(JobRunnerLifetime, DestroyingTheRunnerStopsItsJobWithoutEndingIt) {
  platform::RecordingWindow window;
  std::vector<std::string> endings;
  std::atomic<bool> sawCancel{false};
  {
    JobRunner runner(window);
    JobRunner::Job job;
    job.work = [&](SolveControl& control) {
      while (!control.Cancelled()) std::this_thread::sleep_for(1ms);
      sawCancel = true;
    };
    job.finish = [&] { endings.push_back("finish"); };
    job.cancelled = [&] { endings.push_back("cancelled"); };
    ASSERT_TRUE(runner.Start(std::move(job)));
  }
  // The destructor waited for the worker, which saw the cancel.
  EXPECT_TRUE(sawCancel);
  window.RunPosted(0ms);
  EXPECT_TRUE(endings.empty());
}

}  // namespace
}  // namespace tobira::testing
