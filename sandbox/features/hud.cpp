// What the main screen asks for beside the records: the chat that it shows after login, a refill of
// a channel, and the relief supplies.
#include "config/tables/items.h"
#include "proto/challenge.h"
#include "proto/chat.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/kingdom_records.h"
#include "proto/login.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

constexpr int32_t kAnnouncementLife = 3 * kDay;

struct Line {
  int64_t uid;
  const char* name;
  const char* unionTag;
  const char* text;
  int32_t agoSeconds;
};

// The world channel's scripted neighbours, who spoke that long before the player's first login.
constexpr Line kWorldChat[] = {
    {900001, "Brenna", "IRN", "Anyone trading iron for wood? I have plenty.", 600},
    {900002, "Osric", "", "The barbarians near the river are easy pickings.", 240},
    {900003, "Maelis", "SUN", "Sun Wardens are recruiting! Castle 10+ welcome.", 90},
};

// When the scripted lines were counted back from; kept, so that a later login does not make them
// new again. A player saved without it takes the time of his next login.
int64_t FirstLogin(Player& player) {
  auto& first = player.Counter("chat/first-login");
  if (first == 0) first = player.Now();
  return first;
}

std::vector<Ptr<proto::ChatMessage>> WorldChat(Player& player) {
  std::vector<Ptr<proto::ChatMessage>> messages;
  Kingdom home(player);
  const int64_t firstLogin = FirstLogin(player);
  for (const auto& line : kWorldChat) {
    // A neighbour who lives in the kingdom speaks with his card as it is now.
    const auto lord = home.Lord(std::string_view(line.name));
    messages.push_back(MakePtr(proto::ChatMessage{
        .chatType = proto::ChatType::MESSAGE,
        .userInfo = lord ? MakePtr(CardOf(*lord))
                         : MakePtr(proto::UserInfo{
                               .uid = line.uid, .userName = line.name, .unionTag = line.unionTag}),
        .msg = line.text,
        .time = static_cast<int32_t>(firstLogin - line.agoSeconds)}));
  }
  return messages;
}

// The scripted lines and what the residents have said, oldest first, but for the blocked lords'.
Ptr<proto::ChatChannelData> Channel(Player& player, proto::ChatChannel channel) {
  auto lines = channel == proto::ChatChannel::WORLD ? WorldChat(player)
                                                    : std::vector<Ptr<proto::ChatMessage>>{};
  std::ranges::copy(ChatLog(player, channel), std::back_inserter(lines));
  std::erase_if(lines, [&](const auto& line) { return !Hears(player, *line); });
  // The chat lists them in the order given. A player saved before his first login was kept has
  // residents' lines older than the scripted ones.
  std::ranges::stable_sort(lines, {}, [](const auto& line) { return line->time; });
  return MakePtr(proto::ChatChannelData{.chatChannel = channel, .chatMessage = std::move(lines)});
}

}  // namespace

void RegisterHud(Feature& feature) {
  feature.SeedLord([](Player& player) {
    // An established lord has signed in today already, so that the city opens calm.
    player.One<proto::UserPersonalData>()->signDay = player.Today();
    player.Add(proto::Marquee{.mid = "summonHero",
                              .params = "Brenna,hero_40000031",
                              .endTime = player.Now() + kAnnouncementLife,
                              .kingdom = kKingdom});
  });

  feature.OnLazyLogin([](Player& player, proto::LazyLoginDataResp& reply) {
    reply.chatChannelDatas.push_back(Channel(player, proto::ChatChannel::WORLD));
    if (player.One<proto::User>()->unionId > 0) {
      reply.chatChannelDatas.push_back(Channel(player, proto::ChatChannel::UNION));
    }
  });

  feature.On(MsgId::ID_GET_CHAT, [](Player& player, const proto::GetChatMsgReq& request) {
    return proto::GetChatMsgResp{.chatChannelData = Channel(player, request.chatChannel)};
  });

  feature.On(MsgId::ID_COLLECT_RELIEF_RESOURCE, [](Player& player) {
    const auto relief = player.One<proto::ReliefResource>();
    const auto city = player.One<proto::City>();
    city->food += relief->food;
    city->wood += relief->wood;
    city->rock += relief->rock;
    city->iron += relief->iron;
    city->crystal += relief->crystal;
    // The speed-ups of the package are goods of an hour each.
    const auto& goods = player.Table<config::GoodsIds>();
    if (relief->healSpeedupNumber > 0) {
      player.Give(goods.OneHourHealSpeedUpGoodsId, relief->healSpeedupNumber);
    }
    if (relief->trainSpeedupNumber > 0) {
      player.Give(goods.OneHourTrainSpeedUpGoodsId, relief->trainSpeedupNumber);
    }
    *relief = {.reliefTime = relief->reliefTime};
  });
}

}  // namespace torvane::sandbox
