/*
 * Drives the cave overlay from the evil dragon log and the arrow count, both read from Data. A log
 * change passes through SetEvilDragonLog, which updates the blood first, then the free or paid
 * state, the crits and the dragon. Both modes share one set of widgets, so a switch redraws all of
 * them and each mode keeps its own last seen blood percentage. Shots are handed to the scene,
 * which is looked up when needed and may be absent. New drops are animated into the strip and kept
 * in LocalCache, so the strip can be filled again on opening.
 */
#include "dragon/cave/dragon_cave_main_view.h"

#include <algorithm>

#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "dragon/cave/dragon_cave_scene.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/quick_buy.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::dragon {
namespace {

constexpr int kAdvancedShotFactor = 10;
constexpr float kFullBlood = 100;
// Counted in calls of TimeProgress, not in seconds measured here.
constexpr float kIdleHintTicks = 5;
constexpr float kDiamondEscapeWait = 1.3f;
constexpr float kKillWait = 0.001f;
constexpr float kSlotStagger = 0.3f;
constexpr float kSlotStart = 0.1f;
constexpr float kSlotWidth = 80;
constexpr float kFlyFromRight = 60;
constexpr float kSlotScale = 0.82f;
constexpr float kSlotGrow = 0.3f;
const Vector3 kEvilDragonScale{64, 64, 64};
const Vector3 kEvilDragonPlace{64, -64, 1000};

// Returns a reference to the cached list itself, so erasing or inserting through it changes what
// the next opening shows.
Records<proto::ThingInfo>& StoredDrops() { return Inst<LocalCache>().dropThingList; }

}  // namespace

// Looks the scene up on first use and again whenever the held reference is empty. The result can
// still be null, so callers test it.
Ref<DragonCaveSceneLogic> DragonCaveMainView::Scene() {
  if (!_dragonCaveSceneLogic) _dragonCaveSceneLogic = Find<DragonCaveSceneLogic>();
  return _dragonCaveSceneLogic;
}

// Opening.

void DragonCaveMainView::BeforeData() {
  Inst<GameNotification>().AddObserver(NotificationType::MAIN_BACKGROUND,
                                       {this, &DragonCaveMainView::SetBackground});
  VorleManager::AddVorle2UI(
      UI->switchButton.holder,
      PrefabManager::GetPrefab(PrefabManager::OtherAbPath("EvilDragon"), "EvilDragon"),
      kEvilDragonScale, kEvilDragonPlace);
  // The renderer reads this snapshot, so it has to be filled before the list gets its item count
  // below.
  _dropTempThingList = StoredDrops();
  const std::string& arrow = Config::ResourceIds().ElvenArrowId;
  UI->elvenArrowIcon.InitWithRid(arrow);
  UI->arrowAniIcon.arrow1.InitWithRid(arrow);
  UI->arrowAniIcon.arrow2.InitWithRid(arrow);
  UI->dropThingsList.SetRenderer<UIDropThingItem>(this, &DragonCaveMainView::RenderDropListItem);
  UI->dropThingsList.OnClickItem<UIDropThingItem>(this, [this](int, UIDropThingItem& item) {
    // Slots without a drop are initialised with an empty id and have nothing to show in a pop-up.
    if (item.ThingId.empty()) return;
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(item.ThingId, true), item.rewardItem);
  });
  UI->dropThingsList.SetNumItems(SHOW_REWARD_COUNT);
  const auto log = Data::EvilDragonLog();
  // Seeds both baselines from the log before SetBlood first runs. Left at 0, a dragon at 100 would
  // look like a kill, because SetBlood takes a rise to full blood as a fresh dragon.
  lastPercentNormal = static_cast<float>(log->percent);
  lastPercentAdvanced = static_cast<float>(log->advancePercent);
  showFingerTime = 0;
  log->unlockAdvancedMode ? SwitchToAdvancedMode() : SwitchToNormalMode();
}

