/*
 * Fills one row of a goods or shop list and acts on its buttons. An Init method shows the thing
 * with its texts, then selects a page of stateControl for the action on offer. The handlers set in
 * OnConstruct read the ids, owned stack and need that the latest Init stored, so a row can be
 * filled again. Commands that may need the player's consent go through SendAfter, which asks first
 * if there is a question.
 */
#include "ui/widgets/goods_item.h"

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/arena.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/world.h"
#include "core/locale.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/screen.h"

namespace torvane {

// These handlers read the row's fields at the tap, so setting them once is enough. useButton is
// left out because its handler varies: ShowUseButtons and InitDragon each set their own.
void UICommonGoodsItem::OnConstruct() {
  batchUseButton.onClick.Set(this, &UICommonGoodsItem::OpenBatchUse);
  buyButton.onClick.Set(this, &UICommonGoodsItem::Buy);
  buyUseButton.onClick.Set(this, &UICommonGoodsItem::BuyAndUse);
  gotoButton.onClick.Set(this, [] { UICommon::GotoMap(Data::City()->kingdom); });
}

void UICommonGoodsItem::InitWithGoods(const std::string& gid, int64_t needValue, bool demand) {
  // Has to come first: it stores gid_ and owned_, which ShowUseButtons reads, and selects "none",
  // which ShowUseButtons replaces.
  InitWithGoodsBuyOnly(gid, needValue, demand);
  if (BagCommon::GoodsIsDirectUse(gid)) ShowUseButtons();
}

void UICommonGoodsItem::InitWithGoodsBuyOnly(const std::string& gid, int64_t needValue,
                                             bool demand) {
  ShowGoods(gid);
  // Follows ShowGoods, as it reads the gid_ stored there.
  SetDemand(demand, needValue, 1);
  stateControl.Select("none");
}

void UICommonGoodsItem::InitWithShop(const std::string& sid, int64_t needValue, bool demand,
                                     bool batchBuy) {
  InitWithShopBuyOnly(sid, needValue, demand, batchBuy);
  if (!BagCommon::GoodsIsDirectUse(gid_)) return;
  // Goods already owned are offered for use; only with none in the bag does the row offer to buy
  // and use at once. Goods that cannot be used directly keep the "buy" page.
  if (owned_ > 0) return ShowUseButtons();
  ShowPrice("buyUse", buyUseButton);
}

void UICommonGoodsItem::InitWithShopBuyOnly(const std::string& sid, int64_t needValue, bool demand,
                                            bool batchBuy) {
  const auto offer = Config::ShopHash()[sid];
  // Stored before ShowPrice, which finds the offer through it.
  sid_ = sid;
  batchBuy_ = batchBuy;
  // The shop's id names an offer, not the goods: the offer holds the goods' id and how many one
  // purchase brings.
  ShowGoods(offer->GoodsId, offer->Number);
  SetDemand(demand, needValue, offer->Number);
  ShowPrice("buy", buyButton);
}

void UICommonGoodsItem::InitWithShopMaterial(const std::string& sid) {
  const auto offer = Config::ShopHash()[sid];
  const auto material = Config::MaterialHash()[offer->GoodsId];
  sid_ = sid;
  // With this off, Buy sends an order for one at once and opens no window.
  batchBuy_ = false;
  ShowMaterialIcon(true);
  thingIcon.InitWithTid(offer->GoodsId);
  ShowTexts(material->Name, offer->Number, material->Description);
  ShowOwned(UICommon::GetMaterialOwnCount(offer->GoodsId));
  ShowPrice("buy", buyButton);
}

void UICommonGoodsItem::InitArenaBoost(const std::string& boostId, int index) {
  const auto buff = Config::ColosseumBoostBuffHashList()[boostId][index];
  stateControl.Select("arenaBoost");
  ShowMaterialIcon(false);
  icon.InitWithArenaBoost(boostId, buff->IconLabel);
  SetText(Format("{0}({1})", Config::ColosseumBoostHash()[boostId]->Title,
                 GameUtils::FormatTimeInCityBuff(buff->EffectTime)));
  descLabel.SetText(Format(buff->Description, buff->EffectValue));
  activeButton.SetPrice(buff->NeedDiamond);
  // Copies the id, index and row into the handler, as the parameters are gone by the time of the
  // tap.
  activeButton.onClick.Set(this, [=, this] {
    const auto boosts = GetCurrentView<BoostGoodsList>();
    // In a view that is not a BoostGoodsList the question is empty, so the command goes out
    // without asking.
    SendAfter(boosts ? boosts->CheckArenaBoostIsProcess() : "", CommandType::ARENA_BUY_BUFF,
              {{kBoostId, boostId}, {kIndex, index}, {kNeedDiamond, buff->NeedDiamond}});
  });
}

void UICommonGoodsItem::InitDragon(const std::string& gid) {
  ShowGoods(gid);
  ShowOwned(UICommon::GetThingOwnNumber(gid));
  stateControl.Select("use");
  useButton.SetText(LocaleText(LocaleKey::Common_use));
  useButton.onClick.Set(this, [gid] {
    // The stack is looked up again at the tap, as it may have changed since the row was filled; if
    // there is none, nothing is sent.
    if (const auto stack = Data::GoodsByGid(gid)) {
      SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, stack->id}, {kNumber, 1}});
    }
  });
}

