/*
 * Draws the market window and its offer cells, and turns clicks into market commands. Pushed slots
 * are copied into a list sorted by seq, and FillList hands them to the cells, which fill their
 * widgets and bind their buttons to the slot's id. The commands change nothing here directly: new
 * data comes back through the watches set in Handle, which run the same drawing methods again. The
 * list renderers read the sorted copies, so a copy has to be filled before its list is given a
 * count. Both tabs share one stateShow controller, so cool-down code runs only for the tab that is
 * selected.
 */
#include "shop/market_view.h"

#include <algorithm>
#include <map>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/tween.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "services/prefab_manager.h"
#include "services/purchase_manager.h"
#include "shop/market_controller.h"
#include "shop/param_keys.h"
#include "shop/shop_new_view.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/cost_confirm.h"
#include "ui/get_thing.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::shop {
namespace market {
namespace {

// The shop's row of each thing that the grand market sells, to tell its discount.
std::map<std::string, Ptr<const config::Shop>, std::less<>>& ShopDic() {
  // One cache for all cells, made on first use.
  static std::map<std::string, Ptr<const config::Shop>, std::less<>> shopDic;
  return shopDic;
}

// Only rows that sell a single piece are taken, so OriPrice can be used as a price per piece. A
// hit is cached; a thing without such a row is searched for again on each call.
Ptr<const config::Shop> ShopRowOf(const std::string& tid) {
  auto& cache = ShopDic();
  if (const auto found = cache.find(tid); found != cache.end()) return found->second;
  for (const auto& row : Config::ShopHash()) {
    if (row->GoodsId == tid && row->Number == 1) return cache[tid] = row;
  }
  return nullptr;
}

}  // namespace

// Disposing one cell empties the cache for all of them. That costs only a new search, since
// ShopRowOf fills it again on demand.
void UIThingItem::OnDispose() {
  ShopDic().clear();
  Button::OnDispose();
}

// Fades the icon in, more slowly for later slots. With 6 slots, seq 0 takes 1.5 seconds and seq 3
// takes 3 * 1.5 / 6 + 1.5 = 2.25 seconds.
void UIThingItem::Effect(int seq) {
  auto& inner = thingIcon.GetChild("icon");
  inner.SetAlpha(0);
  // A reused cell may still be fading; two tweens would both write the alpha.
  engine::KillTweens(&inner);
  // The lower bound of 1 keeps the division below valid when the table says 0.
  const int count = std::max(1, Config::Constants().MarketThingNumber);
  const float seconds = static_cast<float>(seq) * 1.5f / static_cast<float>(count) + 1.5f;
  engine::TweenTo(0.f, 1.f, seconds, {&inner, [&inner](float alpha) { inner.SetAlpha(alpha); }})
      .SetTarget(&inner);
}

void UIThingItem::SetPrice(toolkit::Button& button, const std::string& rid, int number) {
  UIButton::InitWithResource(button, rid);
  button.SetText(GameUtils::FormatNumber(int64_t{number}));
}

// Starts from the middle of the icon, converted to root coordinates. It reads _tid, so the cell
// must have been filled before.
void UIThingItem::FlyIcon() {
  const Vector2 from = thingIcon.LocalToRoot({thingIcon.Width() / 2, thingIcon.Height() / 2});
  GetThing::Inst().GetReward(_tid, from, thingIcon.Width(), thingIcon.Height());
}

void UIThingItem::SetSpecial(bool special) {
  isShowSpecial.Select(special ? "true" : "false");
  // The effect node is made the first time a cell needs it, then kept and switched on or off, so
  // reusing the cell does not add a second one.
  if (special && !_norWrapper) {
    _norWrapper = VorleManager::AddVorle2UI(normalHolder, "Vorles/WheelRareItem", Vector3(122),
                                            Vector3(61, -61, 0));
  }
  if (_norWrapper) _norWrapper->SetActive(special);
}

// Cells are reused, so whatever another kind of offer may have shown or hidden is set again here,
// including the pay buttons of the advanced market.
void UIThingItem::InitNormalData(const proto::Market& slot) {
  // A thing id that names a purchase group is a pack and has its own drawing.
  if (Config::PurchaseGroupHash().Contains(slot.thingId)) return InitSpecialData(slot);
  SetSpecial(false);
  discountOutGp.SetVisible(false);
  // Compared before marketId is overwritten, so that the fade runs for a new offer and not for a
  // mere change of its lock or sold state.
  if (marketId != slot.id) Effect(slot.seq);
  marketId = slot.id;
  _tid = slot.thingId;
  thingIcon.InitWithTid(slot.thingId);
  thingCount.SetText("x" + GameUtils::FormatNumber(int64_t{slot.thingNumber}));
  smallIcon.SetIcon("");
  thingTitle.SetText(UICommon::GetThingName(slot.thingId));
  SetPrice(exchangeButton, slot.needResourceId, slot.needResourceNumber);
  exchangeButton.SetVisible(true);
  for (toolkit::Widget* other : {&diamondExBtn, &heroSoulBtn, &goldDiamondExBtn}) {
    other->SetVisible(false);
  }
  purchaseBtn.SetVisible(false);
  _lock = slot.lock;
  _sold = slot.sold;
  typeShow.Select("normal");
  // Sold wins over locked: a slot that is both shows as exchanged.
  stateShow.Select(slot.sold ? "exchanged" : slot.lock ? "locked" : "unlock");

  // Holds the opposite of the state being drawn, so both buttons can send the same parameters.
  // They stay right because a lock change draws the cell again.
  const Params lock{{kMarketId, slot.id}, {kMarketLock, !slot.lock}};
  lockButton.onClick.Set(this, [lock] { SendCommand(CommandType::LOCK_MARKET_THING, lock); });
  unlockButton.onClick.Set(this, [lock] { SendCommand(CommandType::LOCK_MARKET_THING, lock); });
  BindExchange(slot);
  thingIcon.onClick.Set(
      this, [this] { PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(_tid), thingIcon); });
}

