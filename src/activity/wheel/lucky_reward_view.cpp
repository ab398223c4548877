/*
 * Shows what a wheel spin won, animates the cells in one after another, and offers a further spin.
 * BeforeData picks the layout and the button prices and builds the list, which starts the
 * animation. The list ignores touch from then until the last cell has finished and any converted
 * things have turned over. A further spin is not made here: the click is passed to the button of
 * the open wheel view, and this window closes.
 */
#include "activity/wheel/lucky_reward_view.h"

#include "activity/wheel/lucky_wheel_view.h"
#include "activity/wheel/param_keys.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "engine/animator.h"
#include "engine/tween.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::activity {
namespace {

// The unit of the entry animation: delays, fades and waits are all counted in these steps.
constexpr float kStep = LuckyRewardThingsView::DELTA_TIME;
constexpr float kIconTurn = 0.7f;

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::vector<proto::ThingInfo> list = Read(kThingList, {});
  // May be null; the common coin is then used and the once-only rewards get no effect.
  Ptr<const config::WheelGroup> wheelGroup = Read(kWheelGroupRow, nullptr);
  bool super = Read(kSuper, false);
};

}  // namespace

void LuckyRewardThingsView::BeforeData() {
  UI->MakeFullScreen();
  const auto args = ReadArgs<Args>();
  thingList = args.list;
  wg = args.wheelGroup;
  super_ = args.super;
  // The wheel's own coin, or the common one when its group names none, as the wheel shows.
  coin_ = wg && !wg->NeedGoodsId.empty() ? wg->NeedGoodsId : Config::GoodsIds().WheelCoinsGoodsId;
  const auto chest =
      VorleManager::AddVorle2UI(UI->vorleHolder, "Vorles/SummonBox", Vector3(70), {80, -140, 1000});
  if (chest) {
    if (const auto player = chest->GetComponent<engine::SkeletalPlayer>()) {
      player->ClearTrack();
      player->Play(thingList.size() > 1 ? "jinse" : "lanse", true);
    }
  }
  // One thing or none takes the single layout, two or more the batch layout, each with its own
  // variant for a super spin.
  if (super_) {
    UI->t0.Play();
    UI->getRewardTxt.SetVisible(true);
    UI->typeState.Select(thingList.size() < 2 ? "superone" : "superten");
  } else {
    UI->getRewardTxt.SetVisible(false);
    UI->typeState.Select(thingList.size() < 2 ? "one" : "ten");
  }
  InitListData();
  const auto& constants = Config::Constants();
  UI->oneButton.wheelIcon.InitWithTid(coin_);
  UI->tenMoreButton.wheelIcon.InitWithTid(coin_);
  UI->tenMoreButton.value.SetText(std::to_string(constants.WheelBatchNeedCoins));
  UI->tenMoreButton.GetChild("title").SetText(
      CountText(LocaleKey::Common_time, LocaleKey::Common_times, constants.WheelBatchTimes));
  UI->oneButton.GetChild("title").SetText(LocaleText(LocaleKey::Common_time, 1));
  UI->oneButton.value.SetText("1");
  // Runs after the coin icons and counts are set, because it overwrites them where the player
  // would pay with a resource instead.
  CanUseMoney();
}

void LuckyRewardThingsView::InitListData() {
  UI->thingsList.SetRenderer<UILuckyItem>(
      this, [this](int index, UILuckyItem& cell) { cell.OnlyShowNumber(thingList.at(index)); });
  UI->thingsList.SetNumItems(thingList.size());
  ListAnimation();
}

// Cell k starts after k + 2 steps. With 10 cells the first starts at step 2 and the last at step
// 11, which is also when the backdrop begins to settle.
void LuckyRewardThingsView::ListAnimation() {
  auto& list = UI->thingsList;
  list.SetTouchable(false);
  // Brings the layout up to date before the cells are collected below.
  UI->EnsureBoundsCorrect();
  const auto cells = list.Rows<UILuckyItem>();
  UI->backLeft.SetScale(1.1f);
  UI->backRight.SetScale(1.1f);
  list.SetScale(1.05f);
  float delay = kStep;
  const int count = static_cast<int>(cells.size());
  for (int k = 0; k < count; ++k) {
    delay += kStep;
    ItemAni3(*cells[k], delay, k, count);
    if (k == 0 && super_) EffectItem(*cells[k]);
  }
  // Without cells there is no last one to reach ConvertAni2, which otherwise turns touch back on.
  if (count == 0) list.SetTouchable(true);
  auto& settle = engine::Sequence(this);
  settle.Append(UI->backLeft.TweenScale({1, 1}, kStep).SetEase(engine::Ease::OutSine))
      .Join(UI->backRight.TweenScale({1, 1}, kStep).SetEase(engine::Ease::OutSine))
      .Join(list.TweenScale({1, 1}, kStep).SetEase(engine::Ease::OutSine))
      .AppendCallback({this, [this, cells] {
                         if (!wg) return;
                         for (const auto& row : Config::WheelHashList()[wg->Id]) {
                           if (row->OnlyOnce != 1) continue;
                           for (auto* cell : cells) {
                             // Thing and number must both match, so the same thing won in another
                             // amount gets no effect.
                             if (cell->info.tid == row->ThingId &&
                                 cell->info.number == row->Number) {
                               EffectItem(*cell);
                             }
                           }
                         }
                       }});
  settle.SetDelay(delay);
}

