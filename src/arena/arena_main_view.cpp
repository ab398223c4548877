/*
 * Runs the arena's home screen from two sources: the reply to RequestOpenData, kept in openData_
 * and null until it first arrives, and the player's own record from Data::Colosseum(). BeforeData
 * sets up the lists and sends the first request; OnInfo then fills in the period, its count-down
 * and the opponents, while data changes and ARENA_CHANGED bring later refreshes. A rank that got
 * worse or a period that ended makes the screen ask again, with rank_ and askedEndTime_ keeping
 * one event from asking twice. OnRestore takes up what a challenge left in AfterChallenge.
 */
#include "arena/arena_main_view.h"

#include <algorithm>

#include "arena/arena_controller.h"
#include "arena/challenge_view.h"
#include "arena/param_keys.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/routine.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/counted_text.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "engine/loop.h"
#include "net/network_manager.h"
#include "proto/sync.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/arena_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/cost_confirm.h"
#include "ui/get_thing.h"
#include "ui/list_tween_animation.h"
#include "ui/ports/guide.h"
#include "ui/ports/main_screen.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::arena {

using toolkit::EscapeMarkup;
using toolkit::Markup;
namespace {

constexpr int kMostOpponents = 3;
constexpr float kOpponentSlide = 126;
// The guide's arrow that points at the first fight button, once.
constexpr const char* kChallengeGuide = "900094";

Ptr<proto::Colosseum> Arena() { return Data::Colosseum(); }

std::string OwnName() {
  const auto alliance = Data::Union();
  return GameUtils::UserNameInfo("", alliance ? alliance->tag : "", Data::User()->name);
}

void ShowArenaCoins(bool shown) {
  if (const auto screen = Find<MainScreen>()) screen->setArenaCoinVisable(shown);
}

// Waits for the next frame before pointing. The screen, the button or the guide may be gone by
// then, so all three are tested after the wait and not before it.
Routine PointAtFirstFight(Ref<ArenaMainView> view, Ref<toolkit::Widget> button) {
  co_await engine::NextFrame();
  const auto guide = Find<GuidePort>();
  if (view && button && guide) guide->JustShowArrow(*view, *button, kChallengeGuide, 0, 0);
}

}  // namespace

// Prices.

int ArenaMainView::getBuyTimesCost(int bought) {
  // The first purchase has its own base of 2.5; later ones use the square of the count plus 3.
  // With a ratio of 10, 0, 1, 2 and 3 earlier purchases give prices of 25, 40, 70 and 120. A
  // fraction is cut off, not rounded: a ratio of 1 makes the first price 2.
  const float base =
      bought < 1 ? 2.5f : static_cast<float>(bought) * static_cast<float>(bought) + 3.0f;
  return Saturate<int>(std::trunc(static_cast<double>(base) *
                                  static_cast<double>(Config::Constants().BuyEntriesRatio)));
}

int ArenaMainView::RefreshCost(int done) {
  const auto& constants = Config::Constants();
  if (done < constants.ChangeOpponentInitialDiamondTimes) return 0;
  // The product is formed in 64 bits, so that a large count cannot overflow int before the result
  // is narrowed. With 3 free refreshes and a step of 5, done values of 2, 3 and 4 give 0, 5 and
  // 10.
  return Saturate<int>(int64_t{constants.ChangeOpponentAddDiamond} *
                       (done - constants.ChangeOpponentInitialDiamondTimes + 1));
}

// The boost rows.

void UIBuffItem::InitWithBuff(const Ptr<const config::ColosseumBoost>& boost,
                              const Ptr<proto::ColosseumBoost>& record) {
  colosseumBoost = boost;
  colosseumBoostData = record;
  boostId = boost->Id;
  buffIcon.InitWithArenaBoost(boostId);
  buffIcon.SetText("");
  // The end second itself counts as over, as it does in TimeProgress, where less than one second
  // left ends the boost. A boost without a record is never active.
  const bool active = record && GameUtils::NowUTC() < record->endTime;
  isActive.Select(active);
  buffName.SetText(active ? boost->Title + Markup::Good(Format(
                                               "({0})", GameUtils::FormatTimeInCityBuff(
                                                            record->endTime - record->startTime)))
                          : boost->Title);
  buffDesc.SetText(boost->Description);
  TimeProgress();
}

