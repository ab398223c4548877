/*
 * Turns the commands of the activity pages into server requests and passes the replies to
 * whichever page is still there. Register ties each command to a method, which fills a request
 * from the Params bag and sends it with callbacks. HandleProcess takes a success callback and,
 * where needed, one for failure; HandleProcessAnyCode gives every result code to a single
 * callback, which must report errors itself. Callbacks look their page up again when the reply
 * arrives, since it may have closed or been covered meanwhile, and they capture by value what they
 * need from the request.
 */
#include "activity/activity_controller.h"

#include <algorithm>
#include <optional>

#include "activity/page_callbacks.h"
#include "activity/param_keys.h"
#include "base/log.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/purchases.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/shop.h"
#include "proto/user_records.h"
#include "services/analytics_service.h"
#include "services/purchase_manager.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "toolkit/widget.h"
#include "ui/cost_confirm.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"

namespace torvane::activity {
namespace {

// The page of that interface, when it is the view on top and still has its screen.
template <class Page>
Page* CurrentPage() {
  // Availability is asked of the IView behind the page interface, so a page that yields no IView
  // gives null. The raw pointer is meant for use at once, since the Ref that found it ends with
  // this call.
  const Ref<Page> page = GetCurrentView<Page>();
  const Ref<IView> view = page.template As<IView>();
  return view && view->IsViewAvailable() ? page.get() : nullptr;
}

// The same, wherever it stands among the open views.
template <class Page>
Page* OpenedPage() {
  // Meant for replies that should reach a page even when another view covers it, such as the
  // wheel's winner or the dragon hunt's entry page.
  const Ref<Page> page = GetOpenedView<Page>();
  const Ref<IView> view = page.template As<IView>();
  return view && view->IsViewAvailable() ? page.get() : nullptr;
}

void CloseOpened(ViewId id) {
  const Ref<IView> view = GetOpenedView(id);
  if (view && view->IsViewAvailable()) view->CloseMySelf();
}

// "things" of a bag, when it holds the things themselves.
std::vector<proto::ThingInfo> ThingsOf(const Params& params) {
  // Senders may put a value of another type under kThings, and Get then throws. The empty result
  // makes the claim skip its reward window instead of failing.
  try {
    return params.Get(kThings);
  } catch (const ParamsTypeError&) {
    return {};
  }
}

// Copies the things out of the reply's pointers, as the pages and the reward window take plain
// values. Null entries are dropped, so the result can be shorter than the reply: a thing, a null
// and a thing give two.
std::vector<proto::ThingInfo> Plain(const std::vector<Ptr<proto::ThingInfo>>& things) {
  std::vector<proto::ThingInfo> plain;
  for (const auto& thing : things) {
    if (thing) plain.push_back(*thing);
  }
  return plain;
}

}  // namespace

// Handlers come in two forms, with the sender's Params and without; those that need nothing from
// the sender leave them out.
void ActivityController::Register() {
  using C = ActivityController;
  RegisterCommand(CommandType::PLAY_WHEEL, &C::PlayWheelFunc);
  RegisterCommand(CommandType::AUTO_REFRESH_WHEEL, &C::AutoRefreshWheelFunc);
  RegisterCommand(CommandType::REFRESH_WHEEL, &C::RefreshWheelFunc);
  RegisterCommand(CommandType::GET_WHEEL_LATEST_LOG, &C::GetWheelLatestLogFunc);
  RegisterCommand(CommandType::LUCKYWHEEL_WHOGETREWOR, &C::WhoGetFinalReward);
  RegisterCommand(CommandType::LUCKYWHEEL_GETWHEELGUARANTEEAWAED, &C::GetWheelGuaranteeAward);
  RegisterCommand(CommandType::RECEIVE_SIGLE_AWARD, &C::ReceiveSignAwardFunc);
  RegisterCommand(CommandType::RECEIVE_SIGN_CUMULATIVE_AWARD, &C::ReceiveSignCumulativeAwardFunc);
  RegisterCommand(CommandType::RECEIVE_ONLINE_PACK, &C::ReceiveOnlinePackFunc);
  RegisterCommand(CommandType::START_QUSET, &C::StartQuestFunc);
  RegisterCommand(CommandType::COLLECT_QUEST_POINT, &C::CollectQuestPointFunc);
  RegisterCommand(CommandType::COLLECT_BONUS_QUEST_POINT, &C::CollectQuestBonusPointFunc);
  RegisterCommand(CommandType::ABORT_QUEST, &C::AbortQuestFunc);
  RegisterCommand(CommandType::DELETE_QUEST, &C::DeleteQuestFunc);
  RegisterCommand(CommandType::BUY_BONUS_QUEST, &C::BuyBonusQuestFunc);
  RegisterCommand(CommandType::COLLECT_UNION_FEST_AWARD, &C::CollectUnionFestAwardFunc);
  RegisterCommand(CommandType::SAVE_DIY_PURCHASE_THING, &C::SaveDiyPurChaseThing);
  RegisterCommand(CommandType::ADD_WATER_TO_POOL, &C::AddWaterToPool);
  RegisterCommand(CommandType::SEND_OPEN_TRAIN_DRAGON_ACTIVITY, &C::SendOpenTrainDragonActivity);
  RegisterCommand(CommandType::SEND_ENTER_TRAIN_DRAGON_GAME, &C::SendEnterTrainDragonGame);
  RegisterCommand(CommandType::SEND_TRAIN_DRAGON_GAME_END, &C::SendTrainDragonGameEnd);
  RegisterCommand(CommandType::SEND_GET_CALENDAR_AWARD, &C::SendGetCalendarAward);
  RegisterCommand(CommandType::SEND_GET_CHESS_BOARD_AWARD, &C::SendGetChessBoardReward);
  RegisterCommand(CommandType::SEND_ROLL_DICE, &C::SendRollDice);
}

// The wheel.

void ActivityController::PlayWheelFunc(const Params& params) {
  // The two callbacks split the outcome: a success hands the won things to the page, and a failure
  // calls ResumeInitWheel. Either is dropped if the wheel is no longer on top.
  HandleProcess<proto::ThingsResp>(
      MsgId::ID_PLAY_WHEEL, proto::PlayWheelReq{.batch = params.Get(kBatch)},
      [](const proto::ThingsResp& resp) {
        if (auto* page = CurrentPage<LuckyWheelPage>()) page->PlayWheelCallBack(Plain(resp.things));
      },
      [] {
        if (auto* page = CurrentPage<LuckyWheelPage>()) page->ResumeInitWheel();
      });
}

// Sends at once, with no price check or confirmation, unlike RefreshWheelFunc. Success ends in the
// same RefreshWheelCallBack.
void ActivityController::AutoRefreshWheelFunc() {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_AUTO_REFRESH_WHEEL, proto::AutoRefreshWheelReq{},
      [] {
        if (auto* page = CurrentPage<LuckyWheelPage>()) page->RefreshWheelCallBack();
      },
      [] {
        if (auto* page = CurrentPage<LuckyWheelPage>()) page->ResumeInitWheel();
      });
}

