// The castle's officer posts and its appearances.
#include <algorithm>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/city.h"
#include "config/tables/heroes.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using proto::CityAppearance;
using proto::CityOfficer;
using Position = CityOfficer::OfficerPosition;

constexpr int kLordHeroes = 5;
constexpr int kLordHeroLevel = 20;
constexpr int32_t kTimedLook = 7 * kDay;

// The unlock row's key is the position and the index written together: position 3, index 1 is
// "31". Seat checks both numbers before it calls this, so the key stays within the expected form.
bool IsSeatOpen(Player& player, int position, int index) {
  const auto unlock =
      player
          .Table<config::CastlePositionUnlock>()[std::to_string(position) + std::to_string(index)];
  return player.HighestLevel(unlock->BuildingId) >= unlock->Level;
}

// Seats the hero, taking him from any other seat and whoever sat there before.
void Seat(Player& player, int64_t heroId, int index, int position) {
  // The result is dropped; the lookup is there as a check that the lord has this hero.
  player.Get<proto::Hero>(heroId);
  // Each position has two seats, 0 and 1.
  Require(index == 0 || index == 1);
  Require(player.Table<config::CastlePosition>().Contains(std::to_string(position)));
  Require(IsSeatOpen(player, position, index), RetCode::BUILDING_PRE_COND);
  for (const auto& officer : player.All<CityOfficer>()) {
    // Up to two records go. If hero A leaves seat X for seat Y, where B sits, both A's old record
    // and B's are removed, and B ends up without a post. This keeps one hero to a seat and one
    // seat to a hero.
    const bool isTheSeat =
        officer->index == index && static_cast<int>(officer->position) == position;
    if (officer->heroId == heroId || isTheSeat) player.Remove(officer);
  }
  player.Add(
      CityOfficer{.heroId = heroId, .index = index, .position = static_cast<Position>(position)});
}

// Null when the table has no row for the look, which both callers check before they read it.
Ptr<const config::Appearance> LookOf(const Player& player, const CityAppearance& owned) {
  return player.Table<config::Appearance>().Find(owned.appearance);
}

// A permanent look is stored with an endTime of 0, so the flag has to be tested as well as the
// time. A timed look still counts in the very second it ends.
bool IsOwned(const Player& player, const CityAppearance& owned) {
  return owned.permanent || owned.endTime >= player.Now();
}

void Own(Player& player, const std::string& appearance, bool permanent) {
  player.Add(CityAppearance{.appearance = appearance,
                            .endTime = permanent ? 0 : player.Now() + kTimedLook,
                            .permanent = permanent});
}

void SeedLord(Player& player) {
  int heroes = 0;
  for (const auto& row : player.Table<config::Hero>().Values()) {
    // The counter is raised after the comparison, so the body sees 1 to 5 and the sixth row ends
    // the loop.
    if (heroes++ == kLordHeroes) break;
    const auto hero = player.Ensure(&proto::Hero::hid, row->Id);
    // Some are raised above the quality they are recruited at, none falls below it: the star
    // window measures a new star against the star before at that quality.
    hero->quality = static_cast<proto::Hero::HeroQuality>(
        std::max(config::HeroQualityGrade(row->Quality), 2 + heroes % 3));
    // The five heroes get levels 19 down to 15 and, with the next line, stars 2, 3, 1, 2, 3, so
    // that they differ from one another.
    hero->level = kLordHeroLevel - heroes;
    hero->star = 1 + heroes % 3;
  }
  const auto& looks = player.Table<config::Appearance>();
  for (const auto& row : looks.Values()) {
    // Epic and other looks are given for good, common ones for a limited time; a look of another
    // type is not given.
    if (row->Type == "epic" || row->Type == "other") Own(player, row->Id, true);
    if (row->Type == "common") Own(player, row->Id, false);
  }
}

void Appoint(Player& player, const proto::AppointReq& request) {
  Seat(player, request.heroId, request.index, request.position);
}

void CancelAppoint(Player& player, const proto::CancelAppointReq& request) {
  player.Remove(player.Get<CityOfficer>(request.officerId));
}

