// The alliance's technologies: members donate resources, a number of times that come back over
// time, or diamonds at a price that rises through the day; a member with the right researches a
// technology whose points are complete, and recommends technologies to the others.
#include <algorithm>
#include <string>

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "proto/user_info.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/alliance_daily.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {
namespace {

using Technology = proto::UnionTechnology;

// The week as the number of whole weeks since 1970.
std::string WeekOf(Player& player) { return std::to_string(player.Now() / (7 * 24 * 60 * 60)); }

// Rows are indexed by the level already reached, so rows[0] leads from level 0 to 1. With 10 rows,
// level 9 reads rows[9] and level 10 fails the request, which is how a finished technology refuses
// donations and research.
const config::UnionTechnologyUpgrade& NextLevel(Player& player, const Technology& technology) {
  const auto& rows = player.Table<config::UnionTechnologyUpgrade>()[technology.tid];
  Require(technology.level < rows.size(), RetCode::FAIL);
  return *rows[technology.level];
}

// At the top level this fails the request through NextLevel instead of returning false.
bool Complete(Player& player, const Technology& technology) {
  return technology.point >= NextLevel(player, technology).UpgradeNeedPoint;
}

// A technology has no record until it is first donated to or recommended; then one is made here.
// The table check keeps unknown ids from getting records.
Ptr<Technology> Record(Player& player, const std::string& tid) {
  Require(player.One<proto::User>()->unionId > 0, RetCode::FAIL);
  Require(player.Table<config::UnionTechnology>().Contains(tid), RetCode::FAIL);
  if (const auto found = player.Find(&Technology::tid, tid)) return found;
  return player.Add(Technology{.tid = tid});
}

// Takes one resource donation from those available now; they come back one an interval.
void UseDonation(Player& player) {
  // Nothing ticks in the background: what has come back is worked out from the time since
  // donationStartTime. With an interval of 1,200 seconds, 5 stored and 3,000 seconds passed, 2
  // have come back and 7 are available; 6 are then stored and the start is set 600 seconds ago.
  const auto& rules = player.Table<config::Constants>();
  const auto log = player.One<proto::UserDonationLog>();
  const int64_t elapsed = int64_t{player.Now()} - log->donationStartTime;
  const int interval = rules.DonationRecoverTime;
  // An interval of 0 or less means that nothing comes back, and avoids a division by zero.
  const int64_t recovered = interval > 0 ? elapsed / interval : 0;
  // The limit is applied in 64 bits, before the narrowing, so a long absence can't overflow the
  // count.
  const int left = static_cast<int>(
      std::min<int64_t>(log->donationTimes + recovered, rules.DonationResourceTimes));
  Require(left >= 1, RetCode::FAIL);
  // At the limit no recovery was under way, so the wait for the next one begins with this
  // donation.
  if (left >= rules.DonationResourceTimes) {
    log->donationStartTime = player.Now();
  } else if (interval > 0) {
    // Keeps the part of the interval that has already passed; setting the start to now would lose
    // it.
    log->donationStartTime = player.Now() - static_cast<int32_t>(elapsed % interval);
  }
  log->donationTimes = left - 1;
}

proto::DonateUnionTechnologyResp Donate(Player& player,
                                        const proto::DonateUnionTechnologyReq& request) {
  const auto technology = Record(player, request.tid);
  // Points are taken only between researches and until the level's need is met. After that the
  // technology waits for Research.
  Require(
      technology->state == Technology::StateType::STATE_NORMAL && !Complete(player, *technology),
      RetCode::FAIL);
  const auto& next = NextLevel(player, *technology);
  const auto& rules = player.Table<config::Constants>();
  if (request.useDiamond) {
    const auto log = player.One<proto::UserDonationLog>();
    // The price climbs within one day, so the first diamond donation of a new day starts from the
    // initial price again.
    if (log->diamondDonationDay != player.Today()) {
      log->diamondDonationDay = player.Today();
      log->diamondDonationTimes = 0;
    }
    // With an initial price of 10, a step of 5 and a maximum of 50, the third donation costs 10 +
    // 2 * 5 = 20, and the tenth would cost 55 but costs 50.
    player.PayDiamonds(std::min(
        rules.DonationInitialDiamond + log->diamondDonationTimes * rules.DonationIncreaseDiamond,
        rules.MaxDonationDiamond));
    ++log->diamondDonationTimes;
  } else {
    // Only resource donations use up the limited times; diamond donations have their price as the
    // brake.
    UseDonation(player);
    player.Pay(next.ResourceId, next.ResourceNumber);
  }
  // A diamond donation has its own chance of a double.
  const float critChance =
      request.useDiamond ? rules.DiamondDonationCritConstant : rules.DonationCritConstant;
  const int crit = player.Dice().Chance(critChance) ? 2 : 1;
  // Points beyond the need are dropped: at 95 of 100, a doubled donation of 10 ends at 100, not
  // 115.
  technology->point =
      std::min(technology->point + next.DonationPoint * crit, next.UpgradeNeedPoint);
  player.Give(player.Table<config::ResourceIds>().UnionCoinsId,
              int64_t{rules.DonationUnionCoins} * crit);
  AddDailyPoints(player, player.Table<config::UnionDailyIds>().DonateId, 1);
  // The member is credited with the full donation, even where the technology's own points were
  // capped: 20 in that same case, although 5 were added.
  const int64_t points = int64_t{next.DonationPoint} * crit;
  // The day or week is part of the counter's name, so a new period starts on a fresh counter
  // without a reset. Ranking builds the same names and must change together with these.
  player.Counter("donation/day/" + player.Today()) += points;
  player.Counter("donation/week/" + WeekOf(player)) += points;
  player.Counter("donation/total") += points;
  player.Push(MsgId::ID_DONATE_UNION_TECHNOLOGY_NOTIFY);
  return {.critRatio = crit};
}

// The members' points: the player's own as donated, the residents' as they would have been.
proto::LoadDonationRankResp Ranking(Player& player, const proto::LoadDonationRankReq&) {
  Require(player.One<proto::User>()->unionId > 0, RetCode::FAIL);
  using Info = proto::DonationRankUserInfo;
  proto::LoadDonationRankResp reply;
  const auto user = player.One<proto::User>();
  // The player's row comes first and the residents follow in the kingdom's order; the rows are not
  // sorted here.
  reply.donationRankUserInfos.push_back(
      MakePtr(Info{.unionPos = static_cast<Info::UnionPos>(user->unionPos),
                   .unionOfficer = static_cast<Info::UnionOfficer>(user->unionOfficer),
                   .userName = user->name,
                   .dayPoint = player.Counter("donation/day/" + player.Today()),
                   .weekPoint = player.Counter("donation/week/" + WeekOf(player)),
                   .totalPoint = player.Counter("donation/total"),
                   .uid = player.Uid()}));
  Kingdom home(player);
  for (const auto& lord : home.Members(user->unionId)) {
    // The player has a row already and would otherwise be listed twice if he is among the members.
    if (lord->uid == player.Uid()) continue;
    // The figures come from the uid alone, so they stay the same from one request to the next. Uid
    // 9001 gives 9001 % 37 = 10 and so 1,000 points a day, 4,300 a week and 29,000 in total.
    const int64_t day = lord->uid % 37 * 100;
    reply.donationRankUserInfos.push_back(
        MakePtr(Info{.leader = lord->leader,
                     .unionPos = static_cast<Info::UnionPos>(lord->unionPos),
                     .unionOfficer = static_cast<Info::UnionOfficer>(lord->unionOfficer),
                     .userName = lord->userName,
                     .dayPoint = day,
                     .weekPoint = day * 4 + lord->uid % 11 * 100,
                     .totalPoint = day * 24 + lord->uid % 13 * 1'000,
                     .lockedFigure = lord->lockedFigure,
                     .uid = lord->uid,
                     .profileFrame = lord->profileFrame}));
  }
  return reply;
}

// Fills the resource donations up to their limit for diamonds. The recovery clock restarts too, so
// time from before the reset does not count again.
void ResetDonations(Player& player, const proto::ResetDonationTimesReq&) {
  const auto& rules = player.Table<config::Constants>();
  player.PayDiamonds(rules.DonationResetDiamond);
  const auto log = player.One<proto::UserDonationLog>();
  log->donationTimes = rules.DonationResourceTimes;
  log->donationStartTime = player.Now();
}

// Positions are compared as numbers, so R4 and whatever is numbered above it pass. Recommend,
// CancelRecommend and Research call this before they change anything.
void RequireResearchRight(Player& player) {
  Require(player.One<proto::User>()->unionPos >= proto::User::UnionPos::UNION_POS_R4,
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
}

// Takes the technology's table id and goes through Record, so one that nobody has donated to yet
// can be recommended. Cancelling takes the record's own id and needs a record that exists.
void Recommend(Player& player, const proto::RecommendUnionTechnologyReq& request) {
  RequireResearchRight(player);
  Record(player, request.tid)->recommend = true;
}

void CancelRecommend(Player& player, const proto::CancelRecommendUnionTechnologyReq& request) {
  RequireResearchRight(player);
  player.Get<Technology>(request.technologyId)->recommend = false;
}

// Starts the research of the next level. The level itself rises only when the time is up, in the
// "alliance-research" handler.
void Research(Player& player, const proto::ResearchUnionTechnologyReq& request) {
  RequireResearchRight(player);
  const auto technology = player.Get<Technology>(request.technologyId);
  Require(technology->state == Technology::StateType::STATE_NORMAL && Complete(player, *technology),
          RetCode::FAIL);
  // One research at a time. The loop passes over the chosen technology too, so it must run before
  // that one's state is set to upgrading.
  for (const auto& other : player.All<Technology>()) {
    Require(other->state == Technology::StateType::STATE_NORMAL, RetCode::FAIL);
  }
  technology->state = Technology::StateType::STATE_UPGRADING;
  technology->stateStartTime = player.Now();
  technology->stateEndTime = player.Now() + NextLevel(player, *technology).Time;
  player.Push(MsgId::ID_UNION_TECHNOLOGY_NOTIFY);
}

}  // namespace

void RegisterAllianceTechnology(Feature& feature) {
  feature.On(MsgId::ID_DONATE_UNION_TECHNOLOGY, Donate);
  feature.On(MsgId::ID_RESET_DONATION_TIMES, ResetDonations);
  feature.On(MsgId::ID_LOAD_DONATION_RANK, Ranking);
  feature.On(MsgId::ID_RECOMMEND_UNION_TECHNOLOGY, Recommend);
  feature.On(MsgId::ID_CANCEL_RECOMMEND_UNION_TECHNOLOGY, CancelRecommend);
  feature.On(MsgId::ID_RESEARCH_UNION_TECHNOLOGY, Research);
  // Raising the level moves NextLevel on to the following row, and the normal state lets another
  // research start.
  feature.WhenDue("alliance-research", &Technology::stateEndTime,
                  [](Player& player, Technology& technology) {
                    ++technology.level;
                    technology.state = Technology::StateType::STATE_NORMAL;
                    technology.stateStartTime = technology.stateEndTime = 0;
                    player.Push(MsgId::ID_UNION_TECHNOLOGY_NOTIFY);
                  });
}

}  // namespace torvane::sandbox
