// The bag and the two shops: on each tab the goods of one kind in rows, and the chosen goods with
// what may be done with it.
//
//   OpenFull(ViewId::BagStoreView);                          // where the player left it
//   OpenFull(ViewId::BagStoreView, {{kType, "unionShop"}});  // the alliance's shop
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/indexes.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "proto/item_records.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/number_fields.h"

namespace torvane::shop {

// The kind of the chosen cell.
enum class HASH_TYPE { BAG = 0, DIAMOND = 1, UNION = 2 };

// The chosen cell of a list: the list index of its row's first goods and its place in the row.
struct SelectPosition {
  // -1 is no valid index, so a fresh position matches no row. A default of 0 would match the first
  // cell of the first row.
  int startIndex = -1;
  int subIndex = -1;

  // Both parts change together because neither names a cell alone. Start 8 and sub 2 mean the
  // third cell of the row whose first goods has index 8, so goods 10 of the list.
  void SetIndex(int start, int sub) {
    startIndex = start;
    subIndex = sub;
  }
};

// The inherited constructors still run the member initialisers below, so the child references are
// bound while the cell is being built and can't be pointed elsewhere later.
class UIBagSubItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"bag", "BagSubItem"};
  using Button::Button;

  void Init(const Ptr<proto::Goods>& goods);
  void SetChosen(bool chosen);

  Ptr<proto::Goods> data;
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& countTxt = Child("countTxt");
  toolkit::Widget& selectFlag = Child("selectFlag");
  toolkit::Widget& newTip = Child("newTip");
};

// One cell class serves both shops. Which of the two pointers applies depends on which Init method
// filled the cell last, so settle the kind before reading either.
class UIStoreSubItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"bag", "StoreSubItem"};
  using Button::Button;

  void InitDiamondShop(const Ptr<const config::Shop>& cfgShop);
  void InitUnionShop(const Ptr<const config::UnionShop>& cfgUnionShop);
  void SetChosen(bool chosen);

  // Pointer to const: the cell can read the config row but not change it through this.
  Ptr<const config::Shop> shop;
  Ptr<const config::UnionShop> unionShop;
  // The cell's own string copies, separate from the config rows that the pointers above refer to.
  std::string sid, gid;
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Widget& selectFlag = Child("selectFlag");
  UIResourceIcon& needIcon = Child("needIcon");
  toolkit::Text& needNumLabel = Child("needNumLabel");
  toolkit::Widget& LimitGp = Child("LimitGp");
  toolkit::Text& discountLabel = Child("discountLabel");
  toolkit::Text& discountTxt = Child("discountTxt");
  toolkit::Widget& discountGp = Child("discountGp");
};

// A row of cells; both kinds of row keep the same state.
class UIBagItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"bag", "BagItem"};
  using Component::Component;

  // Takes the whole list and a window into it, not a cut-out copy. With startIndex 8 and len 4 the
  // row covers goods 8 to 11. The position is const, so the row can compare itself with the choice
  // but not move it.
  void InitWithBag(const std::vector<Ptr<proto::Goods>>& goodsList, int startIndex, int len,
                   const SelectPosition& listSelectPos);
  // Taps the cell, as the player would; nothing for a place past the row.
  void ItemInitCall(int childIndex);
  void ClearSelection();

  // 0 is also the true start of the first row, so this value alone doesn't show whether a row has
  // been filled.
  int StartIndex = 0;
  int Len = 0;
  toolkit::List& subList = Child("subList");
};

// Unlike the bag row, this one has SetSelected, which takes a new choice without needing the
// offers again. A bag row takes a position only through InitWithBag.
class UIStoreItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"bag", "StoreItem"};
  using Component::Component;

  void InitWithDiamondShop(const config::Rows<config::Shop>& shopList, int startIndex, int len,
                           const SelectPosition& listSelectPos);
  void InitWithUnionShop(const config::Rows<config::UnionShop>& unionShopList, int startIndex,
                         int len, const SelectPosition& listSelectPos);
  void SetSelected(const SelectPosition& listSelectPos);
  void ItemInitCall(int childIndex);
  void ClearSelection();

  int StartIndex = 0;
  int Len = 0;
  toolkit::List& subList = Child("subList");

 private:
  // One body for both shops, whose row types differ only in Offer. It has no definition here,
  // which works because it is private: the definition has to be visible only where this class's
  // own methods use it.
  template <class Offer>
  void InitWithShop(const config::Rows<Offer>& offers, int startIndex, int len,
                    const SelectPosition& listSelectPos);
};

