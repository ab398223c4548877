/*
 * Drives a round queue button from the end time of the building it holds. InitWithBuilding sets
 * the button up once and stores the building; QueueProgress then compares that end time with the
 * clock and picks the page, label, progress bar and looping animation, until the time is up and
 * the building is dropped. Without a building, the extra queue falls to SetExtraQueue, which tells
 * a usable queue from one to be paid for. OnTap decides by the page that stateControl shows, so a
 * page added in one place needs its case in the other.
 */
#include "hud/queue/circle_queue_item.h"

#include <algorithm>

#include "config/tables/purchases.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "engine/node.h"
#include "rules/building_common.h"
#include "ui/param_keys.h"
#include "ui/queue_jump.h"
#include "ui/ui_manager.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::hud {
namespace {

constexpr float kLeastFill = 0.02f;
constexpr float kHidden = 0.001f;
constexpr float kFadeSeconds = 1.5f;
constexpr float kTurnSeconds = 1.5f;
constexpr float kBeforeTurn = 1;
constexpr float kAfterTurn = 4;
constexpr float kFreeTurnSeconds = 6;
constexpr float kFreeDelay = 2;
constexpr float kSleepScale = 0.2f;

int Now() { return GameUtils::NowUTC(); }

}  // namespace

void UICircleQueueItem::Init() {
  // InitWithBuilding comes here for each building it is given; the flag keeps the effect and the
  // tap handler from being set up again.
  if (std::exchange(isInit, true)) return;
  InitZZZ();
  onClick.Set(this, &UICircleQueueItem::OnTap);
}

void UICircleQueueItem::InitZZZ() {
  if (zzz_) return;
  zzz_ = engine::Instantiate("Effects/zzzz_texiao");
  // Without the effect the button still works, as ActiveZZZ tests the node too.
  if (!zzz_) return;
  modelHolder.SetNode(zzz_.get());
  if (const auto sleeper = zzz_->Find("zzzz")) {
    sleeper->SetLocalPosition({50, -50, 0});
    sleeper->SetLocalScale(Vector3(kSleepScale));
    sleeper->SetLocalEulerAngles({0, 30, -90});
  }
}

void UICircleQueueItem::ActiveZZZ(bool active) {
  if (zzz_) zzz_->SetActive(active);
}

void UICircleQueueItem::InitWithBuilding(Ptr<proto::Building> building) {
  Init();
  buildingQueue = std::move(building);
  if (buildingQueue) return QueueProgress();
  if (isExtraQueue) return SetExtraQueue();
  leftTimeLabel.SetText("");
  stateControl.Select("idle");
}

void UICircleQueueItem::StopWork() {
  if (work.IsPlaying()) work.Stop();
}

void UICircleQueueItem::QueueProgress() {
  if (!buildingQueue) {
    StopWork();
    // The page read here is still the one from the last call, because SetExtraQueue runs only at
    // the end of this branch.
    ActiveZZZ(!(isExtraQueue && stateControl.Is("needMoney")));
    StopFreeAni();
    StopBuildIconAni();
    QueueIsGone();
    if (isExtraQueue) SetExtraQueue();
    return;
  }
  const int left = buildingQueue->stateEndTime - Now();
  // An end time equal to the clock leaves 0 and counts as finished. Dropping the building sends
  // the next call into the branch above, where the extra queue looks at its rental again.
  if (left < 1) {
    StopWork();
    leftTimeLabel.SetText("");
    stateControl.Select("idle");
    StopFreeAni();
    StopBuildIconAni();
    ActiveZZZ(true);
    buildingQueue = nullptr;
    return QueueIsGone();
  }
  timeTickType.Select("build");
  leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
  // The limit itself is already free: with a free time of 300 seconds, 301 left is busy and 300 is
  // free.
  if (BuildingCommon::GetBuildingFreeTime() < left) {
    stateControl.Select(isExtraQueue ? "extraBusy" : "busy");
    StopFreeAni();
    DoBuildIconAni();
  } else {
    stateControl.Select(isExtraQueue ? "extraFree" : "free");
    StopBuildIconAni();
    DoFreeAni();
  }
  // A loop that is already playing is left alone, since a restart on each call would make it jump
  // back.
  if (!work.IsPlaying()) {
    // The two circles' loops run in step.
    if (partner && partner->work.IsPlaying()) {
      partner->work.Stop(false);
      partner->work.Play({.times = -1});
    }
    work.Play({.times = -1});
  }
  // A start at 100 and an original end at 300 give a total of 200, so 50 left fills 0.75. An end
  // moved past the original one would give a negative share, which kLeastFill catches; a total of
  // 0 or less shows a full bar.
  const int total = buildingQueue->originalEndTime - buildingQueue->stateStartTime;
  const float done = total > 0 ? static_cast<float>(total - left) / static_cast<float>(total) : 1;
  processBar.SetFillAmount(std::max(kLeastFill, done));
  processBar.SetVisible(true);
  ActiveZZZ(false);
}

