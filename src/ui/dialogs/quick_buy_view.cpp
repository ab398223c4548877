/*
 * Works out how much of a thing is lacking and builds the rows that can cover it. BeforeData reads
 * the parameters and filters the candidate goods into tempGidsList_. SetData then computes
 * lackNumber_, and fills goodsDataDict_ with one key per row and the kind of that row. The keys
 * are copied to idKeysList_ so that the list can address them by index, and RenderGoodsListItem
 * uses the kind to choose how the cell is set up. SetData clears what it builds, so it can run
 * again when the data changes.
 */
#include "ui/dialogs/quick_buy_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane {
namespace {

bool OwnedOrOnSale(const std::string& gid) {
  return BagCommon::GoodsIsOwned(gid) || BagCommon::GoodsIsSelling(gid, /*isUnionShop=*/false);
}

bool OwnedAndUsable(const std::string& gid) {
  return BagCommon::GoodsIsOwned(gid) && BagCommon::GoodsIsDirectUse(gid);
}

}  // namespace

void QuickBuyView::BeforeData() {
  targetGid_ = ViewParam.Get(kTargetGid);
  needNumber_ = ViewParam.Get(kNeedNumber);
  effectHashId_ = ViewParam.Get(kEffectHashId);
  // These two are read only when passed, so the defaults from the class stay otherwise.
  if (ViewParam.Contains(kIsBuyOnly)) isBuyOnly_ = ViewParam.Get(kIsBuyOnly);
  if (ViewParam.Contains(kBackgroundOption)) {
    backgroundOption_ = static_cast<BackgroundOption>(ViewParam.Get(kBackgroundOption));
  }

  tempGidsList_.clear();
  const auto sameGoods = ViewParam.Get(kSameGoodss);
  if (!sameGoods.empty()) {
    // The target itself is not added when a list of equivalents is given. SetData sorts this list
    // but never extends it, so goods neither owned nor on sale at this point stay out.
    for (const std::string& gid : sameGoods) {
      if (!OwnedOrOnSale(gid)) continue;
      tempGidsList_.push_back(gid);
      isExtraWay_ |= Config::GoodsHash()[gid]->IndirectUseType == "jewelryChest";
    }
  } else if (OwnedOrOnSale(targetGid_)) {
    tempGidsList_.push_back(targetGid_);
  }
  UI->goodsList.SetRenderer<UICommonGoodsItem>(this, &QuickBuyView::RenderGoodsListItem);
}

void QuickBuyView::Handle() {
  UI->goodsIcon.onClick.Set(this, [this] {
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(ShownThing()), UI->goodsIcon);
  });
  UI->gotoShop.onClick.Set(this, [] { OpenFull(ViewId::ShopNewView); });
}

// Sets needNumber_, lackNumber_ and the label. What counts as owned depends on the target: goods
// in the bag when no effect id is given, the amount of the thing for an effect id, and progress
// within the current level for VIP points.
void QuickBuyView::MeetNeedControl() {
  int64_t owned = 0;
  if (effectHashId_.empty()) {
    owned = UICommon::GetGoodsOwnCount(targetGid_);
  } else if (effectHashId_ != Config::ResourceIds().VipPointId) {
    owned = UICommon::GetThingOwnNumber(effectHashId_);
  } else {
    const auto& levels = Config::UserVipLevelList();
    const auto user = Data::User();
    const auto resource = Data::UserResource();
    const int level = user ? user->vipLevel : 0;
    const int64_t points = resource ? resource->vipPoint : 0;
    const int64_t threshold = levels[level]->VipPoint;
    // VIP points ignore the number passed in and count from the current level's threshold. With
    // thresholds 100 and 250 and 180 points, the need is 150, 80 are owned and 70 are lacking. On
    // the last level the need is 0, so nothing is lacking and the label shows just the owned
    // points.
    needNumber_ = level + 1 < levels.size() ? levels[level + 1]->VipPoint - threshold : 0;
    owned = points - threshold;
  }
  UI->goodsIcon.InitWithTid(ShownThing());

  const std::string have = GameUtils::FormatThousandNumber(owned);
  const std::string need = GameUtils::FormatThousandNumber(needNumber_);
  if (needNumber_ < 1) {
    lackNumber_ = 0;
    return UI->goodsNeedLabel.SetText(toolkit::Markup::Plain(have));
  }
  // May be zero or negative: a need of 5000 with 6200 owned gives -1200. Code that uses it
  // therefore tests for above 0 or below 1, not for equality with 0.
  lackNumber_ = needNumber_ - owned;
  // Under "Owned / Needed", which Arabic reads from the right, as the pair then does.
  UI->goodsNeedLabel.SetText(lackNumber_ < 1
                                 ? toolkit::Markup::Plain(GameUtils::FormatPair(have, need))
                                 : GameUtils::FormatPair(toolkit::Markup::Warning(have), need));
}

