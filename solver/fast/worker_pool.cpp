#include "solver/fast/worker_pool.h"

#include <chrono>
#include <system_error>

namespace tobira::fast {

namespace {
constexpr std::chrono::microseconds kWatch{200};
}  // namespace

WorkerPool::WorkerPool(int helpers) : helpers_(helpers) {
  for (int k = 1; k <= helpers; ++k) {
    try {
      threads_.emplace_back([this, k] { Serve(k); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Run(const std::function<void(int)>& job) {
  Start(job);
  job(0);
  Wait();
}

void WorkerPool::Start(const std::function<void(int)>& job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    running_ = static_cast<int>(threads_.size());
    pending_ = running_;
    ++generation_;
  }
  wake_.notify_all();
}

void WorkerPool::Wait() {
  // A thread put to sleep here takes tens of microseconds to wake (more in
  // a virtual machine), which a short job cannot afford: watch for the end
  // for a while before sleeping.
  const auto until = std::chrono::steady_clock::now() + kWatch;
  while (running_.load(std::memory_order_acquire) != 0 && std::chrono::steady_clock::now() < until) {
  }
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return running_ == 0; });
  job_ = nullptr;
}

void WorkerPool::Withdraw() {
  std::lock_guard<std::mutex> lock(mutex_);
  job_ = nullptr;
  running_ -= pending_;
  pending_ = 0;
  if (running_ == 0) done_.notify_one();
}

void WorkerPool::Serve(int k) {
  std::uint64_t served = 0;
  for (;;) {
    const std::function<void(int)>* job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || generation_ != served; });
      if (stop_) return;
      served = generation_;
      job = job_;
      // Withdrawn before this thread woke.
      if (job == nullptr) continue;
      --pending_;
    }
    (*job)(k);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--running_ == 0) done_.notify_one();
  }
}

std::unique_ptr<WorkerPool> IdlePools::Take(int helpers) {
  IdlePools& idle = Instance();
  {
    const std::lock_guard<std::mutex> lock(idle.mutex_);
    for (auto it = idle.pools_.begin(); it != idle.pools_.end(); ++it) {
      if ((*it)->helpers() != helpers) continue;
      std::unique_ptr<WorkerPool> pool = std::move(*it);
      idle.pools_.erase(it);
      return pool;
    }
  }
  return std::make_unique<WorkerPool>(helpers);
}

void IdlePools::Give(std::unique_ptr<WorkerPool> pool) {
  IdlePools& idle = Instance();
  {
    const std::lock_guard<std::mutex> lock(idle.mutex_);
    if (idle.pools_.size() < kKept) {
      idle.pools_.push_back(std::move(pool));
      return;
    }
  }
  // One too many: it ends here, outside the lock that other runs wait for.
}

IdlePools& IdlePools::Instance() {
  static IdlePools* const idle = new IdlePools;
  return *idle;
}

}  // namespace tobira::fast