// The values are copied out of the slot because the click comes later, when the reference may no
// longer be valid.
void UIThingItem::BindExchange(const proto::Market& slot) {
  const std::string rid = slot.needResourceId;
  const int need = slot.needResourceNumber;
  const int64_t id = slot.id;
  exchangeButton.onClick.Set(this, [this, rid, need, id] {
    // On a shortage the alert's action opens the quick buy with the full price, not just the
    // missing part. Nothing is sent.
    if (UICommon::GetUserResourceById(rid) < need) {
      return Alert(
          MessageKey::Market_resShortage,
          {this,
           [rid, need] { UICommon::OpenQuickBuyView(rid, need, BackgroundOption::RESOURCE); }},
          Config::ResourceHash()[rid]->Name);
    }
    SendCommand(CommandType::BUY_MARKET_THING, {{kMarketId, id}});
    FlyIcon();
  });
}

// Here thingId is the key of a purchase group, and the first purchase listed for it is the one
// offered.
void UIThingItem::InitSpecialData(const proto::Market& slot) {
  SetSpecial(true);
  const auto purchase = Config::PurchaseHashList()[slot.thingId][0];
  LocalizeCurrencyShow(purchaseBtn, purchase.get());
  // A reference into the local cache, so the push below changes the cache itself. The search keeps
  // each key in it once, however often the cell is drawn.
  auto& shown = Inst<LocalCache>().marketPurchaseKey;
  if (std::ranges::find(shown, purchase->PurchaseKey) == shown.end()) {
    shown.push_back(purchase->PurchaseKey);
  }
  discountOutGp.SetVisible(false);
  if (marketId != slot.id) Effect(slot.seq);
  marketId = slot.id;
  _tid = slot.thingId;
  thingIcon.InitWithMarketSpecial();
  thingCount.SetText("");
  smallIcon.SetIcon("");
  thingTitle.SetText(Config::PurchaseGroupHash()[slot.thingId]->Title);
  SetPrice(exchangeButton, slot.needResourceId, slot.needResourceNumber);
  // A pack is bought for real money, or for the market's price.
  exchangeButton.SetVisible(slot.needResourceNumber > 0);
  for (toolkit::Widget* other : {&diamondExBtn, &heroSoulBtn, &goldDiamondExBtn}) {
    other->SetVisible(false);
  }
  _lock = slot.lock;
  _sold = slot.sold;
  typeShow.Select("normal");
  // A sold pack hides the purchase button and replaces the "normal" page chosen just above with
  // "purchased".
  purchaseBtn.SetVisible(!slot.sold);
  if (slot.sold) typeShow.Select("purchased");
  stateShow.Select(slot.sold ? "exchanged" : slot.lock ? "locked" : "unlock");

  const Params lock{{kMarketId, slot.id}, {kMarketLock, !slot.lock}};
  lockButton.onClick.Set(this, [lock] { SendCommand(CommandType::LOCK_MARKET_THING, lock); });
  unlockButton.onClick.Set(this, [lock] { SendCommand(CommandType::LOCK_MARKET_THING, lock); });
  // The cell may have shown another slot: its price buys this one.
  BindExchange(slot);
  // The handler holds its own pointer to the purchase row. Without a purchase manager the click
  // does nothing.
  purchaseBtn.onClick.Set(this, [purchase] {
    if (const auto manager = Inst<GameSystem>().GetManager<PurchaseManager>()) {
      manager->Purchase(purchase);
    }
  });
  // The icon opens the contents window for the whole group, where an ordinary offer shows the info
  // popup for one thing.
  const std::string group = slot.thingId;
  thingIcon.onClick.Set(this, [group] { OpenWindow(ViewId::CheckChestView, {{kGid, group}}); });
}

