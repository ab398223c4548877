// The store of packs for real money: a button for each category on the left and the chosen
// category's page on the right, with the player's diamonds and purchase tokens above.
//
//   OpenFull(ViewId::ShopNewView);                                     // the default category
//   OpenFull(ViewId::ShopNewView, {{kCategory, categoryId}});
//   OpenFull(ViewId::ShopNewView, {{kPurchaseKey, key}, {kJump, true}});  // at a pack
//
// Threads: main thread only.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "base/ordered_map.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "proto/item_records.h"
#include "rules/shop_util.h"
#include "rules/store_packs.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::shop {

// A price in real money, and whether the player's tokens pay it.
class UIButtonShopBuy : public toolkit::Button {
 public:
  // This is static and constexpr, so code that makes a component can read the pair from the type
  // before an instance exists. The second string is the class name without its UI prefix, a
  // pattern the other components here keep too.
  static constexpr toolkit::Item kItem{"shopNew", "ButtonShopBuy"};
  using Button::Button;

  // The children are references bound by default member initialisers, which run after the
  // inherited Button constructor has finished, so Child already has a complete base to work on. A
  // reference cannot be rebound, so a component stays tied to the same children for life. The
  // string is checked by no compiler: renaming a child means changing the string as well as the
  // member.
  toolkit::Controller& isPass = Child("isPass");
  toolkit::Text& sybol = Child("sybol");
  toolkit::Text& label = Child("label");
  toolkit::Text& passTip = Child("passTip");
  UIThingIcon& officon = Child("officon");
  toolkit::Text& offnum = Child("offnum");
};

// Writes the pack's price on a buy button, split into its currency and its amount, and whether the
// player's tokens pay for it.
struct BuyButtonParts {
  // These are borrowed references, so the struct must not outlive the button it was made from. It
  // is meant to be built in place for one call and not stored.
  toolkit::Controller& isPass;
  toolkit::Text& sybol;
  toolkit::Text& label;
  UIThingIcon& officon;
  toolkit::Text& offnum;
};
// This is the overload that does the work. It is not a template, so its body can live outside the
// header and serve buttons of different classes through the same five parts.
void LocalizeCurrencyShow(const BuyButtonParts& button, const config::Purchase* purchaseItem);
// This accepts any class with members named isPass, sybol, label, officon and offnum, such as
// UIButtonShopBuy. They are matched by name, so the button needs no common base; a class lacking
// one of them fails to compile.
template <class Button>
void LocalizeCurrencyShow(Button& button, const config::Purchase* purchaseItem) {
  // The parts are passed as a temporary, which cannot bind to the template's non-const Button&, so
  // the call reaches the plain overload and does not come back here. The braces fill the struct by
  // position: sybol, label and offnum share one type, so swapping two of them would still compile
  // and put the text in the wrong place.
  LocalizeCurrencyShow(
      BuyButtonParts{button.isPass, button.sybol, button.label, button.officon, button.offnum},
      purchaseItem);
}

namespace shopNew {

// A thing of a pack, as a square.
class UIRewardItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "RewardItem"};
  using Button::Button;

  void InitData(const RewardData& reward, bool showNum);

  // Plain state of the cell and not a child: it starts empty, whereas the members below are bound
  // from construction on.
  std::string tid;
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& num = Child("num");
  toolkit::Widget& viewFlag = Child("viewFlag");
};

}  // namespace shopNew