// Children are found by their string names, which the compiler can't check against the layout. A
// child renamed there must be renamed here too.
struct UIBagStore : toolkit::Window {
  static constexpr toolkit::Item kItem{"bag", "BagStore"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Controller& extraUse = Child("extraUse");
  toolkit::Button& bagTab = Child("bagTab");
  toolkit::Button& type0 = Child("type0");
  toolkit::Button& type1 = Child("type1");
  toolkit::Button& type2 = Child("type2");
  toolkit::Button& type3 = Child("type3");
  toolkit::Button& type4 = Child("type4");
  toolkit::List& goodsOwnList = Child("goodsOwnList");
  toolkit::List& goodsList = Child("goodsList");
  toolkit::List& unionGoodsList = Child("unionGoodsList");
  toolkit::Widget& emptyCom = Child("emptyCom");
  toolkit::Widget& selectGroup = Child("selectGroup");
  toolkit::Text& nameLabel = Child("nameLabel");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Widget& viewFlag = Child("viewFlag");
  toolkit::RichText& ownLabel = Child("ownLabel");
  toolkit::RichText& descLabel = Child("descLabel");
  UINumberInputLabel& numberLabel = Child("numberLabel");
  toolkit::Button& reduceButton = Child("reduceButton");
  toolkit::Button& addButton = Child("addButton");
  toolkit::Widget& useNumGroup = Child("useNumGroup");
  toolkit::RichText& totalEffectLabel = Child("totalEffectLabel");
  toolkit::Button& useButton = Child("useButton");
  toolkit::Button& buyButton = Child("buyButton");
  // This and the two lookups below search inside the buy button, not among the window's own
  // children, and do so again at each call. They can be const and still hand out a changeable
  // widget because buyButton is a reference.
  UIResourceIcon& buyIcon() const { return buyButton.GetChild("icon").As<UIResourceIcon>(); }
  toolkit::Widget& oriGp() const { return buyButton.GetChild("oriGp"); }
  toolkit::Text& oriLabel() const { return buyButton.GetChild("oriLabel").As<toolkit::Text>(); }
  toolkit::Text& limitBuyLabel = Child("limitBuyLabel");
  toolkit::Text& limitTimeLabel = Child("limitTimeLabel");
  toolkit::Button& giveButton = Child("giveButton");
  toolkit::Button& fuseButton = Child("fuseButton");
  UICoinLabel& unionCoinLabel = Child("unionCoinLabel");
};

class BagStoreView : public BaseView<UIBagStore> {
 public:
  static constexpr ViewId kId = ViewId::BagStoreView;

  // What the cells call: fills the panel from the tapped cell.
  void UpdateSelectInfo(const Ptr<proto::Goods>& goods, int index, int subIndex);
  // The pointer type of the first argument picks the overload, so a cell must pass the pointer
  // that matches its own kind.
  void UpdateSelectInfo(const Ptr<const config::Shop>& shop, int index, int subIndex);
  void UpdateSelectInfo(const Ptr<const config::UnionShop>& shop, int index, int subIndex);
  void ClearSelection();

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER, DataType::USER_RESOURCE, DataType::GOODSS, DataType::GOODS_SHOP_LOGS};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void BeforeOpen() override;
  void TimeProgress() override;
  void OnClose() override;
  void OnDispose() override;