void AutoAppoint(Player& player, const proto::AutoAppointReq& request) {
  Require(!request.positions.empty());
  // The seats are filled in the order of the request, each by the rules of Seat, so a later entry
  // wins: a hero listed twice ends up in the last seat named for him.
  for (const auto& seat : request.positions)
    Seat(player, seat->heroId, seat->index, seat->position);
}

// Id 0 takes the look off.
std::string ChosenLook(Player& player, int64_t appearanceId, std::string_view useType) {
  // The empty text is what the callers store in the city to show no special look.
  if (appearanceId == 0) return "";
  // The id is that of the lord's own record, not of the look in the table. What is returned and
  // stored is the look's table id.
  const auto owned = player.Get<CityAppearance>(appearanceId);
  const auto look = LookOf(player, *owned);
  // The use type keeps a marching look from being set on the castle and the reverse. A timed look
  // that has run out is refused although its record is still there.
  Require(look && look->UseType == useType && IsOwned(player, *owned),
          RetCode::CITY_APPEARANCE_LACKED);
  return owned->appearance;
}

void CastleAppearance(Player& player, const proto::CastleAppearanceReq& request) {
  player.One<proto::City>()->castleAppearance = ChosenLook(player, request.appearanceId, "castle");
}

void MarchingAppearance(Player& player, const proto::MarchingAppearanceReq& request) {
  player.One<proto::City>()->marchingAppearance =
      ChosenLook(player, request.appearanceId, "marching");
}

// A tier is claimed once, when the lord owns as many permanent castle looks that are not "other".
void PermanentAwards(Player& player, const proto::GetPermanentAppearanceAwardsReq& request) {
  // The tier's number is at once the key of its awards, the number of looks it needs and the entry
  // that marks it as claimed.
  const std::string tier = std::to_string(request.number);
  const auto& awards = player.Table<config::PermanentAppearanceAwards>()[tier];
  // A number that is not a tier has no rows and is refused here.
  Require(!awards.empty());
  const auto data = player.One<proto::UserPersonalData>();
  auto claimed = CommaList(data->permanentAppearanceAwards);
  Require(std::ranges::count(claimed, tier) == 0);
  const auto permanent =
      std::ranges::count_if(player.All<CityAppearance>(), [&](const auto& owned) {
        const auto look = LookOf(player, *owned);
        // Timed looks don't count, even while they last, and neither does a look without a row in
        // the table.
        return owned->permanent && look && look->UseType == "castle" && look->Type != "other";
      });
  // Tiers are independent of each other: with five such looks the lord can claim a tier of 3 and a
  // tier of 5, in either order.
  Require(permanent >= request.number);
  for (const auto& award : awards) player.Give(award->ThingId, award->ThingNumber);
  // Noted after the awards are given, as one more entry in the list: "3" becomes "3,5".
  claimed.push_back(tier);
  data->permanentAppearanceAwards = Join(claimed, ",");
}

void GiveAppearance(Player& player, const proto::GiveCastleAppearanceReq& request) {
  const auto goods = player.Get<proto::Goods>(request.goodsId);
  Require(request.targetUid > 0 && request.targetUid != player.Uid());
  player.Pay(goods->gid, 1);
}

}  // namespace

void RegisterCastle(Feature& feature) {
  feature.SeedLord(SeedLord);
  feature.On(MsgId::ID_APPOINT, Appoint);
  feature.On(MsgId::ID_CANCEL_APPOINT, CancelAppoint);
  feature.On(MsgId::ID_AUTO_APPOINT, AutoAppoint);
  feature.On(MsgId::ID_CASTLE_APPEARANCE, CastleAppearance);
  feature.On(MsgId::ID_MARCHING_APPEARANCE, MarchingAppearance);
  feature.On(MsgId::ID_GET_PERMANENT_APPEARANCE_AWARDS, PermanentAwards);
  feature.On(MsgId::ID_GIVE_CASTLE_APPEARANCE, GiveAppearance);
}

}  // namespace torvane::sandbox
