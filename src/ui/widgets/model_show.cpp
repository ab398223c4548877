/*
 * Adds up idle time frame by frame, fires the animator's trigger when the wait is over, and waits
 * again once the animator reports that it has left the show state.
 */
#include "ui/widgets/model_show.h"

#include "engine/node.h"

namespace torvane {
namespace {

constexpr float kIdleSeconds = 5;
constexpr std::string_view kShow = "show";

}  // namespace

void ModelShow::Awake() {
  animator_ = GetNode().GetComponent<engine::Animator>();
  if (animator_) animator_->onExit.Add(this, &ModelShow::ShowBehavior);
}

void ModelShow::ShowBehavior(const std::string& leftState) {
  if (leftState == kShow) ShowDone();
}

void ModelShow::Update() {
  if (onlyIdle || state_ != State::IDLE) return;
  // Time under a stopped or frozen animator does not count as idling.
  if (!animator_ || !animator_->IsRunning() || animator_->speed <= 0) return;
  timeLast_ += engine::Time::DeltaTime();
  if (timeLast_ > kIdleSeconds) Show();
}

void ModelShow::Show() {
  if (!animator_ || state_ != State::IDLE) return;
  timeLast_ = 0;
  state_ = State::SHOW;
  animator_->SetTrigger(kShow);
}

void ModelShow::Refresh() {
  timeLast_ = 0;
  state_ = State::IDLE;
}

}  // namespace torvane