// A line of a pack: the diamonds, or one thing with its name and number.
class UIRewardItemH : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "RewardItemH"};
  using Button::Button;

  void InitData(const RewardData& reward);

  toolkit::Controller& cateState = Child("cateState");
  // This controller and the six gold and plain diamond members below have the names that
  // DiamondDisplay::Of reads, so this line can be handed to it as it is. Renaming one here breaks
  // any use of Of with this class.
  toolkit::Controller& hasNormalDiamond = Child("hasNormalDiamond");
  // The square is a component nested in this line, with its own icon, number and tid. The
  // shopNew:: qualifier is needed because UIRewardItem is declared in the inner namespace and this
  // class is outside it.
  shopNew::UIRewardItem& thingItem = Child("thingItem");
  toolkit::Text& thingName = Child("thingName");
  toolkit::Text& thingNum = Child("thingNum");
  UIThingInfoPop& thingInfoPop = Child("thingInfoPop");
  UIThingIcon& goldDiamondIcon1 = Child("goldDiamondIcon1");
  toolkit::Text& goldDiamondNum1 = Child("goldDiamondNum1");
  UIThingIcon& diamondIcon1 = Child("diamondIcon1");
  toolkit::Text& diamondNum1 = Child("diamondNum1");
  UIThingIcon& goldDiamondIcon = Child("goldDiamondIcon");
  toolkit::Text& goldDiamondNum = Child("goldDiamondNum");
};

class UICateButton : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "CateButton"};
  using Button::Button;

  // The pointee is const, so a button can read its category's row but cannot alter the table
  // through it.
  Ptr<const config::PurchaseCategory> data;
  toolkit::Widget& markTip = Child("markTip");
};

// The diamonds of a pack: base and extra in one text, or gold diamonds with plain ones beside.
struct DiamondDisplay {
  // As with BuyButtonParts, these are references into a cell, and the struct holds no widget of
  // its own. The members ending in 1 are a separate set from goldDiamondIcon and goldDiamondNum,
  // so the two gold pairs must not be mixed up.
  toolkit::Controller& hasNormalDiamond;
  UIThingIcon& goldDiamondIcon;
  toolkit::Text& goldDiamondNum;
  UIThingIcon& goldDiamondIcon1;
  toolkit::Text& goldDiamondNum1;
  UIThingIcon& diamondIcon1;
  toolkit::Text& diamondNum1;

  // The display of a cell that has the seven children under these names.
  template <class Cell>
  static DiamondDisplay Of(Cell& cell) {
    // The list follows the field order above, not the order in which the cells declare their
    // members. Icons and texts alternate, so exchanging goldDiamondNum with goldDiamondNum1 would
    // compile and write to the wrong text.
    return {cell.hasNormalDiamond, cell.goldDiamondIcon, cell.goldDiamondNum, cell.goldDiamondIcon1,
            cell.goldDiamondNum1,  cell.diamondIcon1,    cell.diamondNum1};
  }
  // Base and extra come in as separate numbers, since the caller does not choose between the two
  // layouts. A cell can call it in one step, as in DiamondDisplay::Of(*this).Show(60, 6), because
  // the temporary lives until the call ends.
  void Show(int count, int extraCount);
};

class UINormalItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "NormalItem"};
  using Component::Component;

  void InitData(const ShopData& shopData);
  void InitUI(const Ptr<const config::Purchase>& purchase, bool giveExtraDiamond, int index);

  // Together with the icons and texts named for diamonds below, bigDiamondIcon apart, this makes
  // up the seven members that DiamondDisplay::Of needs.
  toolkit::Controller& hasNormalDiamond = Child("hasNormalDiamond");
  toolkit::Loader& bigDiamondIcon = Child("bigDiamondIcon");
  UIThingIcon& goldDiamondIcon1 = Child("goldDiamondIcon1");
  toolkit::Text& goldDiamondNum1 = Child("goldDiamondNum1");
  UIThingIcon& diamondIcon1 = Child("diamondIcon1");
  toolkit::Text& diamondNum1 = Child("diamondNum1");
  UIThingIcon& goldDiamondIcon = Child("goldDiamondIcon");
  toolkit::Text& goldDiamondNum = Child("goldDiamondNum");
  toolkit::Loader& unionGiftIcon = Child("unionGiftIcon");
  toolkit::Widget& unionGiftGp = Child("unionGiftGp");
  UIButtonShopBuy& buyButton = Child("buyButton");
};

