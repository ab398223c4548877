// Every way of covering a shortage: using several resource packs at once, owned goods, shop offers
// and, for jewels, the world map. It follows the bag while it is open.
//
//   OpenWindow(ViewId::QuickBuyView, {{kEffectHashId, foodId}, {kSameGoodss, gids},
//                                     {kNeedNumber, 5000L}});
//
// UICommon::OpenQuickBuyView chooses between this and the single dialogs.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/goods_item.h"
#include "ui/widgets/thing_icon.h"

namespace torvane {

struct UIQuickBuy : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "QuickBuy"};
  using Window::Window;

  toolkit::Controller& empty = Child("empty");
  toolkit::Text& titleTxt = Child("titleTxt");
  toolkit::List& goodsList = Child("goodsList");
  UIThingIcon& goodsIcon = Child("goodsIcon");
  toolkit::RichText& goodsNeedLabel = Child("goodsNeedLabel");
  toolkit::Button& gotoShop = Child("gotoShop");
};

class QuickBuyView : public BaseView<UIQuickBuy> {
 public:
  static constexpr ViewId kId = ViewId::QuickBuyView;

  enum Entry { OFFER = 0, GOODS = 1, EXTRA_WAY = 2, INSTANT_USE = 3 };

  // Whether that much covers the whole shortfall.
  bool NumberRequireIsMeeted(int64_t supply) const {
    return lackNumber_ > 0 && supply >= lackNumber_;
  }
  BackgroundOption Background() const override { return backgroundOption_; }

  int64_t LackNumber() const { return lackNumber_; }
  const std::vector<std::string>& Candidates() const { return tempGidsList_; }
  const std::vector<std::string>& Keys() const { return idKeysList_; }
  Entry EntryOf(int index) const { return goodsDataDict_.at(idKeysList_.at(index)); }

 protected:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override {
    return {DataType::GOODSS, DataType::USER_RESOURCE, DataType::CITY};
  }

 private:
  void MeetNeedControl();
  std::string GetResourceBuildingInMap() const;
  bool ResourceWithInstant() const;
  bool HasOwnGoods() const;
  void RenderGoodsListItem(int index, UICommonGoodsItem& item);
  const std::string& ShownThing() const {
    return effectHashId_.empty() ? targetGid_ : effectHashId_;
  }

  std::string targetGid_, effectHashId_;
  int64_t needNumber_ = 0;
  int64_t lackNumber_ = 0;
  std::vector<std::string> tempGidsList_;
  bool isExtraWay_ = false;
  bool isBuyOnly_ = false;
  OrderedMap<std::string, Entry> goodsDataDict_;
  std::vector<std::string> idKeysList_;
  BackgroundOption backgroundOption_ = BackgroundOption::DIAMOND;
};

}  // namespace torvane