// The icon, texts and pay button are drawn only when the offer's id changes. The discount, the
// lock and sold state and the click handlers are renewed on every call.
void UIThingItem::InitAdvanceData(const proto::AdvanceMarket& slot) {
  SetSpecial(false);
  const bool soul = Config::SoulHash().Contains(slot.thingId);
  discountOutGp.SetVisible(!soul);
  // Kept in a variable because marketId is overwritten before the last use of this answer.
  const bool fresh = marketId != slot.id;
  if (fresh) Effect(slot.seq);
  _tid = slot.thingId;
  const auto& ids = Config::ResourceIds();
  if (fresh) {
    marketId = slot.id;
    thingIcon.InitWithTid(slot.thingId);
    thingCount.SetText("x" + GameUtils::FormatNumber(int64_t{slot.thingNumber}));
    smallIcon.SetIcon("");
    thingTitle.SetText(UICommon::GetThingName(slot.thingId));
    exchangeButton.SetVisible(false);
    purchaseBtn.SetVisible(false);
    // The currency of the price picks the one pay button to show; the loop below hides the other
    // two.
    toolkit::Button* pay = slot.needThingId == ids.DiamondId       ? &diamondExBtn
                           : slot.needThingId == ids.HeroSoulId    ? &heroSoulBtn
                           : slot.needThingId == ids.GoldDiamondId ? &goldDiamondExBtn
                                                                   : nullptr;
    if (pay) {
      for (toolkit::Button* button : {&diamondExBtn, &heroSoulBtn, &goldDiamondExBtn}) {
        button->SetVisible(button == pay);
      }
      pay->SetText(GameUtils::FormatNumber(int64_t{slot.needThingNumber}));
      if (pay == &heroSoulBtn) UIButton::InitWithResource(heroSoulBtn, ids.HeroSoulId);
    }
  }
  // The ratio is the price per piece as a percentage of the shop's single-piece price. Five pieces
  // for 300 against an original price of 100 give 100 * 300 / 100 / 5 = 60, which is a discount;
  // at 500 the ratio is 100 and the hot label shows instead.
  const auto row = ShopRowOf(slot.thingId);
  // A shop row without an original price gives no discount to compare with.
  const float ratio = row && row->OriPrice > 0 && slot.thingNumber > 0
                          ? 100.0f * static_cast<float>(slot.needThingNumber) /
                                static_cast<float>(row->OriPrice) /
                                static_cast<float>(slot.thingNumber)
                          : 0.0f;
  // A price at or above the shop's is no discount: "-800% OFF" would be nonsense.
  const bool discount = ratio > 0 && ratio < 100;
  discountGp.SetVisible(discount);
  hotLabel.SetVisible(!discount);
  if (discount) {
    discountLabel.SetText(GameUtils::FormatDiscount(ratio));
    discountTxt.SetText(LocaleText(LocaleKey::Common_discount));
  }
  if (soul) discountOutGp.SetVisible(false);
  _lock = slot.lock;
  _sold = slot.sold;
  if (slot.sold) {
    stateShow.Select("exchanged");
    typeShow.Select("advance");
    discountOutGp.SetVisible(false);
  } else {
    typeShow.Select("advance");
    stateShow.Select(slot.lock ? "locked" : "unlock");
  }

  const Params lock{{kMarketId, slot.id}, {kMarketLock, !slot.lock}};
  lockButton.onClick.Set(this,
                         [lock] { SendCommand(CommandType::LOCK_ADVANCE_MARKET_THING, lock); });
  unlockButton.onClick.Set(this,
                           [lock] { SendCommand(CommandType::LOCK_ADVANCE_MARKET_THING, lock); });
  const int64_t id = slot.id;
  const int need = slot.needThingNumber;
  // Shared by the three pay buttons. Each handler keeps its own copy, with the id by value, so it
  // does not depend on the slot outliving this call.
  const auto buy = [this, id] {
    SendCommand(CommandType::BUY_ADVANCE_MARKET_THING, {{kMarketId, id}});
    FlyIcon();
  };
  // Diamonds are checked first and then confirmed; buy runs only as the action of the
  // confirmation. A shortage leads to the shop instead.
  diamondExBtn.onClick.Set(this, [this, need, buy] {
    if (Data::User()->diamond < need) {
      return Alert(MessageKey::Market_resShortage, {this, [] { OpenFull(ViewId::ShopNewView); }},
                   Config::ResourceHash()[Config::ResourceIds().DiamondId]->Name);
    }
    UICommon::CheckCostConfirm(CostConfirmType::DEFAULT, need, {this, buy}, "");
  });
  goldDiamondExBtn.onClick.Set(this, [this, need, buy] {
    if (Data::User()->goldDiamond < need) {
      return Alert(MessageKey::Market_resShortage, {this, [] { OpenFull(ViewId::ShopNewView); }},
                   Config::ResourceHash()[Config::ResourceIds().GoldDiamondId]->Name);
    }
    // The confirmation is told the currency here, unlike in the diamond case.
    UICommon::CheckCostConfirm(CostConfirmType::DEFAULT, need, {this, buy},
                               Config::ResourceIds().GoldDiamondId);
  });
  // Hero souls are spent without a confirmation, and a shortage goes straight to the quick buy
  // with no alert between.
  heroSoulBtn.onClick.Set(this, [need, buy] {
    if (Data::UserResource()->heroSoul < need) {
      return UICommon::OpenQuickBuyView(Config::ResourceIds().HeroSoulId, 0,
                                        BackgroundOption::DIAMOND);
    }
    buy();
  });
  thingIcon.onClick.Set(
      this, [this] { PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(_tid), thingIcon); });
}

}  // namespace market

