#include "city/research/condition_item.h"

#include <algorithm>

#include "city/param_keys.h"
#include "city/research/tree_view.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/research.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/academy_common.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/quick_buy.h"
#include "ui/scene_switch.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::city {
namespace {

const char* UnmetPage() { return IsZhongdong() ? "zdfalse" : "unmeeted"; }

}  // namespace

void UIConditionItem::InitWithQueue(const std::string& key, int64_t techId) {
  type = "queue";
  queueTechId = techId;
  icon.InitWithPreQueue();
  SetText(key);
  sqeLine.SetText("");
  needValue.SetText("");
  TimeProgress();
  ControlStateShow();
  speedButton.onClick.Set(
      this, [this] { OpenFull(ViewId::ResearchSpeedView, {{kQueueId, queueTechId}}); });
}

void UIConditionItem::InitWithPreBuilding(const std::string& bid, int level) {
  type = "preBuildings";
  icon.InitWithPreBuilding();
  SetText(Config::BuildingHash()[bid]->Name);
  ownData = BuildingCommon::GetBuildingMaxLevel(bid);
  needData = level;
  ShowLevel(level);
  ControlStateShow();
  gotoButton.onClick.Set(this, [bid, own = ownData] {
    UICommon::GoSceneCallBack({RunOwner(),
                               [bid, own] {
                                 if (const auto city = Find<CityScene>()) {
                                   city->GotoBuild(static_cast<int>(own), bid, 0, false);
                                 }
                               }},
                              SceneType::CITY);
  });
}

void UIConditionItem::InitWithPreTech(const std::string& tid, int level,
                                      const std::string& typeId) {
  type = "preTechnologys";
  techId_ = tid;
  typeId_ = typeId;
  icon.InitWithPreTechnology();
  SetText(Config::TechnologyHash()[tid]->Name);
  ownData = AcademyCommon::GetTechnologyLevel(tid);
  needData = level;
  ShowLevel(level);
  ControlStateShow();
  gotoButton.onClick.Set(this, &UIConditionItem::GotoTechnology);
}

void UIConditionItem::InitWithPreGoods(const std::string& gid, int number) {
  type = "preGoods";
  icon.InitWithPreGoods(gid);
  SetText(Config::GoodsHash()[gid]->Name);
  ownData = UICommon::GetGoodsOwnCount(gid);
  needData = number;
  ShowAmounts();
  ControlStateShow();
  plusButton.onClick.Set(this, [gid, number] { UICommon::OpenQuickBuyView(gid, number); });
}

void UIConditionItem::InitWithRes(const std::string& resId, int64_t number) {
  type = "resources";
  resourcesId = resId;
  icon.InitWithResource(resId);
  SetText(Config::ResourceHash()[resId]->Name);
  ownData = UICommon::GetCityResById(resId);
  needData = number;
  ShowAmounts();
  ControlStateShow();
  plusButton.onClick.Set(this, [resId, number] { UICommon::OpenQuickBuyView(resId, number); });
}

bool UIConditionItem::IsNotMeet() const { return isMeet.Is(UnmetPage()); }

void UIConditionItem::TimeProgress() {
  if (type != "queue") return;
  const auto research = Data::TechnologyById(queueTechId);
  if (!research) return;
  const int total = research->originalEndTime - research->stateStartTime;
  const int left = std::clamp(research->stateEndTime - GameUtils::NowUTC(), 0, std::max(total, 0));
  curValue.SetText(GameUtils::FormatLeftTime(left));
}

void UIConditionItem::ShowLevel(int level) {
  curValue.SetText("Lv. " + std::to_string(level));
  sqeLine.SetText("");
  needValue.SetText("");
}

void UIConditionItem::ShowAmounts() {
  const bool mirrored = IsZhongdong();
  UIUitls::Set(curValue, mirrored ? needData : ownData);
  sqeLine.SetText("/");
  UIUitls::Set(needValue, mirrored ? ownData : needData);
}

void UIConditionItem::ControlStateShow() {
  if (type == "queue") {
    buttonShow.Select("speed");
    isMeet.Select(UnmetPage());
    return;
  }
  const bool unmet = ownData < needData;
  const bool goesSomewhere = type == "preBuildings" || type == "preTechnologys";
  buttonShow.Select(!unmet ? "inital" : goesSomewhere ? "goto" : "plus");
  isMeet.Select(unmet ? UnmetPage() : "meeted");
}

void UIConditionItem::GotoTechnology() const {
  const std::string type = AcademyCommon::FindTechnologyType(techId_);
  if (type.empty()) return;
  const std::string tid = techId_;
  if (type == typeId_) {
    CloseCurrent();
    if (const auto tree = GetCurrentView<TechnologyTreeView>()) tree->PointTo(tid);
    return;
  }
  GetOpenedView<TechnologyTreeView>() ? CloseOpenedViews(2) : CloseCurrent();
  UICommon::GotoView(ViewId::TechnologyTreeView, {{kTypeId, type}, {kPointTid, tid}});
}

}  // namespace torvane::city