// The price rises by a fixed step: with an initial price of 10 and a step of 5, counts 1, 2 and 3
// cost 10, 15 and 20. A count below 1 is free. The constants are widened to 64 bits before the
// multiplication, so a large count cannot overflow it.
int64_t ActivityController::WheelRefreshCost(int32_t refreshes) {
  if (refreshes < 1) return 0;
  const auto& constants = Config::Constants();
  return int64_t{constants.WheelRefreshInitialDiamond} +
         int64_t{constants.WheelRefreshAddDiamond} * (refreshes - 1);
}

void ActivityController::RefreshWheelFunc() {
  // The stored count is passed as it is, so a count of 0 makes this refresh free and a count of 1
  // costs the initial price.
  const int64_t cost = WheelRefreshCost(Data::UserPersonalData()->wheelRefreshTimes);
  // A shortage is reported before any confirmation opens, so the player is not asked to approve a
  // price they cannot pay.
  if (Data::User()->diamond < cost) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  // The request sits inside the callback, so nothing is sent until CheckCostConfirm runs it.
  UICommon::CheckCostConfirm(CostConfirmType::DEFAULT, static_cast<double>(cost),
                             {this,
                              [this] {
                                HandleProcess<proto::CommonResp>(
                                    MsgId::ID_REFRESH_WHEEL, proto::RefreshWheelReq{}, [] {
                                      if (auto* page = CurrentPage<LuckyWheelPage>()) {
                                        page->_enablePlayGame(false);
                                        page->RefreshWheelCallBack();
                                      }
                                    });
                              }},
                             "");
}