void MarketView::BeforeData() {
  // Without the keeper's animation the market works all the same.
  if (const auto keeper = PrefabManager::GetPrefab("Vorles", "NpcMarket")) {
    VorleManager::AddVorle2UI(UI->npcHolder, keeper, Vector3(98), Vector3(144, -628, 1000));
  }
  _typeTabs = {&UI->n5, &UI->n6};
  const auto& ids = Config::ResourceIds();
  // The order here is the order of the resource row, since the renderer uses the row index to pick
  // the id.
  resIdArr = {ids.FoodId, ids.WoodId, ids.RockId, ids.IronId, ids.CrystalId};
  // Each list draws its own slots, whichever tab is shown.
  UI->thingsList.SetRenderer<market::UIThingItem>(this, [this](int i, market::UIThingItem& cell) {
    if (i < static_cast<int>(_tempMarkets.size())) cell.InitNormalData(*_tempMarkets[i]);
  });
  UI->advThingsList.SetRenderer<market::UIThingItem>(
      this, [this](int i, market::UIThingItem& cell) {
        if (i < static_cast<int>(_tempAdvanceMarkets.size())) {
          cell.InitAdvanceData(*_tempAdvanceMarkets[i]);
        }
      });
  UI->curResList.SetRenderer<toolkit::Label>(this, [this](int i, toolkit::Label& cell) {
    const std::string& rid = resIdArr.at(static_cast<size_t>(i));
    cell.GetChild("icon").As<UIThingIcon>().InitWithTid(rid);
    cell.GetChild("title").As<toolkit::Text>().SetText(
        GameUtils::FormatNumber(UICommon::GetCityResById(rid)));
  });
  UI->diamondLabel.Init();
  RedDot2Tab();
}

// Opening the window does not count as the player's own turn to a tab, so a closed grand market
// gives no tip.
void MarketView::SetData() { OnTabChange(false); }

