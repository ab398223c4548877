// The do-it-yourself gift box: two store packs, a small and a big one, whose goods the player
// picks from three rows of candidates, up to each row's limit. Buying first stores the picks on
// the server and then starts the store's purchase.
//
//   OpenFull(ViewId::SummerFunActivityView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/param_keys.h"
#include "config/tables/events.h"
#include "config/tables/purchases.h"
#include "core/param_keys.h"
#include "proto/event_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/ports/diy_purchase_page.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// One picked goods of a row.
struct SummerFunGoodsInfo {
  std::string thingid;
  int index_ = 0;
  int num = 0;
  std::string rowname;  // first second third

  bool operator==(const SummerFunGoodsInfo& other) const {
    return thingid == other.thingid && rowname == other.rowname && index_ == other.index_;
  }
};

struct UISummerFunBuyListItem;

// One pack and the goods picked for it.
struct SummerFunGiftBoxInfo {
  std::string Statestr;  // small big
  Ptr<const config::Purchase> PurchaseInfo;
  std::vector<std::string> Groupids;
  std::vector<int> SelectnumList;
  std::vector<config::Rows<config::DiyPurchaseThing>> RowGiftList;
  std::array<std::vector<SummerFunGoodsInfo>, 3> Rowsselectuids;
  std::vector<SummerFunGoodsInfo> Goodsuids;
  UISummerFunBuyListItem* ListItem = nullptr;

  int Total() const;
  // False when the row already holds as many as it may.
  bool CheckRowSelect(int row) const;
  bool SetRowSelect(int row, SummerFunGoodsInfo goods);
  void Remove(const SummerFunGoodsInfo& goods);
  bool Holds(const SummerFunGoodsInfo& goods) const;
  // The picked indexes of each group, for the server, in the order of the rows; a group named
  // twice is sent once, with the picks of both rows.
  DiyGroupPicks Groups() const;
};

// The purchases of `key` left in the instance `eventId`.
int DiyPurchasesLeft(const config::Purchase& pack, int64_t eventId);

struct UISummerFunGoodsBtn : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "SummerFunGoodsBtn"};
  using Button::Button;

  std::string thingid;
  int index_ = 0;
  int num = 0;
  std::string rowname;
  bool pressWatched = false;

  toolkit::Controller& pselect_ = Child("pselect_");  // yes no
  UIThingIcon& ticon = Child("ticon");
};

struct UISummerFunList : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "SummerFunList"};
  using Component::Component;

  std::string rowname;

  toolkit::List& list = Child("list");
};

struct UISummerFunBuyGoodsBtn : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "SummerFunBuyGoodsBtn"};
  using Button::Button;

  std::string thingid;

  UIThingIcon& tIcon = Child("tIcon");
};

struct UISummerFunBuyListItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "SummerFunBuyListItem"};
  using Component::Component;

  std::string statestr;

  toolkit::Controller& Size = Child("Size");
  toolkit::Text& golddiamondnum1 = Child("golddiamondnum1");
  toolkit::Text& diamondnum1 = Child("diamondnum1");
  toolkit::Text& golddiamondnum = Child("golddiamondnum");
  toolkit::Text& diamondnum = Child("diamondnum");
  toolkit::List& buylist = Child("buylist");
};

struct UISummerFunActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "SummerFunActivity"};
  using Window::Window;

  toolkit::Controller& tab = Child("tab");  // small big
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::RichText& titleLabel = Child("titleLabel");
  UISummerFunList& firstrow = Child("firstrow");
  UISummerFunList& secondrow = Child("secondrow");
  UISummerFunList& thirdrow = Child("thirdrow");
  // The two pack cards, a page each.
  toolkit::List& buylist = Child("buylist");
  UIButtonShopBuy& buybutton = Child("buybutton");
  toolkit::Text& buynum = Child("buynum");
  toolkit::Text& firstrownum = Child("firstrownum");
  toolkit::Text& secondrownum = Child("secondrownum");
  toolkit::Text& thirdrownum = Child("thirdrownum");
  toolkit::Text& giftnum = Child("giftnum");
  toolkit::RichText& time_ = Child("time_");
  toolkit::Widget& timeGp = Child("timeGp");
};

class SummerFunActivityView : public BaseView<UISummerFunActivity>, public DiyPurchasePage {
 public:
  static constexpr ViewId kId = ViewId::SummerFunActivityView;
  enum class SummerFunMode { small = 0, big = 1 };

  void ClearSelectGoods() override;
  const SummerFunGiftBoxInfo* Current() const { return currentGiftBoxInfo; }

 private:
  using Args = EventArgs;

  void BeforeData() override;
  void SetData() override {}
  void TimeProgress() override;

  void InitInfo();
  void RefreshNums();
  void RefreshBuyList(bool scroll);
  void RenderCandidate(int row, int index, UISummerFunGoodsBtn& button);
  void OnCandidate(int row, UISummerFunGoodsBtn& button);
  void Buy();
  void BuyFun();
  UISummerFunBuyListItem& Card(SummerFunMode mode);
  std::array<UISummerFunList*, 3> Rows();

  std::string eid;
  int64_t eventId = 0;
  Ptr<const config::Event> event_;
  config::Rows<config::Purchase> purchasesList;
  SummerFunMode state = SummerFunMode::small;
  std::vector<SummerFunGiftBoxInfo> giftBoxInfos;
  SummerFunGiftBoxInfo* currentGiftBoxInfo = nullptr;
  bool isDragGoodsList = false;
  bool isLongPress = false;
};

}  // namespace torvane::activity
