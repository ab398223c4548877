// The arena's home screen, in four tabs: the arena (the player's rank, defence and power, the
// period's constellation and its count-down, up to three opponents with their paid refresh, the
// entries and their price, the rank award, the ranking and the battle log), the boosts, the arena
// shop and the diamond lottery.
//
//   OpenFull(ViewId::ArenaMainView);
//
// The screen asks for its information again on ARENA_CHANGED, which the arena's controller sends
// after a defence was set; the battle log's push and the battle log call UpdateBattleLog. Threads:
// main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "arena/star_up_view.h"
#include "base/params.h"
#include "base/ptr.h"
#include "config/tables/arena.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "proto/arena.h"
#include "proto/arena_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/number_fields.h"
#include "ui/widgets/player_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::arena {

// One of the opponents.
struct UIEnemyItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"arena", "EnemyItem"};
  using Component::Component;

  UIPlayerIcon& enemyIcon = Child("enemyIcon");
  toolkit::Text& rankTxt = Child("rankTxt");
  toolkit::Text& powerTxt = Child("powerTxt");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Button& fightBtn = Child("fightBtn");
  toolkit::Button& powerButton = Child("powerButton");
  toolkit::Widget& rankTip = Child("rankTip");
};

// One boost, with the time its purchase has left.
class UIBuffItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"arena", "BuffItem"};
  using Button::Button;

  void InitWithBuff(const Ptr<const config::ColosseumBoost>& boost,
                    const Ptr<proto::ColosseumBoost>& record);
  void TimeProgress();

  std::string boostId;
  Ptr<const config::ColosseumBoost> colosseumBoost;
  Ptr<proto::ColosseumBoost> colosseumBoostData;

  toolkit::Controller& isActive = Child("isActive");
  UIGoodsIcon& buffIcon = Child("buffIcon");
  toolkit::Text& buffName = Child("buffName");
  toolkit::Text& buffDesc = Child("buffDesc");
  toolkit::ProgressBar& timePb = Child("timePb");
  toolkit::Widget& goBtn = Child("goBtn");
};

// One offer of the shop.
class UIStoreSubItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"arena", "StoreSubItem"};
  using Button::Button;

  void InitUnionShop(const Ptr<const config::ColosseumShop>& row);
  void SetChosen(bool chosen);

  std::string sid, gid;
  Ptr<const config::ColosseumShop> configData;

  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Widget& selectFlag = Child("selectFlag");
  UIResourceIcon& needIcon = Child("needIcon");
  toolkit::Text& needNumLabel = Child("needNumLabel");
  toolkit::Text& discountLabel = Child("discountLabel");
  toolkit::Text& discountTxt = Child("discountTxt");
  toolkit::Widget& discountGp = Child("discountGp");
};

// A row of up to three offers.
class UIStoreItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"arena", "StoreItem"};
  using Component::Component;

  void InitWithUnionShop(const std::vector<Ptr<const config::ColosseumShop>>& offers,
                         int startIndex, int len);
  // Taps the cell as the player would; nothing for a place past the row.
  void ItemInitCall(int index);
  void ClearSelection();

  int StartIndex = 0;
  int Len = 0;
  toolkit::List& subList = Child("subList");
};

// A winner of the lottery.
struct UIlotteryRecordItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"arena", "lotteryRecordItem"};
  using Component::Component;

  toolkit::Controller& rank = Child("rank");
  toolkit::Controller& even = Child("even");
  toolkit::Text& playerRank = Child("playerRank");
  toolkit::Text& playerName = Child("playerName");
  toolkit::Label& diamondLabel = Child("diamondLabel");
};

