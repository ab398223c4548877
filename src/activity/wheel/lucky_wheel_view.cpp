/*
 * Runs the lucky wheel screen: it builds the disc from the player's stored prize list, sends spin
 * and refresh commands, and plays the answers as motion. A tap does not turn the disc; it sends a
 * command, and the turn starts when PlayWheelCallBack or RefreshWheelCallBack is called with the
 * outcome. The touchable state of the buttons doubles as the lock, cleared while the disc turns
 * and set again by the turn's completion. The wheel has two shapes, chosen by whether the player's
 * group has a row in the group table: twelve slots with a daily limit and a final prize, or eight
 * slots without them. The idle swing, the prize turns and the refresh turn share the wheel's
 * rotation, so a new motion first kills the tweens of the one before.
 */
#include "activity/wheel/lucky_wheel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "activity/param_keys.h"
#include "activity/wheel/param_keys.h"
#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "engine/cosmetic_seed.h"
#include "engine/tween.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/msg_id.h"
#include "proto/user_records.h"
#include "rules/shop_util.h"
#include "rules/things.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::activity {
namespace {

constexpr int kFullSlots = 12;
constexpr int kSmallSlots = 8;
constexpr float kSingleTurn = 3;
constexpr float kBatchTurn = 3;
// The reward window opens 0.2 seconds before the batch turn ends. It has to stay below kBatchTurn:
// the turn's completion starts the idle swing, which kills the wheel's tweens, and a window
// callback still waiting on the wheel would go with them.
constexpr float kBatchWindowAt = 2.8f;
constexpr float kBatchPointer = 2.5f;
constexpr float kRefreshTurn = 1.5f;
constexpr float kIdleTurn = 5;
constexpr float kIdlePause = 1;
constexpr float kSwing = 0.1f;
// Degrees to either side at the start of a spin; _arrowAnimation fades them to 0 over the
// pointer's time.
constexpr float kStartAmplitude = 5;
constexpr const char* kLeftColour = "#10aa00";
constexpr const char* kNoneLeftColour = "#df2500";

// Where the slots of a wheel without a group row stand on the disc.
struct ItemPosInfo {
  float x, y, rotate;
};
// Slot i is turned by i * 45 degrees, written in the range -180 to 180: slot 5 would be 225, which
// is stored as 225 - 360 = -135.
constexpr ItemPosInfo kSmallWheel[kSmallSlots] = {
    {250, 72, 0},     {377, 126, 45},   {421, 245, 90}, {374, 367, 135},
    {246, 422, -180}, {123, 361, -135}, {78, 242, -90}, {126, 117, -45},
};

// The seconds of 00:00 of a "yyyyMMdd" day, read as UTC; none for a day that is no date.
std::optional<int64_t> DayStart(int yyyymmdd) {
  // Splits the digits by place: 20240315 gives 20240315 / 10000 = 2024, 202403 % 100 = 3 and
  // 20240315 % 100 = 15.
  const int year = yyyymmdd / 10000, month = yyyymmdd / 100 % 100, day = yyyymmdd % 100;
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return DateTime{.year = year, .month = month, .day = day}.ToUnix();
}

void SetStrokeAlpha(toolkit::Widget& widget) {
  // A widget that is no text is left as it is, so callers can pass whatever GetChild returns.
  if (auto* text = dynamic_cast<toolkit::Text*>(&widget)) {
    Color stroke = text->StrokeColor();
    stroke.a = 0.3f;
    text->SetStrokeColor(stroke);
  }
}

}  // namespace

// The group and the coin.

const config::WheelGroup* LuckyWheelView::_checkWheelGroup() const {
  // The result is borrowed from the config table, not owned. Null means that the group has no row,
  // and callers read that as the small wheel: eight slots, the default coin, no daily limit and no
  // final prize.
  const auto& group = Data::UserPersonalData()->wheelGroup;
  const auto& groups = Config::WheelGroupHash();
  return groups.Contains(group) ? groups[group].get() : nullptr;
}

std::string LuckyWheelView::_whichWheelIcon() const {
  const auto* group = _checkWheelGroup();
  if (group && !group->NeedGoodsId.empty()) return group->NeedGoodsId;
  return Config::GoodsIds().WheelCoinsGoodsId;
}

bool LuckyWheelView::WheelLimit(int count) const {
  // Asks whether count more spins would pass the day's limit. With a limit of 100 and 95 played, a
  // batch of 10 makes 105 and is refused, while 5 makes exactly 100 and is allowed. Without a
  // group row there is no limit.
  const auto* group = _checkWheelGroup();
  return group && group->DailyLimit < Data::DailyLog()->playWheel + count;
}

LuckyWheelView::Price LuckyWheelView::CoinPrice(const std::string& goodsId) {
  Price price;
  // The loop does not stop at a match, so when several shop rows sell the same goods the last one
  // sets both the resource and the price.
  for (const auto& row : Config::ShopHash()) {
    if (row->GoodsId != goodsId) continue;
    price = {row->ResourceId, row->Price};
  }
  return price;
}

bool LuckyWheelView::IsBuy(const std::string& resourceId, int unitPrice, int count) {
  // A price of zero or less counts as not for sale, not as free.
  if (unitPrice <= 0) return false;
  // Widened before multiplying, so a high price times a batch cannot overflow an int.
  const int64_t total = int64_t{unitPrice} * count;
  const auto& ids = Config::ResourceIds();
  const auto user = Data::User();
  if (resourceId == ids.DiamondId) return user->diamond >= total;
  if (resourceId == ids.GoldDiamondId) return user->goldDiamond >= total;
  // Only the two diamond balances can pay for coins; a price in another resource is refused
  // whatever the player holds.
  return false;
}