void UIBuffItem::TimeProgress() {
  if (!isActive.Is("true") || !colosseumBoostData) return;
  const int left = colosseumBoostData->endTime - GameUtils::NowUTC();
  if (left < 1) {
    isActive.Select("false");
    // Left with its length in green, a boost that has run out would read as one still running.
    buffName.SetText(colosseumBoost->Title);
    return;
  }
  const int total = colosseumBoostData->endTime - colosseumBoostData->startTime;
  timePb.SetProgress(total - left, total);
  timePb.SetText(GameUtils::FormatLeftTime(left));
}

// The screen.

std::vector<DataType> ArenaMainView::DataInterests() const {
  return {DataType::USER,
          DataType::COLOSSEUM,
          DataType::COLOSSEUM_BOOSTS,
          DataType::COLOSSEUM_SHOP_LOGS,
          DataType::GOODSS,
          DataType::USER_RESOURCE};
}

void ArenaMainView::HandleDataChange(DataType type) {
  switch (type) {
    case DataType::COLOSSEUM:
      return RegisterDataHandler({this, &ArenaMainView::RefreshRecord});
    case DataType::GOODSS:
    case DataType::COLOSSEUM_SHOP_LOGS:
      return RegisterDataHandler({this, &ArenaMainView::RefreshShop});
    case DataType::COLOSSEUM_BOOSTS:
      return RegisterDataHandler({this, &ArenaMainView::RefreshBuffs});
    case DataType::USER_RESOURCE:
      return RegisterDataHandler({this, &ArenaMainView::RefreshCoins});
    default:
      return;
  }
}

// The screen covers the main screen's counter, so it shows the coins it spends in its own.
void ArenaMainView::RefreshCoins() {
  UI->arenaCoinLabel.Init(Config::ResourceIds().ColosseumCoinsId,
                          Data::UserResource()->colosseumCoins);
}

void ArenaMainView::BeforeData() {
  UI->timeCountDownTxt.SetVisible(false);
  UI->notSetDef.SetVisible(false);
  RequestOpenData();
  // These bags are members, reused each time a line-up is opened. The constant entries are set
  // here; the constellation and the opponent are put in just before the opening.
  selectDefenceParam_ = Params{{kIsArena, true}, {kArenaState, "defence"}};
  selectAttackParam_ = Params{{kIsArena, true}, {kArenaState, "attack"}};
  SetUpLottery();
  SetUpShop();
  ShowArenaCoins(true);
  RefreshCoins();
  UI->playerIcon.onClick.Set(this, &ArenaMainView::OpenOwnDefence);
  // Loaded on demand: asking brings them, and their arrival refreshes the tabs.
  (void)Data::ColosseumBoosts();
  (void)Data::ColosseumShopLogs();
  if (buffKeys_.empty()) {
    // A boost's row number is its place in this list, from which RefreshBuffs also takes the
    // count. The keys are sorted once and kept, so the rows hold their order through every
    // refresh.
    buffKeys_ = Config::ColosseumBoostHash().Keys();
    std::ranges::stable_sort(buffKeys_);
  }
  UI->buffList.SetVirtual();
  UI->buffList.SetRenderer<UIBuffItem>(this, [this](int index, UIBuffItem& row) {
    const auto found = buffDataDic_.find(buffKeys_[index]);
    row.InitWithBuff(Config::ColosseumBoostHash()[buffKeys_[index]],
                     found == buffDataDic_.end() ? nullptr : found->second);
  });
  UI->buffList.OnClickItem<UIBuffItem>(this, [](int, UIBuffItem& row) {
    OpenWindow(ViewId::BuffGoodsListView, {{kBoostId, row.boostId}, {kType, "arenaBoost"}});
  });
  // Soldier types come first and heroes after them: with 2 types, items 0 and 1 are soldiers and
  // item 2 is heroesIds_[0]. OnInfo therefore fills both lists before it sets the count.
  UI->starObjList.SetRenderer<UIStarObjectItem>(this, [this](int i, UIStarObjectItem& item) {
    const int types = static_cast<int>(soldierTypes_.size());
    if (i < types) {
      item.type.Select("s_soldier");
      item.smallSoldier.InitWithSidTypeOnly(soldierTypes_[i]);
      item.smallSoldier.SetText("");
    } else {
      item.type.Select("s_hero");
      item.smallHero.InitWithHid(heroesIds_[i - types], true);
      item.smallHero.OnlyShowHead();
    }
  });
  UI->starObjList.onClickItem.Set(this, [this] {
    if (openData_) OpenWindow(ViewId::ArenaStarUpView, starUpParam_);
  });
  UI->enemyList.SetRenderer<UIEnemyItem>(this, &ArenaMainView::RenderEnemy);
}

