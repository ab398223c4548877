/*
 * Draws the field of goods slots and keeps it moving. The view sizes the list to the larger of the
 * slots allowed and the boxes held, lets the list line the cells up, then shifts them to their
 * scattered places and starts the bobbing. A cell keeps its box's id and looks the box up again on
 * a tick or a speed-up, choosing its page from the box's state and end time. Button presses leave
 * as commands or open another window; the box data itself is not changed here.
 */
#include "union/barbarian_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/random.h"

#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "rules/bag_common.h"
#include "rules/union_common.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/dialogs/buy_goods_view.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::union_ {
namespace {

using State = proto::BarbarianGoods::StateType;

// Side of one star. The strip is cut to this times the row's Star, so 3 stars give a strip 102
// wide and 34 high.
constexpr float kStarSize = 34;
// The second slot of every four stands this much further along, so the field looks scattered.
constexpr float kSecondSlotShift = 23;
// The idle bobbing of the slots starts after a delay between these, so that they bob out of step.
constexpr float kMinBobDelay = 0.1f;
constexpr float kMaxBobDelay = 1.6f;

// The items a speed-up needs for what is left, rounded down; an item that saves no time needs
// none rather than a division by nothing.
int64_t ItemsNeeded(const proto::BarbarianGoods& box, std::string_view itemId) {
  const auto item = Config::GoodsHash().Find(itemId);
  const int saves = item ? item->EffectValue.value_or(0) : 0;
  if (saves <= 0) return 0;
  // With 1000 seconds left and an item that saves 300 this gives 3. An end time already past gives
  // a quotient of zero or less, which is raised to 0.
  return std::max<int64_t>(0, (int64_t{box.stateEndTime} - GameUtils::NowUTC()) / saves);
}

}  // namespace

// A slot.

void UIBarbarianGoodsItem::InitWithData(int index, int64_t goodsId) {
  // Stored before the lookup because TimeProgress and SpeedUp find the box again by this id. The
  // renderer passes 0 for a slot without a box, and that ends on the "none" page.
  GoodsId = goodsId;
  const auto box = goodsId >= 1 ? Data::BarbarianGoodsById(goodsId) : nullptr;
  if (!box) return stateControl.Select("none");
  const auto& row = *Config::BarbarianGoodsHash()[box->gid];
  goodsIcon.InitWithBgid(box->gid);
  goodsNameLabel.SetText(row.Name);
  starCom.SetSize({static_cast<float>(row.Star) * kStarSize, kStarSize});
  const int now = GameUtils::NowUTC();
  // Tested before the box's own state: with 4 slots the indexes 0 to 3 are usable, and a box at
  // index 4 shows as locked even while it is being identified.
  if (index >= UnionCommon::GetBarbarianGoodsFieldNumber()) {
    stateControl.Select("locked");
  } else if (box->state == State::STATE_OPENING) {
    stateControl.Select(now < box->stateEndTime ? "opening" : "open");
    // Fills in the time label at once instead of leaving it to the next tick. On the "open" page
    // the call returns without doing anything.
    TimeProgress();
  } else {
    stateControl.Select("normal");
    // Stays "none" unless another box is being identified. The first such box decides: still
    // running gives "countdown", run out but not yet opened gives "waitopen".
    normalState.Select("none");
    for (const auto& other : Data::BarbarianGoodss()) {
      if (other->id == goodsId || other->state != State::STATE_OPENING) continue;
      normalState.Select(now < other->stateEndTime ? "countdown" : "waitopen");
      break;
    }
  }
  const Params params{{kGoodsId, goodsId}};
  identifyButton.onClick.Set(
      this, [params] { SendCommand(CommandType::START_IDENTIFY_BARBARIAN_GOODS, params); });
  openButton.onClick.Set(this,
                         [params] { SendCommand(CommandType::OPEN_BARBARIAN_GOODS, params); });
  deleteButton.onClick.Set(this, [this, params] {
    Confirm(MessageKey::BarbarianGoods_deleteConfirm,
            Action{this, [params] { SendCommand(CommandType::DELETE_BARBARIAN_GOODS, params); }});
  });
  speedUpArea.onClick.Set(this, &UIBarbarianGoodsItem::SpeedUp);
}

