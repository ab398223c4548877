/*
 * Lists the kinds of building that a plot allows and carries the chosen one to the upgrade view.
 * SetData builds the rows and clicks the first one; Choose then records the kind, sets the build
 * button and asks the scene for a preview. Build hands the kind and the plot on with the
 * "fromSelection" flag, which leaves the preview for this view to deal with when it closes.
 */
#include "city/buildings/build_view.h"

#include <algorithm>

#include "base/text.h"
#include "city/param_keys.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/buildings.h"
#include "core/game_utils.h"
#include "rules/building_common.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::city {
namespace {

void ModelMissing() { Tips(MessageKey::Upgrade_force, TIPSICON::ALERT); }

}  // namespace

// The castle is tested first, then the other buildings in table order, and the first failure is
// returned as the one to show. A castle limit of zero or less means no limit.
AllowBuildingInfo BuildView::CheckPreConds(const std::string& bid) {
  const int castleNeeded = BuildingCommon::CastleLevelLimitBuild(bid);
  if (castleNeeded > 0 && BuildingCommon::CastleLevel() < castleNeeded) {
    return {bid, false, Config::BuildingIds().CastleId, castleNeeded};
  }
  const auto& construction = *Config::BuildingUpgradeHashList()[bid][0];
  // The two lists belong together by position: kinds "a,b" with levels "2,3" ask for a at level 2
  // and b at level 3.
  for (const auto& [kind, level] :
       PairLists<int>(construction.BuildingConds, construction.BuildingLevelConds)) {
    if (BuildingCommon::GetBuildingMaxLevel(kind) < level) return {bid, false, kind, level};
  }
  return {bid};
}

void UIBuildItem::InitWithBid(const AllowBuildingInfo& info) {
  bid = info.bid;
  const auto& kind = *Config::BuildingHash()[bid];
  buildingDesc.SetText(kind.Description);
  SetText(kind.Name);
  buildingIcon.InitWithBid(bid);
  // A kind that can be built has an empty requireBid, so there is no name to look up.
  if (!info.canBuild) {
    requireDesc.SetText(Format("{0} {1}", Config::BuildingHash()[info.requireBid]->Name,
                               GameUtils::FormatLevel(info.requireLevel)));
  }
  locking.Select(info.canBuild ? "normal" : "lock");
}

void BuildView::BeforeData() {
  UI->buildingList.SetRenderer<UIBuildItem>(
      this, [this](int row, UIBuildItem& item) { item.InitWithBid(allowBuildingList.at(row)); });
  UI->buildingList.OnClickItem<UIBuildItem>(this, &BuildView::Choose);
}

void BuildView::SetData() {
  landId = ViewParam.Get(kLandId);
  allowBuildingList.clear();
  std::vector<std::string> kinds = CommaList(Config::LandHash()[landId]->AllowBuildings);
  // A plot whose entry names no kinds allows those of the whole table.
  if (kinds.empty()) kinds = Config::BuildingHash().Keys();
  const auto full = BuildingCommon::MaxNumberBuildings();
  for (const std::string& bid : kinds) {
    // A kind that has reached its number is left out altogether, whereas one with an unmet
    // requirement stays in the list as locked.
    if (!full.contains(bid)) allowBuildingList.push_back(CheckPreConds(bid));
  }
  // Moves the locked kinds to the end and keeps the table order within both groups.
  std::ranges::stable_partition(allowBuildingList, &AllowBuildingInfo::canBuild);
  UI->buildingList.SetNumItems(allowBuildingList.size());
  // Needs the rows, and landId for the preview, to be set already.
  if (!allowBuildingList.empty()) UI->buildingList.ClickItem(0);
}

void BuildView::Handle() { UI->buildButton.onClick.Set(this, &BuildView::Build); }

void BuildView::Choose(int, UIBuildItem& item) {
  selectedBid = item.bid;
  // A locked kind can still be chosen and previewed, but not built.
  UI->buildButton.SetEnabled(!item.locked());
  const auto scene = Find<CitySceneLogic>();
  if (scene && !scene->TemporaryAddBuildingObject(landId, selectedBid)) ModelMissing();
}

void BuildView::Build() {
  if (!Find<CitySceneLogic>()) return;
  // Checked before the upgrade view opens, so a kind without a model ends in a tip.
  if (!CitySceneLogic::CanGetModel(selectedBid)) return ModelMissing();
  OpenFull(ViewId::BuildUpgradeView,
           {{kBid, selectedBid}, {kLandId, landId}, {kType, "build"}, {kFromSelection, true}});
}

void BuildView::OnOpen() {
  BaseView::OnOpen();
  if (const std::string bid = ViewParam.Get(kPointBid); !bid.empty()) PointTo(bid);
}

void BuildView::PointTo(const std::string& bid) {
  const auto rows = UI->buildingList.Rows<UIBuildItem>();
  const auto found = std::ranges::find(rows, bid, &UIBuildItem::bid);
  if (found == rows.end()) return;
  // SetData has already clicked the first row, so the next tap to show is the build button.
  // Another row is scrolled to, chosen and pointed at itself, and a kind that is not listed gets
  // no finger.
  if (found == rows.begin()) return Finger(*UI, UI->buildButton, Direct::CENTER);
  const int index = static_cast<int>(found - rows.begin());
  UI->buildingList.ScrollToView(index, /*animated=*/true);
  UI->buildingList.ClickItem(index);
  Finger(**found, Direct::RIGHT);
}

void BuildView::BeforeClose() {
  BaseView::BeforeClose();
  if (const auto scene = Find<CitySceneLogic>()) scene->TemporaryAddBuildingObject(landId);
}

}  // namespace torvane::city