bool LuckyWheelView::CanBuy(const std::string& goodsId, int count) {
  const Price price = CoinPrice(goodsId);
  return IsBuy(price.resourceId, price.unitPrice, count);
}

int LuckyWheelView::RefreshPrice(int refreshes) {
  // The argument is the number of refreshes already made, so the first one is free and the second
  // costs the initial price. With an initial price of 50 and a step of 20, 3 earlier refreshes
  // give 50 + 20 * 2 = 90.
  if (refreshes < 1) return 0;
  const auto& constants = Config::Constants();
  return constants.WheelRefreshInitialDiamond + constants.WheelRefreshAddDiamond * (refreshes - 1);
}

// Opening.

void LuckyWheelView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("back_luckyWheel"));
  npc_ =
      VorleManager::AddVorle2UI(UI->npcHolder,
                                PrefabManager::GetPrefab(PrefabManager::OtherAbPath("NpcWheel"),
                                                         PrefabManager::OtherModelName("NpcWheel")),
                                Vector3(98), {144, -624, 1000});
  UI->itemTipLayer.SetVisible(false);
  // Nothing turns until the disc has its prizes.
  _enablePlayGame(false);
  // The stored prizes are used at once only if they were drawn on the current UTC day. Otherwise
  // the server is asked for a refresh first, and the disc stays locked and unbuilt until a
  // successful reply.
  if (GameUtils::TodayUTC() == Data::UserPersonalData()->wheelRefreshDay) {
    BuildWheel();
    return;
  }
  // A refusal leaves the disc unbuilt, and says why.
  HandleProcessAnyCode<proto::CommonResp>(MsgId::ID_AUTO_REFRESH_WHEEL,
                                          proto::AutoRefreshWheelReq{},
                                          [this](const proto::CommonResp& reply) {
                                            if (reply.code != RetCode::SUCCESS)
                                              return ReportNetError(reply.code);
                                            if (IsCurrentOrOpening()) BuildWheel();
                                          });
}

// A reply may come in the frame that opened the screen, before it joins the views on the stack.
bool LuckyWheelView::IsCurrentOrOpening() const {
  const auto stacked = detail::StackedViews(false);
  // The pointer is cast to IView before comparing, so both sides point at the same base part of
  // the view. A view on the stack must also be the current one; a view not yet on it has only to
  // be available.
  const bool onStack = std::ranges::any_of(stacked, [this](const Ref<IView>& view) {
    return view.get() == static_cast<const IView*>(this);
  });
  return onStack ? GetCurrentView<LuckyWheelView>().get() == this : IsViewAvailable();
}

void LuckyWheelView::BuildWheel() {
  // The order matters. The layout fills uiItemList, which the data step then loads with prizes;
  // that step also sets finalRewardId through RefreshIcon, and IsFinalReward reads it last. OnFree
  // and OnSpin do nothing until built_ is set.
  InitWheelLayout();
  InitWheelData();
  built_ = true;
  _enablePlayGame(true);
  _startIdleAnimation();
  IsFinalReward();
}

void LuckyWheelView::InitWheelLayout() {
  uiItemList.clear();
  const bool full = _checkWheelGroup() != nullptr;
  for (int i = 0; i < kFullSlots; ++i) {
    UILuckyItem& slot = UI->wheel.Slot(i);
    if (!full && i >= kSmallSlots) {
      slot.SetVisible(false);
      continue;
    }
    slot.SetVisible(true);
    if (!full) {
      // Pivot and anchor both move to the middle, so the table's x and y place the centre of the
      // slot and the rotation turns it on the spot.
      slot.SetPivot({0.5f, 0.5f}, true);
      slot.SetPosition({kSmallWheel[i].x, kSmallWheel[i].y});
      slot.SetRotation(kSmallWheel[i].rotate);
    }
    uiItemList.push_back(&slot);
    slot.onClick.Set(this, [this, &slot](toolkit::EventContext& event) {
      event.StopPropagation();
      // Taps are ignored while the lock is on, since a tip would stop the turn: _showItemTip kills
      // the wheel's tweens.
      if (_isPlaying() || !slot.wheelData) return;
      const Vector2 corner = slot.TransformPoint({0, 0}, UI->itemTipLayer);
      _showItemTip(corner, slot.wheelData->ThingId);
    });
  }
}

void LuckyWheelView::InitWheelData() {
  const auto& group = Data::UserPersonalData()->wheelGroup;
  const auto& rows = Config::WheelHashList()[group];
  if (rows.empty()) return;
  _configIndex2Data.clear();
  // The server names prizes by their index in the group's rows, as text. With wheelItems "0,4,7"
  // the rows 0, 4 and 7 are shown; a part that matches no index is skipped.
  for (int i = 0; i < rows.size(); ++i) _configIndex2Data[std::to_string(i)] = rows[i];
  std::vector<Ptr<const config::Wheel>> shown;
  for (const auto& part : Split(Data::UserPersonalData()->wheelItems, ',')) {
    if (const auto found = _configIndex2Data.find(part); found != _configIndex2Data.end()) {
      shown.push_back(found->second);
    }
  }
  // Highest Position first, so the slots run against the positions. On the small wheel with
  // positions 8 to 1, slot 1 stands at 45 degrees and holds position 7; Index2Degree turns the
  // disc by 315 for it, and 45 + 315 = 360 brings it to the top. Changing this order would make
  // the disc stop on the wrong prize.
  std::ranges::stable_sort(shown, std::greater{}, [](const auto& row) { return row->Position; });
  for (size_t i = 0; i < uiItemList.size() && i < shown.size(); ++i) {
    uiItemList[i]->InitData(shown[i]);
  }
  _checkUnReachable();
  RefreshIcon();
}

