/*
 * Gathers the chests that yield a kind of material or gem, and the shop offers for what an armour
 * chain is forged from, into one list. BeforeData collects the candidates into chestGoodsList and
 * shopsList. SetData then turns the chests into goodsDataDict entries according to what is owned
 * at that moment. The renderer reads goodsDataDict and shopsList as one index range, so the item
 * count has to stay the sum of their sizes.
 */
#include "smith/gain_origin_view.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/gear.h"
#include "rules/bag_common.h"
#include "rules/blacksmith_common.h"
#include "smith/param_keys.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/goods_item.h"

namespace torvane::smith {
namespace {

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string type = Read(kType);
  std::string suitId = Read(kOriginSuitId, "");
  std::string armorId = Read(kOriginArmorId, "");
};

bool Offered(const std::string& gid) {
  return BagCommon::GoodsIsOwned(gid) || BagCommon::GoodsIsSelling(gid, false);
}

}  // namespace

void GainOriginView::BeforeData() {
  const auto args = ReadArgs<Args>();
  UI->typeControl.Select(args.type, toolkit::Notify::No);
  goodsDataDict.clear();
  chestGoodsList.clear();
  const auto keep = [this](const Ptr<const config::Goods>& goods) {
    if (goods && Offered(goods->Id)) chestGoodsList.push_back(goods);
  };
  if (args.type == "material" || args.type == "gem") {
    const char* kind = args.type == "material" ? "unSuitMaterialChest" : "gemChest";
    for (const auto& goods : Config::Indexes().chestGoodsDict[kind]) keep(goods);
  } else if (args.type == "suitMaterial") {
    for (const auto& id : Split(Config::ArmorSuitHash()[args.suitId]->MaterialChestIds, ',')) {
      keep(Config::GoodsHash().Find(id));
    }
  }
  UI->goodsList.SetRenderer<UICommonGoodsItem>(this, [this](int i, UICommonGoodsItem& cell) {
    const size_t index = static_cast<size_t>(i);
    if (index < goodsDataDict.size()) {
      const auto& [key, owned] = goodsDataDict[index];
      if (owned == 1) {
        cell.InitWithGoods(key, 0, false);
      } else {
        cell.InitWithShop(key, 0, false, /*batchBuy=*/true);
      }
      return;
    }
    // Indexes past the chest entries belong to the offers: with 3 entries, index 4 is
    // shopsList[1].
    cell.InitWithShopMaterial(shopsList[index - goodsDataDict.size()]->Id);
  });
  if (Trim(args.armorId).empty()) return;
  std::vector<std::string> materials;
  for (const auto& member : BlacksmithCommon::GetSameArmors(Config::ArmorHash()[args.armorId], 1)) {
    for (const auto& row : Config::ArmorForgeHashList()[member->Id]) {
      // Pieces of a chain can need the same material, so each is kept once, in the order first
      // met.
      if (std::ranges::find(materials, row->Material) == materials.end()) {
        materials.push_back(row->Material);
      }
    }
  }
  OrderedMap<std::string, Ptr<const config::Shop>> firstOffer;
  for (const auto& shop : Config::ShopHash()) {
    // try_emplace leaves an existing key alone, so of several shop rows selling one material the
    // earliest in the table is offered.
    firstOffer.try_emplace(shop->GoodsId, shop);
  }
  for (const auto& mid : materials) {
    if (const auto* offer = firstOffer.Find(mid)) shopsList.push_back(*offer);
  }
}

void GainOriginView::SetData() {
  if (!chestGoodsList.empty()) {
    goodsDataDict.clear();
    auto chests = chestGoodsList;
    // Owned chests lead, then the higher OrderNum: an owned chest of order 1 comes before an
    // unowned one of order 9. Ties keep the order they were gathered in.
    std::ranges::stable_sort(chests, [](const auto& a, const auto& b) {
      const bool ownA = BagCommon::GoodsIsOwned(a->Id);
      const bool ownB = BagCommon::GoodsIsOwned(b->Id);
      if (ownA != ownB) return ownA;
      return a->OrderNum > b->OrderNum;
    });
    for (const auto& chest : chests) {
      // An owned chest gets one entry and its shop rows are left out. An unowned one gets an entry
      // for each shop row, so two rows make two cells.
      if (BagCommon::GoodsIsOwned(chest->Id)) {
        goodsDataDict.emplace_back(chest->Id, 1);
        continue;
      }
      auto sids = BagCommon::GoodsSellingSids(chest->Id, false);
      std::ranges::stable_sort(sids, [](const auto& a, const auto& b) {
        return Config::ShopHash()[a]->OrderNum > Config::ShopHash()[b]->OrderNum;
      });
      for (const auto& sid : sids) goodsDataDict.emplace_back(sid, 0);
    }
  }
  UI->goodsList.SetNumItems(goodsDataDict.size() + shopsList.size());
  UI->empty.Select(goodsDataDict.empty());
}

void GainOriginView::Handle() { RegisterOpenFull(UI->gotoShop, ViewId::ShopNewView); }

}  // namespace torvane::smith