void ArenaMainView::Handle() {
  // The transport's handler, which runs first, has counted the new battle logs.
  Inst<NetworkManager>().RegisterNotificationHandler(
      this, MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
      [this] { RegisterDataHandler({this, &ArenaMainView::UpdateBattleLog}); });
  Inst<GameNotification>().AddObserver(NotificationType::ARENA_CHANGED,
                                       {this, [this](const Params&) { RequestOpenData(); }});
  UI->tabControl.onChanged.Set(this, &ArenaMainView::OnTab);
  RegisterOpenWindow(UI->getNewBtn, ViewId::ArenaGetNewCoinView);
  UI->starDetailButton.onClick.Set(this, [this] {
    if (openData_) OpenWindow(ViewId::ArenaStarUpView, starUpParam_);
  });
  UI->rankBtn.onClick.Set(this, [this] {
    if (openData_) OpenFull(ViewId::ArenaRankView, constellationIdParam_);
  });
  RegisterOpenFull(UI->recordBtn, ViewId::ArenaRecordView);
  RegisterOpenFull(UI->detailButton, ViewId::ArenaTipView);
  UI->setDefenceBtn.onClick.Set(this, [this] {
    if (!openData_) return;
    selectDefenceParam_.Set(kConstellationsId, openData_->constellationId);
    OpenFull(ViewId::ChallengeView, selectDefenceParam_);
  });
  UI->powerButton.onClick.Set(this, [this] { PopupV(PopupKey::MainRole_power, UI->powerButton); });
  UI->addTimesBtn.onClick.Set(this, &ArenaMainView::BuyEntries);
  UI->refreshBtnFree.onClick.Set(this, &ArenaMainView::ChangeOpponent);
  UI->refreshBtnCost.onClick.Set(this, [this] {
    // The price is the one RefreshRecord last worked out. It is checked before the confirmation,
    // so a player short of diamonds gets the error instead of a question.
    if (Data::User()->diamond < diamondCostToRefresh_) {
      return ReportNetError(RetCode::DIAMOND_SHORTAGE);
    }
    UICommon::CheckCostConfirm(CostConfirmType::DEFAULT, diamondCostToRefresh_,
                               {this, &ArenaMainView::ChangeOpponent}, "");
  });
  UI->reduceButton.onClick.Set(this, [this] { UI->numberLabel.ChangeValue(-1); });
  UI->addButton.onClick.Set(this, [this] { UI->numberLabel.ChangeValue(1); });
  UI->buyButton.onClick.Set(this, &ArenaMainView::Buy);
  UI->lotteryButton.onClick.Set(this, &ArenaMainView::Draw);
}

void ArenaMainView::OpenOwnDefence() {
  if (!openData_) return;
  // This bag also serves the opponents' icons. Entries of an earlier opening stay in it, so kType
  // is what tells the player's own line-up from an opponent's.
  defenceDetailParam_.Set(kConstellationId, openData_->constellationId);
  defenceDetailParam_.Set(kType, "Colosseum");
  defenceDetailParam_.Set(kOwnLineUp, Arena());
  OpenWindow(ViewId::ArenaDefenceDetailView, defenceDetailParam_);
}

void ArenaMainView::OnTab() {
  const auto& page = UI->tabControl.SelectedPage();
  if (page == "buff") return RefreshBuffs();
  if (page == "shop") return RefreshShop();
  if (page == "lottery") return RequestLottery();
}

// The information.

void ArenaMainView::RequestOpenData() {
  HandleProcess<proto::ColosseumInfoResp>(MsgId::ID_COLOSSEUM_INFO, proto::ColosseumInfoReq{},
                                          &ArenaMainView::OnInfo);
}