void LuckyWheelView::_checkUnReachable() {
  // Marks are cleared before they are set again, because a slot may have been given another prize
  // since the last call.
  for (auto* slot : uiItemList) slot->ResetUnreachable();
  const std::string& got = Data::UserPersonalData()->wheelGotItems;
  LogDebug("the wheel's prizes won once: {0}", got);
  for (const auto& part : Split(got, ',')) {
    const auto found = _configIndex2Data.find(part);
    if (found == _configIndex2Data.end()) continue;
    for (auto* slot : uiItemList) {
      // Compares positions rather than rows, so a slot is marked when its prize shares the
      // Position of one already won.
      if (slot->wheelData && slot->wheelData->Position == found->second->Position) {
        slot->SetUnreachable();
      }
    }
  }
}

void LuckyWheelView::RefreshIcon() {
  const std::string coin = _whichWheelIcon();
  const auto& constants = Config::Constants();
  // Puts the coin and the coin counts back on both spin buttons, undoing what CanUseMoney may have
  // written there. That is why SetData calls this first and CanUseMoney after it.
  UI->tenMoreButton.wheelIcon.InitWithTid(coin);
  UI->oneTimesButton.wheelIcon.InitWithTid(coin);
  UI->tenMoreButton.value.SetText(std::to_string(constants.WheelBatchNeedCoins));
  UI->tenMoreButton.GetChild("title").SetText(
      CountText(LocaleKey::Common_time, LocaleKey::Common_times, constants.WheelBatchTimes));
  UI->oneTimesButton.GetChild("title").SetText(LocaleText(LocaleKey::Common_time, 1));
  UI->oneTimesButton.value.SetText("1");
  const auto& group = Data::UserPersonalData()->wheelGroup;
  UI->isSpecial.Select(!group.empty() && group != constants.DefaultWheel ? "true" : "false");
  RefreshFianlRewardIcon();
}

void LuckyWheelView::CanUseMoney() {
  const std::string coin = _whichWheelIcon();
  const Price price = CoinPrice(coin);
  const int batch = Config::Constants().WheelBatchNeedCoins;
  const int owned = UICommon::GetGoodsOwnCount(coin);
  // The button changes to a money price when the coins fall short and the balance covers the full
  // count. Coins in hand are not deducted: with a batch of 10 at 50 each and 4 coins owned, it
  // shows 500, not 300. If the money falls short too, the coin price stays.
  if (IsBuy(price.resourceId, price.unitPrice, batch) && owned < batch) {
    UI->tenMoreButton.wheelIcon.InitWithLargeResource(price.resourceId);
    UI->tenMoreButton.value.SetText(GameUtils::FormatNumber(int64_t{price.unitPrice} * batch));
  }
  if (IsBuy(price.resourceId, price.unitPrice, 1) && owned < 1) {
    UI->oneTimesButton.wheelIcon.InitWithLargeResource(price.resourceId);
    UI->oneTimesButton.value.SetText(GameUtils::FormatNumber(price.unitPrice));
  }
}

void LuckyWheelView::SetData() {
  const auto personal = Data::UserPersonalData();
  // The free button and the single-spin button take turns: one flag shows the first and hides the
  // second.
  UI->freeButton.SetVisible(personal->wheelFreePlayed);
  UI->freeFlag.SetVisible(personal->wheelFreePlayed);
  UI->oneTimesButton.SetVisible(!personal->wheelFreePlayed);
  RefreshIcon();
  CanUseMoney();
  WheelProgress();
  // The price shown comes from the same function and counter that OnRefresh checks against the
  // player's diamonds, so label and check agree.
  if (personal->wheelRefreshTimes != 0) {
    UI->refreshButton.state.Select("notFree");
    UI->refreshButton.GetChild("value").SetText(
        std::to_string(RefreshPrice(personal->wheelRefreshTimes)));
  } else {
    UI->refreshButton.state.Select("free");
  }
  if (const auto* group = _checkWheelGroup()) {
    const bool rightToLeft = IsZhongdong();
    UI->zdState.Select(rightToLeft ? "true" : "false");
    UI->limitGp.SetVisible(true);
    // Held at zero, because the spins counted for the day may exceed the limit of the current
    // group.
    const int left = std::max(0, group->DailyLimit - Data::DailyLog()->playWheel);
    const std::string text =
        Format("[color={0}]{1}[/color]", left > 0 ? kLeftColour : kNoneLeftColour, left);
    (rightToLeft ? UI->zdAvailableTimes : UI->availableTimes).SetText(text);
    UI->resValue.SetText(
        GameUtils::FormatThousandNumber(UICommon::GetGoodsOwnCount(group->NeedGoodsId)));
    UI->wheelIcon.InitWithTid(group->NeedGoodsId);
  } else {
    UI->limitGp.SetVisible(false);
    UI->resValue.SetText(
        GameUtils::FormatThousandNumber(UICommon::GetGoodsOwnCount(_whichWheelIcon())));
    UI->wheelIcon.InitWithTid(_whichWheelIcon());
  }
}

void LuckyWheelView::Update() {
  // Waits for the reward window to close after a single spin, then starts the swing once. The
  // turn's completion sets the flag and opens the window in the same call, so this check does not
  // run between the two.
  if (!swingAfterRewards_ || GetOpenedView(ViewId::LuckyRewardThingsView)) return;
  swingAfterRewards_ = false;
  _startIdleAnimation();
}

