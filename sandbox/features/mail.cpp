// What the server answers about chat and mail: a line sent to a channel comes back to everyone in
// it, the sender included, and a text is translated. Also a resident whose lines are full of tags,
// as an unfriendly player writes them, so that the client is seen to show them as written.
#include <array>

#include "proto/chat.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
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
  }
  return card;
}

Shelf<proto::ChatMessage>& Log(Player& player, proto::ChatChannel channel) {
  return player.Kept<proto::ChatMessage>(channel == proto::ChatChannel::UNION ? "chat/union"
                                                                              : "chat/world");
}

void SendChat(Player& player, const proto::SendChatMsgReq& request) {
  const auto& sent = request.chatMessage;
  Require(sent && (sent->chatType == proto::ChatType::MESSAGE ||
                   sent->chatType == proto::ChatType::EMOTICON ||
                   sent->chatType == proto::ChatType::UNION_SHARE ||
                   sent->chatType == proto::ChatType::LOCATION ||
                   sent->chatType == proto::ChatType::REPORT));
  Require(request.chatChannel == proto::ChatChannel::WORLD ||
          request.chatChannel == proto::ChatChannel::UNION);
  Require(request.chatChannel != proto::ChatChannel::UNION ||
          player.One<proto::User>()->unionId > 0);
  auto line = MakePtr(*sent);
  line->userInfo = MakePtr(OwnCard(player, request.hideVip));
  line->time = player.Now();
  Log(player, request.chatChannel).Add(*line);
  player.Push(MsgId::ID_CHAT_NOTIFY,
              proto::ChatNotify{.chatChannel = request.chatChannel, .chatMessage = line});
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
  resident.Push(MsgId::ID_CHAT_NOTIFY,
                proto::ChatNotify{.chatChannel = proto::ChatChannel::WORLD, .chatMessage = line});
  return true;
}

}  // namespace

void RegisterMail(Feature& feature) {
  feature.On(MsgId::ID_SEND_CHAT, SendChat);
  feature.On(MsgId::ID_TRANSLATE, Translate);
  AddActs(feature, {{"tagged-chat", 15 * kMinute, Who::Anyone, &SayTagged}});
}

}  // namespace torvane::sandbox
