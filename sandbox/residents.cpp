/*
 * Drives what the kingdom's residents do. `AddActs` ties each act to a timer, to a call by name
 * and to the login; the login starts the timer, and each turn picks a fitting lord, runs the act
 * and starts the timer again until the time since the last login runs out. `ActNow` runs an act
 * outside that round, through the handlers' table. The dice are seeded from the sandbox's seed,
 * the act's name and a count kept in the player's counters, so a run can be repeated.
 */
#include "sandbox/residents.h"

#include <algorithm>

#include "sandbox/residents_hostile.h"
#include "sandbox/server/handlers.h"

namespace torvane::sandbox {
namespace {

// Acts stop coming round this long after the last login.
constexpr int32_t kBusyFor = 12 * kHour;
// The counter that holds the time of the last login, which every act's turn reads.
constexpr const char* kSeenCounter = "residents/seen";
// How late an act may come and still be news.
constexpr int32_t kLiveLag = kMinute;

std::string TimerOf(const std::string& act) { return "act/" + act; }

// Callers keep their counts apart: 0 for the roll at login, 1 and up for the turns, -1 and down
// for acts on demand. So one act's sequences do not share a seed.
uint64_t Mix(uint64_t seed, const std::string& act, int64_t count) {
  uint64_t mixed = seed ^ 0x9E3779B97F4A7C15ULL;
  for (const char c : act) mixed = (mixed ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return mixed ^ (static_cast<uint64_t>(count) * 0xBF58476D1CE4E5B9ULL);
}

// For `every` = 180 this is 90 plus a roll between 0 and 180, so 180 on average. It is at least 1,
// as a timer set again for the same second would be due at once.
int32_t Interval(Random& dice, int32_t every) {
  return std::max(1, every / 2 + dice.Range(0, std::max(1, every)));
}

bool Fits(Kingdom& kingdom, const proto::UserInfo& lord, Who who) {
  switch (who) {
    case Who::Anyone:
      return true;
    case Who::Ally:
      return kingdom.SideOf(lord) == Side::Ally;
    case Who::Rival:
      return kingdom.SideOf(lord) == Side::Rival;
    case Who::Lone:
      return kingdom.SideOf(lord) == Side::Lone;
  }
  return false;
}

bool Run(Player& player, const Act& act, const Ptr<proto::UserInfo>& lord, Random& dice) {
  Kingdom home(player);
  Resident resident{player, home, lord, dice};
  return act.act(resident);
}

// The act's next turn: a resident who fits, picked and rolled from the seed and the count.
void TakeTurn(Player& player, const Act& act) {
  // Counted even when nobody fits or the act fails, so that the next turn rolls other dice.
  const int64_t count = ++player.Counter("residents/" + act.name);
  Random dice(Mix(player.Seed(), act.name, count));
  Kingdom home(player);
  std::vector<Ptr<proto::UserInfo>> able;
  for (const auto& lord : home.Lords()) {
    if (Fits(home, *lord, act.who)) able.push_back(lord);
  }
  // The result is not used: a resident who cannot act loses the turn, and the round goes on.
  if (!able.empty()) Run(player, act, dice.Pick(able), dice);
  // Counted from the moment this turn was due, not from when it ran, so a late turn does not shift
  // the round.
  const int32_t next = player.Now() + Interval(dice, act.every);
  // After a login at 1000, a turn due at 44200 is still started and one at 44201 is not; the round
  // then rests until the next login.
  if (next <= player.Counter(kSeenCounter) + kBusyFor)
    player.StartTimer(TimerOf(act.name), 0, next);
}

}  // namespace

bool IsLive(const Player& player) { return player.Present() - player.Now() <= kLiveLag; }

// Fields not named here stay at their defaults, so a screen that needs another one of the lord's
// must have it added.
proto::UserInfo CardOf(const proto::UserInfo& lord) {
  proto::UserInfo card{.uid = lord.uid,
                       .userName = lord.userName,
                       .unionTag = lord.unionTag,
                       .unionName = lord.unionName,
                       .unionPos = lord.unionPos,
                       .unionOfficer = lord.unionOfficer,
                       .leader = lord.leader,
                       .level = lord.level,
                       .xy = lord.xy,
                       .power = lord.power,
                       .troopsKilled = lord.troopsKilled,
                       .lastLoginTime = lord.lastLoginTime,
                       .kingdom = lord.kingdom,
                       .nobility = lord.nobility,
                       .vipLevel = lord.vipLevel,
                       .unionId = lord.unionId,
                       .userKingdom = lord.userKingdom,
                       .castleLevel = lord.castleLevel};
  // The titles he holds, which the kingdom's screens read from his card.
  card.vassalTitleIds = lord.vassalTitleIds;
  return card;
}

void AddActs(Feature& feature, std::vector<Act> acts) {
  for (auto& act : acts) {
    // Shared by the handlers below, which outlive this call and the list of acts.
    const auto shared = std::make_shared<const Act>(std::move(act));
    feature.OnTimer(TimerOf(shared->name),
                    [shared](Player& player, int64_t) { TakeTurn(player, *shared); });
    feature.OnAct(shared->name, [shared](Player& player, int64_t uid) {
      Kingdom home(player);
      const auto lord = home.Lord(uid);
      if (!lord || !Fits(home, *lord, shared->who)) return false;
      // One counter serves the demands for all acts, and the round's own count is left alone, so
      // an act on demand does not change which turns follow.
      Random dice(Mix(player.Seed(), shared->name, -++player.Counter("residents/now")));
      return Run(player, *shared, lord, dice);
    });
    // Each login starts the act's round again; the first turn comes within one interval.
    feature.OnLogin([shared](Player& player) {
      player.Counter(kSeenCounter) = player.Now();
      Random dice(Mix(player.Seed(), shared->name, 0));
      // Replaces a timer still running from an earlier login, so that the act never has two rounds
      // at once.
      player.StartTimer(TimerOf(shared->name), 0, player.Now() + Interval(dice, shared->every));
    });
  }
}

bool Player::ActNow(std::string_view resident, const std::string& act) {
  const auto found = realm_.handlers.acts.find(act);
  if (found == realm_.handlers.acts.end()) return false;
  Kingdom home(*this);
  const auto lord = resident == hostile::kKind ? home.Lord(hostile::kUid) : home.Lord(resident);
  return lord && found->second(*this, lord->uid);
}

std::vector<std::string> Player::Acts() const {
  std::vector<std::string> names;
  for (const auto& [name, act] : realm_.handlers.acts) names.push_back(name);
  return names;
}

}  // namespace torvane::sandbox