void MarketView::Handle() {
  UI->tabType.onChanged.Set(this, [this] { OnTabChange(true); });
  RegisterButton(UI->freeRefreshBtn, CommandType::REFRESH_MARKET);
  // The state is read at the click, not when the handler is bound, so the request matches the free
  // or paid label on display.
  UI->fastRefreshButton.onClick.Set(this, [this] {
    Params params;
    if (UI->stateShow.Is("advanceFree")) params.Set(kUseDiamond, false);
    if (UI->stateShow.Is("advanceCd")) params.Set(kUseDiamond, true);
    SendCommand(CommandType::REFRESH_ADVANCE_MARKET, params);
  });
  Watch({DataType::USER}, &MarketView::SetUserDiamond);
  Watch({DataType::CITY}, &MarketView::SetResItem);
  Watch({DataType::MARKET_REFRESH_LOG}, &MarketView::SetCoolDown);
  // A building push can raise the castle to the level that opens the grand market, which decides
  // the red dot.
  Watch({DataType::BUILDINGS}, &MarketView::RedDot2Tab);
  Watch({DataType::MARKETS}, &MarketView::SetMarket);
  Watch({DataType::ADVANCE_MARKETS}, &MarketView::RefreshAdvanceMarket);
}

void MarketView::OnTabChange(bool byPlayer) {
  for (toolkit::Button* tab : _typeTabs) {
    if (const auto title = tab->TitleField()) title->SetFontSize(tab->IsSelected() ? 24 : 22);
  }
  if (UI->tabType.Is("normal")) {
    SetMarket();
  } else {
    SetAdvanceMarket(byPlayer);
  }
}

// The first fill lets the list create its cells. Later fills update the cells in place, so that
// unchanged locked offers can be skipped. initFlag belongs to the caller and is kept between
// calls.
template <class Slot>
static void FillList(toolkit::List& list, std::vector<Ptr<Slot>>& slots, bool& initFlag,
                     bool followCount) {
  const int count = static_cast<int>(slots.size());
  if (count == 0) return list.SetNumItems(0);
  if (!initFlag) {
    initFlag = true;
    return list.SetNumItems(count);
  }
  // A slot count other than the configured one is not matched cell by cell. With followCount the
  // list is resized to it; without, the list stays as it is.
  if (count != Config::Constants().MarketThingNumber) {
    if (followCount) list.SetNumItems(count);
    return;
  }
  const auto rows = list.Rows<market::UIThingItem>();
  for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
    market::UIThingItem& cell = *rows[static_cast<size_t>(i)];
    const Slot& slot = *slots[static_cast<size_t>(i)];
    // A locked offer that did not change keeps its cell as it is, without fading in again.
    if (cell.marketId == slot.id && cell.Locked() && slot.lock && cell.SoldOut() == slot.sold) {
      continue;
    }
    // Decided at compile time, because each Init method accepts just one of the two slot types.
    if constexpr (std::is_same_v<Slot, proto::Market>) {
      cell.InitNormalData(slot);
    } else {
      cell.InitAdvanceData(slot);
    }
  }
  // Needed, for example, after the list was emptied: there are then no rows to update, and this
  // call creates them.
  if (static_cast<int>(rows.size()) != count) list.SetNumItems(count);
}

void MarketView::SetMarket() {
  const auto log = Data::MarketRefreshLog();
  // Slots are asked for only when there are none and no cool-down has started. The pushed answer
  // comes back here through the MARKETS watch.
  if (Data::Markets().empty() && (!log || log->coolDownStartTime == 0)) {
    SendCommand(CommandType::INIT_MARKET);
  }
  // Sorting a copy leaves the order of the shared data alone.
  _tempMarkets.assign(Data::Markets().begin(), Data::Markets().end());
  std::ranges::sort(_tempMarkets, {}, &proto::Market::seq);
  FillList(UI->thingsList, _tempMarkets, _initMatertFlag, /*followCount=*/false);
  UI->curResList.SetNumItems(resIdArr.size());
  // A push can arrive while the other tab is shown; without this test it would switch that tab's
  // refresh button state.
  if (UI->tabType.Is("normal")) NormalCdCoolDown();
}

int MarketView::AdvanceUnlockLevel() const {
  return Config::CastleUnlockHash()[Config::CastleUnlockIds().OpenAdvanceMarketId]->UnlockLevel;
}