// Called for the cells on the field whatever their page, so those not counting down leave first.
// With less than a second left the cell turns to "open" by itself, without waiting for new box
// data.
void UIBarbarianGoodsItem::TimeProgress() {
  if (!stateControl.Is("opening")) return;
  const auto box = Data::BarbarianGoodsById(GoodsId);
  if (!box) return;
  const int left = box->stateEndTime - GameUtils::NowUTC();
  if (left < 1) return stateControl.Select("open");
  leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

// Refuses during the configured event, then looks in the bag: without the item it leads to buying
// it, otherwise to using the ones owned.
void UIBarbarianGoodsItem::SpeedUp() {
  const auto box = Data::BarbarianGoodsById(GoodsId);
  if (!box) return;
  if (Inst<LocalCache>().GetUserConfigEvent(Config::ConfigEventIds().BarbarianGoodsId)) {
    return ReportNetError(RetCode::ACCELERATE_DURING_EVENT);
  }
  const std::string& itemId = Config::GoodsIds().AcceleratedGoodsId;
  const auto owned = Data::GoodsByGid(itemId);
  const int64_t needed = ItemsNeeded(*box, itemId);
  if (!owned || owned->number < 1) {
    const auto sids = BagCommon::GoodsSellingSids(itemId, false);
    if (sids.empty()) return Tips(MessageKey::BarbarianGoods_noAccGoods, TIPSICON::ALERT);
    OpenWindow(ViewId::BuyGoodsView, {{kSid, sids.front()},
                                      {kGoodsId, GoodsId},
                                      {kBuyAndUse, true},
                                      {kBuyAndUseType, BuyAndUseType::SPEEDUP_IDENTIFY},
                                      {kNeedGoodsNumber, needed}});
    return;
  }
  // Here kGoodsId is the owned stack of the speed-up item and the box travels as kQueueId. In the
  // buying window above, kGoodsId is the box itself.
  OpenWindow(ViewId::BatchUseView, {{kGoodsId, owned->id},
                                    {kSpeedUpType, "speedup"},
                                    {kSubSpeedUpType, SubSpeedUpType::IDENTIFY},
                                    {kQueueId, GoodsId},
                                    {kNeedGoodsNumber, needed},
                                    {kDemand, true}});
}

// The old tween is killed first, or a cell drawn again would have two tweens setting its y. Place
// has just put the cell at restY, so the first leg goes down: with restY 140 it ends at 143.
void UIBarbarianGoodsItem::PlayAni(float restY, float delay) {
  if (bob_) bob_->Kill();
  const float y = Position().y;
  const float to = y < restY ? restY - 3 : restY + 3;
  bob_ = &engine::TweenTo(y, to, 1, {this, [this](float value) { SetY(value); }})
              .SetDelay(delay)
              .OnComplete({this, [this, restY] { Bob(restY); }});
}

// Swings between the two ends by starting a new tween whenever one completes. With restY 140, y
// 143 leads to 137 and 137 back to 143; a y strictly between the ends goes to 140.
void UIBarbarianGoodsItem::Bob(float restY) {
  const float y = Position().y;
  const float to = y >= restY + 3 ? restY - 3 : y <= restY - 3 ? restY + 3 : restY;
  bob_ = &engine::TweenTo(y, to, 1, {this, [this](float value) { SetY(value); }})
              .OnComplete({this, [this, restY] { Bob(restY); }});
}

// The screen.

void BarbarianGoodsView::BeforeData() {
  // Named after the building that the reports and the help send the player to, where the city
  // names it.
  if (auto place = UnionCommon::BarbarianGoodsPlace(); !place.empty())
    UI->SetText(std::move(place));
  UI->backImg.SetIcon(UIUitls::LoadJpg("union", "back_barbarian"));
  UI->goodsFieldList.SetRenderer<UIBarbarianGoodsItem>(
      this, &BarbarianGoodsView::RenderBarbarianListItem);
}

void BarbarianGoodsView::SetData() {
  // Boxes beyond the allowed slots still get a cell: 4 slots and 6 boxes make 6 cells, the last
  // two of them locked.
  const int cells = std::max(UnionCommon::GetBarbarianGoodsFieldNumber(),
                             static_cast<int>(Data::BarbarianGoodss().size()));
  auto& field = UI->goodsFieldList;
  field.SetNumItems(cells);
  // The list lines the slots up first; each then takes its own height in the scattered field.
  field.EnsureBoundsCorrect();
  for (int index = 0; index < cells; ++index) {
    Place(index, field.RowAt<UIBarbarianGoodsItem>(field.ItemIndexToChildIndex(index)));
  }
}

void BarbarianGoodsView::RenderBarbarianListItem(int index, UIBarbarianGoodsItem& cell) {
  // A slot used before is lined up by the list again before it is placed.
  cell.ResetPlacement();
  const auto& boxes = Data::BarbarianGoodss();
  cell.InitWithData(index, index < std::ssize(boxes) ? boxes[index]->id : 0);
}

void BarbarianGoodsView::Place(int index, UIBarbarianGoodsItem& cell) {
  // The pattern repeats every four slots, so indexes 1, 5 and 9 are shifted. The shift is added to
  // the present x, which is why the cell must have been lined up afresh; otherwise it would drift
  // further with repeated placing.
  if (index % 4 == 1) {
    cell.SetX(cell.X() + (cell.IsMirrored() ? -kSecondSlotShift : kSecondSlotShift));
  }
  const float restY = offsetY[index % 4];
  // Set before PlayAni, which reads the cell's y to choose the direction of the first leg.
  cell.SetY(restY);
  cell.PlayAni(restY, Inst<Random>().Range(kMinBobDelay, kMaxBobDelay));
}

void BarbarianGoodsView::Handle() {
  UI->detailButton.onClick.Set(this, [this] {
    Popup(PopupKey::BarbarianGood_tips, UI->detailButton, UnionCommon::BarbarianGoodsPlace());
  });
}

void BarbarianGoodsView::TimeProgress() {
  for (UIBarbarianGoodsItem* cell : UI->goodsFieldList.Rows<UIBarbarianGoodsItem>()) {
    cell->TimeProgress();
  }
}

}  // namespace torvane::union_
