/*
 * Shows one step of a building, its construction or its next level, and sends the command that
 * starts it. BeforeData reads the mode and the building from the parameters; SetData then fills
 * the benefits and the requirements, and changes in city or goods data refresh the requirements
 * again. The price found on the way stays in needDiamondNum_, where the building controller reads
 * it. Both buttons send the same command with a different immediate flag, and the plain one first
 * passes CheckExtraQueue. After a failed check the controller asks this view to point a finger at
 * the row concerned.
 */
#include "city/buildings/build_upgrade_view.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "city/param_keys.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/common_buff.h"
#include "proto/building.h"
#include "rules/things.h"
#include "toolkit/timers.h"
#include "ui/base_controller.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/quick_buy.h"

namespace torvane::city {
namespace {

constexpr float kFingerSeconds = 4;

using State = proto::Building::BuildingState;

// Zero and gains get a plus sign, while a loss is left as the formatter gives it.
std::string SignedBenefit(const std::string& numberFormat, double change) {
  if (change == 0) return GameUtils::FormatPlus("0");
  const std::string value = BuildingCommon::FormatUpgradeValue(numberFormat, change);
  return change < 0 ? value : GameUtils::FormatPlus(value);
}

// The names returned must equal the types in upgradeDataList_, since the finger search compares
// them with the rows. The five resource codes share one name, and a code without a row gives an
// empty one, which ends that search.
std::string_view RowKindOf(RetCode code) {
  switch (code) {
    case RetCode::WOOD_SHORTAGE:
    case RetCode::ROCK_SHORTAGE:
    case RetCode::IRON_SHORTAGE:
    case RetCode::FOOD_SHORTAGE:
    case RetCode::CRYSTAL_SHORTAGE:
      return "resources";
    case RetCode::BUILDING_PRE_COND:
      return "preBuildings";
    case RetCode::GOODS_PRE_COND:
      return "preGoods";
    case RetCode::BUILDING_QUEUE_FULL:
      return "queue";
    default:
      return "";
  }
}

}  // namespace

// Rows.

void UIBenefitItem::InitWithBenift(const BuildingBenifitData& benefit, double change) {
  SetText(benefit.name);
  benefitIcon.InitWithBid(benefit.field);
  value.SetText(SignedBenefit(benefit.numberFormat, change));
}

// The screen.

std::vector<DataType> BuildUpgradeView::DataInterests() const { return {DataType::BUILDINGS}; }

void BuildUpgradeView::BeforeData() {
  MusicUtils::SetButtonSound(UI->buildButton, "forge");
  MusicUtils::SetButtonSound(UI->fastBuildButton, "forge");
  type_ = ViewParam.Get(kType);
  if (type_ == "build") {
    bid_ = ViewParam.Get(kBid);
    // Set for a construction alone. BeforeClose takes an empty landId_ as the sign of an upgrade.
    landId_ = ViewParam.Get(kLandId);
  } else if (type_ == "upgrade") {
    buildingId_ = ViewParam.Get(kBuildingId);
    if (const auto building = Data::BuildingById(buildingId_)) bid_ = building->bid;
  }
  UI->benefitList.SetRenderer<UIBenefitItem>(this, &BuildUpgradeView::RenderBenefit);
  UI->requireList.SetRenderer<UIUpgradeItem>(this, &BuildUpgradeView::RenderCondition);
  UI->windowTitle.SetText(Config::BuildingHash()[bid_]->Name);
}

void BuildUpgradeView::SetData() {
  needDiamondNum_ = 0;
  // Must come before the refreshes: IsBuildMode reads this controller, and RefreshConditions may
  // move it on to "maxLevel".
  UI->type.Select(type_);
  // A new construction has no building, so level_ stays 0, the index of the construction step in
  // the upgrade table.
  if (const auto building = Data::BuildingById(buildingId_)) level_ = building->level;
  RefreshBenefits();
  RefreshConditions();
}

void BuildUpgradeView::Handle() {
  // At the highest level this only shows that page again.
  Watch({DataType::CITY, DataType::GOODSS}, &BuildUpgradeView::RefreshConditions);
  if (type_ != "build" && type_ != "upgrade") return;
  UI->buildButton.onClick.Set(this, [this] {
    // False means that the rental window has opened instead, so nothing is sent and the player
    // taps again after renting.
    if (CheckExtraQueue()) SendCommand(Command(), StepParams(false));
  });
  // The parameters are built here and not at the tap, so BeforeData must have set the type and the
  // ids by now.
  RegisterButton(UI->fastBuildButton, Command(), StepParams(true));
}

CommandType BuildUpgradeView::Command() const {
  return type_ == "build" ? CommandType::START_BUILDING : CommandType::UPGRADE;
}

Params BuildUpgradeView::StepParams(bool immediately) const {
  if (type_ == "build") {
    return {{kLandId, landId_}, {kBid, bid_}, {kImmediately, immediately}};
  }
  return {{kBuildingId, buildingId_}, {kImmediately, immediately}};
}

// For a construction the whole value is the gain. For an upgrade it is the difference, so 120 now
// and 150 next give 30; without a next value it is 0, and RefreshBenefits drops the row.
double BuildUpgradeView::ChangeOf(const BuildingBenifitData& benefit) const {
  if (IsBuildMode()) return benefit.value;
  return benefit.nextValue ? *benefit.nextValue - benefit.value : 0;
}

void BuildUpgradeView::RefreshBenefits() {
  // A construction asks for level 1, because level_ is still 0 and the values of the first level
  // are what it will bring.
  auto benefits = BuildingCommon::GetBenefitsList(bid_, IsBuildMode() ? 1 : level_);
  if (!benefits) LogDebug("_currBenifitList == null , upgradeKey mieht be empty");
  currBenifitList_ = benefits.value_or(std::vector<BuildingBenifitData>{});
  const std::string& wounded = Config::BuildingDetailFuncIds().WoundedTotalCapacityId;
  // Filtered before the row count is set, because RenderBenefit indexes this same list by row.
  std::erase_if(currBenifitList_, [&](const BuildingBenifitData& benefit) {
    return benefit.field == wounded || ChangeOf(benefit) == 0;
  });
  UI->benefitList.SetNumItems(currBenifitList_.size());
  // What the level opens, one a line: the rule joins them with bare semicolons.
  const std::string words =
      Join(CommaList(BuildingCommon::GetWordBenefit(bid_, level_ + 1), ';'), "\n");
  UI->otherBenefitDesc.SetText(words);
  UI->otherBenefitDesc.SetVisible(!words.empty());
}

void BuildUpgradeView::RenderBenefit(int row, UIBenefitItem& item) {
  const BuildingBenifitData& benefit = currBenifitList_.at(row);
  item.InitWithBenift(benefit, ChangeOf(benefit));
}

void BuildUpgradeView::RefreshConditions() {
  // Steps are indexed by the level they start from, so a building at its highest level has no step
  // to read. The other branch therefore skips the time and price and empties the rows.
  if (level_ < BuildingCommon::GetBuildingUpgradeMaxLevel(bid_)) {
    upgradeDataList_ = BuildingCommon::GetBuildingUpgradeList(bid_, level_);
    UI->requireList.SetNumItems(upgradeDataList_.size());
    RefreshTimeAndPrice();
    // The rows have just been filled anew, so a finger from an earlier check may no longer point
    // at an unmet requirement.
    ClearFinger();
  } else {
    UI->type.Select("maxLevel");
    upgradeDataList_.clear();
    UI->requireList.SetNumItems(0);
  }
}

void BuildUpgradeView::RenderCondition(int row, UIUpgradeItem& item) {
  const auto& [type, key, value] = upgradeDataList_.at(row);
  const int count = Saturate<int>(value);
  if (type == "queue") {
    // In a queue row the value is the id of the building that occupies the queue, so it is taken
    // in 64 bits and not from the clamped count.
    const int64_t busy = value;
    return item.InitWithQueue(
        key, busy, ViewId::BuildSpeedView,
        {this,
         [busy]() -> std::optional<int> {
           // Looked up at each call, so that a building which has finished or gone since the row
           // was filled yields no end time.
           const auto building = Data::BuildingById(busy);
           if (!building || building->state == State::STATE_NORMAL) return std::nullopt;
           return building->stateEndTime;
         }},
        BuildingCommon::GetBuildingFreeTime(),
        {this, [busy] { SendCommand(CommandType::UPGRADE_COMPLETE, {{kBuildingId, busy}}); }});
  }
  if (type == "preBuildings") return item.InitWithPreBuilding(key, count);
  if (type == "preGoods") return item.InitWithPreGoods(key, count);
  if (type == "resources") return item.InitWithRes(key, count);
}

void BuildUpgradeView::RefreshTimeAndPrice() {
  // The entry at level_ describes the way from level_ to level_ + 1.
  const auto& step = *Config::BuildingUpgradeHashList()[bid_][level_];
  const int realTime = BuildingCommon::BuildingRealTime(step.Time);
  needDiamondNum_ = BuildingCommon::BuildNeedDiamond(bid_, level_);
  UI->fastBuildButton.SetText(needDiamondNum_ < 1 ? LocaleText(LocaleKey::Common_free)
                                                  : GameUtils::FormatNumber(needDiamondNum_));

  const bool allowed = BuildingCommon::BuildingCanFastBuild(bid_, level_);
  // Both buttons hang on the same check. What else a queued step needs is tested by the controller
  // after the tap, which can then report the obstacle and point at its row.
  UI->buildButton.SetEnabled(allowed);
  UI->fastBuildButton.SetEnabled(allowed);
  // The table's time is shown beside the real one when the two differ, and not for a step that is
  // still barred.
  UI->originBuildTime.SetVisible(allowed && realTime != step.Time);
  UI->originBuildTime.SetText(
      LocaleText(LocaleKey::Common_original, GameUtils::FormatLeftTime(step.Time)));
  UI->buildButton.SetText(allowed ? GameUtils::FormatLeftTime(realTime) : "??");
}

bool BuildUpgradeView::CheckExtraQueue() {
  if (BuildingBuff::VipHasExtraQueue()) return true;
  const auto busy = BuildingCommon::GetBuildingQueues();
  const int count = static_cast<int>(busy.size());
  const bool extraIsBusy = std::ranges::any_of(busy, [](const auto& building) {
    return building->queue == proto::Building::BuildingQueue::QUEUE_EXTRA;
  });
  // The rent matters only if exactly one queue is free and it is the extra one. With a maximum of
  // 2, one busy building in an ordinary queue leads on to the rent check. With none busy the step
  // goes ahead, and so it does with two, where the full queue is left for the controller to
  // report.
  if (count < 1 || BuildingBuff::MaxBuildingQueue() != count + 1 || extraIsBusy) return true;

  const int realTime =
      BuildingCommon::BuildingRealTime(Config::BuildingUpgradeHashList()[bid_][level_]->Time);
  const int64_t rentLeft = int64_t{Data::City()->extraBuildQueueEndTime} - GameUtils::NowUTC();
  // The rent must outlast the step by a second: a step of 3600 seconds needs at least 3601 left.
  if (rentLeft >= int64_t{realTime} + 1) return true;
  OpenWindow(ViewId::ExtraBuildingQueueAddView, {{kNeedTime, realTime}});
  return false;
}

void BuildUpgradeView::ShowFingerWhenQueueFull(RetCode code) {
  const std::string_view kind = RowKindOf(code);
  LogDebug(">>>>>>>>>>>>>>>>>>>type={0}", kind);
  if (kind.empty()) return;
  for (UIUpgradeItem* row : UI->requireList.Rows<UIUpgradeItem>()) {
    // The first unmet row of the kind wins, so a shortage of one resource may point at the row of
    // another that is also short and stands higher.
    if (row->type != kind || !row->IsConditionNotMeet()) continue;
    toolkit::Button* target = nullptr;
    if (kind == "queue") {
      // Finishing for free is preferred to speeding up. If neither button is visible no finger is
      // shown.
      if (row->freeButton.IsVisible()) {
        target = &row->freeButton;
      } else if (row->speedButton.IsVisible()) {
        target = &row->speedButton;
      }
    } else {
      target = kind == "preBuildings" ? &row->gotoButton : &row->plusButton;
    }
    if (target) Finger(*UI, *target, Direct::UP);
    toolkit::Timers::Add(kFingerSeconds, 1, {this, &BuildUpgradeView::ClearFinger});
    return;
  }
}

void BuildUpgradeView::BeforeClose() {
  BaseView::BeforeClose();
  // The scene is called with the plot and no kind, as BuildView does on closing. An upgrade has no
  // plot here, and after "fromSelection" the list behind this view still looks after the preview.
  if (landId_.empty() || ViewParam.Get(kFromSelection)) return;
  if (const auto scene = Find<CitySceneLogic>()) scene->TemporaryAddBuildingObject(landId_);
}

}  // namespace torvane::city