void ActivityController::GetWheelLatestLogFunc() {
  HandleProcess<proto::GetWheelLatestLogResp>(MsgId::ID_GET_WHEEL_LATEST_LOG,
                                              proto::GetWheelLatestLogReq{},
                                              [](const proto::GetWheelLatestLogResp& resp) {
                                                if (auto* page = CurrentPage<LuckyWheelPage>())
                                                  page->PopRecord(resp.wheelLogs);
                                              });
}

void ActivityController::WhoGetFinalReward() {
  HandleProcess<proto::WheelLotteryInfoResp>(
      MsgId::ID_WHEEL_LOTTERY_INFO, proto::WheelLotteryInfoReq{},
      [](const proto::WheelLotteryInfoResp& resp) {
        // Null means that nobody won, and the page is told so with a null pointer. The winner
        // belongs to the reply, so the page must copy what it wants to keep past this call.
        const proto::UserInfo* winner = resp.userInfo.get();
        LogDebug("the wheel's final prize went to {0}", winner ? winner->userName : "nobody");
        if (auto* page = OpenedPage<LuckyWheelPage>()) page->WheelLotteryInfo(winner);
      });
}

void ActivityController::GetWheelGuaranteeAward(const Params& params) {
  // Both values are taken from the bag before the request goes out, so the callback carries only
  // the id and the icon. A kUIitem that is not a widget leaves the icon null, and the page then
  // receives null.
  const std::string thingId = params.Get(kThingId);
  const Ref<toolkit::Widget> icon = params.Get(kUIitem).As<toolkit::Widget>();
  HandleProcess<proto::CommonResp>(
      MsgId::ID_GET_WHEEL_GUARANTEE_AWARD,
      proto::GetWheelGuaranteeAwardReq{.awardIndex = params.Get(kIndex)}, [thingId, icon] {
        if (auto* page = CurrentPage<LuckyWheelPage>()) {
          page->GetWheelGuaranteeAwardCallBack(thingId, icon.get());
        }
      });
}

// Sign-in, the online pack and the calendar.

void ActivityController::ReceiveSignAwardFunc() {
  // Read before sending, because the stored count may change while the request is under way;
  // analytics gets the number as it stood at the claim. The sound and the analytics event do not
  // depend on the page still being on top.
  const int32_t signedDays = Data::UserPersonalData()->signDays;
  HandleProcess<proto::CommonResp>(MsgId::ID_RECEIVE_SIGN_AWARD, proto::ReceiveSignAwardReq{},
                                   [signedDays] {
                                     if (auto* page = CurrentPage<SignInPage>())
                                       page->RefreshData();
                                     MusicUtils::PlaySound("get_reward");
                                     Inst<AnalyticsService>().Tq_complete_signin(signedDays);
                                   });
}

void ActivityController::ReceiveSignCumulativeAwardFunc(const Params& params) {
  // Things of another kind under that name count as none.
  std::optional<std::vector<proto::ThingInfo>> things;
  // The optional keeps a missing list apart from an empty one: without things the reward window
  // stays shut, while a list that was sent opens it even when empty.
  try {
    if (params.Contains(kThings)) things = params.Get(kThings);
  } catch (const ParamsTypeError&) {
  }
  HandleProcess<proto::CommonResp>(
      MsgId::ID_RECEIVE_SIGN_CUMULATIVE_AWARD,
      proto::ReceiveSignCumulativeAwardReq{.index = params.Get(kIndex)},
      [things = std::move(things)] {
        if (things) OpenWindow(ViewId::CommonRewardView, {{kThings, *things}});
        MusicUtils::PlaySound("get_reward");
      });
}