void LuckyWheelView::TimeProgress() {
  const auto* group = _checkWheelGroup();
  if (!group) return;
  // An end date below 1 means that the group has no end, so the countdown is hidden.
  if (group->EndDate < 1) {
    UI->luckyWheelTime.SetVisible(false);
    return;
  }
  UI->luckyWheelTime.SetVisible(true);
  const auto start = DayStart(group->EndDate);
  if (!start) return;
  // The player's clock, in seconds: the offset comes in milliseconds. DayStart reads the date as
  // UTC, so shifting the present by the offset makes the countdown end at the player's own
  // midnight.
  const int64_t localNow = GameUtils::NowUTC() + GameUtils::UserUtcOffset() / 1000;
  // The end date is itself a playable day, hence the added 86400 seconds. For 20240315 the count
  // reaches zero at 00:00 on the 16th.
  const int64_t left = *start + 86400 - localNow;
  if (left > 0)
    UI->luckyWheelTime.timeLabel.SetText(GameUtils::FormatLeftTime(Saturate<int>(left)));
}

// The slot's tip.

void LuckyWheelView::_showItemTip(Vector2 point, const std::string& thingId) {
  // The swing stops so that the arrow keeps pointing at the tapped slot. Closing the tip does not
  // restart it by itself; the tap handler of the layer does so after HideItemTip.
  _stopIdelAnimation();
  auto& layer = UI->itemTipLayer;
  layer.SetVisible(true);
  layer.thingInfo.InitWithTid(thingId, true);
  // The size of the tip depends on the text just set, so the layout is brought up to date before
  // its width and height are read.
  layer.EnsureBoundsCorrect();
  layer.arrow.SetPosition(point);
  const float half = layer.tip.Width() / 2;
  // A point in the upper part gets its tip below, a lower one above, so the tip stays on the
  // screen side with more room. On a screen 1000 high, a point at y 300 puts the tip at 310; one
  // at y 800 with a tip 200 high puts it at 800 - 200 - 10 = 590.
  if (point.y <= UI->Height() / 2 + 20) {
    layer.tip.SetPosition({point.x - half, point.y + 10});
    layer.arrow.SetRotation(0);
  } else {
    layer.tip.SetPosition({point.x - half, point.y - layer.tip.Height() - 10});
    layer.arrow.SetRotation(180);
  }
}

void LuckyWheelView::HideItemTip() { UI->itemTipLayer.SetVisible(false); }

// Taps.

void LuckyWheelView::Handle() {
  for (toolkit::Widget* text :
       {&UI->refreshButton.GetChild("title"), &UI->refreshButton.GetChild("value"),
        &UI->freeButton.GetChild("title"), &UI->oneTimesButton.GetChild("title"),
        &UI->tenMoreButton.GetChild("title")}) {
    SetStrokeAlpha(*text);
  }
  // Wraps a member function as a tap handler that first keeps the event from reaching the widgets
  // behind.
  const auto stopped = [this](void (LuckyWheelView::*action)()) {
    return [this, action](toolkit::EventContext& event) {
      event.StopPropagation();
      (this->*action)();
    };
  };
  UI->wheelIcon.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    PopupV(CreateThingInfo(this, _whichWheelIcon()), UI->wheelIcon);
  });
  UI->detailButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    Popup(PopupKey::LuckyWheel_tips, UI->detailButton);
  });
  UI->freeButton.onClick.Set(this, stopped(&LuckyWheelView::OnFree));
  UI->oneTimesButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    OnSpin(false);
  });
  UI->tenMoreButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    OnSpin(true);
  });
  UI->refreshButton_fake.onClick.Set(this, stopped(&LuckyWheelView::OnRefresh));
  UI->moreButton.onClick.Set(this, stopped(&LuckyWheelView::OnMore));
  UI->recordButton.onClick.Set(this, [](toolkit::EventContext& event) {
    event.StopPropagation();
    SendCommand(CommandType::GET_WHEEL_LATEST_LOG);
  });
  UI->finalReward.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    if (finalRewardId.empty()) return;
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(finalRewardId, false),
           UI->finalReward);
  });
  UI->itemTipLayer.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    HideItemTip();
    _startIdleAnimation();
  });
}

void LuckyWheelView::OnFree() {
  if (!built_) return;
  HideItemTip();
  // The command is the same as for a single paid spin; nothing in it says that the spin is free.
  SendCommand(CommandType::PLAY_WHEEL, {{kBatch, false}});
}

void LuckyWheelView::OnSpin(bool batch) {
  const auto* group = _checkWheelGroup();
  const auto& constants = Config::Constants();
  const int count = batch ? constants.WheelBatchTimes : 1;
  // The limit is tested before anything about payment, so a player without spins left gets the
  // limit message and is not sent to the shop.
  if (group && WheelLimit(count)) {
    return Tips(MessageKey::LuckWheel_timesLimit, TIPSICON::ALERT, count);
  }
  // The reward window presses these buttons while the disc may still turn; an unbuilt disc has
  // nothing to stop on.
  toolkit::Widget& button = batch ? UI->tenMoreButton : UI->oneTimesButton;
  if (!built_ || (!batch && (!button.IsTouchable() || button.IsGrayed()))) return;
  const std::string coin = _whichWheelIcon();
  const int coins = batch ? constants.WheelBatchNeedCoins : 1;
  const bool canPay = CanBuy(coin, coins);
  // Coins come first: if they cover the spin, money is not considered, even when it would be
  // enough.
  if (UICommon::GetGoodsOwnCount(coin) >= coins) {
    HideItemTip();
    return SendCommand(CommandType::PLAY_WHEEL, {{kBatch, batch}});
  }
  if (!group) return ReportNetError(RetCode::GOODS_SHORTAGE);
  // From here the coins are short and the group decides. Enough money with IsGoldDiamond at 1
  // sends the spin; too little money with a pack on sale offers the shop; other cases report the
  // shortage. So enough money in a group where IsGoldDiamond is not 1 ends in the shortage report.
  const std::string key = ShopUtil::AnyPurchaseKeyInSale(group->MaterialMoneyShopIds, false);
  if (canPay && group->IsGoldDiamond == 1) {
    if (batch) LogDebug("isbuy {0}", canPay);
    return SendCommand(CommandType::PLAY_WHEEL, {{kBatch, batch}});
  }
  if (!canPay && !key.empty()) {
    PlainConfirm(LocaleText(LocaleKey::LuckyWheel_lack2Shop),
                 {this, [this, key] { OpenPackShop(key); }});
    return;
  }
  ReportNetError(RetCode::GOODS_SHORTAGE);
}

