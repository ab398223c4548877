// Souls that heroes wear: putting them on and taking them off, locking them, and strengthening one
// by feeding it others, which raises its level and now and then opens a sub-attribute.
#include <algorithm>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using proto::Soul;

// Length of a hero's soulIds list: seat numbers in the tables run from 1, so seat n is kept at
// index n - 1.
constexpr int kSeats = 6;
constexpr int kSubSlots = 4;

int Seat(Player& player, const Soul& soul) {
  return player.Table<config::Soul>()[soul.sid]->Position;
}

// Padding to six entries lets Equip index any seat even when the hero's stored list is short. An
// empty entry is a free seat.
std::vector<std::string> Seats(const proto::Hero& hero) {
  auto seats = Split(hero.soulIds, ',');
  seats.resize(kSeats);
  return seats;
}

// What one soul is worth as food: the base Exp of its row, plus a feedback amount by star once it
// has a level. The feedback rows start at level 1, so a level 3 soul reads index 2. The food's own
// exp field plays no part.
int FoodValue(Player& player, const Soul& food) {
  const auto row = player.Table<config::Soul>()[food.sid];
  int value = row->Exp;
  if (food.level >= 1) {
    value +=
        player.Table<config::SoulStarFeedBackExp>()[std::to_string(row->Star)][food.level - 1]->Exp;
  }
  return value;
}

// Opens the first empty sub-attribute slot with an attribute of the soul's seat.
void OpenSubAttribute(Player& player, Soul& soul) {
  // Ids and values are two parallel comma lists. An id of "0" marks a free slot, so short lists
  // are padded with it before the search; with all four slots taken the soul stays as it is.
  auto ids = Split(soul.subAttrs, ',');
  auto values = Split(soul.subValues, ',');
  ids.resize(kSubSlots, "0");
  values.resize(kSubSlots, "0");
  const auto empty = std::ranges::find(ids, "0");
  if (empty == ids.end()) return;
  const auto& attributes = player.Table<config::SoulAttribute>();
  const auto& pick = player.Dice().Pick(attributes.Keys());
  const auto row = attributes[pick];
  *empty = pick;
  // The offset of the found id puts the value at the same position in its own list.
  values[empty - ids.begin()] =
      ToText(player.Dice().Range(row->MinSubGrowth, row->MaxSubGrowth) * 10, "0.##");
  soul.subAttrs = Join(ids, ",");
  soul.subValues = Join(values, ",");
}

// Every check on the target and the food comes before the payment and the removals, and the level
// is raised last from the exp summed up front.
void Intensify(Player& player, const proto::IntensifyReq& request) {
  const auto soul = player.Get<Soul>(request.soulId);
  const auto& constants = player.Table<config::Constants>();
  Require(!request.foodIds.empty());
  Require(std::ssize(request.foodIds) <= constants.OnceSoulIntensifyNumber);
  Require(soul->level < constants.IntensifyLevelLimit);
  int gained = 0;
  for (const int64_t id : request.foodIds) {
    Require(id != soul->id);
    const auto food = player.Get<Soul>(id);
    // Locked souls and souls worn by a hero cannot be eaten.
    Require(!food->lock && !food->using_);
    gained += FoodValue(player, *food);
  }
  // The price follows the exp gained, not the number of souls; widening to 64 bits first keeps the
  // product from overflowing int.
  player.Pay(player.Table<config::ResourceIds>().HeroSoulId,
             int64_t{gained} * constants.SoulExpToHeroSoulRatio);
  for (const int64_t id : request.foodIds) player.Remove(player.Get<Soul>(id));
  const int step = player.Table<config::Soul>()[soul->sid]->Exp;
  // The exp is a running total that is not reset at a level, and a negative stored value counts as
  // zero.
  soul->exp = std::max(soul->exp, 0) + gained;
  while (soul->level < constants.IntensifyLevelLimit) {
    // Total exp needed for the next level. With a step of 100 the levels 1, 2 and 3 are reached at
    // 200, 500 and 900. One of the two factors is even, so the halving loses nothing.
    const int64_t reached = int64_t{step} * (soul->level + 1) * (soul->level + 4) / 2;
    if (soul->exp < reached) break;
    ++soul->level;
    // The interval is tested first because a zero from the table would make the remainder a
    // division by zero. One feeding may pass several levels and open several slots.
    if (constants.SoulSubAttributeInterval > 0 &&
        soul->level % constants.SoulSubAttributeInterval == 0) {
      OpenSubAttribute(player, *soul);
    }
  }
}