void DragonCaveMainView::SetData() {
  SetElvenArrow();
  SetEvilDragonLog();
}

void DragonCaveMainView::HandleDataChange(DataType type) {
  if (type == DataType::EVIL_DRAGON_LOG) {
    RegisterDataHandler({this, &DragonCaveMainView::SetEvilDragonLog});
  } else if (type == DataType::USER_RESOURCE) {
    RegisterDataHandler({this, &DragonCaveMainView::SetElvenArrow});
  }
}

void DragonCaveMainView::SetBackground(const Params& params) {
  const BackgroundOption option = params.Get(kBackgroundOption);
  UI->background.Select(option == BackgroundOption::NONE     ? "none"
                        : option == BackgroundOption::NORMAL ? "normal"
                                                             : "other");
}

// Modes.

void DragonCaveMainView::SwitchToAdvancedMode() {
  // Without the unlock the mode stays as it is and the player is asked to buy it. The flag keeps
  // TimeProgress from counting towards the idle hint until either answer clears it.
  if (!Data::EvilDragonLog()->unlockAdvancedMode) {
    isShowingBuyTip = true;
    UICommon::ClearIdleFingerTip();
    Confirm(MessageKey::DragonCave_buyAdvancedConfirm,
            {this,
             [this] {
               OpenFull(ViewId::ShopNewView,
                        {{kCategory, Config::PurchaseCategoryIds().OtherId}, {kJump, true}});
               isShowingBuyTip = false;
             }},
            {this, [this] { isShowingBuyTip = false; }});
    return;
  }
  _isAdvancedMode = true;
  // The button's page names the mode a click leads to, not the current one; the click handler in
  // Handle relies on this.
  UI->switchButton.type.Select("normal");
  RefreshAfterSwitchMode();
}

void DragonCaveMainView::SwitchToNormalMode() {
  _isAdvancedMode = false;
  UI->switchButton.type.Select("advance");
  RefreshAfterSwitchMode();
}

// RefreshDragon has to come before ResetBlood, which reads the isDiamondDragon flag that
// RefreshDragon may change.
void DragonCaveMainView::RefreshAfterSwitchMode() {
  SetElvenArrow();
  RefreshCrit();
  RefreshDragon();
  ResetBlood();
}

// Arrows.

int DragonCaveMainView::CostGoodsNumber() const {
  // The cost depends on the selected state page, so that page must be set before this is asked.
  // With a base cost of 2 arrows, a paid shot costs 2 in normal mode and 20 in advanced mode.
  if (UI->state.Is("free")) return 0;
  return Config::Constants().AttackEvilDragonArrowNumber *
         (_isAdvancedMode ? kAdvancedShotFactor : 1);
}

void DragonCaveMainView::SetElvenArrow() {
  const int owned = Data::UserResource()->elvenArrow;
  const int cost = CostGoodsNumber();
  // Here the two labels swap roles. With 30 arrows owned and a cost of 10, elvenArrowLabel reads
  // "10/" and costGoodsLabel "30"; in the other branch they read "30" and "/10".
  if (IsZhongdong()) {
    UI->costGoodsLabel.SetText(GameUtils::FormatThousandNumber(owned));
    UI->elvenArrowLabel.SetText(std::to_string(cost) + "/");
    UI->goodsMeet.Select(owned < cost ? "zdfalse" : "true");
  } else {
    UI->elvenArrowLabel.SetText(GameUtils::FormatThousandNumber(owned));
    UI->costGoodsLabel.SetText("/" + std::to_string(cost));
    UI->goodsMeet.Select(owned >= cost ? "true" : "false");
  }
}

// Free attacks, crits and the dragon shown.

