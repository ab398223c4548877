/*
 * Turns chat messages into the text shown for them, and builds a local copy of a message from the
 * player. FormatMsg chooses by chat type and hands the longer cases to helpers; places go through
 * FormatLocation, which adds a name from the config tables or from the message itself.
 * AddTempChatMessage fills in the player's own card and the content its type needs, puts the
 * result in LocalCache, and then records a send flag of false under the position of the new entry.
 */
#include "rules/chat_common.h"

#include "base/text.h"
#include "config/tables/event_games.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "rules/things.h"
#include "rules/titles.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"

namespace torvane::ChatCommon {
namespace {

using enum proto::ChatType;
using toolkit::EscapeMarkup;

std::string TempleName(const proto::LocationMessage& place) {
  for (const auto& temple : Config::TempleHash()) {
    // Both the coordinates and the kingdom must fit, since the temple table gives positions
    // without a kingdom and the same spot can be meant in another one.
    if (GameUtils::EncodeLocation(temple->X, temple->Y) == place.xy &&
        WorldCommon::TempleBelongtoKingdom(place.kingdom, *temple)) {
      return temple->Name;
    }
  }
  return "";
}

// The name comes back unescaped, and FormatLocation escapes it as a whole, tag included. An empty
// name, as for a map type not handled here, leaves the coordinates to stand alone.
std::string PlaceName(const proto::LocationMessage& place) {
  const int type = static_cast<int>(place.mapType);
  const std::string& typeName = Config::MapTypeNameHash()[ToText(type)]->Name;
  const auto withLevel = [&](const auto& name) {
    return Format("{0} {1}", name, GameUtils::FormatLevel(place.level));
  };
  const auto withTag = [&](const auto& name) {
    return GameUtils::FormatTagAndName(place.targetTag, name);
  };
  switch (static_cast<MAP_TYPE>(type)) {
    case MAP_TYPE::MINE:
      return withLevel(Config::WorldResourceNameHash()[place.configId]->Name);
    case MAP_TYPE::MONSTER:
      return withLevel(Config::MonsterHash()[place.configId]->Name);
    case MAP_TYPE::BARBARIAN:
    case MAP_TYPE::TRIAL:
      return withLevel(typeName);
    case MAP_TYPE::TREASURE:
      return Config::TreasureHash()[place.configId]->Name;
    case MAP_TYPE::UNION_CASTLE:
      return withTag(withLevel(typeName));
    case MAP_TYPE::TEMPLE:
      return withTag(TempleName(place));
    case MAP_TYPE::VORTEX:
      return typeName;
    case MAP_TYPE::CASTLE:
    case MAP_TYPE::OCCUPY_TROOPS:
      // This name travels in the message, unlike the table names above, because it belongs to a
      // particular target and not to a kind of place.
      return withTag(place.targetName);
    default:
      return "";
  }
}

std::string ReportText(const proto::ChatMessage& chat) {
  if (!chat.location || !chat.report) return "";
  const bool isAttack = chat.report->reportType == proto::ReportMessage::ReportType::ATTACK;
  return LocaleText(isAttack ? LocaleKey::Chat_attackReport : LocaleKey::Chat_scoutReport,
                    FormatLocation(chat.location, true, false));
}

std::string ShareText(const proto::ChatMessage& chat, bool msgPack) {
  // The packed form ignores the message's own text and names the union by its tag, or by nothing
  // when the union is absent. Otherwise a typed text wins over the stock sentence.
  if (msgPack) {
    return LocaleText(LocaleKey::Chat_shareUnionOut,
                      chat.union_ ? EscapeMarkup(chat.union_->tag) : "");
  }
  return chat.msg.empty() ? LocaleText(LocaleKey::Chat_shareUnion) : chat.msg;
}

std::string RedPacketText(const proto::ChatMessage& chat, const std::string& name) {
  if (!chat.redPacket) return "";
  const auto& thingId = Config::RedPacketHash()[chat.redPacket->gid]->ThingId;
  return LocaleText(LocaleKey::RedPacket_getTip, name, UICommon::GetThingName(thingId, true),
                    chat.redPacket->number);
}

Ptr<proto::UserInfo> OwnCard() {
  const auto user = Data::User();
  const auto card = MakePtr<proto::UserInfo>();
  card->uid = user->uid;
  card->userName = user->name;
  card->userKingdom = user->kingdom;
  card->nobility = user->nobility;
  card->leader = Data::UserRole()->leader;
  card->lockedFigure = Data::UserRole()->lockedFigure;
  // The setting works opposite to what its name suggests: 0 puts the VIP level on the card, and
  // any other value leaves the default there.
  if (LocalData::ShowVipInChat.Get() == 0) card->vipLevel = user->vipLevel;
  // The union is read only for a player who is in one; otherwise the card keeps its default union
  // fields.
  if (user->unionId > 0) {
    card->unionTag = Data::Union()->tag;
    card->unionPos = UICommon::FormatUnionPos(user->unionPos);
    card->unionOfficer = UICommon::FormatUnionOfficer(user->unionOfficer);
  }
  return card;
}

Ptr<proto::UnionInfo> OwnUnionCard() {
  const auto own = Data::Union();
  return MakePtr(proto::UnionInfo{.unionId = Data::User()->unionId,
                                  .name = own->name,
                                  .tag = own->tag,
                                  .flag = own->flag,
                                  .power = own->power,
                                  .member = own->member,
                                  .maxMember = own->maxMember});
}

}  // namespace

bool IsSystemSend(proto::ChatType chatType) {
  // The ranges here and in IsUnionEvent rest on the order of the enum, so a type inserted between
  // two bounds is taken in without any change to this code.
  return (chatType >= SYSTEM_MSG && chatType <= KINGDOM_ANNOUNCE) || IsUnionEvent(chatType);
}

bool IsUnionEvent(proto::ChatType chatType) {
  return chatType == RED_PACKET_MSG || (chatType >= JOIN_UNION && chatType <= SYSTEM_KICK_MEMBER);
}

std::string FormatMsg(const proto::ChatMessage& chatData, bool msgPack) {
  // An empty card stands in for a missing sender, so the cases below can read the name and the
  // officer post without a null check.
  const auto sender = chatData.userInfo ? chatData.userInfo : MakePtr<proto::UserInfo>();
  const std::string name = EscapeMarkup(sender->userName);
  switch (chatData.chatType) {
    case MESSAGE:
    case EMOTICON:
    case SYSTEM_MSG:
      return chatData.msg;
    case LOCATION:
      return LocaleText(LocaleKey::Chat_location, FormatLocation(chatData.location, false, true));
    case REPORT:
      return ReportText(chatData);
    case UNION_SHARE:
      return ShareText(chatData, msgPack);
    case RESOURCE_NEED:
      return LocaleText(LocaleKey::Chat_resourceNeed);
    case REINFORCE:
      if (!chatData.location) return "";
      return LocaleText(LocaleKey::Chat_reinforce, FormatLocation(chatData.location, true, true));
    case RED_PACKET:
      // Drops the opening tag of one fixed colour and turns the closing tag, with the space before
      // it, into a single space, so the words on either side do not run together.
      return ReplaceAll(ReplaceAll(chatData.msg, "[color=#c8c8b6]", ""), " [/color]", " ");
    case RALLY:
      if (!chatData.rally || !chatData.rally->Location) return "";
      return LocaleText(LocaleKey::Chat_rally, name,
                        FormatLocation(chatData.rally->Location, false, false));
    case KINGDOM_ANNOUNCE:
      return LocaleText(LocaleKey::Chat_kingdomAnnounce, name);
    case RED_PACKET_MSG:
      return RedPacketText(chatData, name);
    case JOIN_UNION:
      return LocaleText(LocaleKey::Chat_joinUnion, name);
    case LEAVE_UNION:
      return LocaleText(LocaleKey::Chat_leaveUnion, name);
    case BECOME_LEADER:
      return LocaleText(LocaleKey::Chat_beLeader, name);
    case APPOINT_OFFICER:
      return LocaleText(LocaleKey::Chat_beOfficer, name,
                        UICommon::UnionOfficerStr(sender->unionOfficer));
    case KICK_MEMBER:
      return LocaleText(LocaleKey::Chat_kickMember, name);
    case SYSTEM_KICK_MEMBER:
      return LocaleText(LocaleKey::Chat_systemKickMember, name);
  }
  // Reached by a value that matches no case, such as a type this client does not know, and shows
  // nothing.
  return "";
}

std::string FormatLocation(const Ptr<proto::LocationMessage>& location, bool onlyXY, bool isLink) {
  if (!location) return "";
  // Only the coordinates are escaped; the link around them is added as markup and has to stay
  // intact.
  const std::string coordinates =
      Format(isLink ? "<a>({0})</a>" : "({0})",
             EscapeMarkup(GameUtils::xy2StringKingdom(location->kingdom, location->xy)));
  const std::string name = onlyXY ? "" : EscapeMarkup(PlaceName(*location));
  return name.empty() ? coordinates : Format("{0} {1}", name, coordinates);
}

Ptr<proto::ChatMessage> AddTempChatMessage(proto::ChatChannel channel, proto::ChatType chatType,
                                           const Params& params) {
  const auto echo = MakePtr(
      proto::ChatMessage{.chatType = chatType, .userInfo = OwnCard(), .time = GameUtils::NowUTC()});
  if (chatType == UNION_SHARE) echo->union_ = OwnUnionCard();
  // Other types, such as a rally, get only the sender's card and the time, so FormatMsg gives an
  // empty text for a rally made here.
  if (chatType == MESSAGE || chatType == EMOTICON || chatType == UNION_SHARE) {
    echo->msg = params.Get(kMsg);
  } else if (chatType == LOCATION || chatType == REPORT || chatType == REINFORCE) {
    echo->location = params.Get(kLocationMessage);
  }

  auto& cache = Inst<LocalCache>();
  // The message goes in before its flag, because the key is the last index after the insertion:
  // with eight world messages cached it is world7. Flagging first would mark the entry before it.
  // Channels other than world and union get no flag.
  cache.AddChat(channel, echo);
  if (channel == proto::ChatChannel::WORLD) {
    cache.AddMsgSendFlag(Format("world{0}", cache.WorldChatDatas.size() - 1), false);
  } else if (channel == proto::ChatChannel::UNION) {
    cache.AddMsgSendFlag(Format("union{0}", cache.UnionChatDatas.size() - 1), false);
  }
  return echo;
}

}  // namespace torvane::ChatCommon
