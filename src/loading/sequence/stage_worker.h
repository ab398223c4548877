// A slow step of loading on a thread of its own, so that the loading screen keeps moving meanwhile.
//
//   reader_.Start([this] { hash_ = Md5Hex(bytes_); });
//   co_await Until([this] { return reader_.Done(); });
//   Use(hash_);
//
// Until Done() is seen, what the job writes is the job's: the main thread leaves it alone, and the
// job touches nothing that the main thread may touch meanwhile, nor the registry (base/registry.h).
// Join(), which the owner calls when it is disposed, waits for the job, so that a result never
// lands after the run that asked for it.
//
// Threads: main thread only; the job runs on its own.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/loop.h"

namespace torvane::loading {

class StageWorkerGate;

class StageWorker {
 public:
  StageWorker() = default;
  StageWorker(const StageWorker&) = delete;
  StageWorker& operator=(const StageWorker&) = delete;
  ~StageWorker() { Join(); }

  // Joins the last job first. An exception that leaves the job is logged, and Done() stays false.
  void Start(std::function<void()> job);
  // The job has ended normally: everything it wrote is visible here.
  bool Done() const { return done_.load(std::memory_order_acquire); }
  void Join();

 private:
  std::thread thread_;
  std::atomic<bool> done_ = false;
  std::shared_ptr<StageWorkerGate> gate_;
};

// For tests: a gate that holds every job before it begins, in the order in which they reach it.
// The stepped loop waits for a job to reach the gate and, once it is let through, for it to end,
// so that a test of the held steps moves as many frames however busy the machine is. It does not
// wait for a job while the gate holds it, nor for one that Open() lets through.
class StageWorkerGate {
 public:
  // How many jobs have reached the gate so far.
  int Reached() const;
  // Lets that many more through, those waiting first. Main thread.
  void LetThrough(int count = 1);
  // Lets every job through, now and later. Any thread.
  void Open();
  // Waits, at most `bound`, until owners have waited `count` times in all for jobs of the gate
  // that had not ended (StageWorker::Join), and says whether they have. Any thread.
  bool WaitUntilAwaited(int count, std::chrono::milliseconds bound) const;

  // For the worker: takes the work that the loop waits for until the job reaches the gate, and
  // gives back what it is to wait for while the job runs.
  std::optional<engine::PendingWork> Pass(std::optional<engine::PendingWork> arriving);
  // For the worker: its owner is about to wait for a job that has not ended.
  void Awaiting();

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  int reached_ = 0;
  int awaited_ = 0;
  int allowed_ = 0;
  bool open_ = false;
  // Made by LetThrough for the jobs that it wakes.
  std::deque<engine::PendingWork> running_;
};

// Puts a gate before the jobs that start from now on in this run.
std::shared_ptr<StageWorkerGate> HoldStageWorkers();

}  // namespace torvane::loading