void DragonCaveMainView::SetEvilDragonLog() {
  const auto log = Data::EvilDragonLog();
  const int freeTimes = Config::Constants().EvilDragonFreeTimes;
  // Runs while dragonId still names the dragon shown before this update; RefreshDragon replaces it
  // only at the end.
  SetBlood();
  int left = freeTimes;
  // The used count matters only if it was recorded on the current UTC day; otherwise the whole
  // allowance is open. With a limit of 3 and 3 used today, left is 0 and shots cost arrows; with
  // an older day, left is 3.
  if (GameUtils::TodayUTC() == log->freeAttackDay) {
    left = freeTimes - log->freeAttackTimes;
    if (left < 1) {
      UI->state.Select("goods");
      SetElvenArrow();
      RefreshCrit();
      RefreshDragon();
      return;
    }
  }
  // Selected before SetElvenArrow, since CostGoodsNumber reads this page to return 0.
  UI->state.Select("free");
  UI->freeTimesLabel.SetText(
      LocaleText(LocaleKey::Common_leftFreeTimes,
                 Format("[size=24]{0}[/size]", UIUitls::OfLimit(left, freeTimes))));
  SetElvenArrow();
  RefreshCrit();
  RefreshDragon();
}

void DragonCaveMainView::RefreshCrit() {
  const auto log = Data::EvilDragonLog();
  const int count = _isAdvancedMode ? log->advanceCritTimes : log->critTimes;
  UI->showCrit.Select(count >= 1 ? "true" : "false");
  if (count >= 1) UI->critTimesLabel.SetText("x" + std::to_string(count));
}

bool DragonCaveMainView::IsDiamondId(const std::string& id) const {
  const auto& ids = Config::EvilDragonIds();
  return id == ids.AdvancedDiamondEvilDragonId || id == ids.NormalDiamondEvilDragonId;
}

void DragonCaveMainView::RefreshDragon() {
  const auto log = Data::EvilDragonLog();
  const std::string& id = _isAdvancedMode ? log->advanceGid : log->gid;
  // An unchanged id returns early, so ordinary hits do not make the scene switch dragons again.
  // The diamond flag is therefore worked out only when the id changes.
  if (!dragonId.empty() && dragonId == id) return;
  dragonId = id;
  RefreshIsDiamondDragon();
  if (const auto scene = Scene()) scene->switchDragon(isDiamondDragon);
}

void DragonCaveMainView::RefreshIsDiamondDragon() {
  // A diamond id alone is not enough: the log must also carry a time at which the dragon
  // disappears.
  if (Data::EvilDragonLog()->disappearTime > 0 && IsDiamondId(dragonId)) {
    isDiamondDragon = true;
    UI->bloodPb.SetVisible(true);
    UI->diamondDragonTipLabel.SetVisible(true);
    UI->isDiamondDragon.Select("true");
  } else {
    isDiamondDragon = false;
  }
}

void DragonCaveMainView::ResetBlood() {
  const auto log = Data::EvilDragonLog();
  // Sets the bar straight from the log and leaves the last seen percentages alone, so a mode
  // switch is not taken for damage.
  UI->bloodPb.SetProgress(_isAdvancedMode ? log->advancePercent : log->percent, kFullBlood);
  UI->bloodPb.SetVisible(true);
  UI->diamondDragonTipLabel.SetVisible(true);
  UI->isDiamondDragon.Select(isDiamondDragon ? "true" : "false");
}

// Blood and kills.

