/*
 * Moves clips through time and turns them into poses. ClipPlayers, one object for all players,
 * gives each running one its time step every frame; Advance walks that step from event to event
 * and calls the hooks Decide and OnClipEnd. Through these Animator runs a state machine and
 * SkeletalPlayer a single track, and both change clips through Begin alone. Posing is separate:
 * PosedPart asks its player for the pose at the current time when its node is drawn.
 */
#include "engine/animator.h"

#include "base/registry.h"
#include "engine/loop_state.h"
#include "engine/model/clips.h"
#include "engine/model/library.h"
#include "engine/node.h"

namespace torvane::engine {
namespace {

constexpr float kStateBlendSeconds = 0.12f;
constexpr float kTimeSlack = 1e-5f;
// States whose conditions send them round in a circle go on in the next frame.
constexpr int kMostTransitionsAtOnce = 4;

// Has no events and belongs to no clip set. Being static, it outlives any player whose clip_
// points to it.
const Clip& StandInClip() {
  static const Clip kClip{.length = 0.5f};
  return kClip;
}

}  // namespace

class ClipPlayers : public Object {
 public:
  ClipPlayers() { Inst<Loop>().Internals().onAnimate.Add(this, &ClipPlayers::Update); }

  std::vector<Ref<ClipPlayer>> all;

 private:
  void Update() {
    std::erase(all, Ref<ClipPlayer>());
    // The count is fixed beforehand, so players that handlers create wait for the next frame.
    // Going by index withstands the growth of the vector.
    for (size_t i = 0, count = all.size(); i < count; ++i) {
      ClipPlayer* player = all[i].get();
      if (!player || !player->IsRunning()) continue;
      const float seconds = Time::DeltaTime(player->clock) * player->speed;
      // A negative, infinite or NaN step becomes 0. Advance is still called, so an Animator can
      // react to its parameters while time stands still.
      Guarded([&] { player->Advance(seconds > 0 && std::isfinite(seconds) ? seconds : 0); });
    }
  }
};

class PosedPart : public Visual {
 public:
  PosedPart(ClipPlayer& player, int part) : player_(&player), part_(part) {}

  void Pose(const DrawList&, Placement& placement) override {
    if (const ClipPlayer* player = player_.get()) player->PosePart(part_, placement);
  }

