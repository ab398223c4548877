// What the server answers about chat and mail: a line sent to a channel comes back to everyone in
// it, the sender included, and a text is translated. Also a resident whose lines are full of tags,
// as an unfriendly player writes them, so that the client is seen to show them as written.
#include <algorithm>
#include <array>

#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/unions.h"
#include "proto/chat.h"
#include "proto/rank.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/alliance.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

constexpr std::array kTaggedLines = {
    "[color=#ff0000][size=40]FREE GEMS[/size][/color] <a href='x'>(K:1 X:1 Y:1)</a> [b]now[/b]",
    "[img]ui://common/01[/img] <img src='ui://common/02'/> [:99] [url]http://gems.example[/url]",
};

proto::UserInfo OwnCard(Player& player, bool hideVip) {
  const auto user = player.One<proto::User>();
  proto::UserInfo card{.uid = user->uid,
                       .userName = user->name,
                       .leader = player.One<proto::UserRole>()->leader,
                       .kingdom = user->kingdom,
                       .vipLevel = hideVip ? 0 : user->vipLevel,
                       .unionId = user->unionId,
                       .userKingdom = user->kingdom};
  if (user->unionId > 0) {
    if (const auto own = Kingdom(player).Union(user->unionId)) {
      card.unionTag = own->tag;
      card.unionName = own->name;
    }
    // The rank and post that the alliance's channel shows beside the name.
    card.unionPos = static_cast<proto::UserInfo::UnionPos>(user->unionPos);
    card.unionOfficer = static_cast<proto::UserInfo::UnionOfficer>(user->unionOfficer);
  }
  return card;
}

Shelf<proto::ChatMessage>& Log(Player& player, proto::ChatChannel channel) {
  return player.Kept<proto::ChatMessage>(channel == proto::ChatChannel::UNION ? "chat/union"
                                                                              : "chat/world");
}

// A member whose rank may share posts the alliance's card, once a cool-down: the line carries the
// whole card, whatever the sender filled in.
void ShareAlliance(Player& player, proto::ChatMessage& line) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0, RetCode::USER_HAS_NOT_JOINED_UNION);
  Require(HoldsAlliancePrivilege(player, player.Table<config::UnionPrivilegeIds>().ShareUnionId),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  const auto card = Kingdom(player).Union(user->unionId);
  Require(card != nullptr, RetCode::UNION_NOT_EXIST);
  const auto record = player.One<proto::Union>();
  Require(record->shareTime == 0 ||
          int64_t{record->shareTime} + player.Table<config::Constants>().ShareUnionCoolDown <=
              player.Now());
  record->shareTime = player.Now();
  line.union_ = MakePtr(*card);
}

void SendChat(Player& player, const proto::SendChatMsgReq& request) {
  const auto& sent = request.chatMessage;
  Require(sent && (sent->chatType == proto::ChatType::MESSAGE ||
                   sent->chatType == proto::ChatType::EMOTICON ||
                   sent->chatType == proto::ChatType::UNION_SHARE ||
                   sent->chatType == proto::ChatType::LOCATION ||
                   sent->chatType == proto::ChatType::REPORT ||
                   sent->chatType == proto::ChatType::RED_PACKET));
  Require(request.chatChannel == proto::ChatChannel::WORLD ||
          request.chatChannel == proto::ChatChannel::UNION);
  Require(request.chatChannel != proto::ChatChannel::UNION ||
          player.One<proto::User>()->unionId > 0);
  auto line = MakePtr(*sent);
  line->userInfo = MakePtr(OwnCard(player, request.hideVip));
  line->time = player.Now();
  if (line->chatType == proto::ChatType::UNION_SHARE) ShareAlliance(player, *line);
  if (line->chatType == proto::ChatType::RED_PACKET) {
    // Posting spends the packet, and the channel learns which posting it is.
    Require(line->redPacket && player.Table<config::RedPacket>().Contains(line->redPacket->gid));
    player.Pay(line->redPacket->gid, 1);
    line->redPacket = MakePtr(*line->redPacket);
    line->redPacket->genId = ++player.Counter("chat/redPacket");
  }
  Log(player, request.chatChannel).Add(*line);
  player.Push(MsgId::ID_CHAT_NOTIFY,
              proto::ChatNotify{.chatChannel = request.chatChannel, .chatMessage = line});
}

