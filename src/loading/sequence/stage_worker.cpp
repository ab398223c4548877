#include "loading/sequence/stage_worker.h"

#include <optional>

#include "base/guard.h"
#include "base/registry.h"
#include "engine/loop.h"

namespace torvane::loading {
namespace {

struct WorkerHold {
  std::shared_ptr<StageWorkerGate> gate;
};

}  // namespace

void StageWorker::Start(std::function<void()> job) {
  Join();
  done_.store(false, std::memory_order_relaxed);
  std::shared_ptr<StageWorkerGate> gate = Inst<WorkerHold>().gate;
  // A held job would keep the stepped loop from its next frame.
  std::optional<engine::PendingWork> pending;
  if (!gate || gate->IsOpen()) pending.emplace();
  thread_ = std::thread(
      [this, job = std::move(job), pending = std::move(pending), gate = std::move(gate)]() mutable {
        if (gate) gate->Pass();
        if (Guarded(job)) done_.store(true, std::memory_order_release);
        pending.reset();
      });
}

void StageWorker::Join() {
  if (thread_.joinable()) thread_.join();
}

int StageWorkerGate::Reached() const {
  const std::lock_guard lock(mutex_);
  return reached_;
}

void StageWorkerGate::LetThrough(int count) {
  {
    const std::lock_guard lock(mutex_);
    allowed_ += count;
  }
  changed_.notify_all();
}

void StageWorkerGate::Open() {
  {
    const std::lock_guard lock(mutex_);
    open_ = true;
  }
  changed_.notify_all();
}

bool StageWorkerGate::IsOpen() const {
  const std::lock_guard lock(mutex_);
  return open_;
}

void StageWorkerGate::Pass() {
  std::unique_lock lock(mutex_);
  const int ticket = ++reached_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return open_ || ticket <= allowed_; });
}

std::shared_ptr<StageWorkerGate> HoldStageWorkers() {
  auto& gate = Inst<WorkerHold>().gate;
  gate = std::make_shared<StageWorkerGate>();
  return gate;
}

}  // namespace torvane::loading