void ActivityController::ReceiveOnlinePackFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_RECEIVE_ONLINE_PACK, proto::ReceiveOnlinePackReq{},
                                   [] {
                                     // Here the sound depends on the page too: if it is gone when
                                     // the reply comes, the claim ends silently.
                                     auto* page = CurrentPage<OnlineRewardPage>();
                                     if (!page) return;
                                     page->GetRewardCallBack();
                                     MusicUtils::PlaySound("get_reward");
                                   });
}

void ActivityController::SendGetCalendarAward(const Params& params) {
  // The request needs two values, but the whole bag is captured because GetThingFly takes the
  // sender's parameters back.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_RECEIVE_ADVANCE_CALENDAR_AWARD,
      proto::ReceiveAdvanceCalendarAwardReq{.calendarId = params.Get(kCalendarId),
                                            .index = params.Get(kIndex)},
      [params] {
        if (auto* page = CurrentPage<CalendarPage>()) page->GetThingFly(params);
      });
}

// The alliance festival.

void ActivityController::StartQuestFunc(const Params& params) {
  const int64_t questId = params.Get(kQuestId);
  // An id of 0 or less names no quest, so nothing is sent. The empty callback means that success
  // brings no sound, tip or page call from here.
  if (questId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_START_QUEST, proto::StartQuestReq{.questId = questId},
                                   [] {});
}

void ActivityController::CollectQuestPointFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_COLLECT_QUEST_POINT, proto::CollectQuestPointReq{},
                                   [] { MusicUtils::PlaySound("get_reward"); });
}

void ActivityController::CollectQuestBonusPointFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_COLLECT_BONUS_QUEST_POINT,
                                   proto::CollectQuestBonusPointReq{},
                                   [] { MusicUtils::PlaySound("get_reward"); });
}

void ActivityController::AbortQuestFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_ABORT_QUEST, proto::AbortQuestReq{}, [] {});
}

void ActivityController::DeleteQuestFunc(const Params& params) {
  const int64_t questId = params.Get(kQuestId);
  // The same guard as in StartQuestFunc keeps a missing or zero id from reaching the server.
  if (questId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_DELETE_QUEST,
                                   proto::DeleteQuestReq{.questId = questId}, [] {});
}

void ActivityController::BuyBonusQuestFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_BUY_BONUS_QUEST, proto::BuyBonusQuestReq{}, [] {});
}

void ActivityController::CollectUnionFestAwardFunc(const Params& params) {
  // Without tier positions there is nothing to claim, so the command ends before a request is
  // built.
  if (!params.Contains(kTierPosition)) return;
  proto::CollectUnionFestAwardReq request;
  request.tierPositions = params.Get(kTierPosition);
  // The reply carries no things that are used here: the rewards shown are the list the sender
  // gave, copied when the request goes out.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_COLLECT_UNION_FEST_AWARD, request, [things = params.Get(kThingIdList)] {
        // The award page that asked closes; a view that came over it meanwhile stays.
        CloseIfCurrent({ViewId::UnionGMoAwardView});
        PlainTips(LocaleText(LocaleKey::Quest_claimSucc), TIPSICON::NORMAL);
        GetThing::Inst().GetRewards(things);
        MusicUtils::PlaySound("get_reward");
      });
}

// The custom pack: the store is asked only once the server holds the player's choice.

void ActivityController::SaveDiyPurChaseThing(const Params& params) {
  if (!params.Contains(kDiyPurchaseGroups)) return;
  proto::SaveDiyPurchaseThingReq request{.purchaseKey = params.Get(kPurchaseKey)};
  // Each map entry becomes one group message: group 1 with indexes 0 and 2, and group 3 with index
  // 1, make two messages. A map without entries still sends the request, with no groups.
  for (const auto& [groupId, indexes] : params.Get(kDiyPurchaseGroups)) {
    request.diyPurchaseGroups.push_back(
        MakePtr(proto::DiyPurchaseGroup{.groupId = groupId, .indexes = indexes}));
  }
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SAVE_DIY_PURCHASE_THING, request,
      [purchase = params.Get(kPurchase)] { Inst<PurchaseManager>().Purchase(purchase); });
}

// The pool party and the snowman.