void DragonCaveMainView::SetBlood() {
  const auto log = Data::EvilDragonLog();
  const float percent = static_cast<float>(_isAdvancedMode ? log->advancePercent : log->percent);
  // A reference, so the assignment near the end updates the baseline of the current mode and
  // leaves the other mode's untouched.
  float& last = _isAdvancedMode ? lastPercentAdvanced : lastPercentNormal;
  UI->bloodPb.SetVisible(true);
  UI->diamondDragonTipLabel.SetVisible(true);
  UI->isDiamondDragon.Select(isDiamondDragon ? "true" : "false");
  UI->bloodPb.SetMax(kFullBlood);
  float lost = 0;
  bool killed = false;
  // A drop is plain damage: from 80 to 65.5 the loss is 14.5. A jump to 100 from below is a kill,
  // and the loss is what the old dragon had left: 12 when last was 12.
  if (last > percent) {
    lost = last - percent;
    UI->bloodPb.SetValue(percent);
  } else if (percent >= kFullBlood && last < kFullBlood) {
    // The dragon died, and a fresh one stands at full blood.
    lost = last;
    killed = true;
    lastAttack = true;
    if (const auto scene = Scene()) {
      scene->MoveToNewDragon();
      if (IsDiamondId(dragonId)) {
        UI->bloodPb.SetVisible(true);
        UI->diamondDragonTipLabel.SetVisible(true);
        UI->isDiamondDragon.Select("true");
      } else {
        UI->bloodPb.SetVisible(false);
      }
    }
    // The log already holds the new dragon's 100, but the bar shows the dead one at 0. ResetBlood
    // puts the log's value back.
    UI->bloodPb.SetValue(0);
  } else {
    UI->bloodPb.SetValue(percent);
    return;
  }
  // A kill counted from a last value of 0 has no loss but must still pass, so that the baseline
  // moves to 100 and the routine starts.
  if (lost <= 0 && !killed) return;
  // Once a kill has hidden the damage, it stays hidden.
  UI->reduceBloodLabel.SetText(GameUtils::FormatLoss(ToText(lost, "0.##")));
  // Moving the baseline keeps a second pass over the same log from counting the same loss or kill
  // again.
  last = percent;
  if (lastAttack) StartRoutine(NoBloodReduceAni());
}

Routine DragonCaveMainView::NoBloodReduceAni() {
  UI->reduceBloodLabel.SetVisible(false);
  if (IsDiamondId(dragonId)) {
    Tips(MessageKey::DragonCave_diamondDragonEscapeTip, TIPSICON::NORMAL);
    // Leaves the escape tip on screen for a while; an ordinary kill goes on almost at once.
    co_await engine::Seconds(kDiamondEscapeWait);
  } else {
    co_await engine::Seconds(kKillWait);
  }
  lastAttack = false;
  if (isDiamondDragon) RefreshDragon();
  // The scene is asked for again after the wait, as it may have gone in the meantime.
  if (const auto scene = Scene()) scene->LastAttack();
  UI->diamondDragonTipLabel.SetVisible(false);
}

// Ticks.

void DragonCaveMainView::TimeProgress() {
  if (showFingerTime >= 0 && !HasOpenedView() && !isShowingBuyTip) {
    // The count pauses, without starting over, while another view or the purchase question is
    // open. A negative value switches the hint off, and only BeforeData sets it back to 0.
    showFingerTime += 1;
    if (showFingerTime >= kIdleHintTicks) {
      const Vector2 size = toolkit::GetRoot().Size();
      UICommon::FingerTipShow(size.x / 2, size.y / 2, LocaleText(LocaleKey::IdleTip_evilDragon),
                              Direct::DOWN);
      showFingerTime = -1;
    }
  }
  RefreshLeftTime();
}

void DragonCaveMainView::ClearIdleFinger() {
  if (showFingerTime < 0) return;
  showFingerTime = -1;
  UICommon::ClearIdleFingerTip();
}

void DragonCaveMainView::RefreshLeftTime() {
  const int now = GameUtils::NowUTC();
  const int disappear = Data::EvilDragonLog()->disappearTime;
  if (now < disappear) {
    UI->timeCountDownLabel.SetText(GameUtils::FormatLeftTime(disappear - now));
    UI->timeCountDownLabel.SetVisible(true);
  } else if (UI->timeCountDownLabel.IsVisible()) {
    // Hiding the label also makes the condition above false on later ticks, so the refresh command
    // is sent once when a countdown ends, not on each tick.
    UI->timeCountDownLabel.SetVisible(false);
    SendCommand(CommandType::REFRESH_EVIL_DRAGON);
  }
}

// The strip of drops.

