/*
 * Fills a row for one of five kinds of requirement. Each Init method sets the type first, because
 * ControlStateShow chooses the button by it. Levels and amounts are stored as owned and needed and
 * compared once per fill, while a queue row is refreshed every second from its end-time callback.
 * The page of isMeet doubles as the stored result, which IsConditionNotMeet reads back.
 */
#include "ui/widgets/requirement_row.h"

#include <algorithm>

#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/research.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/academy_common.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/quick_buy.h"
#include "ui/scene_switch.h"
#include "ui/views.h"

namespace torvane {

void UIRequirementRow::InitWithQueue(const std::string& title, int64_t id, ViewId speedView,
                                     Callback<std::optional<int>()> endTime, int free,
                                     Action finishFree) {
  type = "queue";
  queueId = id;
  endTime_ = std::move(endTime);
  freeTime = free;
  // Must be read before finishFree is moved into the click handler below, after which it may be
  // empty.
  offersFree_ = static_cast<bool>(finishFree);
  needIcon.InitWithPreQueue();
  SetText(title);
  seqLine.SetText("");
  needValue.SetText("");
  ControlStateShow();
  // Fills in the time at once instead of leaving it to the first tick.
  TimeProgress();
  TickEverySecond(*this, {this, &UIRequirementRow::TimeProgress});
  speedButton.onClick.Set(this, [speedView, id] { OpenFull(speedView, {{kQueueId, id}}); });
  freeButton.onClick.Set(this, [finishFree = std::move(finishFree)] { finishFree(); });
}

void UIRequirementRow::InitWithPreBuilding(const std::string& bid, int level) {
  type = "preBuildings";
  needIcon.InitWithPreBuilding();
  ShowLevel(Config::BuildingHash()[bid]->Name, BuildingCommon::GetBuildingMaxLevel(bid), level);
  // The level is looked up again inside the callback, so a building raised since the row was
  // filled is sought at its present level.
  gotoButton.onClick.Set(this, [bid] {
    UICommon::GoSceneCallBack({RunOwner(),
                               [bid] {
                                 if (const auto city = Find<CityScene>()) {
                                   city->GotoBuild(BuildingCommon::GetBuildingMaxLevel(bid), bid, 0,
                                                   false);
                                 }
                               }},
                              SceneType::CITY);
  });
}

void UIRequirementRow::InitWithPreTech(const std::string& tid, int level, Action goTo) {
  type = "preTechnologys";
  needIcon.InitWithPreTechnology();
  ShowLevel(Config::TechnologyHash()[tid]->Name, AcademyCommon::GetTechnologyLevel(tid), level);
  gotoButton.onClick.Set(this, [goTo = std::move(goTo)] { goTo(); });
}

void UIRequirementRow::InitWithPreGoods(const std::string& gid, int64_t count) {
  type = "preGoods";
  needIcon.InitWithPreGoods(gid);
  SetText(Config::GoodsHash()[gid]->Name);
  ShowCounts(UICommon::GetGoodsOwnCount(gid), count);
  // Passes on the whole need, not the shortfall: with 3 owned of 10, the view is given 10.
  plusButton.onClick.Set(this, [gid, count] { UICommon::OpenQuickBuyView(gid, count); });
}

void UIRequirementRow::InitWithRes(const std::string& resId, int64_t amount) {
  type = "resources";
  resourcesId = resId;
  needIcon.InitWithResource(resId);
  SetText(Config::ResourceHash()[resId]->Name);
  ShowCounts(UICommon::GetCityResById(resId), amount);
  plusButton.onClick.Set(this, [resId, amount] { UICommon::OpenQuickBuyView(resId, amount); });
}

// The text shows the level needed, not the player's own: with 7 owned and 10 needed it shows 10,
// and the row is unmet.
void UIRequirementRow::ShowLevel(const std::string& title, int64_t own, int level) {
  SetText(title);
  ownData = own;
  needData = level;
  curValue.SetText(GameUtils::FormatLevel(level));
  seqLine.SetText("");
  needValue.SetText("");
  ControlStateShow();
}

// Owned, then needed; the layout mirrors the pair in Arabic, which puts the needed amount first.
void UIRequirementRow::ShowCounts(int64_t own, int64_t need) {
  ownData = own;
  needData = need;
  curValue.SetText(GameUtils::FormatNumber(own));
  seqLine.SetText("/");
  needValue.SetText(GameUtils::FormatNumber(need));
  ControlStateShow();
}

void UIRequirementRow::ControlStateShow() {
  // A queue row is unmet whatever ownData and needData hold, as they may stem from an earlier
  // fill.
  if (type == "queue") {
    buttonShow.Select("speed");
    isMeet.Select("unmeeted");
    return;
  }
  // A queue row shown here before may have left the free button visible.
  freeButton.SetVisible(false);
  // Having exactly the needed amount counts as met.
  if (ownData < needData) {
    const bool goesSomewhere = type == "preBuildings" || type == "preTechnologys";
    buttonShow.Select(goesSomewhere ? "goto" : "plus");
    isMeet.Select(IsZhongdong() ? "zdfalse" : "unmeeted");
  } else {
    buttonShow.Select("inital");
    isMeet.Select("meeted");
  }
}

// Both unmet pages must be listed here, since ControlStateShow picks one by region. Changing
// ownData alone does not alter the answer.
bool UIRequirementRow::IsConditionNotMeet() const {
  return isMeet.Is("unmeeted") || isMeet.Is("zdfalse");
}

void UIRequirementRow::TimeProgress() {
  // A tick still running from a queue row does nothing once the row serves another kind.
  if (type != "queue" || !endTime_) return;
  const std::optional<int> end = endTime_();
  // With the job gone, the row keeps its last time and buttons.
  if (!end) return;
  // A past end counts as 0 seconds left. With freeTime at 300, the speed button shows at 301
  // seconds and the free one from 300 down.
  const int left = std::max(0, GameUtils::SecondsUntil(*end));
  const bool free = offersFree_ && left <= freeTime;
  freeButton.SetVisible(free);
  speedButton.SetVisible(!free);
  curValue.SetText(left > 0 ? GameUtils::FormatLeftTime(left) : "");
}

}  // namespace torvane
