// What the lords of the kingdom (kingdom.h) do on the sandbox's clock. A feature gives its
// residents a small table of acts, each with how often it comes round and who may do it:
//
//   void RegisterChat(Feature& feature) {
//     AddActs(feature, {
//         {"chat", 3 * kMinute, Who::Anyone, &SayInWorld},
//         {"alliance-chat", 5 * kMinute, Who::Ally, &SayInAlliance},
//     });
//   }
//
//   bool SayInWorld(Resident& resident) {   // false: this one cannot now, and nothing happened
//     resident.player.Push(MsgId::ID_CHAT_NOTIFY, ...);
//     return true;
//   }
//
// An act comes round every `every` seconds or so, for the twelve hours after each login (a player
// back after a week is not met by a week of acts). Which resident acts, and the dice that the act
// rolls, come from the sandbox's seed and the act's count, so the same seed gives the same acts.
// `player.ActNow("Brenna", "chat")` makes one act at once; `torvane-drive` has `resident NAME ACT`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/random.h"
#include "proto/battle.h"
#include "proto/chat.h"
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {

// Whether what runs now runs about when it was due.
bool IsLive(const Player& player);

// Who of the home kingdom's residents may do an act.
enum class Who { Anyone, Ally, Rival, Lone };

struct Resident {
  // Pushed only while the act is live: one that comes round long after its time, as while the
  // clock leaps, changes the records quietly, so that no flood of old news meets the client.
  template <class Message>
  void Push(MsgId id, const Message& message) {
    if (IsLive(player)) player.Push(id, message);
  }

  Player& player;
  Kingdom& kingdom;  // The home kingdom.
  Ptr<proto::UserInfo> lord;
  Random& dice;
};

struct Act {
  std::string name;
  int32_t every;  // Seconds, on average.
  Who who;
  std::function<bool(Resident&)> act;
};

void AddActs(Feature& feature, std::vector<Act> acts);

// A resident's card, as the rankings, the members' list, chat lines and mails carry it.
proto::UserInfo CardOf(const proto::UserInfo& lord);

// What the residents have said in a channel, oldest first (features/chat.cpp says it).
std::vector<Ptr<proto::ChatMessage>> ChatLog(Player& player, proto::ChatChannel channel);
// Whether the player is sent a line: a server sends nothing of a lord on his blacklist.
bool Hears(Player& player, const proto::ChatMessage& line);

// Files the report of a resident's attack on the player's city, whose replay plays these rounds
// (features/mailbox.cpp).
void FileCityDefence(Player& player, int64_t attackerUid, int64_t troopId,
                     const std::vector<Ptr<proto::RoundBattleResultData>>& rounds);

// Who fought at a camp, and what the camp left the player.
struct CampBattle {
  // Each lord's troop as it went in and came out, the player's first: one side, a uid each.
  std::vector<proto::BattleResultSide> troops;
  int64_t commanderUid = 0;
  std::vector<Ptr<proto::ThingInfo>> things;
  bool storeFull = false;  // the player's store of barbarian goods had no room for them
};

// Files the report of the player's troop's fight at a barbarian camp of `level` on `xy`, alone or
// in a rally, and of its hunt of a monster on the map, whose replays play these rounds
// (features/mailbox.cpp).
void FileCampBattle(Player& player, int64_t troopId, int32_t xy, int32_t level,
                    const std::vector<Ptr<proto::RoundBattleResultData>>& rounds,
                    const CampBattle& battle);
// `spoils` are what the beaten monster gave the player.
struct HuntDamage {
  float healthLeft =
      -1;               // of the monster after the hunt, in per cent; below 0: as the fight left it
  int damageBoost = 1;  // the repeats of the attack
  float damageBonus = 0;  // the combo's, in per cent
};
void FileMonsterHunt(Player& player, int64_t troopId, const proto::WorldMonster& monster,
                     const std::vector<Ptr<proto::RoundBattleResultData>>& rounds,
                     const std::vector<Ptr<proto::ThingInfo>>& spoils,
                     const HuntDamage& damage = {});

// A resident's garrison at home, as the player's scout sees it and his attack meets it: the kinds
// of soldier the player knows, a few hundred of each for each of the resident's levels.
proto::BattleResultSide CityGarrison(Player& player, const proto::UserInfo& lord);

// What a resident keeps at home, as the player's scout reports it (features/mailbox.cpp).
proto::BResource CityStock(const proto::UserInfo& lord);

// Files the report of the player's troop's attack on a resident's city, whose replay plays these
// rounds, with what it carries home of his stock (features/mailbox.cpp).
void FileCityAttack(Player& player, int64_t troopId, const proto::WorldCastle& castle,
                    const std::vector<Ptr<proto::RoundBattleResultData>>& rounds,
                    const proto::BResource& carried);

// Files the report of the player's troop's attack on the camp of a resident's troops on open land,
// whose replay plays these rounds (features/mailbox.cpp).
void FileCampAttack(Player& player, int64_t troopId, const proto::WorldOccupyTroop& camp,
                    const std::vector<Ptr<proto::RoundBattleResultData>>& rounds);

// Files what a gatherer of the player's brought home from a mine, in the one group that holds the
// gathering reports (features/mailbox.cpp).
void FileGathering(Player& player, const proto::CollectReport& report);

// Files a notice of the system's in the mailbox, of the kind `mailTypeId` (a `SystemMail` row),
// with the things to claim from it, or, without `toClaim`, that it tells were given, and tells the
// client of it (features/mailbox.cpp).
void FileSystemMail(Player& player, const std::string& mailTypeId, std::string content,
                    std::vector<Ptr<proto::ThingInfo>> awards, bool toClaim = true);

// Files what the player's scout saw at a resident's city on `xy`, if one stands there, as the
// scout reaches it (features/mailbox.cpp).
void FileScouting(Player& player, int32_t xy);

}  // namespace torvane::sandbox
