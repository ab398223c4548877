/*
 * Fills one row of the speed-up dialog and turns taps on its buttons into commands. An init call
 * stores the queue, the goods and the end time, and the click handlers read these fields only when
 * tapped. Using or buying goods first passes the check for wasted time, while finishing for
 * diamonds skips it; both end in Send. A dialog that a tap brings up is remembered, so that it can
 * be closed together with the row.
 */
#include "ui/dialogs/speed_up_item.h"

#include "base/numbers.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "data/local_data.h"
#include "ui/param_keys.h"
#include "ui/screen.h"

namespace torvane {
namespace {

// Only goods this large are warned about, and only when more than this much would be lost.
constexpr int kLargeSpeedUp = 3 * GameUtils::kSecondsPerHour;
constexpr int kToleratedWaste = GameUtils::kSecondsPerHour;

// Subtracts in 64 bits and only then narrows to int, so distant times cannot overflow. The result
// is negative once the time has passed.
int SecondsUntil(int time) { return Saturate<int>(int64_t{time} - GameUtils::NowUTC()); }

}  // namespace

// The handlers are set once and capture only the row. A row filled again for other goods or
// another queue therefore needs no new handlers.
void UISpeedUpGoodsItem::OnConstruct() {
  useButton.onClick.Set(this, [this] {
    SendUnlessWasteful(Kind().use, SpeedUpUseParams(Kind(), queueId_, goodsId_, 1));
  });
  batchUseButton.onClick.Set(this, &UISpeedUpGoodsItem::OpenBatchUse);
  buyUseButton.onClick.Set(this, [this] {
    // The diamond row shares this button with goods that must be bought, so the tag decides what a
    // tap means.
    if (itemTag == "Diamond") return Finish();
    SendUnlessWasteful(Kind().buyAndUse, {{kSid, sid_}, {Kind().queueKey, queueId_}});
  });
}

void UISpeedUpGoodsItem::OnDispose() {
  // There is nothing left to speed up.
  if (question_) question_->GetChild(kCloseButton).Click();
  Label::OnDispose();
}

// Kind() is looked up from the type and sub type stored here, so this has to run before anything
// that asks for a command or a price.
void UISpeedUpGoodsItem::SetQueue(int64_t queueId, const std::string& speedType,
                                  SubSpeedUpType subType) {
  queueId_ = queueId;
  speedUpType_ = speedType;
  subType_ = subType;
}

void UISpeedUpGoodsItem::InitWithGoods(const std::string& gid, int64_t queueId,
                                       const std::string& speedType, SubSpeedUpType subType,
                                       int endTime, bool isUnionShop) {
  const auto goods = Config::GoodsHash()[gid];
  const auto stack = Data::GoodsByGid(gid);
  const auto sids = BagCommon::GoodsSellingSids(gid, isUnionShop);
  const int owned = stack ? stack->number : 0;
  SetQueue(queueId, speedType, subType);
  Gid = gid;
  itemTag = "Goods";
  sid_ = sids.empty() ? "" : sids.front();
  // The 0 for goods without a stack is not sent by the use buttons, because their states are
  // selected only when something is owned. Buying goes by sid_ instead.
  goodsId_ = stack ? stack->id : 0;
  speedUpEffectTime = goods->EffectValue.value_or(0);
  // Has to follow SetQueue and the effect time, since the item count is worked out from both.
  SetLeftTime(endTime);

  icon.InitWithGid(gid);
  SetText(goods->Name);
  descLabel.SetText(goods->Description);
  ownLabel.SetVisible(true);
  ownLabel.SetText(LocaleText(LocaleKey::Common_have, GameUtils::FormatNumber(owned)));

  if (owned > 0) {
    // Batch use needs a second item in the bag and time left for more than one. With 3600 seconds
    // per item, 7200 seconds left give 2 and offer the batch, while 3000 give about 0.83 and offer
    // a single use.
    const bool several = owned > 1 && ItemsToFinish() > 1 && BagCommon::GoodsIsBatchUse(gid);
    return stateControl.Select(several ? "batchUse" : "use");
  }
  stateControl.Select("buyUse");
  buyUseButton.SetText(LocaleText("SpeedUp_buyAndUse"));
  // Union shop offers have their own price table and are paid in union coins; an ordinary offer
  // names the resource it costs.
  if (isUnionShop) {
    buyUseButton.SetPrice(Config::UnionShopHash()[sid_]->Price, Config::ResourceIds().UnionCoinsId);
  } else {
    buyUseButton.SetPrice(Config::ShopHash()[sid_]->Price, Config::ShopHash()[sid_]->ResourceId);
  }
}

void UISpeedUpGoodsItem::SetLeftTime(int endTime) {
  queueEndTime_ = endTime;
  // Rounds down, so the suggested number does not overshoot: 9000 seconds left at 3600 per item
  // are 2.5, which becomes 2. A time already past gives 0 instead of a negative count.
  needGoodsNumber_ = std::max(0, FloorToInt(ItemsToFinish()));
}

void UISpeedUpGoodsItem::InitWithComplete(int64_t queueId, int endTime,
                                          const std::string& speedType, SubSpeedUpType subType) {
  const std::string& diamond = Config::ResourceIds().DiamondId;
  SetQueue(queueId, speedType, subType);
  Gid.clear();
  itemTag = "Diamond";
  speedUpEffectTime = 0;

  stateControl.Select("buyUse");
  icon.InitWithRid(diamond);
  SetText(Config::ResourceHash()[diamond]->Name);
  descLabel.SetText(LocaleText(LocaleKey::Common_getNowDesc));
  // Each init sets this label's visibility, so a row can change from one kind to the other.
  ownLabel.SetVisible(false);
  buyUseButton.SetText(LocaleText(LocaleKey::Common_getNow));
  SetDiamondNumber(endTime);
}

void UISpeedUpGoodsItem::SetDiamondNumber(int endTime) {
  const int price = Kind().finishPrice ? Kind().finishPrice(SecondsUntil(endTime)) : 0;
  buyUseButton.SetPrice(price);
  // Comes after SetPrice so that the word for free is what remains on the label.
  if (price < 1) buyUseButton.label.SetText(LocaleText(LocaleKey::Common_free));
}

// The 0 for march goods also keeps batch use from being offered and leaves the suggested number at
// 0.
float UISpeedUpGoodsItem::ItemsToFinish() const {
  // The goods for marches take a share off.
  if (speedUpType_ == "troopSpeedup" || speedUpType_ == "rallyTroopSpeedup") return 0;
  return Ratio(SecondsUntil(queueEndTime_), speedUpEffectTime);
}

// Goods worth 10800 seconds used with 7000 left would lose 3800, more than the tolerated 3600, so
// the player is asked. With 7200 left the loss is exactly 3600 and passes. Nothing is asked on a
// day marked in UseSpeedGoodsDay.
bool UISpeedUpGoodsItem::WouldWaste() const {
  const int remaining = SecondsUntil(queueEndTime_);
  return !LocalData::UseSpeedGoodsDay.IsToday() && remaining > 0 &&
         speedUpEffectTime >= kLargeSpeedUp && speedUpEffectTime - remaining > kToleratedWaste;
}

void UISpeedUpGoodsItem::OpenBatchUse() {
  OpenWindow(ViewId::BatchUseView, {{kGoodsId, goodsId_},
                                    {kQueueId, queueId_},
                                    {kSpeedUpType, speedUpType_},
                                    {kSubSpeedUpType, subType_},
                                    {kNeedGoodsNumber, int64_t{needGoodsNumber_}},
                                    {kDemand, true}});
}

void UISpeedUpGoodsItem::Finish() {
  if (Kind().subType != SubSpeedUpType::TIME_TASK) {
    return Send(Kind().finish, {{Kind().queueKey, queueId_}});
  }
  // A timed task is finished by its record, not its id. The record is looked up at the tap, and
  // nothing is sent if it is gone.
  if (const auto task = Data::TimeTaskById(queueId_)) Send(Kind().finish, {{kTask, task}});
}

void UISpeedUpGoodsItem::SendUnlessWasteful(CommandType command, const Params& params) {
  // NONE is tested first, so no warning appears for a command that Send would drop anyway.
  if (command == CommandType::NONE || !WouldWaste()) return Send(command, params);
  // The callback copies the command and its parameters, because the references passed in are no
  // longer valid when the player answers.
  question_ = &PlainConfirmWithRemind(LocaleText(LocaleKey::SpeedUp_useGoodsConfirm),
                                      {this, [=, this] { Send(command, params); }}, {},
                                      RemindConfirmType::UseSpeedGoods);
}

void UISpeedUpGoodsItem::Send(CommandType command, const Params& params) {
  if (command == CommandType::NONE) return;
  const Ref<toolkit::Component> before = TopDialog();
  SendCommand(command, params);
  // A changed top dialog means that the command brought up a question of its own, which is kept
  // for OnDispose. An unchanged one clears whatever was remembered before.
  question_ = TopDialog() == before ? nullptr : TopDialog();
}

}  // namespace torvane