void ArenaMainView::OnInfo(const proto::ColosseumInfoResp& reply) {
  if (!IsViewAvailable()) return;
  openData_ = MakePtr(reply);
  UI->playerIcon.InitSelf();
  UI->nameTxt.SetText(OwnName());
  UI->powerTxt.SetText(GameUtils::FormatThousandNumber(Data::UserPower()->power));
  RefreshRecord();
  constellationIdParam_.Set(kConstellationId, openData_->constellationId);
  const auto row = Config::ColosseumConstellationsHash().Find(openData_->constellationId);
  if (!row) return CloseMySelf();
  starUpParam_.Set(kColosseumConstellations, row);
  endTime_ = openData_->endTime;
  starUpParam_.Set(kEndTime, endTime_);
  // This has to come first: RefreshCountDown acts on a passed end only while the label is visible,
  // so a reply whose end has already passed would otherwise not be asked about again.
  UI->timeCountDownTxt.SetVisible(true);
  RefreshCountDown();
  soldierTypes_ = CommaList(row->Types);
  heroesIds_ = CommaList(row->Heroes);
  UI->starObjList.SetNumItems(soldierTypes_.size() + heroesIds_.size());
  UI->starEffectTip.SetText(ReplaceAll(row->Description, "\\n", "\n"));
  RefreshOpponents();
}

void ArenaMainView::RefreshRecord() {
  const auto arena = Arena();
  if (!arena) return;
  const std::string today = GameUtils::TodayUTC();
  // The reset comes before the price and the labels, which read these fields. Writing recordDay
  // makes it happen once a day; without that, each refresh would refill entries already spent. An
  // empty recordDay is left alone.
  if (!arena->recordDay.empty() && arena->recordDay != today) {
    // A new day, in the client's copy until the server's next push.
    arena->entries = Config::Constants().FreeEntries;
    arena->buyEntriesTimes = 0;
    arena->changeOpponent = 0;
    arena->recordDay = today;
  }
  diamondCostToRefresh_ = RefreshCost(arena->changeOpponent);
  // A price of 0 alone does not count as free: if the config's step were 0, refreshes past the
  // free ones would cost 0 too.
  UI->isFreeRefresh.Select(diamondCostToRefresh_ == 0 &&
                           arena->changeOpponent <
                               Config::Constants().ChangeOpponentInitialDiamondTimes);
  UI->refreshCostLabel.SetText(GameUtils::FormatNumber(diamondCostToRefresh_));
  if (arena->rank < 1) {
    UI->myRankValueTxt.SetText(LocaleText(LocaleKey::Arena_rankLow));
  } else {
    UI->myRankValueTxt.SetText(GameUtils::FormatThousandNumber(arena->rank));
    rankDownCheck();
  }
  UI->timesTip2.SetText(GameUtils::FormatThousandNumber(arena->entries));
  UI->isHasTimes.Select(arena->entries > 0);
  UI->isSetDefence.Select(arena->rank != 0);
  UI->addTimesBtn.SetVisible(arena->entries < 1);
  UI->notSetDef.SetVisible(openData_ != nullptr);
  UpdateBattleLog();
}

void ArenaMainView::UpdateBattleLog() {
  if (!IsViewAvailable()) return;
  const int unread = Inst<LocalCache>().UnReadArenaBattleLog;
  UI->recordTip.SetVisible(unread > 0);
  if (unread > 0) UI->recordTip.SetText(GameUtils::FormatThousandNumber(unread));
}

// Compares the rank with the last one seen and answers whether it got worse, that is, whether the
// number grew. From 50 to 60 it answers true, asks for new information and closes an open line-up;
// from 50 to 40 it shows the tip and answers false. At the first sight of a rank, with rank_ still
// 0, it only remembers it.
bool ArenaMainView::rankDownCheck() {
  const auto arena = Arena();
  const int now = arena ? arena->rank : 0;
  if (now == 0) return false;
  const int seen = rank_;
  // Stored before the request: the reply leads through OnInfo and RefreshRecord back to this
  // method, which must then find the ranks equal, or it would ask again and again.
  rank_ = now;
  if (now > seen && seen >= 1) {
    // Pushed down while away: the opponents on screen are stale.
    RequestOpenData();
    if (const auto challenge = GetOpenedView<ChallengeView>()) challenge->CloseMySelf();
    PlainTips(LocaleText(LocaleKey::Arena_enemyChange), TIPSICON::NORMAL);
    return true;
  }
  if (now < seen) PlainTips(LocaleText(LocaleKey::Arena_enemyChange), TIPSICON::NORMAL);
  return false;
}