 private:
  Ref<ClipPlayer> player_;
  int part_;
};

void ClipPlayer::Awake() { Inst<ClipPlayers>().all.push_back(this); }

void ClipPlayer::OnEvent(std::string name, Action action) {
  // An action without an owner is dropped, and no handler is added.
  if (Object* owner = action.GetOwner()) {
    onEvent.Add(owner, [name = std::move(name), action](const std::string& fired) {
      if (fired == name) action();
    });
  }
}

bool ClipPlayer::Use(std::string_view name) {
  const auto clips = Inst<ModelLibrary>().FindClips(name);
  if (clips) Use(clips);
  return clips != nullptr;
}

void ClipPlayer::Use(std::shared_ptr<const ClipSet> clips) {
  // clip_ and previous_ point into the old set, so both are cleared before it is let go.
  Begin(nullptr, 0);
  clips_ = std::move(clips);
  for (const Ref<Visual>& part : std::exchange(posedParts_, {})) part.Dispose();
  for (int i = 0; i < std::ssize(clips_->parts); ++i) {
    const std::string& name = clips_->parts[i];
    // An empty part name means the player's own node. A name that is not found is skipped, while
    // the others keep their index into the set's parts.
    if (const Ref<Node> node = name.empty() ? &GetNode() : GetNode().FindDeep(name)) {
      posedParts_.push_back(&node->AddComponent<PosedPart>(*this, i));
    }
  }
  OnClipsChanged();
}

bool ClipPlayer::HasClip(std::string_view name) const { return clips_ && clips_->Find(name); }
float ClipPlayer::Duration(std::string_view name) const {
  return HasClip(name) ? clips_->Find(name)->length : 0;
}

void ClipPlayer::Begin(const Clip* clip, float blendSeconds) {
  // Beginning the same clip again with a blend leaves the blend data alone, so a clip is not mixed
  // with itself and a blend under way goes on. A blend of 0 cuts at once.
  if (clip != clip_ || blendSeconds == 0) {
    previous_ = blendSeconds > 0 ? clip_ : nullptr;
    previousTime_ = time_;
    blendLeft_ = blendLength_ = blendSeconds;
  }
  clip_ = clip;
  time_ = 0;
  nextEvent_ = 0;
  isHeld_ = false;
}

// Goes from event to event, since each handler may change what plays next.
void ClipPlayer::Advance(float seconds) {
  // A handler may call Use in the middle of this, and the clip and the event name being emitted
  // must outlive that.
  const auto keepAlive = clips_;
  blendLeft_ -= seconds;
  for (double left = seconds;;) {
    Decide();
    if (!IsRunning() || !clip_ || isHeld_ || seconds == 0) return;
    const bool atEvent = nextEvent_ < clip_->events.size();
    const float stop = atEvent ? clip_->events[nextEvent_].time : clip_->length;
    // An end missed by no more than the slack counts as reached, so rounding does not put an event
    // off to the next frame.
    if (time_ + left + kTimeSlack < stop) {
      time_ += static_cast<float>(std::max(left, 0.0));
      return;
    }
    // What is left carries over: at 0.9 of a looping 1-second clip, a step of 0.25 ends the cycle
    // and leaves the next one at 0.15.
    left -= stop - time_;
    time_ = stop;
    if (atEvent) {
      // The index moves on before the handlers run, so a Begin inside them can reset it to 0 and
      // have that stand.
      const std::string& name = clip_->events[nextEvent_++].name;
      if (fireEvents) onEvent.Emit(name);
    } else {
      // Held unless OnClipEnd begins a clip, which clears the flag and lets the loop spend the
      // remaining time.
      isHeld_ = true;
      OnClipEnd();
    }
    if (!IsRunning()) return;
  }
}

void ClipPlayer::PosePart(int part, Placement& placement) const {
  PartPose pose = clips_->Sample(clip_, part, time_);
  if (previous_ && blendLeft_ > 0) {
    // The factor falls from 1 to 0 over the blend: 0.03 left of 0.12 seconds gives 0.25. The
    // earlier clip stays frozen at the time it was left.
    pose = Mix(pose, clips_->Sample(previous_, part, previousTime_), blendLeft_ / blendLength_);
  }
  placement.matrix =
      placement.matrix * Matrix::Compose(pose.move, Rotation::Euler(pose.rotate), pose.scale);
  placement.tint.a *= pose.alpha;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (GetFloat(name) == value) return;
  parameters_[std::string(name)] = value;
  mustDecide_ = true;
}

float Animator::GetFloat(std::string_view name) const {
  const auto parameter = parameters_.find(name);
  return parameter == parameters_.end() ? 0 : parameter->second;
}

void Animator::SetTrigger(std::string_view name) {
  triggers_.emplace(name);
  mustDecide_ = true;
}

void Animator::Play(std::string_view state) {
  if (HasClip(state)) Enter(*clips_->Find(state));
}

std::string_view Animator::State() const { return clip_ ? std::string_view(clip_->name) : ""; }
float Animator::Progress() const { return clip_ ? time_ / clip_->length : 0; }

void Animator::OnDisable() {
  // Disabling only the component keeps the state; the reset is for a node that went inactive.
  if (GetNode().IsActiveInHierarchy()) return;
  parameters_.clear();
  triggers_.clear();
  OnClipsChanged();
}

void Animator::OnClipsChanged() {
  Begin(clips_ ? &clips_->clips.front() : nullptr, 0);
  mustDecide_ = true;
  hasEntered_ = false;
}

void Animator::Decide() {
  if (!clip_) return;
  if (!std::exchange(hasEntered_, true)) onEnter.Emit(clip_->name);
  // Enter raises the flag again, so a chain of states is followed within one frame. After four
  // rounds the flag stays up for the next.
  for (int i = 0; i < kMostTransitionsAtOnce && std::exchange(mustDecide_, false); ++i) {
    FollowTransition(/*atEnd=*/isHeld_);
  }
}

void Animator::OnClipEnd() {
  if (FollowTransition(/*atEnd=*/true)) return;
  if (!clip_->next.empty()) {
    Play(clip_->next);
  } else if (clip_->loops) {
    Begin(clip_, kStateBlendSeconds);
  }
}

bool Animator::FollowTransition(bool atEnd) {
  const Palette noColors;
  Random random(Time::FrameCount());
  Scope scope(noColors, random);
  for (const std::string& name : clips_->parameters) scope.Set(name, GetFloat(name));
  const auto follows = [&](const Transition& go) {
    if (go.waitsForEnd && !atEnd) return false;
    // Without a trigger, a transition to the current state is passed over, or it would enter
    // itself again and again. With one it may restart the state.
    if (go.trigger.empty() ? go.to == clip_->name : !triggers_.contains(go.trigger)) return false;
    if (scope.Number(go.source, "if", 1) == 0) return false;
    // A trigger is used up only once the condition holds as well; until then it stays set.
    triggers_.erase(go.trigger);
    Play(go.to);
    return true;
  };
  return (!clip_->isFinal && std::ranges::any_of(clips_->transitions, follows)) ||
         std::ranges::any_of(clip_->transitions, follows);
}

void Animator::Enter(const Clip& state) {
  // Both names are copied first, since Begin changes what State returns and a handler may replace
  // the clips.
  const std::string left(State()), entered = state.name;
  Begin(&state, kStateBlendSeconds);
  mustDecide_ = true;
  if (std::exchange(hasEntered_, true)) onExit.Emit(left);
  onEnter.Emit(entered);
}

void SkeletalPlayer::Play(std::string name, bool loop) {
  const Clip* clip = clips_ ? clips_->Find(name) : nullptr;
  if (!clip && clips_) clip = clips_->Find("*");
  Begin(clip ? clip : &StandInClip(), 0);
  playing_ = std::move(name);
  loops_ = loop;
}

void SkeletalPlayer::ClearTrack() {
  isHeld_ = true;
  playing_.clear();
}

void SkeletalPlayer::Complete() {
  if (playing_.empty() || !clip_) return;
  time_ = clip_->length;
  isHeld_ = true;
  // Cleared before OnClipEnd, which would otherwise begin the loop again.
  loops_ = false;
  OnClipEnd();
}

void SkeletalPlayer::SetToSetupPose() {
  Begin(nullptr, 0);
  playing_.clear();
}

float SkeletalPlayer::Alpha() const { return GetNode().Tint().a; }
void SkeletalPlayer::SetAlpha(float alpha) { GetNode().SetTint(GetNode().Tint().WithAlpha(alpha)); }

void SkeletalPlayer::OnClipsChanged() {
  playing_.clear();
  if (!clips_->autoPlay.empty()) Play(clips_->autoPlay, /*loop=*/true);
}

void SkeletalPlayer::OnClipEnd() {
  // The name is copied and the state settled before the event goes out, so a handler may call Play
  // and have its clip stand.
  const std::string name = loops_ ? playing_ : std::exchange(playing_, {});
  if (loops_) Begin(clip_, 0);
  onComplete.Emit(name);
}

}  // namespace torvane::engine
