// The settings' requests: gift and invite codes, the daily login offer, the language, the
// notification switches and the rating's reward.
#include <string>

#include "base/encoding.h"
#include "base/enum.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/texts.h"
#include "proto/account.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents_hostile.h"

namespace torvane::sandbox {
namespace {

// The one gift code of the sandbox; each player may redeem it once.
constexpr const char* kGiftCode = "TORVANE001";
constexpr const char* kGiftGoods = "30020001";
constexpr int kGiftNumber = 5;
constexpr const char* kLoginOfferGoods = "30020001";
constexpr const char* kBlockedLord = "Osric";

// The passport of the game account that an outside account is bound to: the same account always
// gives the same passport, so that a login with it finds the player who was bound.
std::string BindingPassport(proto::BindingType type, const std::string& account) {
  return "bound-" + Md5Hex(std::string(EnumName(type)) + ":" + account);
}

// A lord's invite code: his id in six letters and digits.
std::string ReferrerCode(int64_t uid) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string code(6, '0');
  for (int i = 5; i >= 0; --i, uid /= 36) code[i] = kDigits[uid % 36];
  return code;
}

}  // namespace

void RegisterSettings(Feature& feature) {
  // Two lords of the kingdom came by the established lord's code, and he has blocked a third. The
  // kingdom's lords are seeded before.
  feature.SeedLast([](Player& player) {
    if (player.IsBeginner()) return;
    Kingdom home(player);
    int64_t id = 0;
    for (const auto& lord : home.Lords()) {
      if (id == 2) break;
      if (lord->userName == kBlockedLord) continue;
      player.Add(proto::ReferrerFriend{.id = ++id, .friendUid = lord->uid});
    }
    if (const auto blocked = home.Lord(kBlockedLord)) {
      player.Add(proto::UserBlacklist{.targetUid = blocked->uid});
    }
    if (player.HostileTexts()) player.Add(proto::UserBlacklist{.targetUid = hostile::kUid});
    player.Add(proto::UserReferrerLog{.id = 1, .rid = "invite1", .number = 2});
    player.Add(proto::UserReferrerLog{.id = 2, .rid = "castle10", .number = 1});
  });

  feature.On(MsgId::ID_EXCHANGE_GIFT_CODE,
             [](Player& player, const proto::ExchangeGiftCodeReq& request) {
               Require(ToUpper(request.giftCodeKey) == kGiftCode, RetCode::INVALID_GIFT_CODE);
               int64_t& redeemed = player.Counter("settings/giftCode");
               Require(redeemed == 0, RetCode::INVALID_GIFT_CODE);
               redeemed = 1;
               player.Give(kGiftGoods, kGiftNumber);
               return player.Things();
             });

  feature.On(MsgId::ID_GENERATE_REFERRER_CODE, [](Player& player) {
    const auto referrer = player.One<proto::UserReferrer>();
    Require(player.CastleLevel() >= player.Table<config::Constants>().ReferrerCastleLevel,
            RetCode::GEN_INVITED_CODE_FAIL);
    if (IsBlank(referrer->myCode)) referrer->myCode = ReferrerCode(player.Uid());
  });

  feature.On(MsgId::ID_USE_REFERRER_CODE,
             [](Player& player, const proto::UseReferrerCodeReq& request) {
               const auto referrer = player.One<proto::UserReferrer>();
               Require(referrer->referrerByUid < 1, RetCode::NON_INVITED_CODE);
               Ptr<proto::UserInfo> inviter;
               for (const auto& lord : Kingdom(player).Lords()) {
                 if (ReferrerCode(lord->uid) == ToUpper(request.code)) inviter = lord;
               }
               Require(inviter != nullptr, RetCode::NON_INVITED_CODE);
               referrer->referrerByUid = inviter->uid;
               OpenPack(player, player.Table<config::Constants>().WelcomePack);
             });

  feature.On(MsgId::ID_GET_DAILY_LOGIN_OFFER, [](Player& player) {
    const auto log = player.One<proto::DailyLog>();
    Require(!(log->recordDay == player.Today() && log->loginOffer));
    log->recordDay = player.Today();
    log->loginOffer = true;
    player.Give(kLoginOfferGoods, 1);
    return player.Things();
  });

  feature.On(MsgId::ID_MODIFY_SETTINGS,
             [](Player& player, const proto::ModifySettingsReq& request) {
               Require(!request.language.empty());
               player.Note("settings/language") = request.language;
             });

  feature.On(MsgId::ID_SET_NOTIFICATION,
             [](Player& player, const proto::SetNotificationReq& request) {
               Require(player.Table<config::NotificationSettings>().Contains(request.nid));
               const auto off = player.Find(&proto::NotificationDisabled::nid, request.nid);
               if (request.disabled && !off) {
                 player.Add(proto::NotificationDisabled{.nid = request.nid});
               } else if (!request.disabled && off) {
                 player.Remove(off);
               }
             });

  // Binding the player to an outside account; another lord's account cannot be taken over.
  feature.On(MsgId::ID_BINDING_ACCOUNT, [](Player& player,
                                           const proto::BindingAccountReq& request) {
    Require(!request.bindingAccount.empty(), RetCode::FAIL);
    const std::string passport = BindingPassport(request.bindingType, request.bindingAccount);
    Require(!player.IsBoundTo() || player.IsBoundTo(passport), RetCode::ACCOUNT_ALREADY_BINDING);
    player.Bind(passport);
    const auto user = player.One<proto::User>();
    user->bindingType = static_cast<proto::User::BindingType>(request.bindingType);
    if (request.bindingType == proto::BindingType::FACEBOOK) {
      user->bindingAccountName = request.bindingAccountName;
    } else {
      user->platformBindingAccountName = request.bindingAccountName;
    }
    return proto::GetBindingPassportResp{.bindingPassport = passport};
  });

  // The passport of the lord bound to an outside account; the next login with it makes one if
  // there is none yet.
  feature.On(MsgId::ID_GET_BINDING_PASSPORT, [](Player& player,
                                                const proto::GetBindingPassportReq& request) {
    Require(!request.bindingAccount.empty(), RetCode::FAIL);
    const std::string passport = BindingPassport(request.bindingType, request.bindingAccount);
    return proto::GetBindingPassportResp{.bindingPassport = passport,
                                         .createUser = !player.IsBoundTo(passport)};
  });

  feature.On(MsgId::ID_GET_SCORE_AWARD, [](Player& player) {
    const auto log = player.One<proto::UserFirstLog>();
    Require(!log->score);
    log->score = true;
    const int diamonds = player.Table<config::Constants>().ScoreDiamond;
    if (diamonds > 0) player.Give(player.Table<config::ResourceIds>().DiamondId, diamonds);
  });
}

}  // namespace torvane::sandbox
