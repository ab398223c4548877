/*
 * Holds three small windows that share no state with each other. The relief window turns the
 * granted amounts into two lists once, then lays them out by whether there are any goods. The box
 * window rebuilds its rows from the bag and the shop each time SetData runs, then shows the
 * target's owned and needed amounts. The war alert measures the whole fight once per SetData and
 * shows the time left as a share of it, closing itself when the time is up.
 */
#include "ui/dialogs/small_dialogs.h"

#include "base/format.h"
#include "base/numbers.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane {

proto::ThingInfo RescueThingView::CreateRes(const std::string& tid, int64_t number) {
  // Relief amounts are 64-bit but the list entry is filled with 32 bits, so a larger amount is
  // held at the limit and does not wrap round.
  return {.tid = tid, .number = Saturate<int32_t>(number)};
}

void RescueThingView::BeforeData() {
  const auto relief = Data::ReliefResource();
  // Without relief data both lists stay empty, and SetData then shows the layout for resources
  // alone.
  if (!relief) return;
  const auto& ids = Config::ResourceIds();
  const std::pair<const std::string*, int64_t> resources[] = {{&ids.FoodId, relief->food},
                                                              {&ids.WoodId, relief->wood},
                                                              {&ids.RockId, relief->rock},
                                                              {&ids.IronId, relief->iron},
                                                              {&ids.CrystalId, relief->crystal}};
  for (const auto& [id, amount] : resources) {
    if (amount > 0) resList_.push_back(CreateRes(*id, amount));
  }
  const auto& goods = Config::GoodsIds();
  if (relief->healSpeedupNumber > 0) {
    goodList_.push_back(CreateRes(goods.OneHourHealSpeedUpGoodsId, relief->healSpeedupNumber));
  }
  if (relief->trainSpeedupNumber > 0) {
    goodList_.push_back(CreateRes(goods.OneHourTrainSpeedUpGoodsId, relief->trainSpeedupNumber));
  }
}

void RescueThingView::SetData() {
  // With no speed-ups to show, the resources take the big layout and its own list.
  const bool big = goodList_.empty();
  UI->typeState.Select(big ? "resOnly" : "good");
  // Both lists are emptied first, so the one that is not chosen below keeps no cells from an
  // earlier run.
  UI->resOnlyList.SetNumItems(0);
  UI->resList.SetNumItems(0);
  (big ? UI->resOnlyList : UI->resList)
      .Show<UIResItem>(this, resList_, [this, big](UIResItem& cell, const proto::ThingInfo& thing) {
        RenderResource(cell, thing, big);
      });
  UI->goodList.Show<UICommonReward>(
      this, goodList_, [this](UICommonReward& cell, const proto::ThingInfo& thing) {
        cell.SetTitleStyle(TITLE_STYLE::STYLE_WHITE, 22);
        cell.SetTitleOffsetY(-16);
        cell.InitWithData(thing.tid, thing.number, true,
                          {.style = STYLE::BORDER_BOTTOM, .resStyle = STYLE::NO_BORDER});
        OnclickEvent(cell, thing.tid);
      });
}

void RescueThingView::RenderResource(UIResItem& cell, const proto::ThingInfo& thing, bool big) {
  cell.sizeState.Select(big ? "big" : "small");
  cell.resIcon.InitWithRid(thing.tid);
  cell.num.SetText(GameUtils::FormatPlus(GameUtils::FormatNumber(int64_t{thing.number})));
  OnclickEvent(cell.resIcon, thing.tid);
}

void RescueThingView::OnclickEvent(toolkit::Widget& target, const std::string& tid) {
  // The handler can outlive the widget, so it holds a Ref and tests it before anchoring the card.
  // The tid is captured by value for the same reason: it must not depend on the list entry.
  const Ref<toolkit::Widget> anchor = &target;
  target.onClick.Set(this, [this, anchor, tid] {
    if (anchor) PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(tid), *anchor);
  });
}