void ArenaMainView::RefreshCountDown() {
  const int now = GameUtils::NowUTC();
  if (now < endTime_) {
    UI->timeCountDownTxt.SetText(GameUtils::FormatLeftTime(endTime_ - now));
    UI->timeCountDownTxt.SetVisible(true);
  } else if (UI->timeCountDownTxt.IsVisible()) {
    UI->timeCountDownTxt.SetVisible(false);
    // Once for each period's end, though the server may answer with the end that has passed.
    if (askedEndTime_ != endTime_) {
      // Take an end of 1000: at 1000 the label is hidden and one request goes out. If the reply
      // says 1000 again, OnInfo shows the label, this branch hides it, and askedEndTime_ stops a
      // second request. A reply with 2000 starts the count-down anew.
      askedEndTime_ = endTime_;
      RequestOpenData();
    }
  }
  UI->rewardTip.SetVisible(ArenaCommon::GetTotalRankAward() > 0);
}

void ArenaMainView::TimeProgress() {
  if (UI->tabControl.Is("arena")) return RefreshCountDown();
  if (UI->tabControl.Is("buff")) {
    for (auto* row : UI->buffList.Rows<UIBuffItem>()) row->TimeProgress();
  }
}

// The opponents.

void ArenaMainView::RefreshOpponents() {
  const int count =
      openData_ ? std::min<int>(kMostOpponents, static_cast<int>(openData_->opponents.size())) : 0;
  UI->enemyList.SetNumItems(count);
  ShowGuide();
}

// RefreshOpponents takes the count from openData_, so the data is there and the index is in range.
// The click handlers hold their own pointer to the opponent, which stays valid when a refresh
// replaces the list.
void ArenaMainView::RenderEnemy(int index, UIEnemyItem& item) {
  const auto& enemy = openData_->opponents.at(index);
  item.enemyIcon.InitWithLeader(enemy->leader, enemy->lockedFigure, enemy->profileFrame);
  item.nameTxt.SetText(GameUtils::UserNameInfo("", enemy->unionTag, enemy->userName));
  item.rankTxt.SetText(GameUtils::FormatThousandNumber(enemy->rank));
  item.powerTxt.SetText(GameUtils::FormatThousandNumber(enemy->power));
  item.fightBtn.onClick.Set(this, [this, index, enemy] {
    // Read at the tap and not when the row was drawn, since the entries can change without the
    // rows being drawn again.
    if (Arena()->entries < 1)
      return PlainTips(LocaleText(LocaleKey::Arena_noTimes), TIPSICON::ALERT);
    selectAttackParam_.Set(kConstellationsId, openData_->constellationId);
    selectAttackParam_.Set(kEnemyIndex, index);
    selectAttackParam_.Set(kOpponentRank, enemy->rank);
    selectAttackParam_.Set(kOpponentUid, enemy->uid);
    OpenFull(ViewId::ChallengeView, selectAttackParam_);
  });
  item.enemyIcon.onClick.Set(this, [this, enemy] {
    defenceDetailParam_.Set(kConstellationId, openData_->constellationId);
    defenceDetailParam_.Set(kType, "ColosseumUserInfo");
    defenceDetailParam_.Set(kOtherLineUp, enemy);
    OpenWindow(ViewId::ArenaDefenceDetailView, defenceDetailParam_);
  });
  auto& power = item.powerButton;
  power.onClick.Set(this, [&power] { PopupV(PopupKey::MainRole_power, power); });
}

// Called both when the screen has opened and when the opponents are set, because either can come
// last. Until opened_ is set the call does nothing, and OnOpen makes up for it.
void ArenaMainView::ShowGuide() {
  if (!opened_) return;
  const std::string guide = kChallengeGuide;
  const bool inServerRecord = std::ranges::any_of(
      Data::Guides(), [&](const auto& record) { return record->guideId == guide; });
  if (LocalData::HasTrigGuideId(guide) || inServerRecord || UI->enemyList.NumItems() == 0) return;
  const auto rows = UI->enemyList.Rows<UIEnemyItem>();
  if (rows.empty()) return;
  StartRoutine(PointAtFirstFight(this, &rows.front()->fightBtn));
}

