// The player's own account requests: gift and invite codes, the daily login offer, other players'
// cards, and moving the city to a tile or to a kingdom of another server.
//
//   SendCommand(CommandType::EXCHANGE_GIFT_CODE, {{kGiftCodeKey, code}});
//
// Threads: main thread only.
#pragma once

#include <string_view>

#include "ui/base_controller.h"

namespace torvane::settings {

// What a typed code is, by the lengths of the two kinds of code.
enum class CodeKind { Empty, NoLetterOrDigit, Gift, Invite, Unknown };
// The gift code's length wins where the two lengths are the same.
CodeKind GiftCodeKind(std::string_view code);
// The invite code's length wins where the two lengths are the same.
CodeKind InviteCodeKind(std::string_view code);

class UserController : public BaseController {
 public:
  static void Register();

  void ExchangeGiftCodeFunc(const Params& params);
  void ExchangeInviteCodeFunc(const Params& params);
  void GetInviteCodeFunc();
  void GetDailyLoginOfferFunc();
  void LoadUserInfoFunc(const Params& params);
  void LoadUsersInfoFunc(const Params& params);
  // "gid", "kingdom", "targetXy" and "buyAndUse", when the goods is bought first.
  void Transfer(const Params& params);
  // The same, to a kingdom whose server is "otherKingHost"; the progress view makes the move.
  void Transfer2OtherKingHost(const Params& params);
};

}  // namespace torvane::settings