void LuckyWheelView::OpenPackShop(const std::string& key) {
  OpenFull(ViewId::ShopNewView, {{kPurchaseKey, key}, {kJump, true}});
}

void LuckyWheelView::OnMore() {
  const auto* group = _checkWheelGroup();
  // Without packs of its own the wheel uses the general quick purchase. A group that lists packs
  // but has none on sale gets a message instead.
  if (!group || group->MaterialMoneyShopIds.empty()) {
    return UICommon::OpenQuickBuyView(_whichWheelIcon(), 0, BackgroundOption::WINDOW, 0);
  }
  const std::string key = ShopUtil::AnyPurchaseKeyInSale(group->MaterialMoneyShopIds, false);
  if (key.empty()) return Tips(MessageKey::LuckWheel_cantBuy, TIPSICON::ALERT);
  OpenPackShop(key);
}

void LuckyWheelView::OnRefresh() {
  // The tap lands on the area over the button, which shows it pressed.
  auto& button = UI->refreshButton;
  // Ends the bounce of an earlier tap, so quick taps do not leave two tweens pulling at the same
  // scale.
  engine::KillTweens(&button);
  button.SetScale(0.92f);
  button.TweenScale({1, 1}, 0.15f).SetEase(engine::Ease::OutBack);
  const int price = RefreshPrice(Data::UserPersonalData()->wheelRefreshTimes);
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  SendCommand(CommandType::REFRESH_WHEEL);
}

// The lock.

void LuckyWheelView::_enablePlayGame(bool enabled) {
  // The casts give the braced list a single element type. The refresh button must stay in it,
  // because _isPlaying reads its touchable state as the state of the lock.
  for (toolkit::Widget* button :
       {static_cast<toolkit::Widget*>(&UI->refreshButton), &UI->refreshButton_fake,
        static_cast<toolkit::Widget*>(&UI->freeButton),
        static_cast<toolkit::Widget*>(&UI->oneTimesButton),
        static_cast<toolkit::Widget*>(&UI->tenMoreButton)}) {
    button->SetTouchable(enabled);
  }
}

// Also true before the disc is built, since BeforeData locks the buttons in the same way.
bool LuckyWheelView::_isPlaying() const { return !UI->refreshButton.IsTouchable(); }

// The controller's calls.

void LuckyWheelView::ResumeInitWheel() {
  HideItemTip();
  _startIdleAnimation();
}

bool LuckyWheelView::IsFinalRewardThing(const proto::ThingInfo& thing) const {
  const auto* group = _checkWheelGroup();
  // The number has to match as well as the thing, so the same thing in another amount is treated
  // as a slot prize. A group without a lottery number has no match.
  return group && group->LotteryNumber && thing.tid == group->LotteryThingId &&
         thing.number == *group->LotteryNumber;
}

void LuckyWheelView::PlayWheelCallBack(const std::vector<proto::ThingInfo>& things) {
  _enablePlayGame(false);
  // The final prize is recognised only at the front of the list. In front of one more thing it is
  // a single spin, in front of several a batch; alone it leaves this chain and reaches the
  // fallback below.
  if (!things.empty() && IsFinalRewardThing(things.front())) {
    // With the final prize alone there is no slot prize to show on the disc.
    if (things.size() == 2) return _singleSuperTurnAnimation(things);
    if (things.size() > 2) return TenSuperTurnAnimation(things);
  } else if (things.size() == 1) {
    return _singleTurnAnimation(things.front());
  } else if (things.size() > 1) {
    return TenTurnAnimation(things);
  }
  // A reply with nothing to turn to: the disc goes back to its swing, and what was won shows.
  _enablePlayGame(true);
  _startIdleAnimation();
  if (!things.empty()) OpenRewards(things, false);
}

void LuckyWheelView::RefreshWheelCallBack() {
  // The new prizes are put on the slots as the refresh turn begins, not when it ends.
  _refreshAnimation();
  InitWheelData();
  IsFinalReward();
}

// The stop angle.

int LuckyWheelView::_findImtePosition(const proto::ThingInfo& thing) const {
  for (const auto* slot : uiItemList) {
    if (!slot->wheelData) continue;
    // Number is compared too, because one thing can stand on the disc in different amounts. If two
    // slots match fully, the first in uiItemList is taken; without a match the result is -1.
    if (slot->wheelData->ThingId == thing.tid && slot->wheelData->Number == thing.number) {
      return slot->wheelData->Position;
    }
  }
  return -1;
}