class UINormalCom : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "NormalCom"};
  using Component::Component;

  void InitData(const std::vector<Ptr<ShopData>>& dataList);

  toolkit::List& cateList = Child("cateList");
  toolkit::Loader& backTopImg = Child("backTopImg");
  toolkit::RichText& groupName = Child("groupName");
  toolkit::RichText& desc = Child("desc");

 private:
  // A vector of its own and not a reference to the argument of InitData, so a caller's list may be
  // destroyed or changed without leaving this one dangling. The elements are pointers, so the
  // ShopData objects themselves are not duplicated.
  std::vector<Ptr<ShopData>> packs_;
};

class UISuperValueItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "SuperValueItem"};
  using Component::Component;

  void InitData(const Ptr<ShopData>& shopData);
  void TimeProgress();

  toolkit::Loader& backImg = Child("backImg");
  toolkit::RichText& groupName = Child("groupName");
  toolkit::Text& desc = Child("desc");
  toolkit::List& rewardList = Child("rewardList");
  UIButtonShopBuy& buyButton = Child("buyButton");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::Text& zdLimitNum = Child("zdLimitNum");
  toolkit::Text& limitNum = Child("limitNum");
  toolkit::Widget& limitBuyGp = Child("limitBuyGp");

 private:
  void InitListData(const Ptr<const config::Purchase>& purchase, bool hasExtraDiamond);

  // The pack is held as a member because TimeProgress takes no arguments and so must find what it
  // needs in the cell.
  Ptr<ShopData> _shopData;
};

class UISuperValueCom : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "SuperValueCom"};
  using Component::Component;

  void InitData(const std::vector<Ptr<ShopData>>& dataList);
  void TimeProgress();

  toolkit::List& cateList = Child("cateList");
  toolkit::Widget& finger = Child("finger");
  toolkit::Transition& fingerTip = Child("fingerTip");

 private:
  std::vector<Ptr<ShopData>> packs_;
};

class UICommonItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "CommonItem"};
  using Component::Component;

  void InitData(const Ptr<ShopData>& shopData);
  void InitUI(const Ptr<const config::Purchase>& purchase, bool extraDiamonds);
  void TimeProgress();

  // Public here, while UISuperValueItem keeps its pack private, so code outside the cell can read
  // it and also replace it. Assigning it alone does not redraw anything; that is left to InitData.
  Ptr<ShopData> shopData;
  toolkit::Controller& hasNormalDiamond = Child("hasNormalDiamond");
  toolkit::Loader& backImg = Child("backImg");
  UIThingIcon& goldDiamondIcon1 = Child("goldDiamondIcon1");
  toolkit::Text& goldDiamondNum1 = Child("goldDiamondNum1");
  UIThingIcon& diamondIcon1 = Child("diamondIcon1");
  toolkit::Text& diamondNum1 = Child("diamondNum1");
  UIThingIcon& goldDiamondIcon = Child("goldDiamondIcon");
  toolkit::Text& goldDiamondNum = Child("goldDiamondNum");
  toolkit::List& rewardList = Child("rewardList");
  UIButtonShopBuy& buyButton = Child("buyButton");
  toolkit::Text& timeTxt = Child("timeTxt");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::Text& desc = Child("desc");
  toolkit::Text& groupName = Child("groupName");
  toolkit::Text& tagTxt = Child("tagTxt");
  toolkit::Widget& specialGp = Child("specialGp");
  toolkit::Text& discountTxt = Child("discountTxt");
  toolkit::Widget& discountGp = Child("discountGp");
  toolkit::Text& zdLimitNum = Child("zdLimitNum");
  toolkit::Text& limitNum = Child("limitNum");
  toolkit::Widget& limitBuyGp = Child("limitBuyGp");
  toolkit::Widget& newGp = Child("newGp");
};