// The wait in the middle shrinks as the start gets later, so all cells pulse together. With 10
// cells, cell 0 starts at step 2, appears for one and waits nine; cell 9 starts at step 11 and
// waits none; both pulse at step 12.
void LuckyRewardThingsView::ItemAni3(UILuckyItem& cell, float delay, int index, int count) {
  cell.SetAlpha(0.001f);
  cell.SetPivot({0.5f, 0.38f});
  cell.SetScale(1.3f);
  auto& entry = engine::Sequence(&cell);
  entry.Append(cell.TweenFade(1, kStep).SetEase(engine::Ease::OutSine))
      .Join(cell.TweenScale({1, 1}, kStep).SetEase(engine::Ease::InCubic))
      .AppendInterval(static_cast<float>(count - 1 - index) * kStep)
      .Append(cell.TweenScale({0.95f, 0.95f}, kStep).SetEase(engine::Ease::OutSine))
      .Append(cell.TweenScale({1.05f, 1.05f}, kStep).SetEase(engine::Ease::InOutCubic))
      .Append(cell.TweenScale({1, 1}, 0.001f).SetEase(engine::Ease::InOutCubic));
  // Only the last cell carries the callback, so the conversion runs once for the whole list.
  if (index == count - 1) entry.AppendCallback({this, &LuckyRewardThingsView::ConvertAni2});
  entry.SetDelay(delay);
  // The tweens work on the cell, so they must stop when it leaves the stage.
  cell.onRemovedFromStage.Set({&cell, [&cell] { engine::KillTweens(&cell); }});
}

// Turns the icon of each converted thing once and then plays its upgrade effect. Touch comes back
// when a turn completes, or at once if nothing was converted.
void LuckyRewardThingsView::ConvertAni2() {
  const auto cells = UI->thingsList.Rows<UILuckyItem>();
  bool converted = false;
  for (size_t i = 0; i < cells.size() && i < thingList.size(); ++i) {
    if (thingList[i].convertTid.empty()) continue;
    converted = true;
    UILuckyItem* cell = cells[i];
    auto& icon = cell->thingIcon4Get.GetChild("icon");
    icon.SetPivot({0.5f, 0.5f});
    icon.TweenRotate(360, kIconTurn).OnComplete({cell, [this, cell] {
                                                   cell->PlayUpgrageEffect();
                                                   UI->thingsList.SetTouchable(true);
                                                 }});
  }
  if (!converted) UI->thingsList.SetTouchable(true);
}

void LuckyRewardThingsView::EffectItem(UILuckyItem& cell) {
  VorleManager::AddVorle2UI(cell.superHolder, "Vorles/WheelRareItem", Vector3(100));
}

// A button changes to a resource price when IsBuy allows it and the coins owned fall short. The
// price covers the full amount, not the gap: with a batch of 10, a unit price of 50 and 4 coins
// owned, it shows 500.
void LuckyRewardThingsView::CanUseMoney() {
  const auto price = LuckyWheelView::CoinPrice(coin_);
  const int batch = Config::Constants().WheelBatchNeedCoins;
  const int owned = UICommon::GetGoodsOwnCount(coin_);
  if (LuckyWheelView::IsBuy(price.resourceId, price.unitPrice, batch) && owned < batch) {
    UI->tenMoreButton.wheelIcon.InitWithLargeResource(price.resourceId);
    // Widened before multiplying, so a large batch price does not overflow an int.
    UI->tenMoreButton.value.SetText(GameUtils::FormatNumber(int64_t{price.unitPrice} * batch));
  }
  if (LuckyWheelView::IsBuy(price.resourceId, price.unitPrice, 1) && owned < 1) {
    UI->oneButton.wheelIcon.InitWithLargeResource(price.resourceId);
    UI->oneButton.value.SetText(GameUtils::FormatNumber(price.unitPrice));
  }
}

void LuckyRewardThingsView::Handle() {
  UI->tenMoreButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    SpinAgain(true);
  });
  UI->oneButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    SpinAgain(false);
  });
  UI->thingsList.OnClickItem<UILuckyItem>(this, [this](int, UILuckyItem& cell) {
    // A converted thing shows the details of what it became.
    const std::string& tid = cell.info.convertTid.empty() ? cell.info.tid : cell.info.convertTid;
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(tid, true), cell);
  });
}

// Clicking the wheel's own button sends the spin through that view's handler. If the wheel is no
// longer open, this window just closes.
void LuckyRewardThingsView::SpinAgain(bool batch) {
  if (const auto wheel = GetOpenedView<LuckyWheelView>()) {
    (batch ? wheel->UI->tenMoreButton : wheel->UI->oneTimesButton).Click();
  }
  // The spin may have opened a question of its own over this window.
  CloseMySelf();
}

// The cells stop their own tweens on leaving the stage; the backdrop and the list are stopped
// here, before the base class disposes of the view.
void LuckyRewardThingsView::OnDispose() {
  engine::KillTweens(&UI->backLeft);
  engine::KillTweens(&UI->backRight);
  engine::KillTweens(&UI->thingsList);
  IView::OnDispose();
}

}  // namespace torvane::activity