int LuckyWheelView::Index2Degree(int position, int slots) {
  if (slots <= 0) return 0;
  // Gives the turn, from an upright disc, that brings a position under the pointer. Position 3 of
  // 8 gives 3 * 360 / 8 = 135. On twelve slots it is 3 * 360 / 12 = 90, less 15, half the width of
  // a slot, so 75.
  const int degrees = position * 360 / slots;
  return slots == kSmallSlots ? degrees : degrees - 15;
}

int LuckyWheelView::Correction(float rotation) {
  // Finds the turn that brings the disc back to a multiple of 360. For a rotation from 0 up it
  // takes the shorter way: 30 gives -30, 350 gives 10, and 180 gives 180. A negative rotation is
  // undone forwards: -30 gives 30.
  const int m = TruncToInt(rotation) % 360;
  return std::abs(-m) < std::abs(360 - m) ? -m : 360 - m;
}

// Motion.

void LuckyWheelView::_singleTurnAnimation(const proto::ThingInfo& thing) {
  const int angle = Index2Degree(_findImtePosition(thing), static_cast<int>(uiItemList.size()));
  _arrowAnimation(kSingleTurn);
  engine::KillTweens(&UI->wheel);
  const float rotation = UI->wheel.Rotation();
  MusicUtils::PlaySound("wheel_long");
  // The correction cancels the present rotation, so the prize's angle counts from upright, and
  // 1080 adds three full turns. From 350 with an angle of 75: 350 + 75 + 10 + 1080 = 1515, which
  // is 4 * 360 + 75.
  UI->wheel
      .TweenRotate(rotation + static_cast<float>(angle + Correction(rotation) + 1080), kSingleTurn)
      .SetEase(engine::Ease::OutSine)
      .OnComplete({this, [this, thing] {
                     // The disc holds the prize under the pointer while the player reads what
                     // was won, and swings idly again once the window is closed.
                     engine::KillTweens(&UI->wheel);
                     swingAfterRewards_ = true;
                     // The won prize is marked after the disc has stopped, so the mark does not
                     // give the result away during the turn.
                     _checkUnReachable();
                     _enablePlayGame(true);
                     OpenRewards({thing}, false);
                   }});
}

void LuckyWheelView::TurnThreeTimes(const std::vector<proto::ThingInfo>& things, bool super) {
  _arrowAnimation(kBatchPointer);
  engine::KillTweens(&UI->wheel);
  MusicUtils::PlaySound("wheel_long");
  const float rotation = UI->wheel.Rotation();
  // Exactly three turns, so the disc ends where it began. A batch has several prizes, and the disc
  // does not aim at one of them.
  auto& turn = UI->wheel.TweenRotate(rotation + 1080, kBatchTurn).SetEase(engine::Ease::OutQuad);
  turn.OnComplete({this, [this] {
                     _startIdleAnimation();
                     _checkUnReachable();
                     _enablePlayGame(true);
                   }});
  // Runs beside the turn so that the window can open before the disc halts. Unlike a single spin,
  // the idle swing then starts behind the open window.
  engine::Sequence(&UI->wheel)
      .AppendInterval(kBatchWindowAt)
      .AppendCallback({this, [this, things, super] { OpenRewards(things, super); }});
}

void LuckyWheelView::TenTurnAnimation(const std::vector<proto::ThingInfo>& things) {
  TurnThreeTimes(things, false);
}

void LuckyWheelView::_singleSuperTurnAnimation(const std::vector<proto::ThingInfo>& things) {
  TurnThreeTimes(things, true);
}

void LuckyWheelView::TenSuperTurnAnimation(const std::vector<proto::ThingInfo>& things) {
  TurnThreeTimes(things, true);
}

void LuckyWheelView::OpenRewards(std::vector<proto::ThingInfo> things, bool super) {
  Params params{{kThingList, std::move(things)}, {kSuper, super}};
  if (const auto* group = _checkWheelGroup()) {
    // The row is looked up again to hand over the table's shared pointer, since _checkWheelGroup
    // gives a bare one.
    params.Set(kWheelGroupRow, Config::WheelGroupHash()[group->Id]);
  }
  OpenWindow(ViewId::LuckyRewardThingsView, std::move(params));
  MusicUtils::PlaySound("get_reward");
}

void LuckyWheelView::_refreshAnimation() {
  engine::KillTweens(&UI->wheel);
  // The effect is created at the first refresh and reused later. It can still be null if it failed
  // to load, so its uses are guarded and the disc turns without it.
  if (!refreshWrapper) {
    refreshWrapper = VorleManager::AddVorle2UI(UI->refreshHolder, "Vorles/WheelRefresh",
                                               Vector3(34), {90, -90, 1000});
  }
  if (refreshWrapper) {
    refreshWrapper->SetActive(true);
    UI->refreshHolder.SetVisible(true);
    if (const auto player = refreshWrapper->GetComponent<engine::SkeletalPlayer>()) {
      // Clearing the track makes the effect start from its beginning when it is reused. It loops
      // until the turn's completion hides it.
      player->ClearTrack();
      player->Play("guangquan", true);
    }
  }
  MusicUtils::PlaySound("wheel_short");
  UI->wheel.TweenRotate(UI->wheel.Rotation() + 540, kRefreshTurn)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete({this, [this] {
                     if (refreshWrapper) refreshWrapper->SetActive(false);
                     UI->refreshHolder.SetVisible(false);
                     _enablePlayGame(true);
                     _startIdleAnimation();
                   }});
}

