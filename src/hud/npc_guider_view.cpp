/*
 * Lists the tips that apply at the moment and leads the player to the place each one is about.
 * SetData takes a snapshot through CollectTips, RenderItem draws the rows from it by index, and
 * GoTo closes the list and picks the way by the tip's id. For some destinations GoTo first leaves
 * a context in LocalCache, which has to be there before the jump.
 */
#include "hud/npc_guider_view.h"

#include <algorithm>

#include "config/tables/buildings.h"
#include "config/tables/texts.h"
#include "data/local_cache.h"
#include "data/ui_context.h"
#include "rules/building_common.h"
#include "ui/ports/city_scene.h"
#include "ui/queue_jump.h"
#include "ui/scene_switch.h"
#include "ui/screen.h"
#include "ui/vorle_manager.h"

namespace torvane::hud {
namespace {

constexpr const char* kGuider = "Vorles/Npc/Guider";

void SetContext(ContextType type) {
  // Replaces the whole of UIContextParams, so only the latest context survives.
  Inst<LocalCache>().UIContextParams = Params{{kContextType, type}};
}

std::vector<FormatArg> Args(const std::vector<int>& values) {
  return {values.begin(), values.end()};
}

}  // namespace

Ptr<proto::Building> NpcGuilderView::SelectABuilding(std::string_view bid) {
  return BuildingCommon::GetHighestBuilding(bid);
}

std::vector<NpcGuilderView::TipClient> NpcGuilderView::CollectTips() {
  std::vector<TipClient> tips;
  for (const auto& row : Config::NPCTipHash()) {
    auto extra = RoleCommon::NpcTipExtraClient(row->Id);
    // Tips that do not apply return nothing and are left out; those that apply with a full queue
    // stay in the list.
    if (!extra) continue;
    tips.push_back({.Id = row->Id,
                    .Title = row->Title,
                    .TipText = row->TipText,
                    .IsNormalTip = row->IsNormalTip,
                    .extra = std::move(*extra)});
  }
  // A higher IsNormalTip comes first, and equal ones are ordered by Id. Ids compare as strings, so
  // "10" would stand before "2".
  std::ranges::stable_sort(tips, [](const TipClient& a, const TipClient& b) {
    if (a.IsNormalTip != b.IsNormalTip) return a.IsNormalTip > b.IsNormalTip;
    return a.Id < b.Id;
  });
  return tips;
}

void NpcGuilderView::SetData() {
  VorleManager::AddVorle2UI(UI->npcHolder, kGuider, Vector3(82), Vector3(102, -480, 1000));
  // Collected before the renderer and the item count are set, since RenderItem reads dataList by
  // index.
  dataList = CollectTips();
  UI->tipList.SetRenderer<UIGuideItem>(this, &NpcGuilderView::RenderItem);
  UI->tipList.SetNumItems(static_cast<int>(dataList.size()));
}

void NpcGuilderView::RenderItem(int index, UIGuideItem& item) {
  const TipClient& tip = dataList.at(static_cast<size_t>(index));
  const auto args = Args(tip.extra.TitleParam);
  item.tipTitle.SetText(VFormat(tip.Title, FormatArgs(args.data(), args.size())));
  item.tipDes.SetText(tip.TipText);
  const auto& ids = Config::NPCTipIds();
  if (tip.extra.IsQueueFull) {
    // These two tips count tries rather than queue places, so their full state has its own page.
    const bool times = tip.Id == ids.DonateUnionTechnologyId || tip.Id == ids.SummonHeroId;
    item.stateControl.Select(times ? "timesFull" : "queueFull");
    item.queueFullTip.SetText(tip.extra.QueueFullDescript);
  } else {
    item.stateControl.Select("queueIdle");
  }
  item.typeIcon.SetIcon(UIUitls::IconPath("NpcHelps", tip.Id));
  // The handler keeps the index, not the tip, and looks the tip up on the tap; this holds because
  // dataList is not refilled while the list is open.
  item.goButton.onClick.Set(this, [this, index](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) GoTo(dataList.at(static_cast<size_t>(index)));
  });
}

void NpcGuilderView::GoTo(const TipClient& tip) {
  // Closes the list ahead of all branches, since each of them returns on its own.
  CloseCurrent();
  const auto& ids = Config::NPCTipIds();
  const auto& kinds = Config::BuildingIds();
  const auto city = Find<CityScene>();
  if (tip.Id == ids.DonateUnionTechnologyId)
    return static_cast<void>(OpenFull(ViewId::UnionHomeView));
  if (tip.Id == ids.TroopsQueueId || tip.Id == ids.StaminaFullId) {
    return UICommon::GotoMap(Data::City()->kingdom);
  }
  if (tip.Id == ids.BuildingQueueId) return MainCommon::QueueGotoBuild(0);
  if (tip.Id == ids.SummonHeroId) {
    if (city) city->GotoStaticBuild(kinds.SummonId);
    return;
  }
  if (tip.Id == ids.GetAFKAwardId || tip.Id == ids.SweepId) {
    SetContext(tip.Id == ids.SweepId ? ContextType::MOP_UP : ContextType::GET_AFK_AWARD);
    return UICommon::GotoChallenge(true);
  }
  if (tip.Id == ids.ColosseumChallengeId) {
    if (city) city->GotoStaticBuild(kinds.ArenaId);
    return;
  }
  const auto& building = tip.extra.refBuilding;
  // Checked before any context is set, so a tip without a building, such as recruiting with every
  // barracks busy, leaves no stale context behind.
  if (!building || !city) return;
  if (tip.Id == ids.TechnologyQueueId) SetContext(ContextType::UPGRADE_TECHNIC);
  if (tip.Id == ids.RecruitSoldierId) SetContext(ContextType::TRAIN_SOLDIER);
  if (tip.Id == ids.AppointHeroId) SetContext(ContextType::APPOINT_HERO);
  if (tip.Id == ids.HealWoundedSoldierId) SetContext(ContextType::HEALING);
  if (tip.Id == ids.ArmorUpgradeId) SetContext(ContextType::UPGRADE_ARMOR_OR_FUSE_GEM);
  // Tips that matched no context above, such as GetSoldierId or GetResourceId, also arrive here
  // and simply go to their building.
  city->GotoBuild(building->level, building->bid, building->id);
}

}  // namespace torvane::hud