void UICommonGoodsItem::InitInstantUse(const std::string& rid, int64_t lackNumber,
                                       int64_t needNumber,
                                       const std::vector<std::string>& gidList) {
  stateControl.Select("instantUse");
  instantIcon.InitWithRid(rid);
  instantIcon.ShowGoodsBg(true);
  SetText(LocaleText(LocaleKey::QuickBuy_resSupply));
  descLabel.SetText(LocaleText(LocaleKey::QuickBuy_resSupplyDesc));
  // The amounts are copied here, so the window gets those of the last Init; fill the row again
  // when they change.
  instantUseBtn.onClick.Set(this, [=] {
    OpenWindow(
        ViewId::InstantUseView,
        {{kRid, rid}, {kLackNumber, lackNumber}, {kNeedNumber, needNumber}, {kGidList, gidList}});
  });
}

void UICommonGoodsItem::InitJewelryExtraWay(const std::string& hashId,
                                            const std::string& extraHashIds) {
  stateControl.Select("extraWay");
  // The page is selected by now, but the text stays as it was if either id is missing.
  if (hashId.empty() || extraHashIds.empty()) return;
  std::vector<std::string> names;
  // "101,205" gives two names, and each id must be in the table of world resource names.
  for (const std::string& id : Split(extraHashIds, ',')) {
    names.push_back(Config::WorldResourceNameHash()[id]->Name);
  }
  extraDescLabel.SetText(LocaleText(LocaleKey::QuickBuy_getJewelryToMap, ShownList(names),
                                    UICommon::GetThingName(hashId)));
}

void UICommonGoodsItem::ShowGoods(const std::string& gid, int packSize) {
  const auto goods = Config::GoodsHash()[gid];
  const auto stack = Data::GoodsByGid(gid);
  gid_ = gid;
  // Without a stack both the id and the count are 0, which makes InitWithShop offer a purchase.
  goodsId_ = stack ? stack->id : 0;
  owned_ = stack ? stack->number : 0;
  ShowMaterialIcon(false);
  icon.InitWithGid(gid);
  ShowTexts(goods->Name, packSize, goods->Description);
  ShowOwned(owned_);
}

void UICommonGoodsItem::ShowTexts(const std::string& name, int packSize,
                                  const std::string& description) {
  // A pack of 5 reads "Wood x5"; a pack of 1 shows the name alone.
  SetText(packSize > 1 ? Format("{0} x{1}", name, packSize) : name);
  descLabel.SetText(description);
}

