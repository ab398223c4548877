/*
 * Fills the castle's outline window, its bubble of soldiers and the window for a new castle level.
 * SetData draws the outline whole, and the watches set in Handle then redraw it group by group.
 * SetTroops also keeps the counts by kind, which a tap on the total copies into the bubble. The
 * level window splits the level's awards into resources and other things, and its close walks
 * AfterClose, where the first follow-up that applies ends the walk. While a guide is open that
 * walk is put off and only a flag in LocalCache is set.
 */
#include "city/castle/outline_views.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/soldiers.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "rules/building_common.h"
#include "rules/sort_orders.h"
#include "rules/things.h"
#include "rules/troops_common.h"
#include "ui/base_scene_ui.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::city {
namespace {

using WallState = proto::WallState::StateType;

constexpr int kRewardTitleSize = 22;
constexpr char kSummonGuide[] = "400000";
constexpr char kMarketGuide[] = "600000";
constexpr char kDragonGuide[] = "700000";
constexpr char kSecondHeroGuide[] = "900071";
constexpr char kSecondQueueGuide[] = "900001";
constexpr int kRatingLevel = 7;
constexpr int kSecondRatingLevel = 6;

std::string Thousands(int64_t number) { return GameUtils::FormatThousandNumber(number); }

void TriggerGuide(const std::string& guideId, Params more = {}) {
  more.Set(kGuideId, guideId);
  more.Set(kTrigImmediately, true);
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE, more);
}

bool IsResource(const std::string& thingId) { return Config::ResourceHash().Contains(thingId); }

}  // namespace

// The bubble of soldiers.

void UIArmyInfoItem::InitWithSid(const std::string& sid, int number) {
  icon.InitWithSid(sid);
  title.SetText(Config::SoldierHash()[sid]->Name);
  count.SetText(Thousands(number));
}

void UIArmyInfoItem::InitWithId(int64_t id) {
  if (const auto soldier = Data::SoldierById(id)) InitWithSid(soldier->sid, soldier->count);
}

// Both sources end in soldierDict_, and the title's total is the sum of the counts that went in,
// so title and rows agree.
void UIArmyInfoPopup::Init(std::optional<SoldierCounts> soldiers) {
  int64_t total = 0;
  if (soldiers) {
    soldierDict_ = std::move(*soldiers);
    for (const auto& [sid, count] : soldierDict_) total += count;
  } else {
    soldierDict_.clear();
    for (const auto& soldier : Data::Soldiers()) {
      if (soldier->count < 1) continue;
      soldierDict_[soldier->sid] += soldier->count;
      total += soldier->count;
    }
  }
  // The renderer finds its rows through sidKeyList_, so the keys must be filled and sorted before
  // SetNumItems. An index outside the list makes at() throw.
  soldierList.SetRenderer<UIArmyInfoItem>(this, [this](int index, UIArmyInfoItem& row) {
    const std::string& sid = sidKeyList_.at(static_cast<size_t>(index));
    row.InitWithSid(sid, soldierDict_.at(sid));
  });
  title.SetText(LocaleText(LocaleKey::CastleOutline_troops, Thousands(total)));

  sidKeyList_.clear();
  for (const auto& [sid, count] : soldierDict_) sidKeyList_.push_back(sid);
  // The map hands over its keys in text order, and the stable sort keeps that order among kinds
  // that CustomSidCompare ranks equal.
  std::ranges::stable_sort(sidKeyList_, CustomSidCompare);
  emptyLabel.SetVisible(sidKeyList_.empty());
  if (sidKeyList_.empty()) emptyLabel.SetText(LocaleText(LocaleKey::CastleOutline_noSoldiers));
  soldierList.SetNumItems(sidKeyList_.size());
  // The bubble grows with its rows between two limits: with rows 60 high, one row gives 80, four
  // give 240 and ten are cut to 340. The height is measured on the first row, so it needs
  // SetNumItems done and a row present.
  float height = listMinHeight;
  if (!sidKeyList_.empty()) {
    const float rowHeight = soldierList.GetChildAt(0).ActualSize().y;
    height = std::clamp(rowHeight * static_cast<float>(sidKeyList_.size()), listMinHeight,
                        listMaxHeight);
  }
  soldierList.SetHeight(height);
}

// The outline.