void ActivityController::AddWaterToPool(const Params& params) {
  const auto row = params.Get(kPoolPartyData);
  // The row supplies the diamond price further down, but a command without it is dropped even when
  // no diamonds are to be spent.
  if (!row) return;
  const bool useDiamond = params.Get(kUseDiamond);
  // Both ways of paying share this one sender. It captures by value because the confirmation may
  // run it after this method has returned, when the parameters can be gone.
  const auto send = [this, useDiamond, eventId = params.Get(kPoolEventId)] {
    HandleProcess<proto::AddWaterToPoolResp>(
        MsgId::ID_ADD_WATER_TO_POOL,
        proto::AddWaterToPoolReq{.eventId = eventId, .useDiamond = useDiamond},
        [useDiamond](const proto::AddWaterToPoolResp& resp) {
          // Only a ratio above 1 brings the critical effect, so 1 counts as an ordinary result.
          const int crit = resp.critRatio;
          // The pool party and the snowman share this request, and the reply goes to the page on
          // top. Only the pool party has a bucket count to refresh and is told whether diamonds
          // were used.
          if (auto* page = CurrentPage<PoolPartyPage>()) {
            if (crit > 1) page->CritEffect(crit);
            page->RefleshBucketNum();
            page->WaterDiamondRewards(useDiamond);
          }
          if (auto* page = CurrentPage<SnowmanPage>()) {
            if (crit > 1) page->CritEffect(crit);
            page->WaterDiamondRewards();
          }
          MusicUtils::PlaySound("union_donation");
        });
  };
  // Without diamonds there is no price to check or confirm, so the request goes out at once.
  if (!useDiamond) return send();
  const int64_t cost = row->Diamond;
  if (Data::User()->diamond < cost) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  UICommon::CheckCostConfirm(CostConfirmType::DEFAULT, static_cast<double>(cost), {this, send}, "");
}

// The dragon hunt.

void ActivityController::SendOpenTrainDragonActivity() {
  HandleProcess<proto::GetHuntingDragonInfoResp>(
      MsgId::ID_GET_HUNTING_DRAGON_INFO, proto::GetHuntingDragonInfoReq{},
      [](const proto::GetHuntingDragonInfoResp& resp) {
        // The entry page may lie under another view and is still told. weekStar can be null, and
        // the page receives it that way.
        if (auto* page = OpenedPage<DragonHuntEnterPage>()) {
          page->GetWeekStar(resp.weekStar.get());
        }
      });
}

void ActivityController::SendEnterTrainDragonGame(const Params& params) {
  // Takes any code because the hero choice has to close after a refusal as well as after a
  // success.
  HandleProcessAnyCode<proto::CommonResp>(
      MsgId::ID_START_HUNTING_DRAGON,
      proto::StartHuntingDragonReq{.heroId = params.Get(kHuntHeroId)},
      [params](const proto::CommonResp& resp) {
        if (resp.code != RetCode::SUCCESS) {
          ReportNetError(resp.code);
        } else {
          OpenFull(ViewId::DragonTrainerActivityView, params);
        }
        // Closed by its id rather than as the current view, since on success the game view has
        // just been opened over it.
        CloseOpened(ViewId::DragonTrainerActivityHeroView);
      });
}

void ActivityController::SendTrainDragonGameEnd(const Params& params) {
  proto::GetHuntingDragonAwardReq request;
  for (const auto& [dragonId, count] : params.Get(kDragonCountDic)) {
    // Dragons with a count below 1 are left out: counts of 2 for one dragon and 0 for another send
    // only the first. The request still goes out when no dragon is left, so the game's end always
    // reaches the server.
    if (count < 1) continue;
    request.dragons.push_back(
        MakePtr(proto::HuntingDragonInfo{.dragonId = dragonId, .number = count}));
  }
  HandleProcessAnyCode<proto::CommonResp>(
      MsgId::ID_GET_HUNTING_DRAGON_AWARD, request, [this, params](const proto::CommonResp& resp) {
        // The game's last frame ends before its result opens.
        toolkit::Timers::CallLater({this, [params, code = resp.code] {
                                      if (code == RetCode::SUCCESS) {
                                        OpenFull(ViewId::DragonTrainerActivityResultView, params);
                                        return;
                                      }
                                      // After a refusal no result opens, so the game view is
                                      // closed here; on success this method leaves it alone.
                                      ReportNetError(code);
                                      CloseOpened(ViewId::DragonTrainerActivityView);
                                    }});
      });
}

