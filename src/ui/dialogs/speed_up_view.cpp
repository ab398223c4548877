/*
 * Runs the dialog around one timed queue. Opening it lets the feature choose the speed type; then
 * the queue's record is read, its end time stored and the goods listed. Each progress call
 * refreshes the rows and the countdown from that stored end time, and ends the dialog when only
 * free time is left or the queue has changed. Bag updates rebuild just the list, while queue
 * updates read the record again.
 */
#include "ui/dialogs/speed_up_view.h"

#include "base/numbers.h"
#include "config/tables/items.h"
#include "ui/param_keys.h"
#include "ui/screen.h"
#include "ui/ui_uitls.h"
#include "ui/vorle_manager.h"

namespace torvane {
namespace {

constexpr float kAnimationScale = 62;
// In per cent, so that the bar never looks empty.
constexpr double kLeastProgress = 2;

// Owned goods first, then those made for this queue, then the smallest.
auto GoodsRank(const Ptr<const config::Goods>& goods) {
  // False sorts before true, hence the negations. An owned general item comes before an unowned
  // special one, whatever their sizes.
  return std::tuple(!BagCommon::GoodsIsOwned(goods->Id), !BagCommon::SpeedGoodsIsSpecial(goods->Id),
                    goods->EffectValue.value_or(0));
}

int Seconds(int from, int to) { return Saturate<int>(int64_t{to} - from); }

}  // namespace

void SpeedUpBaseView::BeforeData() {
  QueueId = ViewParam.Get(kQueueId);
  SetTargetName("");
  VorleManager::AddVorle2UI(UI->vorleHolder, "Vorles/SpeedUp", Vector3(kAnimationScale));
  // Runs before the renderer and the watches are set, so the feature's speed type is in place when
  // the first list is built.
  SpeedBeforeData();
  UI->goodsList.SetRenderer<UISpeedUpGoodsItem>(this, &SpeedUpBaseView::RenderGoodsListItem);
  Watch({DataType::GOODSS}, &SpeedUpBaseView::SetShopGoods);
  Watch({QueueDataType()}, &SpeedUpBaseView::SetQueueData);
}

void SpeedUpBaseView::SetQueueTimes(int startTime, int endTime, int originalEndTime) {
  // Measured to the original end, so a speed-up moves the bar forward: a 1000-second queue cut to
  // end at 600 has 500 of 1000 left at second 100.
  TotalTime = Seconds(startTime, originalEndTime);
  StateEndTime = endTime;
}

void SpeedUpBaseView::SetTargetName(std::string name) {
  UI->targetNameLabel.SetVisible(!name.empty());
  UI->targetNameLabel.SetText(std::move(name));
}

void SpeedUpBaseView::SetQueueData() {
  // CheckQueue leaves the times alone when the record is gone. The 0 then stands, and the next
  // progress call treats the time as up.
  StateEndTime = 0;
  CheckQueue();
  UI->freeTimeLabel.SetVisible(FreeTime() > 0);
  UI->freeTimeLabel.SetText(
      LocaleText(LocaleKey::Common_freeTime, GameUtils::FormatLeftTime(FreeTime())));
  SetShopGoods();
}

void SpeedUpBaseView::SetShopGoods() {
  speedUpGoodsList_ =
      BagCommon::GetSpeedUpGoodsList(SpeedType, Seconds(GameUtils::NowUTC(), PaidEndTime()));
  // Stable, so goods of equal rank keep the order in which they were delivered.
  std::ranges::stable_sort(speedUpGoodsList_, {}, GoodsRank);
  const int rows = FinishRows() + static_cast<int>(speedUpGoodsList_.size());
  UI->contentState.Select(rows > 0 ? "hasSpeedUpGoods" : "empty");
  UI->goodsList.SetNumItems(rows);
}

void SpeedUpBaseView::RenderGoodsListItem(int row, UISpeedUpGoodsItem& item) {
  if (row < FinishRows())
    return item.InitWithComplete(QueueId, StateEndTime, SpeedType, SubSpeedType);
  // The finish row, if there is one, comes first and shifts the goods by one. It is priced to the
  // queue's real end, while goods only need to reach the start of the free time.
  item.InitWithGoods(speedUpGoodsList_.at(row - FinishRows())->Id, QueueId, SpeedType, SubSpeedType,
                     PaidEndTime());
}

void SpeedUpBaseView::TimeProgress() {
  for (UISpeedUpGoodsItem* item : UI->goodsList.Rows<UISpeedUpGoodsItem>()) {
    if (item->itemTag == "Diamond") {
      item->SetDiamondNumber(StateEndTime);
    } else {
      item->SetLeftTime(PaidEndTime());
    }
  }

  const int left = Seconds(GameUtils::NowUTC(), StateEndTime);
  // With 300 free seconds the dialog ends at 300 left, not at 0. A negative free time counts as
  // none.
  if (left <= std::max(0, FreeTime()) || QueueStateChanged()) {
    if (!ClosesWhenTimeIsUp()) {
      // The countdown ends at nought, and no goods are offered for a time that is up.
      UI->timeProgress.SetValue(100);
      UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(0));
      // Once the list is empty, later calls no longer rebuild it.
      if (!speedUpGoodsList_.empty()) SetShopGoods();
    } else if (GetCurrentViewBase().get() == this) {
      // Closes whichever view is current, hence the test above. While another view is in front,
      // this one waits for a later call.
      CloseCurrent();
    }
    return;
  }
  UIUitls::SetTimeLeft(UI->timeProgress, UI->leftTimeLabel, left, TotalTime, kLeastProgress);
}

int SpeedUpBaseView::FinishRows() const {
  return FindSpeedUpKind(SpeedType, SubSpeedType).finish == CommandType::NONE ? 0 : 1;
}

// The end minus the free seconds: an end at 10000 with 300 free gives 9700.
int SpeedUpBaseView::PaidEndTime() const { return Seconds(FreeTime(), StateEndTime); }

}  // namespace torvane