void LuckyWheelView::_arrowAnimation(float pointerTime) {
  auto& rocker = UI->rocker;
  // Tweens of an earlier spin are killed before the angles are reset; otherwise an old swing loop
  // would keep running beside the new one.
  engine::KillTweens(&rocker);
  rocker.SetRotation(0);
  rocker.TweenRotate(10, 0.2f);
  // The rocker reaches 10 degrees at 0.2 seconds, holds, and goes back from 0.5 to 0.6.
  rocker.TweenRotate(0, 0.1f).SetDelay(0.5f);
  auto& holder = UI->arrowItem;
  engine::KillTweens(&holder);
  engine::KillTweens(&holder.arrow);
  holder.SetRotation(0);
  holder.arrow.SetRotation(0);
  amplitude_ = kStartAmplitude;
  // Tweens a number, not a widget, so it is given the holder as its target; killing the holder's
  // tweens then stops the fade along with the swing.
  engine::TweenTo(kStartAmplitude, 0.f, pointerTime, {this, [this](float a) { amplitude_ = a; }})
      .SetEase(engine::Ease::Linear)
      .SetTarget(&holder);
  holder.TweenRotate(-kStartAmplitude, kSwing)
      .OnComplete({this, &LuckyWheelView::SwingPointerHolder});
  holder.arrow.SetRotation(-30);
  // The arrow straightens 0.2 seconds before the pointer's time is over: 2.8 seconds for a single
  // spin, 2.3 for a batch. The lower bound keeps a short time from giving a negative duration.
  holder.arrow.TweenRotate(0, std::max(pointerTime - 0.2f, 0.f))
      .SetEase(engine::Ease::OutSine)
      .OnComplete({this, [this] { UI->arrowItem.arrow.SetRotation(0); }});
}

void LuckyWheelView::SwingPointerHolder() {
  auto& holder = UI->arrowItem;
  // Jumps to one side and swings to the other in 0.1 seconds, then calls itself again. Halfway
  // through a 3 second fade the swing is 2.5 degrees. At amplitude 0 the pointer rests, but the
  // loop goes on until the holder's tweens are killed.
  holder.SetRotation(amplitude_);
  holder.TweenRotate(-amplitude_, kSwing).OnComplete({this, &LuckyWheelView::SwingPointerHolder});
}

int LuckyWheelView::GetRandomDegree() {
  Random random(engine::CosmeticSeed());
  int degree = 0;
  // Draws again while the step is under 20 degrees, so that the swing is visible. After ten draws
  // the last is taken as it is, which keeps the loop bounded.
  for (int draw = 0; draw < 10; ++draw) {
    degree = random.Range(-90, 90);
    if (std::abs(degree) >= 20) break;
  }
  return degree;
}

void LuckyWheelView::_startIdleAnimation() {
  engine::KillTweens(&UI->wheel);
  IdleSwing();
}

void LuckyWheelView::IdleSwing() {
  // The next angle is taken from the present one, so the disc wanders and does not return to a
  // fixed rest. The completion calls IdleSwing, not _startIdleAnimation, as the finished tween
  // needs no killing.
  const float from = UI->wheel.Rotation();
  UI->wheel.TweenRotate(static_cast<float>(TruncToInt(from) + GetRandomDegree()), kIdleTurn)
      .SetEase(engine::Ease::InOutSine)
      .SetDelay(kIdlePause)
      .OnComplete({this, &LuckyWheelView::IdleSwing});
}

void LuckyWheelView::_stopIdelAnimation() { engine::KillTweens(&UI->wheel); }

// The guarantee bar.

void LuckyWheelView::WheelProgress() {
  UI->wheelProgress.SetVisible(false);
  UI->luckWheelnum.SetVisible(false);
  const auto& group = Data::UserPersonalData()->wheelGroup;
  const auto& table = Config::WheelGuaranteeHashList();
  if (table.Contains(group) && !table[group].empty()) {
    UI->wheelProgress.SetVisible(true);
    UI->luckWheelnum.SetVisible(true);
    // A copy is sorted, so the config table keeps its order. Ascending spins put the highest step
    // at the back, which sets the bar's maximum and gets the final icon.
    std::vector<Ptr<const config::WheelGuarantee>> rows = table[group].Array;
    std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->PlayTimes; });
    UI->wheelProgress.SetMax(rows.back()->PlayTimes);
    WheelGuaranteeList(rows);
    RefreshNum(rows);
  }
  UI->wheelProgress.SetValue(Data::UserPersonalData()->wheelPlayTimes);
}

void LuckyWheelView::WheelGuaranteeList(
    const std::vector<Ptr<const config::WheelGuarantee>>& rows) {
  // Icons are made once, at the first call with rows. Later calls move and refill the ones that
  // exist, which is why the loops below stop at the shorter of the two lists.
  if (wheelGuaranteeList.empty()) InitWheelGuaranteeIcon(rows);
  WheelGuranteePos(rows);
}

void LuckyWheelView::InitWheelGuaranteeIcon(
    const std::vector<Ptr<const config::WheelGuarantee>>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    auto& icon = UIWheelGuaranteeIcon::CreateInstance(this);
    UI->wheelProgress.AddChild(icon);
    if (i + 1 == rows.size()) icon.isFinal.Select("yes");
    UIUitls::Set(icon.Txt, rows[i]->PlayTimes);
    wheelGuaranteeList.push_back(&icon);
    icon.InitMe(rows[i], static_cast<int>(i));
  }
}