// The board games.

void ActivityController::SendGetChessBoardReward(const Params& params) {
  // The bag is captured whole, as for the calendar, because the page's GetThingFly takes the
  // sender's parameters.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_GET_TARGET_GROUP_CHEST_AWARD,
      proto::GetTargetGroupChestAwardReq{.eid = params.Get(kEid),
                                         .awardIndex = params.Get(kAwardIndex),
                                         .eventId = params.Get(kEventId)},
      [params] {
        if (auto* page = CurrentPage<ChessBoardPage>()) page->GetThingFly(params);
      });
}

void ActivityController::SendRollDice() {
  HandleProcessAnyCode<proto::ThrowDiceResp>(MsgId::ID_THROW_DICE, proto::ThrowDiceReq{},
                                             [](const proto::ThrowDiceResp& resp) {
                                               // Any code is accepted so that the page hears of a
                                               // failed throw as well, through RollDiceFailed. The
                                               // error is reported even when the page has gone.
                                               auto* page = CurrentPage<RollDicePage>();
                                               if (resp.code != RetCode::SUCCESS) {
                                                 ReportNetError(resp.code);
                                                 if (page) page->RollDiceFailed();
                                                 return;
                                               }
                                               if (page) page->AfterRollDice(resp.number);
                                             });
}

// The claims of awards.

void UserController::Register() {
  using C = UserController;
  RegisterCommand(CommandType::GET_EVENT_AWARD, &C::GetEventAwardFunc);
  RegisterCommand(CommandType::GET_TARGET_CHEST_AWARD, &C::GetTargetChestAwardFunc);
  RegisterCommand(CommandType::SEVENDAY_KINGDOMS, &C::GetTrailOfKingdomsSpecialAward);
  RegisterCommand(CommandType::COLLECT_BATTLE_PASS_POINT, &C::CollectBattlePassPoint);
  RegisterCommand(CommandType::BUY_BATTLE_PASS_POINT, &C::BuyBattlePassPoint);
  RegisterCommand(CommandType::COLLECT_BATTLE_PASS_AWARD, &C::CollectBattlePassAward);
}

// One claim serves many pages. After the shared tip and reward window, each block below asks
// whether its kind of page is on top and does only that page's part. The daily task board sends
// just eid, eventId and awardId, so the other keys read here have to stay optional.
void UserController::GetEventAwardFunc(const Params& params) {
  proto::GetEventAwardReq request{
      .eid = params.Get(kEid), .awardId = params.Get(kAwardId), .eventId = params.Get(kEventId)};
  for (const auto& thing : params.Get(kExchangeThings)) {
    request.exchangeThings.push_back(MakePtr<proto::ThingInfo>(thing));
  }
  // Taken out before sending, since the callback later checks whether the sender's item is a row
  // of the moon exchange.
  const Ref<Object> item = params.Get(kItem);
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_EVENT_AWARD, request, [params, item] {
    // A tip from the sender replaces the usual one. Without it, the general claim message appears,
    // except for events of type "exchange", which show none.
    const std::string tips = params.Get(kTips);
    if (!tips.empty()) {
      PlainTips(tips, TIPSICON::NORMAL);
    } else if (Config::EventHash()[params.Get(kEid)]->Type != "exchange") {
      PlainTips(LocaleText(LocaleKey::Quest_claimSucc), TIPSICON::NORMAL);
    }
    if (const auto things = ThingsOf(params); !things.empty()) {
      OpenWindow(ViewId::CommonRewardView, {{kThings, things}});
    }
    if (CurrentPage<TimeLimitChoosePage>()) {
      CloseCurrent();
      // The chosen reward flies from the middle of the design area, half of its size each way.
      // Without a target id the chooser only closes.
      if (const std::string target = params.Get(kExchangeTargetId); !target.empty()) {
        GetThing::Inst().GetReward(target, toolkit::kDesignSize * 0.5f, 0, 0);
      }
    }
    if (auto* page = CurrentPage<MoonAwardPage>()) {
      page->OnGet();
      // The row that was tapped is updated along with its page; an item of any other type fails
      // the cast and is passed over.
      if (const Ref<MoonExchangeRow> row = item.As<MoonExchangeRow>()) row->OnGet();
    }
    if (auto* page = CurrentPage<ChessPiecePage>()) page->GetThingFly(params);
    if (auto* page = CurrentPage<ExchangePage>()) page->OnExchanged(params);
    // The page gets the parameters as they were sent, so the daily board can match the awardId
    // against its rows and fly the points from the right one.
    if (auto* page = CurrentPage<DailyTaskPage>()) page->OnTaskClaimed(params);
    MusicUtils::PlaySound("get_reward");
  });
}