// The free and the paid button both end here. Just the opponents are taken from the reply; the
// count of refreshes, and so the next price, is read from the arena record in RefreshRecord.
void ArenaMainView::ChangeOpponent() {
  HandleProcess<proto::ChangeOpponentResp>(MsgId::ID_CHANGE_OPPONENT, proto::ChangeOpponentReq{},
                                           [this](const proto::ChangeOpponentResp& reply) {
                                             if (!openData_) return;
                                             openData_->opponents = reply.opponents;
                                             RefreshOpponents();
                                             ListTweenAnimation::DoListAnimation(
                                                 UI->enemyList, UI->enemyList.NumItems(),
                                                 kOpponentSlide);
                                           });
}

void ArenaMainView::BuyEntries() {
  const auto arena = Arena();
  // The price shown in the dialog is also the one checked when the player confirms. The diamonds
  // are read only at that point, since they may have changed while the dialog was open.
  const int cost = getBuyTimesCost(arena->buyEntriesTimes);
  const int entries = Config::Constants().BuyEntries;
  Confirm(CountedText(LocaleKey::Arena_buyTimesTip, entries, cost, entries),
          Action{this, [this, cost] {
                   if (Data::User()->diamond < cost)
                     return ReportNetError(RetCode::DIAMOND_SHORTAGE);
                   HandleProcess<proto::CommonResp>(
                       MsgId::ID_BUY_ENTRIES, proto::BuyEntriesReq{}, [this] {
                         const auto now = Arena();
                         UI->timesTip2.SetText(GameUtils::FormatThousandNumber(now->entries));
                         UI->addTimesBtn.SetVisible(now->entries < 1);
                       });
                 }});
}

// The boosts.

void ArenaMainView::RefreshBuffs() {
  // Emptied first, so that a record no longer in the data does not linger as an active boost.
  // Boosts without a record still get a row, as the count comes from the config's keys.
  buffDataDic_.clear();
  for (const auto& boost : Data::ColosseumBoosts()) buffDataDic_[boost->bid] = boost;
  UI->buffList.SetNumItems(buffKeys_.size());
}

// Back from a replay.

void ArenaMainView::OnRestore() {
  ShowArenaCoins(true);
  // Done before the early return, because the rank can change while another screen is on top, with
  // no challenge at all.
  const bool dropped = rankDownCheck();
  auto& after = Inst<AfterChallenge>();
  if (!after.afterChallenge) return;
  // Cleared at once, so that the next return does not announce the ticket or set the opponents a
  // second time.
  after.afterChallenge = false;
  if (after.hasLotteryTicketAfterChallenge) {
    after.hasLotteryTicketAfterChallenge = false;
    const std::string ticket = Config::GoodsIds().LotteryTicketId;
    PlainTips(LocaleText(LocaleKey::Common_claimSth, UICommon::GetThingName(ticket), 1),
              TIPSICON::GOODS, ticket);
    GetThing::Inst().GetRewards({ticket});
  }
  // After a drop, rankDownCheck has already asked for new information, and the opponents from the
  // challenge are passed over in favour of that reply.
  if (!after.opponentsAfterChallenge || !openData_ || dropped) return;
  // The vector is copied, not shared: the next ArenaChallengeFunc empties the one in
  // AfterChallenge, which would otherwise take the opponents away from this screen.
  openData_->opponents = *after.opponentsAfterChallenge;
  RefreshOpponents();
}

void ArenaMainView::OnOpen() {
  BaseView::OnOpen();
  opened_ = true;
  ShowGuide();
}

void ArenaMainView::OnClose() {
  BaseView::OnClose();
  opened_ = false;
  ShowArenaCoins(false);
  // Its arrow points into this screen: left on, it would point at nothing over the city and keep
  // the player's taps from it. The step is already saved, so it does not come back.
  const auto guide = Find<GuidePort>();
  // Another guide may be running by now, and that one is left alone.
  if (guide && guide->CurrentGuideId() == kChallengeGuide) guide->CloseGuide();
}

void ArenaMainView::OnDispose() {
  if (diamondSeq_) diamondSeq_->Kill(false);
  BaseView::OnDispose();
}

}  // namespace torvane::arena