void TreasureBoxBuyView::BeforeData() {
  targetId_ = ViewParam.Get(kTargetGid);
  targetNeedCount_ = ViewParam.Get(kNeedNumber);
  boxes_ = ViewParam.Get(kBoxes);
  UI->goodsList.SetRenderer<UICommonGoodsItem>(this, &TreasureBoxBuyView::RenderGoodsListItem);
}

void TreasureBoxBuyView::SetData() {
  boxList_.clear();
  for (const std::string& id : boxes_) {
    const bool owned = BagCommon::GoodsIsOwned(id);
    const auto offer = BagCommon::GetAnyShopItemByGid(id);
    // A box with an offer gets a row whether owned or not, an owned box without one gets a row
    // with no shop id, and a box with neither is left out.
    if (offer && !offer->Id.empty()) {
      boxList_.push_back({owned, id, offer->Id});
    } else if (owned) {
      boxList_.push_back({true, id, std::nullopt});
    }
  }
  UI->goodsList.SetNumItems(boxList_.size());
  UI->empty.Select(boxList_.empty() ? "true" : "false");
  SetTarget(targetId_);
}

void TreasureBoxBuyView::SetTarget(const std::string& tid) {
  UI->goodsIcon.InitWithTid(tid);
  const int64_t owned = UICommon::GetThingOwnNumber(tid);
  const std::string have = GameUtils::FormatThousandNumber(owned);
  const std::string need = GameUtils::FormatThousandNumber(targetNeedCount_);
  // With no need set, only the owned amount is shown. Otherwise the pair is shown, with the owned
  // part marked while it falls short: 4 of 10 is marked, 10 of 10 is plain.
  if (targetNeedCount_ < 1) {
    return UI->goodsNeedLabel.SetText(toolkit::Markup::Plain(have));
  }
  UI->goodsNeedLabel.SetText(targetNeedCount_ - owned < 1
                                 ? toolkit::Markup::Plain(GameUtils::FormatPair(have, need))
                                 : GameUtils::FormatPair(toolkit::Markup::Warning(have), need));
}

void TreasureBoxBuyView::RenderGoodsListItem(int index, UICommonGoodsItem& cell) {
  const BoxData& box = boxList_.at(static_cast<size_t>(index));
  // Owning wins over the offer, so an owned box is shown as goods even when it has a shop id. The
  // zeros and false flags say that no shortfall is to be covered.
  if (box.isOwn) return cell.InitWithGoods(box.boxId, 0, false);
  if (box.shopId) cell.InitWithShop(*box.shopId, 0, false, true);
}

void KingdomWarAlertView::SetData() {
  const auto city = Data::City();
  // Widened to 64 bits before subtracting, so the difference cannot overflow. TimeProgress divides
  // by this total, so it has to be set before the call below.
  totalTime_ = city ? Saturate<int>(int64_t{city->fightEndTime} - city->fightStartTime) : 0;
  UI->message.SetText(
      LocaleText(LocaleKey::KingdomActivity_fightTime, GameUtils::FormatLeftTime(totalTime_)));
  TimeProgress();
}

void KingdomWarAlertView::Handle() {
  // Passes the tap on to the close button, so both buttons close the window in the same way.
  UI->okBtn.onClick.Set(this, [this] { UI->closeButton.Click(); });
}

void KingdomWarAlertView::TimeProgress() {
  const auto city = Data::City();
  // A missing city gives 0 and is treated like a fight that has ended.
  const int left = city ? GameUtils::SecondsUntil(city->fightEndTime) : 0;
  if (left < 1) {
    // Only the alert itself closes: were another window on top of it, closing the top one would
    // take away a window that the player opened.
    if (GetCurrentViewBase().get() == this) CloseCurrent();
    return;
  }
  // The bar runs down from 100: 900 seconds left of 3600 give 25. The lower bound of 1 avoids
  // dividing by zero when the total is 0.
  UI->timePb.SetValue(static_cast<float>(left) * 100.f /
                      static_cast<float>(std::max(1, totalTime_)));
  UI->value.SetText(GameUtils::FormatLeftTime(left));
}

}  // namespace torvane
