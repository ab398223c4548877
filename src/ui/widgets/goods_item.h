// A list's row that offers one way of getting or using an item.
//
//   <list name="goodsList" item="components/CommonGoodsItem"/>
//   row.InitWithShop(sid, shortfall, /*demand=*/true, /*batchBuy=*/false);
//
// With `demand`, the dialogs that the row opens propose as many items as cover `needValue`. With
// `batchBuy`, buying opens the buy dialog instead of buying one pack.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/command_type.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/price_button.h"
#include "ui/widgets/thing_icon.h"

namespace torvane {

// What BuffGoodsListView offers its rows: the question to ask before a running boost is replaced,
// or "" when there is nothing to ask.
class BoostGoodsList {
 public:
  virtual std::string CheckBuffIsProcess() = 0;
  virtual std::string CheckArenaBoostIsProcess() = 0;

 protected:
  ~BoostGoodsList() = default;
};

class UICommonGoodsItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"components", "CommonGoodsItem"};
  using Label::Label;

  void InitWithGoods(const std::string& gid, int64_t needValue = 0, bool demand = false);
  // Without a button.
  void InitWithGoodsBuyOnly(const std::string& gid, int64_t needValue = 0, bool demand = false);
  // Offers to use what is owned before it offers to buy more.
  void InitWithShop(const std::string& sid, int64_t needValue = 0, bool demand = false,
                    bool batchBuy = false);
  void InitWithShopBuyOnly(const std::string& sid, int64_t needValue = 0, bool demand = false,
                           bool batchBuy = false);
  // A tap always buys one pack.
  void InitWithShopMaterial(const std::string& sid);
  void InitArenaBoost(const std::string& boostId, int index);
  void InitDragon(const std::string& gid);
  // Leads to using several resource packs at once.
  void InitInstantUse(const std::string& rid, int64_t lackNumber, int64_t needNumber,
                      const std::vector<std::string>& gidList);
  // Says which of the map's resources, given between commas, drop the goods.
  void InitJewelryExtraWay(const std::string& hashId, const std::string& extraHashIds);

  toolkit::Controller& stateControl = Child("stateControl");
  UIGoodsIcon& icon = Child("icon");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& ownLabel = Child("ownLabel");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Text& extraDescLabel = Child("extraDescLabel");
  toolkit::Button& useButton = Child("useButton");
  toolkit::Button& batchUseButton = Child("batchUseButton");
  UIPriceButton& buyUseButton = Child("buyUseButton");
  UIPriceButton& buyButton = Child("buyButton");
  UIPriceButton& activeButton = Child("activeButton");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Button& instantUseBtn = Child("instantUseBtn");
  UIGoodsIcon& instantIcon = Child("instantIcon");

 private:
  void OnConstruct() override;

  void ShowGoods(const std::string& gid, int packSize = 1);
  void ShowTexts(const std::string& name, int packSize, const std::string& description);
  void ShowOwned(int64_t count);
  void ShowMaterialIcon(bool material);
  void ShowUseButtons();
  void ShowPrice(std::string_view page, UIPriceButton& button);
  void SetDemand(bool demand, int64_t needValue, int packSize);

  void Use();
  void OpenBatchUse();
  void Buy();
  void BuyAndUse();
  std::string CityBoostQuestion() const;
  void SendAfter(const std::string& question, CommandType command, const Params& params);

  std::string gid_, sid_;
  int64_t goodsId_ = 0;  // of the owned stack
  int owned_ = 0;
  int64_t needGoodsNumber_ = 0;
  bool demand_ = false;
  bool batchBuy_ = false;
  int eachUseNumber_ = 1;
};

}  // namespace torvane