void UIBasicResOutline::InitWithId(const std::string& resourceId) {
  resIcon.InitWithRid(resourceId);
  available.SetText(Thousands(UICommon::GetCityResById(resourceId)));
  // The protection is worked out without a resource id, so it is the same in each row.
  protection.SetText(Thousands(BuildingCommon::TotalResourceProtection()));
  production.SetText(
      LocaleText(LocaleKey::Common_timeRate,
                 Thousands(BuildingCommon::TotalResourceProductionRate(resourceId))));
}

std::vector<DataType> CastleOutlineView::DataInterests() const { return {}; }

void CastleOutlineView::SetData() {
  SetCityRes();
  SetDefenses();
  SetTroops();
  SetHeros();
  SetUser();
}

void CastleOutlineView::Handle() {
  using enum DataType;
  Watch({USER}, &CastleOutlineView::SetUser);
  Watch({CITY, RESOURCE_PRODUCTIONS}, &CastleOutlineView::SetCityRes);
  Watch({WALL_STATE, BUILDINGS}, &CastleOutlineView::SetDefenses);
  Watch({SOLDIERS, TROOPSS}, &CastleOutlineView::SetTroops);
  Watch({HEROS}, &CastleOutlineView::SetHeros);
  UI->soldierButton.onClick.Set(this, [this] {
    // There is no map until SetTroops has run. Init takes it by value, so the bubble works on a
    // copy and the view keeps its own.
    if (!soldierDict_) return;
    auto& bubble = toolkit::Create<UIArmyInfoPopup>(this);
    bubble.Init(soldierDict_);
    Popup(bubble, UI->soldierButton);
  });
}

void CastleOutlineView::SetCityRes() {
  const auto& ids = Config::ResourceIds();
  UI->foodLabel.InitWithId(ids.FoodId);
  UI->woodLabel.InitWithId(ids.WoodId);
  UI->rockLabel.InitWithId(ids.RockId);
  UI->ironLabel.InitWithId(ids.IronId);
  UI->crystalLabel.InitWithId(ids.CrystalId);
}

// What the wall had lost when its state began counts from the first second, as on the wall's own
// screen: counted only once a further point has gone, a burning wall would show itself whole at
// first and then drop by all it had lost at once.
int CastleOutlineView::WallDurability(int fullDurability) {
  const auto wall = Data::WallState();
  // Fire adds to the loss and a broken wall wins it back. With 5000 full, a starting loss of 500,
  // a rate of 1800 an hour and 600 seconds gone, the change is 300: 4200 is left in fire, 4800
  // when broken.
  if (wall->state == WallState::STATE_NORMAL) return fullDurability;
  // The same single-precision sum as the server's.
  const float hourRate = static_cast<float>(wall->hourRate);
  const float elapsed = static_cast<float>(GameUtils::NowUTC() - wall->stateStartTime);
  int change = static_cast<int>(hourRate / 3600.f * elapsed);
  // A start time ahead of the clock counts as no change. This floor must come before the sign is
  // turned, or it would wipe out what a broken wall has won back.
  if (change < 1) change = 0;
  if (wall->state == WallState::STATE_BROKEN) change = -change;
  if (wall->state != WallState::STATE_FIRE && wall->state != WallState::STATE_BROKEN) change = 0;
  // Recovery that runs past the starting loss stops at full. fullDurability must not be negative,
  // as std::clamp needs its lower bound no higher than the upper.
  return std::clamp(fullDurability - (wall->originLoseHealth + change), 0, fullDurability);
}

void CastleOutlineView::SetDefenses() {
  const std::string& wallId = Config::BuildingIds().WallId;
  const int level = BuildingCommon::GetBuildingMaxLevel(wallId);
  const int reachable = BuildingCommon::GetBuildingUpgradeMaxLevel(wallId);
  // Levels start at 1 and the list at index 0, so level 5 reads entry 4. A level of 0, or one
  // above the highest reachable, gives 0 and leaves the list unread.
  const int full =
      level >= 1 && level <= reachable
          ? BuildingCommon::WallHealth(Config::WallUpgradeList()[level - 1]->WallHealth)
          : 0;
  UI->hpText.SetText(Thousands(WallDurability(full)));
  UI->hpMaxText.SetText(Thousands(full));
  UI->levelText.SetText(
      GameUtils::FormatLevel(BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().BatteryId)));
}