// Unlike GetEventAwardFunc, this takes the things to show from the server's reply and not from the
// sender. A reply without things opens no window but still plays the sound.
void UserController::GetTargetChestAwardFunc(const Params& params) {
  HandleProcess<proto::ThingsResp>(
      MsgId::ID_GET_TARGET_CHEST_AWARD,
      proto::GetTargetChestAwardReq{.eid = params.Get(kEid),
                                    .awardIndex = params.Get(kAwardIndex),
                                    .eventId = params.Get(kEventId)},
      [](const proto::ThingsResp& resp) {
        if (!resp.things.empty()) {
          OpenWindow(ViewId::CommonRewardView, {{kThings, Plain(resp.things)}});
        }
        MusicUtils::PlaySound("get_reward");
      },
      // No push follows a refusal, and the chest shows open since the tap.
      [] {
        if (auto* page = CurrentPage<TargetChestPage>()) page->RedrawChests();
      });
}

void UserController::GetTrailOfKingdomsSpecialAward(const Params& params) {
  const std::string eid = params.Get(kEid);
  LogDebug("the trial of kingdoms' special award of {0}, taken before: {1}", eid,
           Data::UserFirstLog()->trailOfKingdoms);
  // Any code comes to the one callback so that refusals are logged as well, before the error is
  // reported.
  HandleProcessAnyCode<proto::CommonResp>(
      MsgId::ID_GET_TRAIL_OF_KINGDOMS_SEPECIAL_AWARD,
      proto::GetTrailOfKingdomsSpecialAwardReq{.eid = eid, .eventId = params.Get(kEventId)},
      [](const proto::CommonResp& resp) {
        LogDebug("the trial of kingdoms' special award: {0}", EnumName(resp.code));
        if (resp.code != RetCode::SUCCESS) return ReportNetError(resp.code);
        // The page is found even beneath another view. If it has closed, the award stands but
        // neither the page's effect nor the sound follows.
        auto* page = OpenedPage<SevenDayPage>();
        if (!page) return;
        page->GetKindomsReward();
        MusicUtils::PlaySound("get_reward");
      });
}

// The battle pass: its points, levels and awards come back as pushes.

namespace {
// The page shows a claimed quest and a fuller bar from the tap; no push follows a refusal.
void RedrawBattlePass() {
  if (auto* page = CurrentPage<BattlePassPage>()) page->RedrawFromStore();
}
}  // namespace

void UserController::CollectBattlePassPoint(const Params& params) {
  // The success callback is empty because the pushes bring the new points; RedrawBattlePass is
  // passed for failure and puts the page back to what the store holds.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_COLLECT_BATTLE_PASS_POINT,
      proto::CollectBattlePassPointReq{.statisticId = params.Get(kStatisticId)}, [] {},
      RedrawBattlePass);
}

// Needs nothing from the sender, and undoes the bar drawn at the tap in the same way when the
// purchase is refused.
void UserController::BuyBattlePassPoint() {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_BUY_BATTLE_PASS_POINT, proto::BuyBattlePassPointReq{}, [] {}, RedrawBattlePass);
}

// Sends only the award's index; the award itself arrives by push, so success does nothing here.
void UserController::CollectBattlePassAward(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_COLLECT_BATTLE_PASS_AWARD,
      proto::CollectBattlePassAwardReq{.awardIndex = params.Get(kAwardIndex)}, [] {});
}

}  // namespace torvane::activity