  void InitSelectPosition(const std::string& tab, int startIndex, int subIndex);
  void OnTabChange(bool byPlayer);
  void OnTypeChange(bool byPlayer);
  void SetTypeTabStyle();
  void CheckTypeTabRedDot();
  void RenderGoodsOwnListItem(int row, UIBagItem& item);
  // Draws the rows of both shops, since both use UIStoreItem. It therefore has to settle which
  // shop is showing before it picks one of the row's two Init methods.
  void RenderShopListItem(int row, UIStoreItem& item);
  toolkit::List& CurrentList();
  // Returns a pointer where CurrentList returns a reference, so the result can be null and needs a
  // check. Writing through it changes the stored position itself.
  SelectPosition* CurrentPosition();
  void SelectFirst(toolkit::List& list);
  void SetCfgGoods(const Ptr<const config::Goods>& goods);
  void SetTotalLine();
  void CheckDiamondLabel(bool visible);

  // The actions of the panel.
  void OnUse();
  void OnBuy();
  void OnGoodsIcon();
  void OnGive();
  void OnFuse();
  std::string CheckBuffIsProcess() const;
  bool CheckUseGoodsRemind();
  void StepLongPress(int sign);

  std::vector<Ptr<proto::Goods>> _tempDataGoods;
  config::Rows<config::Shop> _tempShopGoods;
  config::Rows<config::UnionShop> _tempUnionShopGoods;
  // Pointers, because an array can't hold references. They start null and don't own the buttons;
  // the size matches type0 to type4, so a sixth type needs a change here as well.
  std::array<toolkit::Button*, 5> _typeTabs{};
  // One position for each list, so a choice in one doesn't overwrite the others.
  SelectPosition bagSelectPos, shopSelectPos, uShopSelectPos;
  // 64 bits wide, as is originGoodsId in the fusing view. Passing it through a 32-bit int would
  // cut any id above 2147483647.
  int64_t selectGoodsId = 0;
  std::string selectGid, selectSid;
  bool isTimeTickD = false, isTimeTickU = false;
  bool toBagTab = false;
  // What the count's total line says: "thing", "lockedPack" or nothing.
  std::string totalKind_;
  // Lives as long as the view object, so a newly built view starts without it.
  std::string lastTab_;
  // The alliance guide asked for while the screen opens waits until the screen shows.
  bool shown_ = false;
  bool guideWaits_ = false;
  // A float member can carry part of a step from one StepLongPress call to the next, which an int
  // would drop.
  float longPressValue = 0;
  int longPressTimes = 100;
};

// The fusing of a stack into other goods.
struct UIFuseThing : toolkit::Window {
  static constexpr toolkit::Item kItem{"bag", "FuseThing"};
  using Window::Window;

  UIGoodsIcon& origoodsIcon = Child("origoodsIcon");
  toolkit::Text& origoodsName = Child("origoodsName");
  UIGoodsIcon& targoodsIcon = Child("targoodsIcon");
  toolkit::Text& targoodsName = Child("targoodsName");
  toolkit::Text& oriNumber = Child("oriNumber");
  toolkit::Text& tarNumber = Child("tarNumber");
  UINumberInputLabel& numberLabel = Child("numberLabel");
  toolkit::Button& reduceButton = Child("reduceButton");
  toolkit::Button& addButton = Child("addButton");
  toolkit::RichText& fuseNumLabel = Child("fuseNumLabel");
  toolkit::Button& fuseButton = Child("fuseButton");
};

// Declares interest in the goods alone and doesn't override HandleDataChange, so a change there
// gets the base view's handling.
class FuseThingView : public BaseView<UIFuseThing> {
 public:
  static constexpr ViewId kId = ViewId::FuseThingView;

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::GOODSS}; }
  void SetData() override;
  void Handle() override;
  void OnNumber();

  int64_t originGoodsId = 0;
  // Pointer to const, so the fusing rule is read here and never altered through it.
  Ptr<const config::GoodsFuseThing> cfgFuseThing;
  // Same type as most_, so the two compare without a narrowing conversion. Both start at 0.
  int64_t fuseNumber = 0;
  int64_t most_ = 0;
};

}  // namespace torvane::shop
