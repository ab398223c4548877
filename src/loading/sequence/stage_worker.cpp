/*
 * Runs one job at a time on its own thread and publishes its normal end through an atomic flag.
 * Start gives the thread a PendingWork that tells the loop to wait for it; a gate, if one is
 * placed, can take that work away while it holds the job and supply another on release.
 */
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
  // Relaxed is enough: Join has ended the last job, and starting the thread orders this store
  // before the new one.
  done_.store(false, std::memory_order_relaxed);
  gate_ = Inst<WorkerHold>().gate;
  std::optional<engine::PendingWork> pending;
  pending.emplace();
  thread_ = std::thread(
      [this, job = std::move(job), pending = std::move(pending), gate = gate_]() mutable {
        if (gate) pending = gate->Pass(std::move(pending));
        // The release pairs with the acquire in Done(). The flag is set before the pending work
        // goes, so a loop that stops waiting finds the job done.
        if (Guarded(job)) done_.store(true, std::memory_order_release);
        pending.reset();
      });
}

void StageWorker::Join() {
  if (!thread_.joinable()) return;
  if (gate_ && !Done()) gate_->Awaiting();
  thread_.join();
}

int StageWorkerGate::Reached() const {
  const std::lock_guard lock(mutex_);
  return reached_;
}

void StageWorkerGate::LetThrough(int count) {
  {
    const std::lock_guard lock(mutex_);
    // With allowed_ 0 and reached_ 2, a count of 3 adds work for tickets 1 and 2 only; ticket 3
    // passes later.
    for (int i = 0; i < count; ++i) {
      // A job that waits for this ticket is woken now; one that comes later brings its own work.
      if (++allowed_ <= reached_) running_.emplace_back();
    }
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

bool StageWorkerGate::WaitUntilAwaited(int count, std::chrono::milliseconds bound) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, bound, [&] { return awaited_ >= count; });
}

void StageWorkerGate::Awaiting() {
  {
    const std::lock_guard lock(mutex_);
    ++awaited_;
  }
  changed_.notify_all();
}

std::optional<engine::PendingWork> StageWorkerGate::Pass(
    std::optional<engine::PendingWork> arriving) {
  std::unique_lock lock(mutex_);
  const int ticket = ++reached_;
  changed_.notify_all();
  if (open_ || ticket <= allowed_) return arriving;
  // Held: the loop goes on without this job until it is let through.
  arriving.reset();
  changed_.wait(lock, [&] { return open_ || ticket <= allowed_; });
  // Open() adds no work, so a job that it wakes can find none here.
  if (running_.empty()) return std::nullopt;
  std::optional<engine::PendingWork> running(std::move(running_.front()));
  running_.pop_front();
  return running;
}

std::shared_ptr<StageWorkerGate> HoldStageWorkers() {
  auto& gate = Inst<WorkerHold>().gate;
  gate = std::make_shared<StageWorkerGate>();
  return gate;
}

}  // namespace torvane::loading
