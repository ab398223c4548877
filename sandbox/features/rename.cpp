// The lord's name, which no other lord of the kingdom may share.
#include <algorithm>
#include <array>
#include <string_view>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/quests.h"
#include "proto/growth_records.h"
#include "proto/login.h"
#include "proto/lord.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {
namespace {

// The lord quest that a first new name meets counts this.
constexpr const char* kRenamed = "rename";

// The other lords of the sandbox's kingdom.
constexpr std::array<std::string_view, 4> kNeighbours = {"Morwen", "Baldric", "Isolde", "Corvin"};

bool Taken(const Player& player, std::string_view name) {
  const auto same = [&](std::string_view other) { return ToLower(other) == ToLower(name); };
  const auto user = const_cast<Player&>(player).One<proto::User>();
  return std::ranges::any_of(kNeighbours, same) || same(user->name);
}

// An alliance of the kingdom already has that name or that tag.
bool UnionTaken(Player& player, std::string_view name, std::string_view tag) {
  const auto unions = Kingdom(player).Unions();
  return std::ranges::any_of(unions, [&](const auto& other) {
    return (!name.empty() && ToLower(other->name) == ToLower(name)) ||
           (!tag.empty() && ToLower(other->tag) == ToLower(tag));
  });
}

}  // namespace

void RegisterRename(Feature& feature) {
  // The established lord chose his name long ago, and took the quest's award.
  feature.SeedLord([](Player& player) {
    player.Add(proto::Task{.tid = player.Table<config::TaskIds>().RenameId, .receiveAward = true});
    player.Ensure(&proto::UserTaskStatistics::sid, std::string(kRenamed))->value = 1;
  });
  // Also asked of kingdoms, before a visit: the sandbox's own are found, with their servers.
  feature.On(MsgId::ID_CHECK_EXIST, [](Player& player, const proto::CheckExistReq& request) {
    proto::CheckExistResp reply;
    if (!request.userName.empty()) reply.exist = Taken(player, request.userName);
    if (!request.unionName.empty() || !request.unionTag.empty()) {
      reply.exist = UnionTaken(player, request.unionName, request.unionTag);
    }
    if (!request.kingdom.empty() && request.kingdom == kKingdom) {
      reply.exist = true;
      reply.kingdomHost = MakePtr<proto::KingdomHost>(
          proto::KingdomHost{.kingdom = kKingdom, .host = kHost, .port = player.GamePort()});
    }
    if (request.kingdom == kNeighbourKingdom || request.kingdom == kFarKingdom) {
      reply.exist = true;
      reply.kingdomHost = MakePtr<proto::KingdomHost>(proto::KingdomHost{
          .kingdom = request.kingdom, .host = kHost, .port = player.PortOf(request.kingdom)});
    }
    return reply;
  });
  feature.On(
      MsgId::ID_CHANGE_USER_NAME, [](Player& player, const proto::ChangeUserNameReq& request) {
        const auto& rules = player.Table<config::Constants>();
        const int length = Utf16Length(request.userName);
        Require(length >= rules.MinUserNameLength && length <= rules.MaxUserNameLength);
        Require(!Taken(player, request.userName), RetCode::FAIL);
        // The first name is free; every later one takes a Name Scroll, which the client
        // has the player hold or buy before it opens the rename dialog.
        const auto renamed = player.Find(&proto::UserTaskStatistics::sid, std::string(kRenamed));
        if (renamed != nullptr && renamed->value > 0) {
          player.Pay(player.Table<config::GoodsIds>().ChangeNameGoodsId, 1);
        }
        player.One<proto::User>()->name = request.userName;
        player.Ensure(&proto::UserTaskStatistics::sid, std::string(kRenamed))->value = 1;
      });
}

}  // namespace torvane::sandbox