void CastleOutlineView::SetTroops() {
  soldierDict_.emplace();
  int64_t total = 0;
  for (const auto& soldier : Data::Soldiers()) {
    if (soldier->count < 1) continue;
    (*soldierDict_)[soldier->sid] += soldier->count;
    total += soldier->count;
  }
  // Soldiers in troops are added to those counted above. The total goes by soldierNum while the
  // kinds come from the troop's list, so the two agree only as far as the data does.
  for (const auto& troop : Data::Troopss()) {
    if (troop->soldierNum < 1) continue;
    total += troop->soldierNum;
    const auto parts = CommaList(troop->soldiers);
    // The list alternates kind and number: "a,30,b,20" adds 30 to a and 20 to b. A last entry
    // without a partner is ignored, an empty kind is skipped, and a number that can't be read
    // counts as 0.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
      if (parts[i].empty()) continue;
      (*soldierDict_)[parts[i]] += ParseInt(parts[i + 1]).value_or(0);
    }
  }
  UI->troopsText.SetText(Thousands(total));
}

void CastleOutlineView::SetHeros() {
  UI->heroNumText.SetText(Thousands(static_cast<int64_t>(Data::Heros().size())));
}

void CastleOutlineView::SetUser() {
  UI->armyLimitText.SetText(Thousands(TroopsCommon::MaxTroopQueue()));
}

// The new castle level.

void UICastleRewardItem::InitWithData(const std::string& thingId, int number) {
  Tid = thingId;
  // Whatever isn't in the soldier table goes to the common reward cell; only soldiers use the icon
  // and the number with a plus.
  if (!Config::SoldierHash().Contains(thingId)) {
    typeState.Select("thing");
    reward.InitWithData(thingId, number);
    reward.SetTitleStyle(TITLE_STYLE::STYLE_WHITE, kRewardTitleSize);
    return;
  }
  typeState.Select("soldier");
  soldier.InitWithSid(thingId);
  num.SetText(GameUtils::FormatPlus(Thousands(number)));
}

void UIResReward::InitRes(const config::CastleUpgradeAward& row) {
  valueTxt.SetText(Thousands(row.ThingNumber));  // bold by its style
  resIcon.InitWithRid(row.ThingId);
}

void CastleUpgradeView::BeforeData() {
  UI->itemList.SetRenderer<UICastleRewardItem>(this, [this](int index, UICastleRewardItem& cell) {
    const auto& row = *itemList_.at(static_cast<size_t>(index));
    cell.InitWithData(row.ThingId, row.ThingNumber);
  });
  UI->resList.SetRenderer<UIResReward>(this, [this](int index, UIResReward& cell) {
    cell.InitRes(*resList_.at(static_cast<size_t>(index)));
  });
}

void CastleUpgradeView::SetData() {
  const int level = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  UI->titleTxt.SetText(LocaleText(LocaleKey::Castle_upgradeReward, level));
  itemList_.clear();
  resList_.clear();
  for (const auto& row : Config::CastleUpgradeAwardHashList()[std::to_string(level)]) {
    (IsResource(row->ThingId) ? resList_ : itemList_).push_back(row);
  }
  UI->itemList.SetNumItems(itemList_.size());
  UI->resList.SetNumItems(resList_.size());
  // Goes by the other things alone: a level that gives only resources still selects noGoods.
  UI->showState.Select(itemList_.empty() ? "noGoods" : "hasGoods");
}

void CastleUpgradeView::Handle() {
  UI->itemList.OnClickItem<UICastleRewardItem>(
      this, [this](int, UICastleRewardItem& cell) { RewardTip(cell); });
  UI->itemList.onTouchEnd.Add(this,
                              [this] { scrollPosX_ = UI->itemList.GetScrollPane().Position().x; });
  UI->itemList.GetScrollPane().onScrollEnd.Add(this, [this] {
    // The player's own scrolls end here too, but only one that RewardTip began carries the flag.
    // Taking it down at once keeps the next scroll from showing the info again.
    if (!std::exchange(rewardNeedScrollOnClick_, false)) return;
    if (rewardObjOnClick_) ShowThingInfo(*rewardObjOnClick_, rewardTidOnClick_);
    UI->itemList.SetTouchable(true);
  });
}

