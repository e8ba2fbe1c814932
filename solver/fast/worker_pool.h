// Threads for the solvers' parallel work, kept from one run to the next.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tobira::fast {

// Threads that stay for the whole run and take one job at a time, so that
// the many short levels of a run do not each pay for starting threads.
class WorkerPool {
 public:
  // Starts up to helpers threads besides the caller's; fewer if the system
  // gives fewer (the caller's thread then takes their share).
  explicit WorkerPool(int helpers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The caller's thread and the pool's.
  int size() const { return static_cast<int>(threads_.size()) + 1; }
  // The helpers asked for when it was made.
  int helpers() const { return helpers_; }

  // Runs job(k) for every k below size(), job(0) on the caller's thread,
  // and returns once all of them have returned.
  void Run(const std::function<void(int)>& job);

  // The same in two halves: Start has the pool's threads run job(k) for
  // every k from 1 and returns at once; Wait returns once they have
  // returned. job must live until then.
  void Start(const std::function<void(int)>& job);
  void Wait();
  // Between Start and Wait: the threads that have not yet started the job
  // leave it out, so that Wait does not wait for them to wake.
  void Withdraw();

 private:
  void Serve(int k);

  int helpers_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  // Threads yet to return from the job; written under mutex_, atomic so
  // that Wait can watch it without the lock.
  std::atomic<int> running_{0};
  // Threads yet to start the job.
  int pending_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

// Pools kept from one run to the next. Ending a pool (waking each thread
// and joining it) cost a run 70-120 us, more than the threads save on a
// small board; a kept pool's threads sleep until a later run takes it.
// Runs at the same time each take a pool of their own, and only a few idle
// ones are kept. The list is never destroyed, so that the process ends
// without waking them.
class IdlePools {
 public:
  // An idle pool with this many helpers, or a new one.
  static std::unique_ptr<WorkerPool> Take(int helpers);
  // Takes back a pool whose last job has returned; one too many is ended.
  static void Give(std::unique_ptr<WorkerPool> pool);

 private:
  static constexpr std::size_t kKept = 2;
  static IdlePools& Instance();
  std::mutex mutex_;
  std::vector<std::unique_ptr<WorkerPool>> pools_;
};

}  // namespace tobira::fast