void DragonCaveMainView::GainDropThings(const std::vector<Ptr<proto::ThingInfo>>& things) {
  if (things.empty()) return;
  // Replacing the previous batch loses nothing, because GetDropThingsRefresh has already put it in
  // the stored list.
  _addThingList = things;
  GetDropThingsRefresh();
  MusicUtils::PlaySound("get_reward");
}

void DragonCaveMainView::GainDropTreasurePack(const std::string& packId) {
  if (packId.empty() || !Config::TreasurePackHashList().Contains(packId)) return;
  _addThingList.clear();
  for (const auto& row : Config::TreasurePackHashList()[packId]) {
    _addThingList.push_back(
        MakePtr<proto::ThingInfo>(proto::ThingInfo{.tid = row->ThingId, .number = row->Number}));
  }
  if (!_addThingList.empty()) GetDropThingsRefresh();
}

void DragonCaveMainView::GetDropThingsRefresh() {
  auto& stored = StoredDrops();
  const int kept = static_cast<int>(stored.size());
  const int added = static_cast<int>(_addThingList.size());
  itemAniDelay = 0;
  // Taken before the stored list changes: the renderer draws these old drops, and ItemAddToAni
  // counts new ones from the end of this snapshot.
  _dropTempThingList = stored;
  // The list may briefly exceed the strip. With 6 kept and 4 added it gets 10 items, scrolls to
  // the right end, and items 6 to 9 are animated by the loop below. Up to 8 items,
  // RenderDropListItem starts the animations instead.
  const int count = std::max(SHOW_REWARD_COUNT, kept + added);
  UI->dropThingsList.SetNumItems(count);
  if (count > SHOW_REWARD_COUNT) {
    UI->dropThingsList.GetScrollPane().SetPercent({1, 0}, /*animated=*/false);
    const auto rows = UI->dropThingsList.Rows<UIDropThingItem>();
    for (int i = kept; i < count && i < static_cast<int>(rows.size()); ++i) {
      ItemAddToAni(*rows[i], i, /*scrolled=*/true);
    }
  }
  if (kept + added > SHOW_REWARD_COUNT) {
    // Makes room by dropping the oldest: 6 kept and 4 added removes 2 and stores 8. With 3 kept
    // and 10 added, all 3 go, and the trim after the insert keeps the newest 8 of the 10.
    const int drop = std::min(kept, kept + added - SHOW_REWARD_COUNT);
    stored.erase(stored.begin(), stored.begin() + drop);
  }
  stored.insert(stored.end(), _addThingList.begin(), _addThingList.end());
  if (static_cast<int>(stored.size()) > SHOW_REWARD_COUNT) {
    stored.erase(stored.begin(), stored.end() - SHOW_REWARD_COUNT);
  }
}

void DragonCaveMainView::RenderDropListItem(int index, UIDropThingItem& item) {
  const int shown = static_cast<int>(_dropTempThingList.size());
  if (index < shown) {
    const auto& thing = _dropTempThingList[index];
    return item.Init(thing->tid, thing->number);
  }
  // A slot for a new drop stays empty until its flying copy arrives and the callback fills it.
  item.Init("", 0);
  if (UI->dropThingsList.NumItems() <= SHOW_REWARD_COUNT && !_addThingList.empty() &&
      index - shown < static_cast<int>(_addThingList.size())) {
    ItemAddToAni(item, index, /*scrolled=*/false);
  }
}

