/*
 * Runs jobs from one shared queue on threads started when unfinished jobs outnumber the workers,
 * up to kMaxWorkers.
 */
#include "platform/worker_pool.h"

#include "base/guard.h"
#include "engine/loop.h"

namespace torvane::platform {

WorkerPool::~WorkerPool() {
  stop_ = true;
  // One empty job per worker, behind those still queued, which see stop_ and return without doing
  // their work.
  for (size_t i = 0; i < workers_.size(); ++i) jobs_.Enqueue(nullptr);
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::Run(std::function<void(const StopFlag&)> job) {
  if (++unfinished_ > workers_.size() && workers_.size() < kMaxWorkers) {
    workers_.emplace_back(&WorkerPool::Work, this);
  }
  jobs_.Enqueue([this, job = std::move(job), pending = engine::PendingWork()] {
    if (!stop_) Guarded([&] { job(stop_); });
    --unfinished_;
  });
}

void WorkerPool::Work() {
  while (const std::function<void()> job = jobs_.Dequeue()) job();
}

}  // namespace torvane::platform