struct UIArenaMain : toolkit::Window {
  static constexpr toolkit::Item kItem{"arena", "ArenaMain"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& isSetDefence = Child("isSetDefence");
  toolkit::Controller& isFreeRefresh = Child("isFreeRefresh");
  toolkit::Controller& isHasGoods = Child("isHasGoods");
  toolkit::Controller& isHasTimes = Child("isHasTimes");
  toolkit::Button& type0 = Child("type0");
  toolkit::Button& type1 = Child("type1");
  toolkit::Button& type2 = Child("type2");
  toolkit::Button& type3 = Child("type3");
  toolkit::Button& detailButton = Child("detailButton");
  UICoinLabel& arenaCoinLabel = Child("arenaCoinLabel");
  toolkit::Text& timeCountDownTxt = Child("timeCountDownTxt");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::List& starObjList = Child("starObjList");
  toolkit::Widget& notSetDef = Child("notSetDef");
  toolkit::Button& starDetailButton = Child("starDetailButton");
  toolkit::Button& setDefenceBtn = Child("setDefenceBtn");
  toolkit::Button& powerButton = Child("powerButton");
  toolkit::Text& powerTxt = Child("powerTxt");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& starEffectTip = Child("starEffectTip");
  toolkit::Button& getNewBtn = Child("getNewBtn");
  toolkit::Widget& rewardTip = Child("rewardTip");
  toolkit::Text& myRankValueTxt = Child("myRankValueTxt");
  toolkit::Text& myRankTipTxt = Child("myRankTipTxt");
  toolkit::List& enemyList = Child("enemyList");
  toolkit::Button& rankBtn = Child("rankBtn");
  toolkit::Button& recordBtn = Child("recordBtn");
  toolkit::Label& recordTip = Child("recordTip");
  toolkit::Button& refreshBtnFree = Child("refreshBtnFree");
  toolkit::Button& refreshBtnCost = Child("refreshBtnCost");
  toolkit::Text& refreshCostLabel = Child("refreshCostLabel");
  toolkit::Button& addTimesBtn = Child("addTimesBtn");
  toolkit::Text& timesTip2 = Child("timesTip2");
  toolkit::List& buffList = Child("buffList");
  // The shop.
  toolkit::List& goodsList = Child("goodsList");
  toolkit::Text& nameLabel = Child("nameLabel");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::RichText& ownLabel = Child("ownLabel");
  toolkit::RichText& descLabel = Child("descLabel");
  UINumberInputLabel& numberLabel = Child("numberLabel");
  toolkit::Button& reduceButton = Child("reduceButton");
  toolkit::Button& addButton = Child("addButton");
  toolkit::Button& buyButton = Child("buyButton");
  toolkit::Text& limitBuyLabel = Child("limitBuyLabel");
  // The lottery.
  toolkit::List& lotteryList = Child("lotteryList");
  toolkit::Loader& backLottery = Child("backLottery");
  toolkit::Holder& lotteryHolder = Child("lotteryHolder");
  toolkit::Label& diamondLabel = Child("diamondLabel");
  toolkit::Button& plusButton = Child("plusButton");
  UIGoodsIcon& lotteryIcon = Child("lotteryIcon");
  toolkit::Text& goodsNumber = Child("goodsNumber");
  toolkit::Button& lotteryButton = Child("lotteryButton");
  toolkit::Widget& emptyCom = Child("emptyCom");
  toolkit::Widget& center = Child("center");
};

class ArenaMainView : public BaseView<UIArenaMain> {
 public:
  static constexpr ViewId kId = ViewId::ArenaMainView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  void RequestOpenData();
  void UpdateBattleLog();
  void ClearSelection();
  void UpdateSelectInfo(const Ptr<const config::ColosseumShop>& row);

  // The price of the next entries after `bought` purchases today.
  static int getBuyTimesCost(int bought);
  // The price of the next opponent refresh after `done` today; 0 while they are free.
  static int RefreshCost(int done);
  // The offers on sale now, in display order, after the day's reset of the purchase log.
  static std::vector<Ptr<const config::ColosseumShop>> OffersNow();

  // What the screen shows, for tests.
  const Ptr<proto::ColosseumInfoResp>& OpenData() const { return openData_; }
  int Rank() const { return rank_; }
  const std::vector<Ptr<const config::ColosseumShop>>& Offers() const { return shopGoods_; }
  // The lottery's parts as they are drawn, the lowest first; empty without its model.
  std::vector<std::string> LotteryParts() const;

 private:
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;
  void OnRestore() override;
  void OnOpen() override;
  void OnClose() override;
  void OnDispose() override;

  void OnInfo(const proto::ColosseumInfoResp& reply);
  void RefreshRecord();
  bool rankDownCheck();
  void RefreshOpponents();
  void RenderEnemy(int index, UIEnemyItem& item);
  void ShowGuide();
  void RefreshCountDown();
  void RefreshBuffs();
  void RefreshCoins();
  void ChangeOpponent();
  void BuyEntries();
  void OnTab();
  void OpenOwnDefence();

  // The shop and the lottery (arena_shop.cpp).
  void SetUpShop();
  void RefreshShop();
  bool _getUnionShopGoodsData();
  void RenderShopRow(int index, UIStoreItem& item);
  void Buy();
  void SetUpLottery();
  void RequestLottery();
  void RefreshLottery();
  void Draw();
  void PlayDraw(int diamonds);

  Ptr<proto::ColosseumInfoResp> openData_;
  int rank_ = 0;
  int endTime_ = 0;
  // Until the screen has come to rest, where an arrow pointed at its buttons would stay.
  bool opened_ = false;
  std::vector<std::string> soldierTypes_, heroesIds_;
  int diamondCostToRefresh_ = 0;
  std::vector<std::string> buffKeys_;
  std::map<std::string, Ptr<proto::ColosseumBoost>> buffDataDic_;
  Params selectDefenceParam_, selectAttackParam_, defenceDetailParam_, starUpParam_,
      constellationIdParam_;
  // The period end that has been asked about already.
  int askedEndTime_ = 0;

  std::vector<Ptr<const config::ColosseumShop>> shopGoods_;
  Ptr<const config::ColosseumShop> selectUnionShopCfg_;
  std::string selectGid_;
  Ptr<proto::ColosseumLotteryInfoResp> lotteryData_;
  std::array<Ref<engine::Node>, 6> lotteryParts_;
  Ref<engine::TweenSequence> diamondSeq_;
};

// The shop row that was chosen last, kept across the screen's openings: Inst<ShopSelection>().
struct ShopSelection {
  std::string selectSid;
};

}  // namespace torvane::arena
