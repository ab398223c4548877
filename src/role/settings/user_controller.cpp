/*
 * Handles the player's commands for codes, the daily login offer, player cards and moving the
 * city. Gift and invite codes are sorted by content and length before anything is sent, so that a
 * code of the wrong kind gets a tip and costs no request. Both transfers build the same request,
 * ask for the purchase if goods must be bought first, and only then send it. What follows a reply
 * is done in callbacks, which look up their views afresh because these may have closed meanwhile.
 */
#include "role/settings/user_controller.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "proto/account.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/march.h"
#include "role/settings/gift_exchange_view.h"
#include "role/settings/invite_view.h"
#include "role/settings/param_keys.h"
#include "rules/activity_common.h"
#include "rules/bag_common.h"
#include "rules/world_common.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"
#include "ui/ports/world_scene.h"
#include "ui/scene_switch.h"

namespace torvane::settings {
namespace {

// One ASCII letter or digit anywhere is enough: "--a" passes and "---" does not. The ranges are
// written out, so letters outside ASCII do not count.
bool HasLetterOrDigit(std::string_view code) {
  return std::ranges::any_of(code, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// Checks that the code could be of either kind, before its length tells which.
CodeKind Classify(std::string_view code, bool giftFirst) {
  if (code.empty()) return CodeKind::Empty;
  if (!HasLetterOrDigit(code)) return CodeKind::NoLetterOrDigit;
  // Counts UTF-16 units and not bytes, so an accented letter that takes two bytes in UTF-8 counts
  // as one towards the configured lengths.
  const int length = Utf16Length(code);
  const auto& constants = Config::Constants();
  const bool gift = length == constants.GiftCodeLength;
  const bool invite = length == constants.ReferrerCodeLength;
  // The two lengths come from the config table and may be equal. The kind that the caller asked
  // for is therefore tried first: if both were 8, a code of 8 would be Gift for GiftCodeKind and
  // Invite for InviteCodeKind.
  if (giftFirst ? gift : invite) return giftFirst ? CodeKind::Gift : CodeKind::Invite;
  if (giftFirst ? invite : gift) return giftFirst ? CodeKind::Invite : CodeKind::Gift;
  return CodeKind::Unknown;
}

void ShowRewards(const proto::ThingsResp& reply) {
  std::vector<proto::ThingInfo> things;
  for (const auto& thing : reply.things) {
    // Entries of the reply can be null and are skipped; if none is left, no window opens, but the
    // sound still plays.
    if (thing) things.push_back(*thing);
  }
  if (!things.empty()) OpenWindow(ViewId::CommonRewardView, {{kThings, std::move(things)}});
  MusicUtils::PlaySound("get_reward");
}

}  // namespace

CodeKind GiftCodeKind(std::string_view code) { return Classify(code, true); }
CodeKind InviteCodeKind(std::string_view code) { return Classify(code, false); }

// Each command type has one handler here; a handler that needs no values, such as
// GetInviteCodeFunc, is registered without taking Params.
void UserController::Register() {
  RegisterCommand(CommandType::EXCHANGE_GIFT_CODE, &UserController::ExchangeGiftCodeFunc);
  RegisterCommand(CommandType::EXCHANGE_INVITE_CODE, &UserController::ExchangeInviteCodeFunc);
  RegisterCommand(CommandType::GET_INVITE_CODE, &UserController::GetInviteCodeFunc);
  RegisterCommand(CommandType::GET_DAILY_LOGIN_OFFER, &UserController::GetDailyLoginOfferFunc);
  RegisterCommand(CommandType::LOAD_USER_INFO, &UserController::LoadUserInfoFunc);
  RegisterCommand(CommandType::LOAD_USERS_INFO, &UserController::LoadUsersInfoFunc);
  RegisterCommand(CommandType::TRANSFER, &UserController::Transfer);
  RegisterCommand(CommandType::TRANSFER_OTHERKINGHOST, &UserController::Transfer2OtherKingHost);
}

void UserController::ExchangeGiftCodeFunc(const Params& params) {
  const std::string code = params.Get(kGiftCodeKey);
  switch (GiftCodeKind(code)) {
    case CodeKind::Empty:
      // The shared text for an empty name asks for an alliance's name and tag, which tells a
      // player with an empty code field nothing; each code has a text of its own.
      return PlainTips(MessageText("GiftCode_empty"), TIPSICON::ALERT);
    // The code has the length of an invite code, so the tip tells the player that it belongs in
    // the other field.
    case CodeKind::Invite:
      return Tips(MessageKey::Invite_isInvite, TIPSICON::ALERT);
    case CodeKind::Gift:
      break;
    // Covers both a code without any letter or digit and one whose length fits neither kind; they
    // get the same error as a local answer, without a request.
    default:
      return ReportNetError(RetCode::NON_GIFT_CODE);
  }
  HandleProcess<proto::ThingsResp>(MsgId::ID_EXCHANGE_GIFT_CODE,
                                   proto::ExchangeGiftCodeReq{.giftCodeKey = code},
                                   [](const proto::ThingsResp& reply) {
                                     // The field is emptied only after success, so a refused code
                                     // stays there for the player to correct.
                                     if (const auto page = GetCurrentView<GiftExchangeView>()) {
                                       page->ClearGiftCode();
                                     }
                                     ShowRewards(reply);
                                   });
}

void UserController::ExchangeInviteCodeFunc(const Params& params) {
  const std::string code = params.Get(kInviteCodeKey);
  switch (InviteCodeKind(code)) {
    case CodeKind::Empty:
      return PlainTips(MessageText("Invite_emptyCode"), TIPSICON::ALERT);
    // The mirror of the gift code's check: here a code that fits only the gift length is turned
    // away with its own tip.
    case CodeKind::Gift:
      return Tips(MessageKey::Invite_isGift, TIPSICON::ALERT);
    case CodeKind::Invite:
      break;
    default:
      return ReportNetError(RetCode::NON_INVITED_CODE);
  }
  HandleProcess<proto::CommonResp>(MsgId::ID_USE_REFERRER_CODE,
                                   proto::UseReferrerCodeReq{.code = code}, [] {
                                     // Two views are updated separately: the exchange window only
                                     // if it is the current view, the invite page if it is open at
                                     // all.
                                     if (const auto window = GetCurrentView<InviteExchangeView>()) {
                                       window->ClearInviteCode();
                                     }
                                     if (const auto page = GetOpenedView<InviteView>()) {
                                       page->OnGetInviteReward();
                                     }
                                     MusicUtils::PlaySound("get_reward");
                                   });
}

// The code comes as the player's referrer record.
void UserController::GetInviteCodeFunc() {
  // Nothing is left for the callback to do, since the reply itself does not carry the code.
  HandleProcess<proto::CommonResp>(MsgId::ID_GENERATE_REFERRER_CODE,
                                   proto::GenerateReferrerCodeReq{}, [] {});
}

void UserController::GetDailyLoginOfferFunc() {
  HandleProcess<proto::ThingsResp>(MsgId::ID_GET_DAILY_LOGIN_OFFER, proto::GetDailyLoginOfferReq{},
                                   [](const proto::ThingsResp& reply) { ShowRewards(reply); });
}

// The views that show cards ask for them with handlers of their own; these only load them.
void UserController::LoadUserInfoFunc(const Params& params) {
  const int64_t uid = params.Get(kSearchUid);
  // An absent or invalid player id, 0 or below, ends here without a request.
  if (uid <= 0) return;
  HandleProcess<proto::LoadUserInfoResp>(MsgId::ID_LOAD_USER_INFO,
                                         proto::LoadUserInfoReq{.searchUid = uid}, [] {});
}

void UserController::LoadUsersInfoFunc(const Params& params) {
  const std::vector<int64_t> uids = params.Get(kSearchUids);
  if (uids.empty()) return;
  HandleProcess<proto::LoadUsersInfoResp>(MsgId::ID_LOAD_USERS_INFO,
                                          proto::LoadUsersInfoReq{.searchUids = uids}, [] {});
}

namespace {

// Shared by both transfers, so that they read the same four parameters; the other host's address
// travels separately.
proto::TransferReq TransferRequest(const Params& params) {
  return {.gid = params.Get(kGid),
          .kingdom = params.Get(kKingdom),
          .targetXy = params.Get(kTargetXy),
          .buyAndUse = params.Get(kBuyAndUse)};
}

// Runs `send` at once, or once the player has agreed to buy the goods.
void SendOrBuy(const proto::TransferReq& request, Action send) {
  // Goods the player already has need no question, so the request goes out at once.
  if (!request.buyAndUse) return send();
  // The goods may have no entry in the shop; the confirmation is then asked with a price of 0 and
  // no resource.
  const auto shop = BagCommon::GetAnyShopItemByGid(request.gid);
  UICommon::ConfirmPayment(CostConfirmType::BUY, shop ? shop->Price : 0, std::move(send),
                           shop ? shop->ResourceId : "");
}

// After a move into another kingdom: the clash's warning, and that kingdom's world chat.
void AfterKingdomChange(const std::string& kingdom) {
  // The warning needs both conditions: the new kingdom is an enemy in the clash, and the clash is
  // being fought now.
  if (WorldCommon::KingdomIsClashEnemy(kingdom) && ActivityCommon::KingdomClashIsFighting()) {
    OpenWindow(ViewId::KingdomWarAlertView);
  }
  if (const auto screen = Find<MainScreen>()) screen->ResetChatData(proto::ChatChannel::WORLD);
}

}  // namespace

void UserController::Transfer(const Params& params) {
  const proto::TransferReq request = TransferRequest(params);
  // Compared before sending, because the city's record may already name the new kingdom when the
  // reply arrives. A move within the same kingdom gives false and skips AfterKingdomChange.
  const bool diffKingdom = request.kingdom != Data::City()->kingdom;
  SendOrBuy(request, {this, [this, request, diffKingdom] {
                        HandleProcess<proto::CommonResp>(
                            MsgId::ID_TRANSFER, request, [request, diffKingdom] {
                              // A random teleport has no place chosen by the player, so the map is
                              // opened at the city's own position. For other goods the city was
                              // being placed in the world scene, and that mode is ended if the
                              // scene is still there.
                              if (request.gid == Config::GoodsIds().RandomTeleportId) {
                                UICommon::GotoMap(request.kingdom, kOwnCityXy,
                                                  /*transferDone=*/true);
                              } else if (const auto world = Find<WorldScene>()) {
                                world->ExitPlaceMode();
                                MusicUtils::PlaySound("deploy");
                                SendNotifiaction(NotificationType::SET_CENTER_POS);
                              }
                              if (diffKingdom) AfterKingdomChange(request.kingdom);
                            });
                      }});
}

void UserController::Transfer2OtherKingHost(const Params& params) {
  const proto::TransferReq request = TransferRequest(params);
  const std::string host = params.Get(kOtherKingHost);
  const bool diffKingdom = request.kingdom != Data::City()->kingdom;
  SendOrBuy(request,
            {this, [this, request, host, diffKingdom] {
               // Opened before the request is sent, so that the progress view is already up when
               // the outcome is announced.
               OpenFull(ViewId::TeleportOtherHostProcessView,
                        {{kOtherKingHost, host}, {kKingdom, request.kingdom}});
               // Replies with any code are taken here, because a failure has to be announced as
               // well and not only reported.
               HandleProcessAnyCode<proto::CommonResp>(
                   MsgId::ID_TRANSFER, request, [diffKingdom](const proto::CommonResp& reply) {
                     if (reply.code != RetCode::SUCCESS) {
                       // Both outcomes use the same notification type and differ in
                       // kTeleportStatus; only success adds kDiffKingdom. On failure the views are
                       // closed before the error is reported.
                       SendNotifiaction(NotificationType::TRANSFER_OHTERKINGHOST,
                                        {{kTeleportStatus, std::string("fail")}});
                       CloseAll();
                       return ReportNetError(reply.code);
                     }
                     SendNotifiaction(
                         NotificationType::TRANSFER_OHTERKINGHOST,
                         {{kTeleportStatus, std::string("success")}, {kDiffKingdom, diffKingdom}});
                   });
             }});
}

}  // namespace torvane::settings