class UICommonCom : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "CommonCom"};
  using Component::Component;

  void InitData(const std::vector<Ptr<ShopData>>& dataList);
  void TimeProgress();

  toolkit::List& cateList = Child("cateList");

 private:
  std::vector<Ptr<ShopData>> packs_;
};

// One castle level of the castle fund: what it pays, and its claim once the fund is bought and
// the castle has the level.
class UICastleFundItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "CastleFundItem"};
  using Component::Component;

  // The row has no data members besides its children, so the level, the event and its place in the
  // list all come in with the call. When the castle level or a claim changes, the row has to be
  // given its data again.
  void InitData(const CastleReward& reward, int castleLevel, bool lastRow, int64_t eventId);

  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Text& conditionTxt = Child("conditionTxt");
  toolkit::Widget& claimedImg = Child("claimedImg");
  toolkit::Widget& arrowImg = Child("arrowImg");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Widget& conditionFailTip = Child("conditionFailTip");
  toolkit::Widget& markTip = Child("markTip");
};

// The castle fund: one pack that, once bought, pays a reward at each castle level listed.
class UICastleFundCom : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "CastleFundCom"};
  using Component::Component;

  void InitData(const std::vector<Ptr<ShopData>>& dataList);
  void InitUI(const Ptr<const config::Purchase>& purchase);

  toolkit::List& cateList = Child("cateList");
  toolkit::Loader& backTopImg = Child("backTopImg");
  UIButtonShopBuy& buyButton = Child("buyButton");
  toolkit::Text& groupName = Child("groupName");
  toolkit::Text& desc = Child("desc");

 private:
  // The rewards, castle level and event id are what UICastleFundItem::InitData asks for besides
  // the row's position. They are kept on the page so that each row can be filled from them.
  std::vector<CastleReward> rewards_;
  int castleLevel_ = 0;
  int64_t eventId_ = 0;
};

// A depot on sale, which pays an award each day for a number of days, or one the player owns,
// whose award of the day is claimed here.
class UISupplyDepotItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "SupplyDepotItem"};
  using Component::Component;

  void InitData(const Ptr<ShopData>& onSale);
  // The pointer type alone picks between the two overloads, and they match the two alternatives of
  // UISupplyDepotCom::Entry. A std::visit with a generic lambda can therefore pass an entry
  // straight to InitData without testing its kind.
  void InitData(const Ptr<proto::SupplyDepot>& owned);

  // The purchase group of the cell's depot, on sale or owned.
  std::string groupId;

  toolkit::Controller& cateState = Child("cateState");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Text& cateName = Child("cateName");
  toolkit::Widget& tip7 = Child("tip7");
  toolkit::Widget& tip30 = Child("tip30");
  toolkit::Text& desc = Child("desc");
  toolkit::List& rewardList = Child("rewardList");
  UIButtonShopBuy& buyButton = Child("buyButton");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Text& zdDayLeft = Child("zdDayLeft");
  toolkit::Text& dayLeft = Child("dayLeft");
  toolkit::Widget& dayGp = Child("dayGp");
  toolkit::Widget& claimedGp = Child("claimedGp");
  toolkit::Widget& markTip = Child("markTip");

 private:
  // Both InitData overloads can be called on the same cell, so it may show a depot on sale first
  // and an owned one later. What the first left visible must not remain for the second.
  void Reset();
  // The group's title, words and picture; false when the table lacks it.
  bool ShowGroup(const std::string& group);
  // It takes a day count and reward lines and neither kind of record, so a pack on sale and an
  // owned depot can both end here once their data is in this form.
  void Finish(int days, const std::vector<RewardData>& lines);
};

// Depots on sale and those owned, one cell for each purchase group, by the groups' order.
class UISupplyDepotCom : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "SupplyDepotCom"};
  using Component::Component;

  using Entry = std::variant<Ptr<ShopData>, Ptr<proto::SupplyDepot>>;

  void InitData(const std::vector<Ptr<ShopData>>& dataList);
  // There are no arguments, so it works from what the page already holds and can be called again
  // without the original pack list.
  void InitUI();
  const std::vector<Entry>& Entries() const { return contentList; }

  toolkit::List& cateList = Child("cateList");

 private:
  // Entries() hands out a reference to this vector. Iterators and element references taken from it
  // become invalid when the list is reassigned or grows past its capacity, so copy an entry that
  // must outlast a refresh.
  std::vector<Entry> contentList;
};

class UIDailyItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "DailyItem"};
  using Component::Component;

  // The cell is given a group id and a bought flag and not a ShopData, so a group can be drawn
  // without a pack object for it.
  void InitData(const std::string& groupId, bool bought, int index);
  void InitUI(const Ptr<const config::Purchase>& purchase, bool extraDiamonds, bool bought);

  toolkit::Controller& pageState = Child("pageState");
  toolkit::Controller& hasNormalDiamond = Child("hasNormalDiamond");
  UIButtonShopBuy& buyButton = Child("buyButton");
  // Named apart from the section's own chest, which a path must tell from it.
  toolkit::Loader& chestIcon = Child("boxIcon");
  UIThingIcon& goldDiamondIcon1 = Child("goldDiamondIcon1");
  toolkit::Text& goldDiamondNum1 = Child("goldDiamondNum1");
  UIThingIcon& diamondIcon1 = Child("diamondIcon1");
  toolkit::Text& diamondNum1 = Child("diamondNum1");
  UIThingIcon& goldDiamondIcon = Child("goldDiamondIcon");
  toolkit::Text& goldDiamondNum = Child("goldDiamondNum");
  toolkit::Text& cateName = Child("cateName");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& checkButton = Child("checkButton");
  toolkit::Button& backButton = Child("backButton");
  toolkit::Widget& newGp = Child("newGp");
  toolkit::Widget& buyedGp = Child("buyedGp");
};

class UIDailyOfferCom : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "DailyOfferCom"};
  using Component::Component;

  void InitData(const std::vector<Ptr<ShopData>>& dataList);
  // ShopNewView::RefreshDailyOffer calls this with nothing to pass, so any new state has to be
  // looked up here or already be in the page.
  void RefreshState();
  void TimeProgress();
  // The row that shows the group, or -1.
  int RowOf(const std::string& groupId) const;

  toolkit::Controller& boxState = Child("boxState");
  toolkit::List& cateList = Child("cateList");
  toolkit::Loader& backTopImg = Child("backTopImg");
  toolkit::Loader& chestIcon = Child("chestIcon");
  toolkit::Widget& freeClaimDesc = Child("freeClaimDesc");
  toolkit::Text& timeTxt = Child("timeTxt");

 private:
  // These are group ids, whereas the normal, super value and common pages keep pack pointers.
  // RowOf answers with -1 for a group that has no row, so check its result before using it as an
  // index.
  std::vector<std::string> ids_;
  std::vector<std::string> bought_;
};

class UIFirstPurchaseCom : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "FirstPurchaseCom"};
  using Component::Component;

  // The reward comes from treasure pack rows, so this page is not filled from a category's
  // ShopData list as the other page classes are.
  void InitReward(const config::Rows<config::TreasurePack>& treasurePacks);

  toolkit::Loader& backImg = Child("backImg");
  toolkit::List& rewardList = Child("rewardList");
  // A plain button and not a UIButtonShopBuy, so it declares none of the price parts that
  // LocalizeCurrencyShow writes to.
  toolkit::Button& buyButton = Child("buyButton");
};

class UICumulativePurchasedDiamond : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"shopNew", "CumulativePurchasedDiamond"};
  using Button::Button;

  toolkit::ProgressBar& progressBar = Child("progressBar");
  toolkit::Holder& holder = Child("holder");
  toolkit::Text& timeLeft = Child("timeLeft");
};

struct UIShopNew : toolkit::Window {
  static constexpr toolkit::Item kItem{"shopNew", "ShopNew"};
  using Window::Window;