void UICircleQueueItem::SetExtraQueue() {
  const int unlock = Config::VIPUnlockHash()[Config::VIPUnlockIds().ExtraBuildQueueId]->UnlockLevel;
  // A high enough VIP level settles it before the rental is looked at, so such a player is never
  // asked to pay.
  if (Data::User()->vipLevel >= unlock) {
    SetVisible(true);
    stateControl.Select("idle");
    leftTimeLabel.SetText("");
    return ActiveZZZ(true);
  }
  const int rentedUntil = Data::City()->extraBuildQueueEndTime;
  if (rentedUntil > 0) SetVisible(true);
  // An end time of 0 lands here as well, but only a time above 0 makes the button visible on the
  // way.
  if (Now() >= rentedUntil) {
    leftTimeLabel.SetText("");
    return stateControl.Select("needMoney");
  }
  timeTickType.Select("extraQueue");
  leftTimeLabel.SetText(GameUtils::FormatLeftTime(rentedUntil - Now()));
  stateControl.Select("idle");
  ActiveZZZ(true);
}

void UICircleQueueItem::DoBuildIconAni() {
  // Set before the guard, so that another building's icon appears even while the loop goes on.
  buildingIcon.SetIcon(UIUitls::IconPath("BuildingsQueue", buildingQueue->bid));
  if (buildSequence) return;
  workIcon.SetAlpha(kHidden);
  auto& icon = buildingIcon;
  auto& sequence = engine::Sequence(this);
  // One round lasts 9.5 seconds: 1.5 of fading in, 1 of rest, two turns of 1.5 and 4 of rest. The
  // turns run the horizontal scale from 1 to -1 and back.
  sequence
      .Append(engine::TweenTo(icon.Alpha(), 1.f, kFadeSeconds,
                              {this, [&icon](float alpha) { icon.SetAlpha(alpha); }})
                  .SetEase(engine::Ease::OutQuart))
      .AppendInterval(kBeforeTurn)
      .Append(engine::TweenTo(1.f, -1.f, kTurnSeconds,
                              {this, [&icon](float x) { icon.SetScale({x, icon.Scale().y}); }})
                  .SetEase(engine::Ease::InOutQuad))
      .Append(engine::TweenTo(-1.f, 1.f, kTurnSeconds,
                              {this, [&icon](float x) { icon.SetScale({x, icon.Scale().y}); }})
                  .SetEase(engine::Ease::InOutQuad))
      .AppendInterval(kAfterTurn)
      .SetLoops(engine::kEndless);
  buildSequence = &sequence;
}

void UICircleQueueItem::StopBuildIconAni() {
  if (!buildSequence) return;
  workIcon.SetAlpha(1);
  // The loop can be stopped in the middle of a turn, which would leave the icon narrow or
  // mirrored.
  buildingIcon.SetScale({1, buildingIcon.Scale().y});
  buildSequence->Kill();
  buildSequence = nullptr;
}

void UICircleQueueItem::DoFreeAni() {
  if (freeTween) return;
  freeFlag.SetRotationY(0);
  // The badge is a card with its word on both faces: past edge-on it shows the other face, which
  // reads as the first does, not the first one's back, which is its word mirrored.
  const auto face = [this](float degrees) {
    // Keeps the angle between -90 and 90: 91 becomes -89, 180 becomes 0, 270 becomes 90 and 360 is
    // 0 again, so the loop closes without a jump.
    freeFlag.SetRotationY(degrees > 270 ? degrees - 360 : degrees > 90 ? degrees - 180 : degrees);
  };
  freeTween = &engine::TweenTo(0.f, 360.f, kFreeTurnSeconds, {this, face})
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(engine::kEndless)
                   .SetDelay(kFreeDelay);
}

void UICircleQueueItem::StopFreeAni() {
  if (!freeTween) return;
  // The badge keeps the angle it had; DoFreeAni puts it back to 0 before the next turn.
  freeTween->Kill();
  freeTween = nullptr;
}

void UICircleQueueItem::OnTap(toolkit::EventContext& event) {
  if (UICommon::MultiTouchCheck(event)) return;
  const std::string& state = stateControl.SelectedPage();
  if ((state == "free" || state == "extraFree") && buildingQueue) {
    return SendCommand(CommandType::UPGRADE_COMPLETE, {{kBuildingId, buildingQueue->id}});
  }
  // An idle queue has no building to go to and passes 0 in place of an id.
  if (state == "idle") return MainCommon::QueueGotoBuild(0);
  if ((state == "busy" || state == "extraBusy") && buildingQueue) {
    return MainCommon::QueueGotoBuild(buildingQueue->id);
  }
  if (state == "needMoney" && isExtraQueue) OpenWindow(ViewId::ExtraBuildingQueueAddView);
}

void UICircleQueueItem::OnDispose() {
  // Both loops are endless and write to this button's children, so they end before the base class
  // disposes of it.
  StopFreeAni();
  StopBuildIconAni();
  Button::OnDispose();
}

}  // namespace torvane::hud
