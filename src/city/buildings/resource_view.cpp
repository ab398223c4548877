/*
 * Shows one resource tab at a time with the goods that supply it. BeforeData sets up the tabs, the
 * starting page and the cell renderer; SetData then writes the stocks and fills the list. FillList
 * turns the selected tab into cells_, and the renderer reads cells_ by row, so the two must change
 * together.
 */
#include "city/buildings/resource_view.h"

#include <algorithm>

#include "config/indexes.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "toolkit/text.h"
#include "ui/param_keys.h"
#include "ui/widgets/goods_item.h"
#include "ui/widgets/item_icons.h"

namespace torvane::city {
namespace {

// The pages of the tabs' controller, in the order of the tabs.
constexpr std::array<std::string_view, UIResource::kTabs> kPages{"food", "wood", "rock", "iron",
                                                                 "crystal"};

}  // namespace

std::array<std::string, UIResource::kTabs> ResourceView::Resources() const {
  const auto& ids = Config::ResourceIds();
  return {ids.FoodId, ids.WoodId, ids.RockId, ids.IronId, ids.CrystalId};
}

// A change of the city data reruns ShowStocks alone and leaves the list as it is.
void ResourceView::BeforeData() {
  Watch({DataType::CITY}, &ResourceView::ShowStocks);
  std::string first = ViewParam.Get(kResId);
  if (first.empty()) first = Config::ResourceIds().FoodId;
  const auto resources = Resources();
  for (int i = 0; i < UIResource::kTabs; ++i) {
    UIResourceIcon& icon = UI->Tab(i).Child("icon");
    icon.InitWithRid(resources[i]);
  }
  const auto at = std::ranges::find(resources, first);
  // An id that is no tab's resource falls back to food. The page is chosen silently, since SetData
  // fills the list anyway.
  UI->typeControl.Select(at == resources.end() ? "food" : kPages[at - resources.begin()],
                         toolkit::Notify::No);
  UI->typeControl.onChanged.Set(this, [this] { FillList(/*scroll=*/true); });
  UI->resourceList.SetRenderer<UICommonGoodsItem>(this, [this](int row, UICommonGoodsItem& item) {
    const auto& [id, owned] = cells_.at(row);
    owned ? item.InitWithGoods(id) : item.InitWithShop(id);
  });
}

void ResourceView::SetData() {
  ShowStocks();
  FillList(/*scroll=*/false);
}

void ResourceView::ShowStocks() {
  const auto resources = Resources();
  for (int i = 0; i < UIResource::kTabs; ++i) {
    UI->Tab(i).SetText(GameUtils::FormatNumber(UICommon::GetCityResById(resources[i])));
  }
}

void ResourceView::FillList(bool scroll) {
  const int tab = UI->typeControl.SelectedIndex();
  if (tab < 0 || tab >= UIResource::kTabs) return;
  // This is a copy, so the erasing and sorting below do not touch the shared index.
  auto goodsList = Config::Indexes().resourceGoodsDict[Resources()[tab]];
  std::erase_if(goodsList, [](const auto& goods) {
    return !BagCommon::GoodsIsOwned(goods->Id) && !BagCommon::GoodsIsSelling(goods->Id);
  });
  // False sorts before true, so owned goods lead, and within each group the smaller effect comes
  // first. Owned 500, owned 100 and unowned 50 end up as 100, 500, 50. A missing effect counts as
  // 0.
  std::ranges::stable_sort(goodsList, {}, [](const auto& goods) {
    return std::pair(!BagCommon::GoodsIsOwned(goods->Id), goods->EffectValue.value_or(0));
  });

  cells_.clear();
  // An id gets one cell at most: a repeated one keeps its place and takes the newer flag.
  const auto add = [this](const std::string& id, bool owned) {
    const auto known = std::ranges::find(cells_, id, &std::pair<std::string, bool>::first);
    if (known == cells_.end()) {
      cells_.emplace_back(id, owned);
    } else {
      known->second = owned;
    }
  };
  for (const auto& goods : goodsList) {
    if (BagCommon::GoodsIsOwned(goods->Id)) {
      add(goods->Id, true);
      continue;
    }
    const auto sids = BagCommon::GoodsSellingSidsInOrder(goods->Id);
    for (const std::string& sid : sids) add(sid, false);
  }
  UI->resourceList.SetNumItems(cells_.size());
  // A change of tab returns to the top, while a data refresh does not ask for a scroll. Row 0
  // exists only if there are cells.
  if (scroll && !cells_.empty()) UI->resourceList.ScrollToView(0);
}

}  // namespace torvane::city