// Shows the info at once when the whole cell is in view, else scrolls to it first. With a view 300
// wide scrolled to 100, a cell 80 wide at 350 ends at 430, past 400, and has to be brought in.
void CastleUpgradeView::RewardTip(UICastleRewardItem& cell) {
  const float x = cell.X();
  const float viewWidth = UI->itemList.GetScrollPane().ViewSize().x;
  if (x >= scrollPosX_ && x + cell.ActualSize().x <= scrollPosX_ + viewWidth) {
    return ShowThingInfo(cell, cell.Tid);
  }
  // Noted before the scroll starts, because its end reads all of this. Touch stays off until then,
  // so another tap can't replace the noted cell midway.
  rewardObjOnClick_ = &cell;
  rewardTidOnClick_ = cell.Tid;
  rewardNeedScrollOnClick_ = true;
  UI->itemList.SetTouchable(false);
  UI->itemList.GetScrollPane().ScrollToView(cell, true);
}

void CastleUpgradeView::OnClose() {
  // A guide that starts closes every window, this one too before the player has seen it through:
  // it comes back once the guide has ended, and what its close leads to waits for that.
  if (const auto guide = Find<GuidePort>(); guide && guide->IsOpen()) {
    Inst<LocalCache>().IsCastleUpgrade = true;
    return;
  }
  AfterClose();
}

void CastleUpgradeView::AfterClose() {
  CloseAll();
  const auto castles = Data::GetBuildingsByBid(Config::BuildingIds().CastleId);
  const int level = castles.empty() ? 0 : castles.front()->level;
  if (!Data::UserFirstLog()->score) {
    if (level == kRatingLevel && Data::CommonSwitch()->openScore) {
      OpenWindow(ViewId::FiveStarMarkView);
      return;
    }
    if (level == kSecondRatingLevel && LocaleText(LocaleKey::Open_StarFive) == "1") {
      OpenWindow(ViewId::FiveStarMarkView2);
      return;
    }
  }
  if (!Find<CitySceneLogic>()) return;

  const auto& unlocks = Config::CastleUnlockIds();
  // The levels are compared for equality, so a guide starts at the very level that opens its
  // feature and not at later ones. The first match skips the rest of the walk.
  for (const auto& [unlockId, guide] : {std::pair{unlocks.OpenSummonId, kSummonGuide},
                                        {unlocks.OpenMarketId, kMarketGuide},
                                        {unlocks.OpenDragonCaveId, kDragonGuide}}) {
    if (level == Config::CastleUnlockHash()[unlockId]->UnlockLevel) return TriggerGuide(guide);
  }

  auto& cache = Inst<LocalCache>();
  if (cache.StoreTrigType == proto::StoreTriggerNotify::TriggerType::CASTLE_UPGRADE &&
      !cache.StoreTrigGroupId.empty()) {
    // Looked up before the trigger is cleared, as the lookup needs its group id. The trigger goes
    // even when the text is empty, and the walk then continues below.
    const std::string text = Config::PurchaseGroupHash()[cache.StoreTrigGroupId]->GuideText;
    cache.ClearStoreTrig();
    if (!text.empty()) {
      // The guiding character's note on a store offer.
      OpenFull(ViewId::DefaultNpcDialogView,
               {{kDialog, text}, {kGuideAttachUI, NpcGuideAttachUI::STORE_NONIFY_TRIG}});
      return;
    }
  }

  // The rows are taken to follow the levels from 1: if index 9 is the first to allow two heroes,
  // the level is 10.
  const auto& levels = Config::CastleUpgradeList().Array;
  const auto twoHeroes =
      std::ranges::find_if(levels, [](const auto& row) { return row->MaxMarchHeroNumber == 2; });
  // No level at all when no row leads two heroes.
  const int firstTwoHeroLevel =
      twoHeroes == levels.end() ? 0 : static_cast<int>(twoHeroes - levels.begin()) + 1;
  if (level == firstTwoHeroLevel) return TriggerGuide(kSecondHeroGuide);
  // A yes from either check ends the walk, and CheckArena is asked only after CheckDiamondBank
  // says no. Without a guide port the walk goes on.
  if (const auto guide = Find<GuidePort>();
      guide && (guide->CheckDiamondBank() || guide->CheckArena())) {
    return;
  }
  // The last guide needs a second building queue and must not be among Data::Guides already.
  if (BuildingBuff::MaxBuildingQueue() < 2) return;
  if (std::ranges::any_of(Data::Guides(),
                          [](const auto& guide) { return guide->guideId == kSecondQueueGuide; })) {
    return;
  }
  // The city's main view is its scene's, not one of the opened views.
  const auto main = SceneMainView();
  if (!main) return;
  TriggerGuide(kSecondQueueGuide, {{kSetView, main}});
}

}  // namespace torvane::city