  // The pages are all members of the window and are bound when it is constructed, whichever
  // category is chosen. Changing category is thus a matter of which page is shown and filled, not
  // of creating one.
  UINormalCom& normalPage = Child("normalPage");
  UISuperValueCom& superValuePage = Child("superValuePage");
  UICommonCom& commonPage = Child("commonPage");
  UIFirstPurchaseCom& firstPurchasePage = Child("firstPurchasePage");
  UIDailyOfferCom& dailyOfferPage = Child("dailyOfferPage");
  UICastleFundCom& castleFundPage = Child("castleFundPage");
  UISupplyDepotCom& supplyDepotPage = Child("supplyDepotPage");
  toolkit::Widget& chargeBackPage = Child("chargeBackPage");
  UIDiamondLabel& diamondLabel = Child("diamondLabel");
  UIDiamondLabel& goldDiamondLabel = Child("goldDiamondLabel");
  toolkit::List& cateList = Child("cateList");
  UIThingIcon& officon = Child("officon");
  toolkit::Text& offnum = Child("offnum");
  toolkit::Widget& tokenGp = Child("tokenGp");
  UICumulativePurchasedDiamond& cumulativePurchased = Child("cumulativePurchased");
};

class ShopNewView : public BaseView<UIShopNew> {
 public:
  static constexpr ViewId kId = ViewId::ShopNewView;

  void JumpToGroup(const std::string& purchaseKey);
  // Public, and easily confused with the private RefreshSupplyDepots below, which differs by one
  // letter. They are separate methods, so check which one a call means.
  void RefreshSupplyDepot();
  void RefreshRedTip();
  void RefreshCastleFundClaimState();
  void RefreshCateList();
  static OrderedMap<std::string, std::vector<Ptr<ShopData>>> GetCateGoryDic(
      const std::vector<Ptr<ShopData>>& packs);
  // Whether the reply's stores changed the list: a pack added or dropped.
  static bool MergeStores(const std::vector<Ptr<proto::Store>>& stores);

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER, DataType::EVENT_AWARD_LOGS, DataType::GOODSS};
  }
  // The three types in DataInterests are the ones this view asks for, so a branch here for a
  // further type needs that list extended as well.
  void HandleDataChange(DataType type) override;
  void Handle() override;
  void BeforeData() override;
  void SetData() override;
  // The super value, common and daily offer pages have a TimeProgress of their own, and so do the
  // super value and common cells. The other page classes have none, so a countdown added to one of
  // them needs a method there and a call to it.
  void TimeProgress() override;
  void OnClose() override;

  void RenderCateButtons();
  // A depot's claim, or a depot bought or run out: its section shows it, or the buttons' marks.
  void RefreshSupplyDepots();
  // The free chest of the day taken, or the day's offers bought.
  void RefreshDailyOffer() { UI->dailyOfferPage.RefreshState(); }
  void SelectCategory(const std::string& categoryId);
  void ShowCategory(const std::string& categoryId);
  // This is const and returns the id by value, so it only proposes a category and leaves curCateId
  // alone; the caller still has to select it. The list passed in may be empty, which the caller
  // must allow for in the result.
  std::string DefaultCategory(const std::vector<std::string>& shown) const;
  bool IsAllFinished(const std::string& categoryId) const;
  void SetUpCumulativeCharge();

  // Empty until a category has been chosen, so an empty string here means that no page is current
  // yet.
  std::string curCateId;
  bool jumpHere = false;
  // This has the same type as the result of GetCateGoryDic. That method is static and cannot store
  // into the view, so the caller has to assign the grouping here after the packs change.
  OrderedMap<std::string, std::vector<Ptr<ShopData>>> cateDict;
  config::Rows<config::PurchaseCategory> cateDataList;
  std::vector<Ptr<proto::ThingInfo>> nobilityAwards;
  int cumulativeChargeLeftTime = 0;
};

}  // namespace torvane::shop
