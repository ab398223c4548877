/*
 * Shows the power chests and lets the player claim their tiers in order. The PowerChest functions
 * derive everything from one claim log per chest and the config's tiers, and both views build on
 * them. The list view passes a chest's id and current power to the detail view, which shows one
 * tier with its progress, buff totals and rewards, and registers the claim command. Tiers count
 * from 0 but stars from 1, so the number of stars is also the index of the next tier.
 */
#include "city/buildings/power_chest_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "city/param_keys.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/item_records.h"
#include "rules/building_common.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/reward_cell.h"

namespace torvane::city {
namespace {

const auto& Tiers(const std::string& pid) { return Config::PowerChestAwardHashList()[pid]; }

// "+2.5%".
std::string BuffText(double percent) {
  return GameUtils::FormatPlus(GameUtils::FormatPercent(ToText(percent)));
}

// Includes throughTier itself, and -1 gives 0. With buffs of 1, 1.5 and 2, through tier 1 it is
// 2.5. A tier past the end adds nothing.
double BuffSum(const std::string& pid, int throughTier) {
  double sum = 0;
  for (int tier = 0; tier <= throughTier && tier < PowerChest::TierCount(pid); ++tier) {
    sum += Tiers(pid)[tier]->BuffValue;
  }
  return sum;
}

}  // namespace

namespace PowerChest {

int TierCount(const std::string& pid) { return Tiers(pid).size(); }

int Stars(const std::string& pid) {
  const auto log = Data::PowerChestLogByPid(pid);
  // The log holds the index of the last claimed tier, so index 2 means three stars; no log means
  // none.
  return log ? log->index + 1 : 0;
}

int NextTier(const std::string& pid) {
  // With five tiers all claimed, 5 becomes 4. The inner max keeps the upper bound at 0 for a chest
  // with no tiers, as std::clamp needs bounds in order.
  return std::clamp(Stars(pid), 0, std::max(0, TierCount(pid) - 1));
}

bool AllClaimed(const std::string& pid) { return Stars(pid) >= TierCount(pid); }

bool CanClaim(const std::string& pid, int64_t power) {
  // AllClaimed must be tested first: it is also true for a chest with no tiers, where 0 >= 0, and
  // so keeps the lookup from reading a missing one.
  return !AllClaimed(pid) && power >= Tiers(pid)[NextTier(pid)]->TargetPower;
}

}  // namespace PowerChest

void UITreasureChestItem::Init(const std::string& pid, int64_t power) {
  // Kept for the click handler, which gets the item and not the list of ids.
  powerId = pid;
  icon.SetIcon(UIUitls::IconPath("PowerChests", pid));
  SetText(Config::PowerChestHash()[pid]->Name);
  starIcon.starNum.SelectIndex(PowerChest::Stars(pid));
  redDotIcon.SetVisible(PowerChest::CanClaim(pid, power));
}

void PowerChestView::BeforeData() {
  UI->treasureList.SetRenderer<UITreasureChestItem>(
      this, [this](int row, UITreasureChestItem& item) {
        item.Init(powerIds_.at(row), BuildingCommon::FindPowerChest(powerIds_.at(row)));
      });
  UI->treasureList.OnClickItem<UITreasureChestItem>(this, [](int, UITreasureChestItem& item) {
    // The power is looked up again at the click, so the window gets the value of that moment and
    // not the one last drawn.
    OpenWindow(
        ViewId::ComprehensiveStrengthView,
        {{kPowerId, item.powerId}, {kPowerNum, BuildingCommon::FindPowerChest(item.powerId)}});
  });
}

void PowerChestView::SetData() {
  powerIds_ = Config::PowerChestAwardHashList().Keys();
  // Gives the rows a fixed order. It is by text, so "10" would come before "2".
  std::ranges::sort(powerIds_);
  int starNum = 0;
  for (const std::string& pid : powerIds_) starNum += PowerChest::Stars(pid);
  UI->starNum.SetText(GameUtils::FormatNumber(starNum));
  // Comes after powerIds_ is filled, because the renderer reads it by row.
  UI->treasureList.SetNumItems(powerIds_.size());
}

void ComprehensiveStrengthView::BeforeData() {
  powerId = ViewParam.Get(kPowerId);
  // A copy from the opening parameters; a later SetData does not look the power up again.
  powerNum = ViewParam.Get(kPowerNum);
}

void ComprehensiveStrengthView::SetData() {
  const int count = PowerChest::TierCount(powerId);
  // Without tiers there is nothing to index, and the clamp below would give -1.
  if (count < 1) return;
  // The stars point at the next tier. Without a log, index keeps its value, which starts at 0.
  if (Data::PowerChestLogByPid(powerId)) index = PowerChest::Stars(powerId);
  index = std::min(index, count - 1);
  const auto& tier = *Tiers(powerId)[index];

  UI->powerProgressBar.SetMax(tier.TargetPower);
  UI->powerProgressBar.SetValue(static_cast<double>(powerNum));
  const std::string power = GameUtils::FormatNumber(powerNum);
  const std::string target = GameUtils::FormatNumber(tier.TargetPower);
  UI->powerValue.SetText(GameUtils::FormatPair(power, target));

  const std::string& name = Config::PowerChestHash()[powerId]->Name;
  UI->powerName.SetText(name);
  UI->backName.SetText(name);
  UI->buffName.SetText(Config::UserBuffHash()[tier.BuffId]->Title);

  LogDebug("index====>{0}", index);
  const bool claimed = PowerChest::AllClaimed(powerId);
  UI->state.Select(claimed ? "cialmed" : "cialm");
  UI->buffNum.SetText(BuffText(BuffSum(powerId, index)));
  // The total before this tier, beside the total with it; for the first tier this is the sum
  // through -1, so 0.
  UI->preNum.SetText(BuffText(BuffSum(powerId, index - 1)));
  UI->afNum.SetText(BuffText(BuffSum(powerId, index)));

  std::vector<Ptr<proto::ThingInfo>> things;
  for (const auto& [tid, number] : PairLists<int64_t>(tier.ThingIds, tier.Numbers)) {
    things.push_back(MakeThing(tid, number));
  }
  ShowRewards(UI->goodsList, things);
  UI->starIcon.starNum.SelectIndex(PowerChest::Stars(powerId));
  const bool reached = powerNum >= tier.TargetPower;
  UI->cialmButton.SetEnabled(reached && !claimed);
}

void ComprehensiveStrengthView::Handle() {
  // The parameters are built here, so powerId must have been read by then.
  RegisterButton(UI->cialmButton, CommandType::GET_POWER_CHEST, {{kPid, powerId}});
}

}  // namespace torvane::city
