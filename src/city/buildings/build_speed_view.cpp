/*
 * Supplies the construction side of the shared speed-up dialog and runs the window that rents
 * extra queue time. The dialog part passes on the times and name of the building whose id is
 * QueueId, and finds a use button for a guide. The rental part turns a needed time into whole
 * periods, shows their price, and works the number out again when the player buys.
 */
#include "city/buildings/build_speed_view.h"

#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "city/param_keys.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"

namespace torvane::city {
namespace {

std::string Highlighted(const std::string& text) { return toolkit::Markup::Warning(text); }

// Seconds of rent left, zero or negative once it is over. The difference is taken in 64 bits and
// then clamped to int.
int RentLeft() {
  return Saturate<int>(int64_t{Data::City()->extraBuildQueueEndTime} - GameUtils::NowUTC());
}

}  // namespace

void BuildSpeedView::SpeedBeforeData() {
  SpeedType = "buildSpeedup";
  freeTime_ = BuildingCommon::GetBuildingFreeTime();
}

void BuildSpeedView::CheckQueue() {
  const auto building = Data::BuildingById(QueueId);
  // A building that is no longer there leaves the times and the name as they were.
  if (!building) return;
  SetQueueTimes(building->stateStartTime, building->stateEndTime, building->originalEndTime);
  SetTargetName(Config::BuildingHash()[building->bid]->Name);
}

Ref<toolkit::Widget> BuildSpeedView::ObjectForGuide(std::string_view id) const {
  if (!id.starts_with("item") || id.size() < 6) return nullptr;
  const std::string number(id.substr(5, id.size() - 6));
  LogDebug("+++++++++++++++++=effectValue={0}", number);
  const int seconds = ParseInt(number).value_or(0);
  // Text that is not a number has become 0 above, so it ends the search just as zero does.
  if (seconds <= 0) return nullptr;
  const auto rows = UI->goodsList.Rows<UISpeedUpGoodsItem>();
  for (size_t i = 0; i < rows.size(); ++i) {
    UISpeedUpGoodsItem& row = *rows[i];
    if (row.itemTag == "Diamond" || row.speedUpEffectTime != seconds ||
        UICommon::GetGoodsOwnCount(row.Gid) < 1) {
      continue;
    }
    // The index counts the skipped rows too, because the list scrolls by position.
    UI->goodsList.ScrollToView(static_cast<int>(i));
    return &row.useButton;
  }
  return nullptr;
}

int ExtraBuildingQueueAddView::PeriodsFor(int needTime) {
  int64_t need = needTime;
  if (RentLeft() >= 1) need -= RentLeft();
  const int period = Config::Constants().BuyExtraBuildingQueueTime;
  // Guards the division below against a zero period.
  if (period < 1) return 1;
  return std::max(1, CeilToInt(static_cast<double>(need) / period));
}

void ExtraBuildingQueueAddView::BeforeData() {
  needTime_ = ViewParam.Get(kNeedTime);
  const int number = PeriodsFor(needTime_);
  const auto& constants = Config::Constants();
  if (needTime_ < 1) {
    UI->countState.Select("oneOnly");
  } else {
    UI->countState.Select("oneMore");
    const std::string need = Highlighted(GameUtils::FormatLeftTime(needTime_));
    const std::string count = Highlighted(std::to_string(number));
    UI->oneMoreDesc.SetText(
        RentLeft() < 1 ? CountedText(LocaleKey::Main_extraQueueBuy, number, need, count)
                       : CountedText(LocaleKey::Main_extraQueueLackBuy, number, need,
                                     Highlighted(GameUtils::FormatLeftTime(RentLeft())), count));
  }
  UI->buyBotton.SetText(
      GameUtils::FormatNumber(int64_t{number} * constants.BuyExtraBuildingQueueDiamond));
  UI->descTxt.SetText(
      LocaleText(LocaleKey::Main_extraQueueAddDesc,
                 GameUtils::FormatNumber(constants.BuyExtraBuildingQueueDiamond),
                 LocaleText(LocaleKey::Common_hour,
                            constants.BuyExtraBuildingQueueTime / GameUtils::kSecondsPerHour)));
}

void ExtraBuildingQueueAddView::Handle() {
  UI->buyBotton.onClick.Set(this, [this] {
    // Counted afresh at the tap, because the rent left shrinks while the window is open.
    SendCommand(CommandType::ACTIVE_EXTRA_BUILDING_QUEUE,
                {{kNumber, PeriodsFor(ViewParam.Get(kNeedTime))}});
  });
}

}  // namespace torvane::city