void DragonCaveMainView::ItemAddToAni(UIDropThingItem& item, int index, bool scrolled) {
  // Position within the new batch: with 6 old drops, index 7 gives 1. Old drops and padding slots
  // fall outside the range and are not animated.
  const int at = index - static_cast<int>(_dropTempThingList.size());
  if (at < 0 || at >= static_cast<int>(_addThingList.size())) return;
  const Ptr<proto::ThingInfo> thing = _addThingList[at];
  toolkit::Root& root = toolkit::GetRoot();
  auto& copy = toolkit::Create<UIDropThingItem>(this);
  copy.Init(thing->tid, thing->number);
  root.AddChild(copy);
  copy.SetPosition({root.Width() * 0.5f + kFlyFromRight, root.Height() * 0.5f});
  // In the scrolled case the target is worked out from the index. With 10 items, index 6 lands 320
  // right of the list's origin and index 9 lands at 560, the last of 8 slots.
  const Vector2 destination =
      scrolled
          ? UI->dropThingsList.LocalToRoot({0, 0}) +
                Vector2((index - UI->dropThingsList.NumItems() + SHOW_REWARD_COUNT) * kSlotWidth, 0)
          : item.LocalToRoot({0, 0});
  item.SetPivot({0.5f, 0.5f});
  item.SetScale(kSlotScale);
  const Ref<UIDropThingItem> slot = &item;
  const Ref<UIDropThingItem> flying = &copy;
  auto& grow = item.TweenScale({1, 1}, kSlotGrow).SetEase(engine::Ease::OutBounce);
  auto& move = copy.TweenMove(destination, kSlotGrow);
  // For the first drop the slot starts growing at 0.1 s and the copy starts flying at 0.2 s, each
  // for 0.3 s. The delay then rises by 0.3, so the second drop follows at 0.4 s and 0.5 s. The
  // callback tests both references because either item may be gone by then.
  engine::Sequence(this)
      .Insert(itemAniDelay + kSlotStart, grow)
      .Insert(itemAniDelay + kSlotStart + 0.1f, move)
      .AppendCallback({this, [slot, flying, thing] {
                         if (slot) slot->Init(thing->tid, thing->number);
                         if (flying) flying->Dispose();
                       }});
  itemAniDelay += kSlotStagger;
}

// Buttons.

void DragonCaveMainView::Handle() {
  UI->closeButton.onClick.Set(this, [] { UICommon::GotoCity(); });
  UI->plusButton.onClick.Set(this, [this] {
    UICommon::OpenQuickBuyView(Config::ResourceIds().ElvenArrowId, CostGoodsNumber(),
                               BackgroundOption::DIAMOND, 0);
  });
  UI->helpButton.onClick.Set(this, [this] { Popup(PopupKey::DragonCave_tips, UI->helpButton); });
  UI->switchButton.onClick.Set(this, [this] {
    const auto scene = Scene();
    // Clicks are ignored while a new dragon moves in, so the mode cannot change in the middle of
    // that; the shoot buttons keep the same rule.
    if (!scene || scene->isMovingToNewDragon) return;
    UI->switchButton.type.Is("normal") ? SwitchToNormalMode() : SwitchToAdvancedMode();
  });
  const auto shoot = [this](bool left) {
    const auto scene = Scene();
    if (!scene || scene->isMovingToNewDragon) return;
    scene->OnClickDragon(left);
  };
  UI->ButtonLeft.onClick.Set(this, [shoot] { shoot(true); });
  UI->ButtonRight.onClick.Set(this, [shoot] { shoot(false); });
  UI->elvenArrowIcon.onClick.Set(
      this, [this] { Popup(PopupKey::ElvenArrow_tips, UI->elvenArrowIcon, CostGoodsNumber()); });
  UI->reviewAwardBtn.onClick.Set(this, [this] {
    // Looks up the drop table by dragonId, so the preview follows the dragon and mode now shown.
    OpenWindow(ViewId::RewardPreview,
               {{kConfigObject, Params::Value(Config::EvilDragonProbabilityHashList()[dragonId])}});
  });
}

void DragonCaveMainView::OnDispose() {
  // Pairs with AddObserver in BeforeData, so the notification no longer calls a view that has been
  // disposed of.
  Inst<GameNotification>().RemoveObserver({this, &DragonCaveMainView::SetBackground});
  UICommon::ClearIdleFingerTip();
  BaseView::OnDispose();
}

}  // namespace torvane::dragon
