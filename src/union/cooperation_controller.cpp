// The alliance's cooperation commands: gifts, technology donations and research, help, barbarian
// goods, the daily task and the vortex.
#include <string>
#include <vector>

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "proto/common.h"
#include "proto/union_cooperation.h"
#include "rules/bag_common.h"
#include "rules/union_common.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/world_scene.h"
#include "union/gift_view.h"
#include "union/home_view.h"
#include "union/param_keys.h"
#include "union/task_view.h"
#include "union/technology_view.h"
#include "union/union_controller.h"

namespace torvane::union_ {
namespace {

// Seconds after which an unanswered request for help counts as lost.
constexpr int kHelpAskPatience = 30;

// Copies the things out of the reply's pointers, skipping null ones, so the window gets values of
// its own. Callers test for an empty reply first, since this opens the window regardless.
void ShowRewards(const std::vector<Ptr<proto::ThingInfo>>& reply) {
  std::vector<proto::ThingInfo> things;
  for (const auto& thing : reply) {
    if (thing) things.push_back(*thing);
  }
  OpenWindow(ViewId::CommonRewardView, {{kThings, things}});
  MusicUtils::PlaySound("get_reward");
}

}  // namespace

// Ties the cooperation commands to their methods, whether or not these take parameters. The
// buttons of a barbarian goods slot, for one, arrive here through SendCommand with the box's id
// under kGoodsId.
void UnionController::RegisterCooperation() {
  using enum CommandType;
  using C = UnionController;
  RegisterCommand(OPEN_UNION_GIFT, &C::OpenUnionGiftFunc);
  RegisterCommand(DELETE_UNION_GIFT, &C::DeleteUnionGiftFunc);
  RegisterCommand(DONATE_UNION_TECHNOLOGY, &C::DonateUnionTechnologyFunc);
  RegisterCommand(RESET_DONATION_TIMES, &C::ResetDonationTimesFunc);
  RegisterCommand(RECOMMEND_UNION_TECHNOLOGY, &C::RecommendUnionTechnologyFunc);
  RegisterCommand(CANCEL_RECOMMEND_UNION_TECHNOLOGY, &C::CancelRecommendUnionTechnologyFunc);
  RegisterCommand(RESEARCH_UNION_TECHNOLOGY, &C::ResearchUnionTechnologyFunc);
  RegisterCommand(ASK_UNION_HELP, &C::AskUnionHelpFunc);
  RegisterCommand(DO_UNION_HELP, &C::DoUnionHelpFunc);
  RegisterCommand(START_IDENTIFY_BARBARIAN_GOODS, &C::StartIdentifyBarbarianGoodsFunc);
  RegisterCommand(OPEN_BARBARIAN_GOODS, &C::OpenBarbarianGoodsFunc);
  RegisterCommand(SPEED_UP_BARBARIAN_GOODS, &C::SpeedUpBarbarianGoodsFunc);
  RegisterCommand(DELETE_BARBARIAN_GOODS, &C::DeleteBarbarianGoodsFunc);
  RegisterCommand(REFRESH_UNION_DAILY, &C::refreshUnionDailyFunc);
  RegisterCommand(SUMMON_VERTEX, &C::summonVortexFunc);
  RegisterCommand(GET_VORTEX_LOGS, &C::GetVortexLogFunc);
  RegisterCommand(COMPLETE_SECOND_REFRESH_UNION_DAILY, &C::CompleteSecondRefreshUnionDailyFunc);
}

// Needs a gift id of 1 or more even when kOpenAll is set; otherwise no request is sent. The id is
// kept for the reply, so that the gift view can tell which row was opened.
void UnionController::OpenUnionGiftFunc(const Params& params) {
  const int64_t giftId = params.Get(kGiftId);
  if (giftId < 1) return LogDebug("noGifts");
  HandleProcess<proto::OpenUnionGiftResp>(
      MsgId::ID_OPEN_UNION_GIFT,
      proto::OpenUnionGiftReq{.giftId = giftId, .openAll = params.Get(kOpenAll)},
      [giftId](const proto::OpenUnionGiftResp& reply) {
        // The success tip comes before the test for things, so a gift that held nothing still gets
        // its tip but neither the view's callback nor the sound. The sound does not depend on the
        // gift view being current.
        PlainTips(LocaleText(LocaleKey::Quest_claimSucc), TIPSICON::REWARD);
        if (reply.things.empty()) return;
        if (const auto view = GetCurrentView<UnionGiftView>())
          view->OpenGiftCallBack(reply, giftId);
        MusicUtils::PlaySound("get_reward");
      });
}

// Ends in one of three ways: the gift view is current and is told of the success, it is open
// beneath another view, or the request was refused. The last two share DeleteGiftFailed.
void UnionController::DeleteUnionGiftFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_DELETE_UNION_GIFT,
      proto::DeleteUnionGiftReq{.giftId = params.Get(kGiftId), .deleteAll = params.Get(kDeleteAll)},
      [] {
        if (const auto view = GetCurrentView<UnionGiftView>()) return view->DeleteGiftCallBack();
        // Under another view the rows go without folding, and the screen's refreshes go on.
        if (const auto view = GetOpenedView<UnionGiftView>()) view->DeleteGiftFailed();
      },
      [] {
        // A refused delete folds nothing away: the screen's refreshes go on.
        if (const auto view = GetOpenedView<UnionGiftView>()) view->DeleteGiftFailed();
      });
}

