// Slow work off the main thread: requests, downloads, unpacking.
//
//   Inst<WorkerPool>().Run([path, done, main = engine::MainQueue::Current()](const StopFlag&) {
//     main.Post(done, Md5HexOfFile(path));
//   });
//
// A stepped loop waits for all jobs before its next frame, so tests see the results in that frame.
// When the run ends, jobs that have not begun are dropped and running ones are asked to stop.
//
// Threads: Run() on the main thread; a job must not touch the game's state.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "base/queues.h"

namespace torvane::platform {

using StopFlag = std::atomic<bool>;

class WorkerPool {
 public:
  static constexpr size_t kMaxWorkers = 8;

  ~WorkerPool();

  // An exception that leaves the job is logged.
  void Run(std::function<void(const StopFlag& stop)> job);

 private:
  void Work();

  // An empty job ends the worker that takes it.
  BlockingQueue<std::function<void()>> jobs_;
  std::atomic<size_t> unfinished_ = 0;
  StopFlag stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace torvane::platform
