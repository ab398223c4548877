// The market: the normal market's offers for city resources, and the grand market's for diamonds,
// gold diamonds or hero souls, which opens with the castle's level. A refresh renews every offer
// that is not locked.
//
//   OpenFull(ViewId::MarketView);
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "proto/event_records.h"
#include "proto/item_records.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::shop {

namespace market {

// The real-money button of a pack. The cell passes it to LocalizeCurrencyShow together with the
// purchase and does not write its texts itself.
class UIButtonShopBuy : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"market", "ButtonShopBuy"};
  using Button::Button;

  toolkit::Controller& isPass = Child("isPass");
  // The lookup string has the same spelling, so correcting one without the other would break the
  // binding.
  toolkit::Text& sybol = Child("sybol");
  toolkit::Text& label = Child("label");
  UIThingIcon& officon = Child("officon");
  toolkit::Text& offnum = Child("offnum");
};

// One offer of either market.
class UIThingItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"market", "ThingItem"};
  using Button::Button;

  // Also the entry for packs, which it recognises by their thing id and passes to InitSpecialData.
  void InitNormalData(const proto::Market& slot);
  void InitAdvanceData(const proto::AdvanceMarket& slot);
  // This and SoldOut give the state as last drawn. FillList compares them with the new slot to
  // decide whether a cell can be left alone.
  bool Locked() const { return _lock; }
  bool SoldOut() const { return _sold; }

  // The offer drawn last, 0 before the first one. A different id is what starts the fade and, for
  // the advanced market, a full redraw.
  int64_t marketId = 0;

  // Takes "exchanged", "locked" or "unlock".
  toolkit::Controller& stateShow = Child("stateShow");
  // Takes "normal", "purchased" or "advance".
  toolkit::Controller& typeShow = Child("typeShow");
  toolkit::Controller& isShowSpecial = Child("isShowSpecial");
  toolkit::Holder& normalHolder = Child("normalHolder");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& thingTitle = Child("thingTitle");
  toolkit::Loader& smallIcon = Child("smallIcon");
  toolkit::Button& lockButton = Child("lockButton");
  toolkit::Button& unlockButton = Child("unlockButton");
  toolkit::Button& exchangeButton = Child("exchangeButton");
  toolkit::Button& diamondExBtn = Child("diamondExBtn");
  toolkit::Button& heroSoulBtn = Child("heroSoulBtn");
  toolkit::Button& goldDiamondExBtn = Child("goldDiamondExBtn");
  // Shown in the advanced market when there is no discount, in place of discountGp.
  toolkit::Widget& hotLabel = Child("hotLabel");
  toolkit::Text& discountLabel = Child("discountLabel");
  toolkit::Text& discountTxt = Child("discountTxt");
  toolkit::Widget& discountGp = Child("discountGp");
  toolkit::Widget& discountOutGp = Child("discountOutGp");
  toolkit::Text& thingCount = Child("thingCount");
  // Visible only for a pack that is not sold; the other drawings hide it.
  UIButtonShopBuy& purchaseBtn = Child("purchaseBtn");

 private:
  void OnDispose() override;
  void InitSpecialData(const proto::Market& slot);
  // The price button buys the slot for its resource.
  void BindExchange(const proto::Market& slot);
  void SetSpecial(bool special);
  void Effect(int seq);
  void SetPrice(toolkit::Button& button, const std::string& rid, int number);
  void FlyIcon();

  bool _lock = false;
  bool _sold = false;
  // Set on each draw and read later by the icon's popup and by FlyIcon, so both follow the offer
  // now in the cell.
  std::string _tid;
  // Empty until the cell first shows a pack, then kept for reuse.
  Ref<engine::Node> _norWrapper;
};

}  // namespace market

struct UIMarket : toolkit::Window {
  static constexpr toolkit::Item kItem{"market", "Market"};
  using Window::Window;

  toolkit::Controller& tabType = Child("tabType");
  // Takes "normalFree", "normalCd", "advanceFree" or "advanceCd". It is more than display: the
  // fast refresh button reads it to choose between free and diamonds.
  toolkit::Controller& stateShow = Child("stateShow");
  UIDiamondLabel& diamondLabel = Child("diamondLabel");
  toolkit::Button& fastRefreshButton = Child("fastRefreshButton");
  toolkit::Text& fastRefreshLabel() const {
    return fastRefreshButton.GetChild("label").As<toolkit::Text>();
  }
  toolkit::List& thingsList = Child("thingsList");
  toolkit::List& advThingsList = Child("advThingsList");
  toolkit::List& curResList = Child("curResList");
  toolkit::Text& cdTimeLabel = Child("cdTimeLabel");
  toolkit::Text& cdAdvTimeLabel = Child("cdAdvTimeLabel");
  toolkit::Button& freeRefreshBtn = Child("freeRefreshBtn");
  toolkit::Holder& npcHolder = Child("npcHolder");
  toolkit::Button& n5 = Child("n5");
  toolkit::Button& n6 = Child("n6");
};

// Keeps sorted copies of both markets' slots and draws them from pushes, tab changes and the
// regular time call.
class MarketView : public BaseView<UIMarket> {
 public:
  static constexpr ViewId kId = ViewId::MarketView;

  BackgroundOption Background() const override { return BackgroundOption::RESOURCE; }

 private:
  // Empty because Handle watches each data type with its own method, so a push redraws only the
  // part it concerns.
  std::vector<DataType> DataInterests() const override { return {}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override { SetCoolDown(); }

  // byPlayer is true only for a real tab change and decides whether a closed grand market is
  // explained with a tip.
  void OnTabChange(bool byPlayer);
  void SetMarket();
  void SetAdvanceMarket(bool byPlayer);
  void NormalCdCoolDown();
  void AdvanceCdCoolDown();
  bool AdvanceCanFreeRefresh() const;
  void RedDot2Tab();
  void SetCoolDown();
  void SetResItem();
  void SetUserDiamond();
  void RefreshAdvanceMarket();
  int AdvanceUnlockLevel() const;

  // Position i is row i of curResList, so the size must match the ids set in BeforeData.
  std::array<std::string, 5> resIdArr;
  // Both copies are read by the list renderers and must be filled before the lists are given a
  // count.
  std::vector<Ptr<proto::Market>> _tempMarkets;
  std::vector<Ptr<proto::AdvanceMarket>> _tempAdvanceMarkets;
  // Each flag turns true at its list's first non-empty fill and stays so, even if the list is
  // emptied later.
  bool _initMatertFlag = false;
  bool _initAdvanceFlag = false;
  std::array<toolkit::Button*, 2> _typeTabs{};
};

}  // namespace torvane::shop