void UnionController::DonateUnionTechnologyFunc(const Params& params) {
  // Copied out of the parameters because the request may go out later, from the confirmation, when
  // the caller's parameters may be gone.
  const std::string tid = params.Get(kTid);
  const bool useDiamond = params.Get(kUseDiamond);
  const Action send{this, [this, tid, useDiamond] {
                      HandleProcess<proto::DonateUnionTechnologyResp>(
                          MsgId::ID_DONATE_UNION_TECHNOLOGY,
                          proto::DonateUnionTechnologyReq{.tid = tid, .useDiamond = useDiamond},
                          [](const proto::DonateUnionTechnologyResp& reply) {
                            // A ratio of 1 is an ordinary donation without an effect; 2, for
                            // instance, plays it, provided the donation view is still current when
                            // the reply arrives. The sound is played in both cases.
                            if (reply.critRatio > 1) {
                              if (const auto view = GetCurrentView<UnionDonateView>()) {
                                view->CritEffect(reply.critRatio);
                              }
                            }
                            MusicUtils::PlaySound("union_donation");
                          });
                    }};
  // A donation without diamonds is not checked here and goes straight to the server. A diamond
  // donation is first compared with the price and then confirmed; holding exactly the price is
  // enough.
  if (!useDiamond) return send();
  const int price = UnionCommon::DonateNeedDiamond();
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  UICommon::CheckDiamondCostConfirm(CostConfirmType::DONATE, price, send);
}

// Compares the player's diamonds with the configured price and sends at once, without the
// confirmation that a diamond donation goes through.
void UnionController::ResetDonationTimesFunc() {
  if (Data::User()->diamond < Config::Constants().DonationResetDiamond) {
    return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  }
  HandleProcess<proto::CommonResp>(MsgId::ID_RESET_DONATION_TIMES, proto::ResetDonationTimesReq{},
                                   [] {});
}

// Names the technology by the text under kTid, whereas cancelling and researching use the number
// under kTechnologyId. A caller must supply the key that belongs to its command.
void UnionController::RecommendUnionTechnologyFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_RECOMMEND_UNION_TECHNOLOGY,
                                   proto::RecommendUnionTechnologyReq{.tid = params.Get(kTid)},
                                   [] {});
}

void UnionController::CancelRecommendUnionTechnologyFunc(const Params& params) {
  const int64_t id = params.Get(kTechnologyId);
  // An id below 1 is dropped with a debug line and nothing reaches the server; research below has
  // the same guard.
  if (id < 1) return LogDebug("noGifts");
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_RECOMMEND_UNION_TECHNOLOGY,
                                   proto::CancelRecommendUnionTechnologyReq{.technologyId = id},
                                   [] {});
}

void UnionController::ResearchUnionTechnologyFunc(const Params& params) {
  const int64_t id = params.Get(kTechnologyId);
  if (id < 1) return LogDebug("noGifts");
  HandleProcess<proto::CommonResp>(MsgId::ID_RESEARCH_UNION_TECHNOLOGY,
                                   proto::ResearchUnionTechnologyReq{.technologyId = id}, [] {});
}