void UICommonGoodsItem::ShowOwned(int64_t count) {
  ownLabel.SetText(LocaleText(LocaleKey::Common_have, GameUtils::FormatNumber(count)));
}

void UICommonGoodsItem::ShowMaterialIcon(bool material) {
  // Just one of the two icons is visible, so a row can change between goods and materials.
  icon.SetVisible(!material);
  thingIcon.SetVisible(material);
}

void UICommonGoodsItem::ShowUseButtons() {
  const bool several = owned_ > 1 && BagCommon::GoodsIsBatchUse(gid_);
  // With 5 owned, goods that can be used all at once get the "use" page and the number 5. Other
  // batch goods get "batchUse", where the window asks how many. A single one, or goods without
  // batch use, get "use" and the number 1.
  const bool useAll = several && BagCommon::GoodsCanUseAll(*Config::GoodsHash()[gid_]);
  eachUseNumber_ = useAll ? owned_ : 1;
  stateControl.Select(several && !useAll ? "batchUse" : "use");
  useButton.SetText(LocaleText(useAll ? LocaleKey::Common_useAll : LocaleKey::Common_use));
  // Set each time, as InitDragon may have put its own handler on this button.
  useButton.onClick.Set(this, &UICommonGoodsItem::Use);
}

void UICommonGoodsItem::ShowPrice(std::string_view page, UIPriceButton& button) {
  const auto offer = Config::ShopHash()[sid_];
  stateControl.Select(page);
  button.SetPrice(offer->Price, offer->ResourceId);
}

void UICommonGoodsItem::SetDemand(bool demand, int64_t needValue, int packSize) {
  demand_ = demand;
  if (!demand) return;
  // A missing, zero or negative effect value counts as 1, which keeps the divisor below above zero
  // for a pack of at least 1.
  const int64_t perItem = std::max(1, Config::GoodsHash()[gid_]->EffectValue.value_or(0));
  // A need of 1000, with an effect of 50 and packs of 5, gives 1000 / 250 = 4 packs.
  needGoodsNumber_ = SafeDiv(needValue, perItem * packSize);
}

void UICommonGoodsItem::Use() {
  SendAfter(CityBoostQuestion(), CommandType::DIRECT_USE_GOODS,
            {{kGoodsId, goodsId_}, {kNumber, eachUseNumber_}});
}

void UICommonGoodsItem::OpenBatchUse() {
  OpenWindow(ViewId::BatchUseView,
             {{kGoodsId, goodsId_}, {kNeedGoodsNumber, needGoodsNumber_}, {kDemand, demand_}});
}

void UICommonGoodsItem::Buy() {
  // A plain purchase is for one; with batchBuy_ the window opens instead and is told the number
  // needed.
  if (!batchBuy_) return SendCommand(CommandType::BUY_GOODS, {{kSid, sid_}, {kNumber, 1}});
  OpenWindow(ViewId::BuyGoodsView,
             {{kSid, sid_}, {kNeedGoodsNumber, needGoodsNumber_}, {kDirectUse, false}});
}

void UICommonGoodsItem::BuyAndUse() {
  SendAfter(CityBoostQuestion(), CommandType::BUY_AND_DIRECT_USE_GOODS,
            {{kSid, sid_}, {kNumber, 1}});
}

std::string UICommonGoodsItem::CityBoostQuestion() const {
  const auto boosts = GetCurrentView<BoostGoodsList>();
  // Only city buffs in a view that lists boosts can raise a question; otherwise the text is empty
  // and SendAfter sends at once.
  return boosts && BagCommon::GoodsIsCityBuff(gid_) ? boosts->CheckBuffIsProcess() : "";
}

void UICommonGoodsItem::SendAfter(const std::string& question, CommandType command,
                                  const Params& params) {
  if (question.empty()) return SendCommand(command, params);
  // The handler holds copies of the command and its parameters, because it runs after this call
  // has returned. Nothing is sent until it runs.
  PlainConfirm(question, {this, [=] { SendCommand(command, params); }});
}

}  // namespace torvane