// The lock matters to Intensify, which refuses locked souls as food; Equip and Unequip do not look
// at it.
void Lock(Player& player, const proto::LockSoulReq& request) {
  player.Get<Soul>(request.soulId)->lock = request.lock;
}

void Equip(Player& player, const proto::EquipSoulReq& request) {
  const auto soul = player.Get<Soul>(request.soulId);
  const auto hero = player.Get<proto::Hero>(request.heroId);
  Require(!soul->using_);
  const int seat = Seat(player, *soul);
  Require(seat >= 1 && seat <= kSeats);
  auto seats = Seats(*hero);
  // The soul already in this seat must be released before its id is overwritten. Otherwise it
  // would stay marked as worn with no seat naming it, and both Equip and Intensify would refuse
  // it.
  if (const auto worn = player.Find<Soul>(ParseLong(seats[seat - 1]).value_or(0))) {
    worn->using_ = false;
  }
  seats[seat - 1] = std::to_string(soul->id);
  hero->soulIds = Join(seats, ",");
  soul->using_ = true;
}

void Unequip(Player& player, const proto::UnEquipSoulReq& request) {
  const auto soul = player.Get<Soul>(request.soulId);
  const auto hero = player.Get<proto::Hero>(request.heroId);
  auto seats = Seats(*hero);
  // Looking in this hero's own seats refuses a soul that another hero wears.
  const auto at = std::ranges::find(seats, std::to_string(soul->id));
  Require(at != seats.end());
  // The entry is emptied, not erased, so the souls in later seats keep their positions.
  at->clear();
  hero->soulIds = Join(seats, ",");
  soul->using_ = false;
}

Soul NewSoul(Player& player, const std::string& sid, int level) {
  const auto& seats = player.Table<config::SoulPositionMainAttribute>();
  const auto row = player.Table<config::Soul>()[sid];
  const auto mains = CommaList(seats[row->SuitId][row->Position - 1]->MainAttributes);
  Soul soul{.sid = sid,
            .mainAttr = mains.empty() ? "" : mains.front(),
            .subAttrs = "0,0,0,0",
            .subValues = "0,0,0,0",
            .level = level};
  // The same curve as in Intensify, so a new soul stands exactly at the threshold of its level:
  // level 2 with an Exp of 100 gets 500, and level 0 gets 0.
  soul.exp = row->Exp * level * (level + 3) / 2;
  // One sub-attribute for every third level: level 5 opens one, level 6 opens two.
  for (int step = 3; step <= level; step += 3) OpenSubAttribute(player, soul);
  return soul;
}

}  // namespace

void RegisterSouls(Feature& feature) {
  feature.SeedLord([](Player& player) {
    // Two souls of each kind, one of them strengthened a little.
    for (const auto& row : player.Table<config::Soul>()) {
      player.Add(NewSoul(player, row->Id, 0));
      // The star doubles as the starting level, so a kind with star 3 or more begins with a
      // sub-attribute open.
      player.Add(NewSoul(player, row->Id, row->Star));
    }
  });
  feature.On(MsgId::ID_INTENSIFY, Intensify);
  feature.On(MsgId::ID_LOCK_SOUL, Lock);
  feature.On(MsgId::ID_EQUIP_SOUL, Equip);
  feature.On(MsgId::ID_UNEQUIP_SOUL, Unequip);
}

}  // namespace torvane::sandbox
