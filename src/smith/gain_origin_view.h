// Where materials and gems come from: the chests of them that the lord owns or the shop sells, and
// for an armour the shop's offers of what its whole chain needs.
//
//   OpenWindow(ViewId::GainOriginView, {{kType, "material"}, {kOriginArmorId, aid}});
//   OpenWindow(ViewId::GainOriginView, {{kType, "gem"}, {kOriginArmorId, ""}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::smith {

struct UIGainOrigin : toolkit::Window {
  static constexpr toolkit::Item kItem{"blacksmith", "GainOrigin"};
  using Window::Window;

  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Controller& empty = Child("empty");
  toolkit::List& goodsList = Child("goodsList");
  toolkit::Button& gotoShop = Child("gotoShop");
};

class GainOriginView : public BaseView<UIGainOrigin> {
 public:
  static constexpr ViewId kId = ViewId::GainOriginView;

  // A goods id with 1 (owned, to be opened) or a shop row with 0 (to be bought), in order.
  const std::vector<std::pair<std::string, int>>& Entries() const { return goodsDataDict; }
  size_t MaterialOffers() const { return shopsList.size(); }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::GOODSS, DataType::MATERIALS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  std::vector<Ptr<const config::Goods>> chestGoodsList;
  std::vector<std::pair<std::string, int>> goodsDataDict;
  std::vector<Ptr<const config::Shop>> shopsList;
};

}  // namespace torvane::smith
