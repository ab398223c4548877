// Playing the clips that model files define (docs/engine.md).
//
//   Ref<Animator> animator = soldier->GetComponent<Animator>();
//   animator->OnEvent("Attack", {this, &SoldierAction::Attack});
//   animator->SetBool("hasTarget", true);
//
//   Ref<SkeletalPlayer> clouds = effect->GetComponent<SkeletalPlayer>();
//   clouds->onComplete.Add(this, &Overlay::Covered);
//   clouds->Play("guan");
//
// Events, hooks and completion carry game logic, so they come from time alone: on every cycle,
// however long the frame, seen or not. Poses are worked out only for what is drawn, and never move
// the nodes themselves.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "engine/loop.h"
#include "engine/visual.h"

namespace torvane::engine {

struct Clip;
struct ClipSet;

// What the two players share. Disabling one freezes it.
class ClipPlayer : public Behaviour {
 public:
  float speed = 1;
  Clock clock = Clock::Scaled;
  bool fireEvents = true;
  Event<const std::string&> onEvent;

  // Adds a handler for the events of one name.
  void OnEvent(std::string name, Action action);
  // Takes its clips from the <animator> or <skeleton> of that name; false if there is none.
  bool Use(std::string_view name);
  void Use(std::shared_ptr<const ClipSet> clips);
  bool HasClip(std::string_view name) const;
  // In seconds; 0 for an unknown clip.
  float Duration(std::string_view name) const;

 protected:
  void Awake() override;
  // Shows `clip` from its start, blending from the one before. Null shows the set-up pose.
  void Begin(const Clip* clip, float blendSeconds);

  virtual void OnClipsChanged() = 0;
  // Before each stretch of time between events.
  virtual void Decide() {}
  // At the end of the clip. It stays there unless this begins another, or the same again.
  virtual void OnClipEnd() = 0;

  std::shared_ptr<const ClipSet> clips_;
  const Clip* clip_ = nullptr;
  float time_ = 0;
  bool isHeld_ = false;

 private:
  friend class ClipPlayers;
  friend class PosedPart;

  void Advance(float seconds);
  void PosePart(int part, Placement& placement) const;

  size_t nextEvent_ = 0;
  const Clip* previous_ = nullptr;
  float previousTime_ = 0, blendLeft_ = 0, blendLength_ = 0;
  std::vector<Ref<Visual>> posedParts_;
};

// A state machine over clips. Switching its node off puts it back to its first state and clears its
// parameters, so that a pooled model starts afresh.
class Animator : public ClipPlayer {
 public:
  void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Stays set until a transition uses it.
  void SetTrigger(std::string_view name);

  // Goes to a state at once; an unknown one is ignored.
  void Play(std::string_view state);
  std::string_view State() const;
  bool IsIn(std::string_view state) const { return State() == state; }
  // From 0 to 1 over each cycle of the state.
  float Progress() const;

  Event<const std::string&> onEnter, onExit;

 private:
  void OnDisable() override;
  void OnClipsChanged() override;
  void Decide() override;
  void OnClipEnd() override;
  bool FollowTransition(bool atEnd);
  void Enter(const Clip& state);

  std::map<std::string, float, std::less<>> parameters_;
  std::set<std::string, std::less<>> triggers_;
  bool mustDecide_ = true, hasEntered_ = false;
};

// One track of named clips, for effects in the UI; it runs on unscaled time. A clip that the
// skeleton lacks, or any clip where there is no skeleton, still takes a moment and completes.
class SkeletalPlayer : public ClipPlayer {
 public:
  SkeletalPlayer() { clock = Clock::Unscaled; }

  void Play(std::string name, bool loop = false);
  // Stops without completing, and stays in the pose it has.
  void ClearTrack();
  // Jumps to the end of what plays and completes it now, even a loop, which then stops. Nothing
  // happens while nothing plays.
  void Complete();
  // Stops as well.
  void SetToSetupPose();
  // Empty while nothing plays.
  const std::string& Playing() const { return playing_; }

  float Alpha() const;
  void SetAlpha(float alpha);

  // With the clip's name: once for a single play, and after each cycle of a loop.
  Event<const std::string&> onComplete;

 private:
  void OnClipsChanged() override;
  void OnClipEnd() override;

  std::string playing_;
  bool loops_ = false;
};

}  // namespace torvane::engine
