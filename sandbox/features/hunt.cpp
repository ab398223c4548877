// The dragon hunt: its event, the hunts made in it and the heroes that made them, the week's star
// hunter, and the medals of a hunt, counted from no more dragons than the hunt let fly.
#include <algorithm>
#include <cmath>
#include <map>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/hero_records.h"
#include "proto/rank.h"
#include "sandbox/feature.h"
#include "sandbox/features/events.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {
namespace {

using State = proto::CommonEvent::EventState;

constexpr int32_t kDay = 86400;
constexpr int64_t kHuntInstance = 1030;
// SeedHunt and Start both write this group to the log, and Award reads it back from there to find
// how many dragons may count.
constexpr const char* kDragonGroup = "82320001";
// The note holds the hero of the hunt in progress. Start writes it and Award clears it, so an
// empty note means that no hunt is waiting for its award.
constexpr const char* kHeroNote = "hunt/hero";

// The hunt runs for a week round the present, whenever the player logs in.
void TimeHunt(Player& player) {
  auto event = player.Find<proto::CommonEvent>(kHuntInstance);
  if (!event) {
    event = player.Add(proto::CommonEvent{.id = kHuntInstance,
                                          .eid = player.Table<config::EventIds>().HuntingDragonId});
  }
  // An event found from an earlier login is also put back to STATE_START and timed afresh. Start
  // depends on both, since it wants that state and an endTime still ahead.
  event->state = State::STATE_START;
  TimeInstance(*event, State::STATE_START, player.Now(), -kDay, 7 * kDay);
}

void SeedHunt(Player& player) {
  TimeHunt(player);
  player.One<proto::HuntDragonLog>()->dragonGroup = kDragonGroup;
}

proto::GetHuntingDragonInfoResp Info(Player& player) {
  proto::GetHuntingDragonInfoResp reply;
  const auto lords = Kingdom(player).Lords();
  // Without lords the reply goes out with weekStar unset; front() on an empty list would be
  // undefined.
  if (lords.empty()) return reply;
  const auto& star = *lords.front();
  reply.weekStar = MakePtr(proto::RankPerson{.uid = star.uid,
                                             .kingdom = star.userKingdom,
                                             .tag = star.unionTag,
                                             .name = star.userName,
                                             .point = 480,
                                             .leader = star.leader});
  return reply;
}

void Start(Player& player, const proto::StartHuntingDragonReq& request) {
  const auto event = player.Get<proto::CommonEvent>(kHuntInstance);
  Require(event->state == State::STATE_START && event->endTime > player.Now());
  const auto hero = player.Get<proto::Hero>(request.heroId);
  const auto log = player.One<proto::HuntDragonLog>();
  // The log belongs to one event. When the event's id differs, the count, the heroes and the best
  // result start from nothing before the limits below are checked.
  if (log->eventId != event->id) {
    log->eventId = event->id;
    log->number = 0;
    log->heroIds.clear();
    log->maxMedalNumber = 0;
  }
  // Checked before the count rises: with a limit of 3, a number of 2 passes and becomes 3, and the
  // next start is refused.
  Require(log->number < player.Table<config::Constants>().HuntingDragonTimes);
  const auto used = Split(log->heroIds, ',');
  // Whole ids are compared after the split, so hero 12 is not taken for a part of 112.
  Require(std::ranges::find(used, std::to_string(hero->id)) == used.end());
  log->number += 1;
  log->heroIds = log->heroIds.empty() ? std::to_string(hero->id)
                                      : log->heroIds + "," + std::to_string(hero->id);
  log->startTime = player.Now();
  log->dragonGroup = kDragonGroup;
  player.Note(kHeroNote) = std::to_string(hero->id);
}

// The hero's bonus, in single precision and in the order the client computes it.
float MedalScaleRate(const proto::Hero& hero, float heroRate) {
  const float quality = static_cast<float>(hero.quality);
  const float star = static_cast<float>(hero.star) / 5.f;
  // For quality 4, level 50, five stars and a heroRate of 10: 4 to the power 4.5 is 512, times 50
  // is 25600, over a million is 0.0256, times 10 is 0.256, which rounds to 0.26 below.
  const float rate = std::pow(quality, 4.5f) * static_cast<float>(hero.level) * (star * star) /
                     1000000.f * heroRate;
  return std::nearbyint(rate * 100.f) / 100.f;
}

void Award(Player& player, const proto::GetHuntingDragonAwardReq& request) {
  const std::string heroId = player.Note(kHeroNote);
  Require(!heroId.empty());
  // heroId is a copy, so the note can be cleared at once; a second request for the same hunt then
  // stops at the check above.
  player.Note(kHeroNote).clear();
  const auto log = player.One<proto::HuntDragonLog>();
  std::map<std::string, int> budget;
  for (const auto& row : player.Table<config::FlyingDragonGroup>()[log->dragonGroup]) {
    budget[row->DragonId] += row->Number;
  }
  const auto& dragons = player.Table<config::FlyingDragon>();
  std::map<std::string, int> kills;
  int killMedals = 0;
  for (const auto& shot : request.dragons) {
    // A dragon outside the group reads as a budget of 0. Kills grow inside the loop, so repeated
    // entries share one budget: of 5 dragons, shots of 3 and 4 count as 3 and 2.
    const int left = budget[shot->dragonId] - kills[shot->dragonId];
    // A negative number counts as 0. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    const int counted = std::clamp(shot->number, 0, std::max(left, 0));
    kills[shot->dragonId] += counted;
    if (dragons.Contains(shot->dragonId))
      killMedals += counted * dragons[shot->dragonId]->DragonMedal;
  }
  int titleMedals = 0;
  for (const auto& title : player.Table<config::HuntingDragonTitle>()) {
    const auto ids = Split(title->DragonIds, ',');
    const auto numbers = Split(title->Numbers, ',');
    bool reached = true;
    // Ids and numbers pair by position, as far as the shorter list goes. A number that cannot be
    // read counts as 0 and is met by no kills at all.
    for (size_t i = 0; i < std::min(ids.size(), numbers.size()); ++i) {
      reached = reached && kills[ids[i]] >= ParseInt(numbers[i]).value_or(0);
    }
    if (reached) titleMedals += title->DragonMedal;
  }
  float rate = 0;
  if (const auto hero = player.Find<proto::Hero>(ParseLong(heroId).value_or(0))) {
    rate = MedalScaleRate(*hero, player.Table<config::Constants>().HuntingDragonHeroRate);
  }
  // The fraction is dropped: 37 medals at a rate of 0.26 make 9.62, so the bonus is 9. A hero who
  // is no longer found leaves the rate at 0.
  const int bonus = static_cast<int>(std::floor(static_cast<float>(killMedals) * rate));
  const int medals = killMedals + bonus + titleMedals;
  if (medals > 0) player.Give(player.Table<config::ResourceIds>().DragonMedalId, medals);
  // This keeps the best single hunt of the event, not a sum.
  log->maxMedalNumber = std::max(log->maxMedalNumber, medals);
  // The event's ranking counts the medals won in its hunts.
  const auto event = player.Get<proto::CommonEvent>(kHuntInstance);
  auto points = player.Ensure(&proto::UserPointEvent::eventId, event->id);
  points->eid = event->eid;
  // The sum is made in 64 bits and then held to the range of int32_t, so a large total cannot wrap
  // round.
  points->point = Saturate<int32_t>(int64_t{points->point} + medals);
}

}  // namespace

void RegisterHunt(Feature& feature) {
  feature.Seed(SeedHunt);
  feature.OnLogin(TimeHunt);
  feature.On(MsgId::ID_GET_HUNTING_DRAGON_INFO, Info);
  feature.On(MsgId::ID_START_HUNTING_DRAGON, Start);
  feature.On(MsgId::ID_GET_HUNTING_DRAGON_AWARD, Award);
}

}  // namespace torvane::sandbox