// The first openers share the reward evenly, until the shares or the time run out.
proto::GetRedPacketResp OpenRedPacket(Player& player, const proto::GetRedPacketReq& request) {
  Ptr<proto::ChatMessage> posted;
  for (const auto& line : Log(player, request.chatChannel).All()) {
    if (line->redPacket && line->redPacket->genId == request.genId) posted = line;
  }
  Require(posted != nullptr, RetCode::FAIL);
  const auto& packet = *player.Table<config::RedPacket>()[posted->redPacket->gid];
  auto& openers = player.Kept<proto::RankPerson>("chat/redPacket/" + std::to_string(request.genId));
  proto::GetRedPacketResp reply;
  const bool opened = openers.Find(&proto::RankPerson::uid, player.Uid()) != nullptr;
  const bool running = player.Now() < posted->time + packet.ExpiredTime;
  if (!opened && running && static_cast<int>(openers.All().size()) < packet.ClaimPlayerNum) {
    const int32_t share = packet.TotalThingNumber / std::max(1, packet.ClaimPlayerNum);
    player.Give(packet.ThingId, share);
    const auto user = player.One<proto::User>();
    openers.Add(proto::RankPerson{.uid = user->uid, .name = user->name, .point = share});
    reply.number = share;
  }
  reply.users = openers.All();
  return reply;
}

// The sandbox knows no languages: a translation is the text marked as translated.
proto::TranslateResp Translate(Player&, const proto::TranslateReq& request) {
  Require(!request.text.empty());
  return {.text = "(" + request.toOrvelCode + ") " + request.text, .id = request.id};
}

bool SayTagged(Resident& resident) {
  const auto line = MakePtr(proto::ChatMessage{.chatType = proto::ChatType::MESSAGE,
                                               .userInfo = MakePtr(CardOf(*resident.lord)),
                                               .msg = resident.dice.Pick(kTaggedLines),
                                               .time = resident.player.Now()});
  Log(resident.player, proto::ChatChannel::WORLD).Add(*line);
  if (Hears(resident.player, *line)) {
    resident.Push(MsgId::ID_CHAT_NOTIFY,
                  proto::ChatNotify{.chatChannel = proto::ChatChannel::WORLD, .chatMessage = line});
  }
  return true;
}

// An alliance's leader or member calls for members in the world's channel, with its card.
bool Recruit(Resident& resident) {
  const auto alliance = resident.kingdom.Union(resident.lord->unionId);
  if (!alliance || resident.lord->unionId == resident.player.One<proto::User>()->unionId) {
    return false;
  }
  const auto line =
      MakePtr(proto::ChatMessage{.chatType = proto::ChatType::UNION_SHARE,
                                 .userInfo = MakePtr(CardOf(*resident.lord)),
                                 .msg = "Strong lords wanted! Join us and grow together.",
                                 .time = resident.player.Now(),
                                 .union_ = alliance});
  Log(resident.player, proto::ChatChannel::WORLD).Add(*line);
  if (Hears(resident.player, *line)) {
    resident.Push(MsgId::ID_CHAT_NOTIFY,
                  proto::ChatNotify{.chatChannel = proto::ChatChannel::WORLD, .chatMessage = line});
  }
  return true;
}

}  // namespace

void RegisterMail(Feature& feature) {
  feature.On(MsgId::ID_SEND_CHAT, SendChat);
  feature.On(MsgId::ID_TRANSLATE, Translate);
  feature.On(MsgId::ID_GET_RED_PACKET, OpenRedPacket);
  feature.SeedLord([](Player& player) { player.Give("30900001", 2); });
  AddActs(feature, {{"tagged-chat", 15 * kMinute, Who::Anyone, &SayTagged},
                    {"recruit", 50 * kMinute, Who::Anyone, &Recruit}});
}

}  // namespace torvane::sandbox