// Queues the request and starts sending if nothing is under way. The front of helpAsks_ is the
// request awaiting its answer. With three asks at once the first makes the size 1 and is sent; the
// second and third make it 2 and 3 and wait for their turn.
void UnionController::AskUnionHelpFunc(const Params& params) {
  const proto::AskUnionHelpReq request{.queueType = params.Get(kQueueType),
                                       .queueId = params.Get(kQueueId)};
  LogDebug("ask for help: queue type {0}, queue {1}", static_cast<int>(request.queueType),
           request.queueId);
  // The repeat guard would drop a second request sent before the first is answered: the academy
  // asks for each of its queues at once, so they go out one after another.
  // A reply lost with the connection must not hold back every later request.
  const int now = GameUtils::NowUTC();
  // Drops the whole queue, waiting requests included, so that the new one finds it empty and is
  // sent. With the last send at second 100, an ask at 130 still waits behind it, while one at 131
  // clears the queue.
  if (!helpAsks_.empty() && now - helpAskSent_ > kHelpAskPatience) helpAsks_.clear();
  helpAsks_.push_back(request);
  if (helpAsks_.size() == 1) SendNextHelpAsk();
}

// Sends the front request and leaves it in the queue until it is answered, which is how
// AskUnionHelpFunc knows that one is under way. The send time is renewed for each request, so the
// patience applies to the one in flight and not to the whole queue.
void UnionController::SendNextHelpAsk() {
  if (helpAsks_.empty()) return;
  helpAskSent_ = GameUtils::NowUTC();
  // Serves both success and failure, so a refused request does not hold up those behind it. The
  // answered request is popped before the next send, or the same one would go out again.
  const auto next = [this] {
    helpAsks_.pop_front();
    SendNextHelpAsk();
  };
  HandleProcess<proto::CommonResp>(
      MsgId::ID_ASK_UNION_HELP, helpAsks_.front(),
      [next] {
        ReportNetSuccess(MsgId::ID_ASK_UNION_HELP);
        next();
      },
      next);
}

// Answers several requests for help in one message. An empty list is not sent.
void UnionController::DoUnionHelpFunc(const Params& params) {
  const auto ids = params.Get(kHelpIds);
  if (ids.empty()) return LogDebug("error");
  HandleProcess<proto::CommonResp>(MsgId::ID_DO_UNION_HELP, proto::DoUnionHelpReq{.helpIds = ids},
                                   [] {});
}