// Checks the castle level before anything else, so a closed market neither asks for slots nor
// fills its list.
void MarketView::SetAdvanceMarket(bool byPlayer) {
  const int unlock = AdvanceUnlockLevel();
  if (BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) < unlock) {
    // The grand market stays closed; only the player's own turn to it is told so.
    if (byPlayer && UI->tabType.Is("advance")) {
      // The tab is turned back to the normal market before the tip explains the level needed.
      UI->tabType.Select("normal");
      Tips(MessageKey::Market_unlockAdvance, TIPSICON::ALERT, unlock);
    }
    return;
  }
  const auto log = Data::MarketRefreshLog();
  if (Data::AdvanceMarkets().empty() && (!log || log->advanceCoolDownStartTime == 0)) {
    SendCommand(CommandType::INIT_ADCANCE_MARKET);
  }
  _tempAdvanceMarkets.assign(Data::AdvanceMarkets().begin(), Data::AdvanceMarkets().end());
  std::ranges::sort(_tempAdvanceMarkets, {}, &proto::AdvanceMarket::seq);
  FillList(UI->advThingsList, _tempAdvanceMarkets, _initAdvanceFlag, /*followCount=*/true);
  if (UI->tabType.Is("advance")) AdvanceCdCoolDown();
}

// Without a log the start is 0, which puts the ready time far in the past and makes the refresh
// free. With a start of 1000 and a cool-down of 600, a time of 1300 shows 300 left, and 1600 is
// already free.
void MarketView::NormalCdCoolDown() {
  const auto log = Data::MarketRefreshLog();
  const int start = log ? log->coolDownStartTime : 0;
  const int ready = start + Config::Constants().RefreshMarketCoolDown;
  const int now = GameUtils::NowUTC();
  if (now >= ready) return UI->stateShow.Select("normalFree");
  UI->stateShow.Select("normalCd");
  UI->cdTimeLabel.SetText(GameUtils::FormatLeftTime(ready - now));
}

// Unlike the normal market, a missing log or a start of 0 means not free here.
bool MarketView::AdvanceCanFreeRefresh() const {
  const auto log = Data::MarketRefreshLog();
  return log && log->advanceCoolDownStartTime >= 1 &&
         GameUtils::NowUTC() >=
             log->advanceCoolDownStartTime + Config::Constants().RefreshAdvanceMarketCoolDown;
}

void MarketView::AdvanceCdCoolDown() {
  const bool free = AdvanceCanFreeRefresh();
  if (free) {
    UI->stateShow.Select("advanceFree");
    UI->fastRefreshLabel().SetText(LocaleText(LocaleKey::Common_free));
  } else {
    UI->stateShow.Select("advanceCd");
    const auto log = Data::MarketRefreshLog();
    const int start = log ? log->advanceCoolDownStartTime : 0;
    const int left = start + Config::Constants().RefreshAdvanceMarketCoolDown - GameUtils::NowUTC();
    // With a start of 0 the time left is far below zero while the refresh is still not free, so it
    // is cut to 0 for display.
    UI->cdAdvTimeLabel.SetText(GameUtils::FormatLeftTime(std::max(0, left)));
    UI->fastRefreshLabel().SetText(
        GameUtils::FormatNumber(MarketController::AdvanceRefreshPrice()));
  }
  RedDot(UI->fastRefreshButton, free, RedDotType::NORMAL, /*small=*/true);
  RedDot2Tab();
}

void MarketView::RedDot2Tab() {
  const int unlock = AdvanceUnlockLevel();
  // An unlock level below 1 counts as open without looking at the castle.
  const bool open =
      unlock < 1 || BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) >= unlock;
  RedDot(UI->n5.GetChild("redDotPos"), AdvanceCanFreeRefresh() && open);
}

// Also runs from TimeProgress, which makes the time labels count down between pushes.
void MarketView::SetCoolDown() {
  if (UI->tabType.Is("normal")) {
    NormalCdCoolDown();
  } else {
    AdvanceCdCoolDown();
  }
}

void MarketView::SetUserDiamond() { UI->diamondLabel.Init(); }

// A watch handler takes no arguments, and pushed data is not the player's doing, so no tip is
// shown.
void MarketView::RefreshAdvanceMarket() { SetAdvanceMarket(false); }

// The count stays the same; the new amounts come from the renderer, which reads them at drawing
// time.
void MarketView::SetResItem() { UI->curResList.SetNumItems(resIdArr.size()); }

}  // namespace torvane::shop
