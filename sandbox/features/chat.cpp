// What residents say in the world's and their alliance's channels. The lines reach the client as
// the real server sends them, one push a line, and join what the channel shows after a login; the
// lines of a lord whom the player has blocked reach him neither way.
#include <array>

#include "proto/chat.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"
#include "sandbox/residents_hostile.h"

namespace torvane::sandbox {
namespace {

// Holds for each channel separately.
constexpr size_t kKeptLines = 30;

constexpr std::array kWorldLines = {
    "Selling wood for iron, fair rates. Mail me.",
    "Who holds the temple this week?",
    "Barbarians near the eastern hills, level 3. Easy loot.",
    "Anyone seen a level 6 farm free?",
    "Good morning, kingdom!",
    "Careful around the centre, the Sun Wardens bite.",
    "Looking for an active alliance, castle 14.",
    "The wolves north of the river hit hard. Bring healers.",
    "Shield up before you log off, friends.",
    "Happy hunting!",
};

constexpr std::array kAllianceLines = {
    "Help on my research please!",
    "Rally on the barbarian camp in ten minutes.",
    "Who needs food? I have plenty to send.",
    "Thanks for the help, everyone.",
    "Shields up tonight, the Sun Wardens are scouting us.",
    "Don't forget the alliance gifts.",
    "Reinforcing the castle now.",
    "New members: read the notice, and welcome!",
};

// Each channel has its own shelf, found by its key; every channel other than UNION shares the
// world's.
Shelf<proto::ChatMessage>& Log(Player& player, proto::ChatChannel channel) {
  return player.Kept<proto::ChatMessage>(channel == proto::ChatChannel::UNION ? "chat/union"
                                                                              : "chat/world");
}

// Stores the line first and pushes it afterwards, so the kept log and the client's channel agree
// for a player who is online.
void Say(Resident& resident, proto::ChatChannel channel, std::string text) {
  const auto line = MakePtr(proto::ChatMessage{.chatType = proto::ChatType::MESSAGE,
                                               .userInfo = MakePtr(CardOf(*resident.lord)),
                                               .msg = std::move(text),
                                               .time = resident.player.Now()});
  auto& log = Log(resident.player, channel);
  // The new line goes in before the trimming, which drops lines from the front: with 30 kept, the
  // 31st pushes out one.
  log.Add(*line);
  while (log.All().size() > kKeptLines) log.Remove(log.All().front());
  // A blocked lord's line stays in the log; only the push is held back.
  if (!Hears(resident.player, *line)) return;
  resident.Push(MsgId::ID_CHAT_NOTIFY,
                proto::ChatNotify{.chatChannel = channel, .chatMessage = line});
}

bool SayInWorld(Resident& resident) {
  Say(resident, proto::ChatChannel::WORLD,
      hostile::WordsOf(resident, resident.dice.Pick(kWorldLines)));
  return true;
}

// Only the player's own alliance is heard.
bool SayInAlliance(Resident& resident) {
  // Both the resident and the player's own user record must name the alliance. The test comes
  // before the pick, so a refusal uses no draw of the resident's dice.
  const auto ours = resident.kingdom.PlayersUnion();
  if (!ours || resident.lord->unionId != ours->unionId ||
      resident.player.One<proto::User>()->unionId != ours->unionId) {
    return false;
  }
  Say(resident, proto::ChatChannel::UNION,
      hostile::WordsOf(resident, resident.dice.Pick(kAllianceLines)));
  return true;
}

// A line shows its writer's alliance as it is now, not as it was when he wrote it.
Ptr<proto::ChatMessage> AsNow(Player& player, const Ptr<proto::ChatMessage>& line) {
  // A line without a writer has no alliance to bring up to date.
  if (!line->userInfo) return line;
  // The card is copied because the stored line shares it; writing to it directly would change the
  // log.
  auto card = MakePtr(*line->userInfo);
  // The player is not among the kingdom's lords here, so his alliance is read from his user
  // record, and without one the tag and name are emptied.
  if (card->uid == player.Uid()) {
    const auto user = player.One<proto::User>();
    const auto alliance = Kingdom(player).Union(user->unionId);
    card->unionId = user->unionId;
    card->unionTag = alliance ? alliance->tag : "";
    card->unionName = alliance ? alliance->name : "";
  } else if (const auto lord = Kingdom(player).Lord(card->uid)) {
    card->unionId = lord->unionId;
    card->unionTag = lord->unionTag;
    card->unionName = lord->unionName;
  } else {
    // A writer whom the kingdom does not know keeps the card he wrote with.
    return line;
  }
  auto now = MakePtr(*line);
  now->userInfo = card;
  return now;
}

}  // namespace

// Lines without a writer are always heard, since there is nobody to look up in the blacklist.
bool Hears(Player& player, const proto::ChatMessage& line) {
  return !line.userInfo || !player.Find(&proto::UserBlacklist::targetUid, line.userInfo->uid);
}

// Builds fresh copies on each call and leaves the shelf as it is. Lines of blocked lords are
// included, so whoever shows the list has to ask Hears about each.
std::vector<Ptr<proto::ChatMessage>> ChatLog(Player& player, proto::ChatChannel channel) {
  std::vector<Ptr<proto::ChatMessage>> lines;
  for (const auto& line : Log(player, channel).All()) lines.push_back(AsNow(player, line));
  return lines;
}

void RegisterChat(Feature& feature) {
  AddActs(feature, {
                       {"chat", 4 * kMinute, Who::Anyone, &SayInWorld},
                       {"alliance-chat", 6 * kMinute, Who::Ally, &SayInAlliance},
                   });
}

}  // namespace torvane::sandbox
