#include "tests/support/sandbox/stepped_sandbox.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/format.h"
#include "base/registry.h"
#include "core/settings.h"
#include "engine/loop.h"
#include "net/tcp.h"

namespace torvane::test {

void WaitUntilSettled(std::initializer_list<const IoThread*> threads) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!IoThread::Settled(threads)) {
    if (std::chrono::steady_clock::now() > giveUp) {
      throw std::runtime_error("the sockets never came to rest");
    }
    std::this_thread::yield();
  }
}

SteppedSandbox::SteppedSandbox(sandbox::Options options)
    : options_(std::move(options)), deviceMs_(engine::Time::WallClockMs()) {
  options_.game.clock = [this] { return deviceMs_ + aheadMs_; };
  options_.game.answersAtTick = true;
  Start();
  FollowTheLoop();
}

void SteppedSandbox::FollowTheLoop() {
  auto& loop = Inst<engine::Loop>();
  loop.onBeforeStep.Add(this, &SteppedSandbox::Settle);
  // What the client sends in a frame is answered at the frame's time, as the client stamps it.
  loop.onStepTime.Add(this, [this] { deviceMs_ = engine::Time::WallClockMs(); });
}

void SteppedSandbox::Start() {
  sandbox_.emplace(options_);
  options_.game.port = sandbox_->game.Port();
  options_.webPort = sandbox_->web.Port();
}

std::string SteppedSandbox::GameAddress() const {
  return Format("{0}:{1}", sandbox::kHost, options_.game.port);
}

void SteppedSandbox::PointClientAtIt() { Inst<Settings>() = Settings::ForHost(Web().BaseUrl()); }

void SteppedSandbox::Settle() {
  const IoThread* client = &Inst<IoThread>();
  if (!sandbox_) return WaitUntilSettled({client});
  // The last frame's requests are answered before the clock moves on, whichever thread is quicker.
  WaitUntilSettled({client, &sandbox_->game.Io()});
  deviceMs_ = engine::Time::WallClockMs();
  sandbox_->game.Tick();
  WaitUntilSettled({client, &sandbox_->game.Io()});
}

}  // namespace torvane::test