// Joins with commas the keys of the drop groups that hold the effect's jewel, or returns "" when
// none does. The string serves both as the row's key and as the argument of its cell.
std::string QuickBuyView::GetResourceBuildingInMap() const {
  std::string keys;
  const auto& drops = Config::WorldResourceDropHashList();
  for (int i = 0; i < drops.size(); ++i) {
    for (const auto& row : drops.Values()[static_cast<size_t>(i)]) {
      if (!row->Jewelry.empty() && row->Jewelry == effectHashId_) {
        keys += drops.Keys()[static_cast<size_t>(i)] + ",";
        // One matching row is enough; going on would add the same key again.
        break;
      }
    }
  }
  while (!keys.empty() && keys.back() == ',') keys.pop_back();
  return keys;
}

bool QuickBuyView::ResourceWithInstant() const {
  const auto& ids = Config::ResourceIds();
  for (const std::string* id :
       {&ids.FoodId, &ids.WoodId, &ids.IronId, &ids.RockId, &ids.CrystalId}) {
    if (effectHashId_ == *id) return true;
  }
  return false;
}

bool QuickBuyView::HasOwnGoods() const {
  return std::ranges::any_of(tempGidsList_, OwnedAndUsable);
}

void QuickBuyView::SetData() {
  // Must run first, since the instant-use row below depends on a fresh lackNumber_.
  MeetNeedControl();
  goodsDataDict_.clear();
  if (isExtraWay_) {
    if (std::string keys = GetResourceBuildingInMap(); !keys.empty())
      goodsDataDict_[keys] = EXTRA_WAY;
  }
  // Using several packs at once is offered for the five basic resources, and only while some are
  // lacking and a directly usable candidate is in the bag.
  if (lackNumber_ > 0 && ResourceWithInstant() && HasOwnGoods()) {
    goodsDataDict_[effectHashId_] = INSTANT_USE;
  }
  std::ranges::stable_sort(tempGidsList_, {}, [](const std::string& gid) {
    // false sorts before true, so owned goods come first, and the negated OrderNum puts higher
    // numbers ahead. Owned goods with 5 and 9 and unowned with 20 come out as 9, 5, 20. Equal
    // goods keep their order.
    return std::pair(!BagCommon::GoodsIsOwned(gid), -Config::GoodsHash()[gid]->OrderNum);
  });
  for (const std::string& gid : tempGidsList_) {
    // Goods that can be used from the bag get one row under their gid. Others, and all of them in
    // buy-only mode, get a row for each shop offer under its sid, which may be none.
    if (OwnedAndUsable(gid) && !isBuyOnly_) {
      goodsDataDict_[gid] = GOODS;
      continue;
    }
    const auto sids = BagCommon::GoodsSellingSidsInOrder(gid);
    for (const std::string& sid : sids) goodsDataDict_[sid] = OFFER;
  }

  idKeysList_.clear();
  for (const auto& [key, kind] : goodsDataDict_) idKeysList_.push_back(key);
  UI->goodsList.SetNumItems(idKeysList_.size());
  UI->empty.Select(idKeysList_.empty() ? "true" : "false");
}

void QuickBuyView::RenderGoodsListItem(int index, UICommonGoodsItem& item) {
  const std::string& key = idKeysList_.at(static_cast<size_t>(index));
  const bool demand = needNumber_ > 0;
  switch (goodsDataDict_.at(key)) {
    case OFFER:
      if (isBuyOnly_) return item.InitWithShopBuyOnly(key, lackNumber_, demand, false);
      return item.InitWithShop(key, lackNumber_, demand, false);
    case GOODS:
      if (isBuyOnly_) return item.InitWithShopBuyOnly(key, lackNumber_, demand, true);
      return item.InitWithGoods(key, lackNumber_, demand);
    case EXTRA_WAY:
      return item.InitJewelryExtraWay(effectHashId_, key);
    // INSTANT_USE lands here. Its cell gets the whole candidate list, because one row stands for
    // several packs.
    default:
      return item.InitInstantUse(effectHashId_, lackNumber_, needNumber_, tempGidsList_);
  }
}

}  // namespace torvane