// The reply handler is empty because the slot draws its page from the box data, which
// BarbarianGoodsView names among its data interests.
void UnionController::StartIdentifyBarbarianGoodsFunc(const Params& params) {
  const int64_t id = params.Get(kGoodsId);
  if (id < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(MsgId::ID_START_IDENTIFY_BARBARIAN_GOODS,
                                   proto::StartIdentifyBarbarianGoodsReq{.goodsId = id}, [] {});
}

void UnionController::OpenBarbarianGoodsFunc(const Params& params) {
  const int64_t id = params.Get(kGoodsId);
  if (id < 1) return LogDebug("error");
  HandleProcess<proto::ThingsResp>(MsgId::ID_OPEN_BARBARIAN_GOODS,
                                   proto::OpenBarbarianGoodsReq{.goodsId = id},
                                   [](const proto::ThingsResp& reply) {
                                     // The rewards are shown if the player is still on the field
                                     // of slots when the reply comes; under another view they pass
                                     // without a window.
                                     if (!GetCurrentView(ViewId::BarbarianGoodsView)) return;
                                     if (!reply.things.empty()) ShowRewards(reply.things);
                                   });
}

// Serves both ways of speeding up: with items owned, sent at once, or with items bought on the
// spot, sent after the payment is confirmed. The request is built first and copied into the
// action, so a later confirmation sends the same numbers.
void UnionController::SpeedUpBarbarianGoodsFunc(const Params& params) {
  const int64_t id = params.Get(kGoodsId);
  if (id < 1) return LogDebug("error");
  const proto::SpeedUpBarbarianGoodsReq request{.goodsId = id,
                                                .acceleratedNumber = params.Get(kAcceleratedNumber),
                                                .buyAndUse = params.Get(kBuyAndUse)};
  const Action send{
      this, [this, request] {
        HandleProcess<proto::ThingsResp>(
            MsgId::ID_SPEED_UP_BARBARIAN_GOODS, request, [](const proto::ThingsResp& reply) {
              // Closes the window the speed-up was started from, if it is still in front. Without
              // the test, CloseCurrent could close some other view the player has moved to.
              if (GetCurrentView(ViewId::BatchUseView) || GetCurrentView(ViewId::BuyGoodsView)) {
                CloseCurrent();
              }
              // Asks for an opened view and not the current one, unlike OpenBarbarianGoodsFunc,
              // because a speed-up is started from a window lying over the field.
              if (!GetOpenedView(ViewId::BarbarianGoodsView)) return;
              if (!reply.things.empty()) ShowRewards(reply.things);
            });
      }};
  if (!request.buyAndUse) return send();
  const auto sids = BagCommon::GoodsSellingSids(Config::GoodsIds().AcceleratedGoodsId, false);
  // Takes the first offer, the same one that the slot's SpeedUp hands to the buying window.
  const auto shop = sids.empty() ? nullptr : Config::ShopHash().Find(sids.front());
  // Widened before multiplying, so a large number of items cannot overflow an int. A unit price of
  // 50 for 3 items gives 150.
  const int64_t price = shop ? int64_t{shop->Price} * request.acceleratedNumber : 0;
  // A price of 0 also covers a missing offer or shop row, so the request goes without a
  // confirmation. Past this line shop is not null, which the use of its ResourceId relies on.
  if (price == 0) return send();
  UICommon::ConfirmPayment(CostConfirmType::BUY, price, send, shop->ResourceId);
}

// Asks no question of its own: the slot's delete button has the player confirm before it sends
// this command.
void UnionController::DeleteBarbarianGoodsFunc(const Params& params) {
  const int64_t id = params.Get(kGoodsId);
  if (id < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(MsgId::ID_DELETE_BARBARIAN_GOODS,
                                   proto::DeleteBarbarianGoodsReq{.goodsId = id}, [] {});
}

// Handles the ordinary refresh and the second one. A successful second refresh also opens
// VortexRefreshView; an ordinary one opens nothing.
void UnionController::refreshUnionDailyFunc(const Params& params) {
  const bool second = params.Get(kSecondRefresh);
  const Action send{this, [this, second] {
                      HandleProcess<proto::CommonResp>(
                          MsgId::ID_REFRESH_UNION_DAILY,
                          proto::refreshUnionDailyReq{.secondRefresh = second}, [second] {
                            // The daily task's push has refreshed the home screen already.
                            if (second) OpenWindow(ViewId::VortexRefreshView);
                          });
                    }};
  const int price = Config::Constants().RefreshUnionDailyDiamond;
  // An ordinary refresh, or a price configured below 1, skips both the diamond check and the
  // confirmation. A second refresh at 50 needs at least 50 diamonds and the player's consent.
  if (!second || price < 1) return send();
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  UICommon::CheckDiamondCostConfirm(CostConfirmType::DEFAULT, price, send);
}

void UnionController::summonVortexFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SUMMON_VORTEX,
      proto::summonVortexReq{.kingdom = params.Get(kKingdom), .xy = params.Get(kXy)}, [] {
        // Place mode ends once the server has accepted the spot, so a refusal does not end it
        // here. The world scene may be gone by then, hence the test.
        if (const auto world = Find<WorldScene>()) world->ExitPlaceMode();
        MusicUtils::PlaySound("deploy");
      });
}

// The logs go straight to the task view and are not kept here; if that view is no longer current
// when they arrive, they are dropped.
void UnionController::GetVortexLogFunc() {
  HandleProcess<proto::GetVortexLogResp>(MsgId::ID_GET_VORTEX_LOG, proto::GetVortexLogReq{},
                                         [](const proto::GetVortexLogResp& reply) {
                                           if (const auto view = GetCurrentView<UnionTaskView>()) {
                                             view->SetVortexLogs(reply.vortexLogs);
                                           }
                                         });
}

// On success this closes the current view, so the command belongs to a window that is in front
// when the answer comes.
void UnionController::CompleteSecondRefreshUnionDailyFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_COMPLETE_SECOND_REFRESH_UNION_DAILY,
                                   proto::CompleteSecondRefreshUnionDailyReq{},
                                   [] { CloseCurrent(); });
}

}  // namespace torvane::union_