// Each step's bottom sits 10 pixels below its spins' height on the bar, from the bar's bottom.
void LuckyWheelView::WheelGuranteePos(const std::vector<Ptr<const config::WheelGuarantee>>& rows) {
  const double width = UI->wheelProgress.Width(), height = UI->wheelProgress.Height();
  // Needs at least one row, which WheelProgress has checked. The lower bound of 1 avoids dividing
  // by zero.
  const double max = std::max(1, rows.back()->PlayTimes);
  for (size_t i = 0; i < wheelGuaranteeList.size() && i < rows.size(); ++i) {
    auto& icon = *wheelGuaranteeList[i];
    const double x = width * 0.5 - icon.Width() * 0.5;
    // On a bar 400 high with a maximum of 100, a step at 50 spins with an icon 40 high gets y =
    // 400 - 200 - 40 + 10 = 170. Its bottom is then at 210, just under the bar's middle.
    const double y = height - height / max * rows[i]->PlayTimes - icon.Height() + 10;
    icon.SetPosition({static_cast<float>(x), static_cast<float>(y)});
  }
}

void LuckyWheelView::RefreshNum(const std::vector<Ptr<const config::WheelGuarantee>>& rows) {
  UI->luckWheelnum.num.SetText(
      GameUtils::FormatThousandNumber(Data::UserPersonalData()->wheelPlayTimes));
  for (size_t i = 0; i < wheelGuaranteeList.size() && i < rows.size(); ++i) {
    wheelGuaranteeList[i]->InitMe(rows[i], static_cast<int>(i));
  }
}

void LuckyWheelView::GetWheelGuaranteeAwardCallBack(const std::string& thingId,
                                                    toolkit::Widget* guaranteeIcon) {
  GetAwardFly(thingId, guaranteeIcon);
}

void LuckyWheelView::GetAwardFly(const std::string& thingId, toolkit::Widget* guaranteeIcon) {
  if (!guaranteeIcon) return;
  const Vector2 corner = guaranteeIcon->LocalToRoot({0, 0});
  // The flight starts at the middle of the icon, in root coordinates.
  const Vector2 from{corner.x + guaranteeIcon->Width() / 2, corner.y + guaranteeIcon->Height() / 2};
  GetThing::Inst().GetReward(thingId, from, guaranteeIcon->Width(), guaranteeIcon->Height());
}

// The final prize.

void LuckyWheelView::RefreshFianlRewardIcon() {
  const auto* group = _checkWheelGroup();
  if (!group) return;
  finalRewardId = group->LotteryThingId;
  LogDebug("finalRewardId==> {0}", finalRewardId);
  if (Trim(finalRewardId).empty()) {
    // An id of blanks becomes truly empty here, so the tap handler of the final prize can use a
    // plain empty test.
    finalRewardId.clear();
    UI->n107.SetVisible(false);
    return;
  }
  UI->n107.SetVisible(true);
  auto& icon = UI->finalReward;
  if (Config::ArmorHash().Contains(finalRewardId)) {
    icon.thingState.Select("armor");
    icon.armorIcon.InitWithAid(finalRewardId, false, true);
  } else {
    icon.thingState.Select("thing");
    icon.thingIcon.InitWithTid(finalRewardId);
  }
  icon.num.SetText(group->LotteryNumber ? "x" + std::to_string(*group->LotteryNumber) : "x");
}

void LuckyWheelView::IsFinalReward() {
  // Returns nothing despite its name: it asks the server who won the final prize, and
  // WheelLotteryInfo shows such an answer. It reads finalRewardId, so it has to run after
  // RefreshIcon has set it.
  if (!Trim(finalRewardId).empty()) SendCommand(CommandType::LUCKYWHEEL_WHOGETREWOR);
  LogDebug("=====REFRESH_WHEEL_USERINFO");
}

void LuckyWheelView::WheelLotteryInfo(const proto::UserInfo* userInfo) {
  if (userInfo) {
    UI->stockTxt.SetText(LocaleText(
        LocaleKey::LuckyWheel_getFinalReward,
        GameUtils::UserNameInfo(userInfo->userKingdom, userInfo->unionTag, userInfo->userName)));
    UI->finalReward.checkIcon.SetVisible(true);
  } else {
    UI->stockTxt.SetText(LocaleText(LocaleKey::LuckyWheel_stock));
  }
}

// The latest winners.

void LuckyWheelView::PopRecord(const std::vector<Ptr<proto::WheelLog>>& wheelLogs) {
  auto& pop = toolkit::Create<UIRecordPop>(this);
  pop.emptyTips.SetVisible(wheelLogs.empty());
  // This popup is never shown. It turns a thing's id into its display name, which the renderer
  // reads from its title. Being created under pop, it lives as long as the rows that refer to it.
  auto& names = toolkit::Create<UIThingInfoPop>(&pop);
  names.SetVisible(false);
  pop.recordList.SetRenderer<UIRecordItem>(
      &pop, [logs = wheelLogs, &names](int index, UIRecordItem& row) {
        const auto& log = *logs.at(index);
        names.InitWithTid(log.thingId, true);
        const std::string who = GameUtils::UserNameInfo(log.kingdom, log.tag, log.name);
        // Player and union names are free text, so they are escaped before they go into a text
        // that may hold markup.
        row.descTxt.SetText(LocaleText(LocaleKey::LuckyWheel_record, toolkit::EscapeMarkup(who),
                                       names.title.GetText(), log.thingNumber));
      });
  pop.recordList.SetNumItems(wheelLogs.size());
  pop.recordList.ResizeToFit();
  Popup(pop, UI->recordButton);
}

void LuckyWheelView::OnDispose() {
  IView::OnDispose();
  // The idle swing and the pointer's swing restart themselves and would not end on their own;
  // their callbacks, like those of the turns, use this view and must not run after it is gone.
  engine::KillTweens(&UI->rocker);
  engine::KillTweens(&UI->arrowItem);
  engine::KillTweens(&UI->arrowItem.arrow);
  engine::KillTweens(&UI->wheel);
}

}  // namespace torvane::activity
