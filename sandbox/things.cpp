// Player's things: which record counts each id of the item tables.
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/all_tables.h"
#include "data/buffs/other_buff.h"
#include "proto/all.h"
#include "sandbox/buff_state.h"
#include "sandbox/player.h"
#include "sandbox/server/handlers.h"

namespace torvane::sandbox {
namespace {

// The number that counts one thing, wherever it is kept.
struct Stock {
  // A snapshot from the moment of the lookup; it does not follow later changes, so look the stock
  // up again after a set.
  int64_t owned;
  // Takes the new total, not the difference, and brings it into the range of the field. The
  // setters hold on to the player's records or to the player itself, so a Stock must not outlive
  // the player.
  std::function<void(int64_t)> set;
  // What Pay refuses with when too little is owned.
  RetCode shortage;
};

// Keeps a count between 0 and the largest value of its type: as int32_t, -5 becomes 0 and
// 3000000000 becomes 2147483647.
template <class Number>
Number Clamped(int64_t value) {
  return static_cast<Number>(std::clamp<int64_t>(value, 0, std::numeric_limits<Number>::max()));
}

// For a number that is a plain field of one of the player's single records. The setter writes to
// the same record that was read here.
template <class T, class Number>
Stock InRecord(Player& player, Number T::* field, RetCode shortage = RetCode::FAIL) {
  const auto record = player.One<T>();
  return {(*record).*field, [=](int64_t value) { (*record).*field = Clamped<Number>(value); },
          shortage};
}

// The lord's experience: reaching a level's total raises him to it.
Stock LordExp(Player& player) {
  const auto record = player.One<proto::UserResource>();
  return {record->exp,
          [=, &player](int64_t value) {
            record->exp = Clamped<int32_t>(value);
            const auto& levels = player.Table<config::UserUpgrade>();
            const auto user = player.One<proto::User>();
            // The row at index `level` holds the total needed for the next level. With totals 0,
            // 100 and 300, a lord of level 1 who reaches 120 passes the 100 and stops before the
            // 300, at level 2. Several levels can be gained at once, the number of rows is the
            // ceiling, and a lower experience takes no level away.
            int level = user->level;
            while (level < std::ssize(levels) && levels[level]->Exp <= record->exp) ++level;
            user->level = level;
          },
          RetCode::FAIL};
}

// A stack is added only when its number is set.
template <class T>
Stock InStack(Player& player, const std::string& id, std::string T::* key, int32_t T::* number,
              RetCode shortage = RetCode::FAIL) {
  // Null for a thing never owned, which then counts as 0. That is why the setter goes through
  // Ensure instead of this pointer.
  const auto stack = player.Find(key, id);
  return {
      stack ? (*stack).*number : 0,
      [=, &player](int64_t value) { (*player.Ensure(key, id)).*number = Clamped<int32_t>(value); },
      shortage};
}

// The lord's stamina, which comes back by the hour up to its limit. What has come back is
// settled whenever it changes; a full bar starts coming back from the moment it is spent. As the
// client counts it, nothing above the limit is held: what an item or a gift brings beyond it is
// lost, and a bar above a limit that a buff's end has lowered counts as full.
Stock Stamina(Player& player) {
  const auto record = player.One<proto::UserResource>();
  const PlayerBuffs state(player);
  // The limit and the present stamina are fixed here and used by the setter, while the hourly rate
  // is read again when it runs.
  const int limit = OtherBuff::StaminaLimit(state);
  const int now = OtherBuff::Stamina(state, record->stamina, record->staminaRecoverTime);
  return {now,
          [=, &player](int64_t value) {
            const int32_t recoverTime = record->staminaRecoverTime;
            // Three points gained at 5 an hour move the time on by 3 * 3600 / 5 = 2160 seconds; if
            // 2500 have passed, the other 340 still count towards the next point. With nothing
            // gained the stored time stays, so a started hour is not lost.
            const int gained = now - record->stamina;
            const int perHour = OtherBuff::StaminaRecover(PlayerBuffs(player));
            // The clock restarts now if the bar was full, if nothing comes back, or if the stored
            // time lies ahead. The middle test also keeps a zero rate out of the division below.
            if (now >= limit || perHour <= 0 || recoverTime > player.Now()) {
              record->staminaRecoverTime = player.Now();
            } else if (gained > 0) {
              // What came back is kept; the part of an hour towards the next point too.
              record->staminaRecoverTime =
                  Saturate<int32_t>(int64_t{recoverTime} + int64_t{gained} * 3600 / perHour);
            }
            // With 90 held and a limit of 100, a gift of 30 asks for 120 and stores 100.
            record->stamina = Clamped<int32_t>(std::min<int64_t>(value, limit));
          },
          RetCode::STAMINA_SHORTAGE};
}

// None means that the id is not a resource, and FindStock then tries the item tables. Resources
// listed without a code of their own are refused with FAIL.
std::optional<Stock> ResourceStock(Player& player, const std::string& id) {
  using enum RetCode;
  using proto::City, proto::User, proto::UserResource;
  const auto& ids = player.Table<config::ResourceIds>();
  if (id == ids.WoodId) return InRecord(player, &City::wood, WOOD_SHORTAGE);
  if (id == ids.RockId) return InRecord(player, &City::rock, ROCK_SHORTAGE);
  if (id == ids.IronId) return InRecord(player, &City::iron, IRON_SHORTAGE);
  if (id == ids.FoodId) return InRecord(player, &City::food, FOOD_SHORTAGE);
  if (id == ids.CrystalId) return InRecord(player, &City::crystal, CRYSTAL_SHORTAGE);
  if (id == ids.DiamondId) return InRecord(player, &User::diamond, DIAMOND_SHORTAGE);
  if (id == ids.GoldDiamondId) return InRecord(player, &User::goldDiamond, GOLD_DIAMOND_SHORTAGE);
  if (id == ids.ExpId) return LordExp(player);
  if (id == ids.VipPointId) return InRecord(player, &UserResource::vipPoint);
  if (id == ids.StaminaId) return Stamina(player);
  if (id == ids.EnergyId) return InRecord(player, &UserResource::energy);
  if (id == ids.HeroSoulId) return InRecord(player, &UserResource::heroSoul, HERO_SOUL_SHORTAGE);
  if (id == ids.DragonSoulId) {
    return InRecord(player, &UserResource::dragonSoul, DRAGON_SOUL_SHORTAGE);
  }
  if (id == ids.ObsidianId) return InRecord(player, &UserResource::obsidian, OBSIDIAN_SHORTAGE);
  if (id == ids.ElvenArrowId) {
    return InRecord(player, &UserResource::elvenArrow, EVIL_ARROW_SHORTAGE);
  }
  if (id == ids.UnionCoinsId) return InRecord(player, &UserResource::unionCoins);
  if (id == ids.ColosseumCoinsId) return InRecord(player, &UserResource::colosseumCoins);
  if (id == ids.DragonMedalId) return InRecord(player, &UserResource::dragonMedal);
  if (id == ids.StoneCoinsId) return InRecord(player, &UserResource::stoneCoins);
  return std::nullopt;
}

template <class Row>
bool Is(Player& player, const std::string& id) {
  return player.Table<Row>().Contains(id);
}

// The first match wins, so a resource id goes before the tables and the tables go in the order
// written.
std::optional<Stock> FindStock(Player& player, const std::string& id) {
  using namespace proto;
  if (auto stock = ResourceStock(player, id)) return stock;
  if (Is<config::Goods>(player, id)) {
    return InStack(player, id, &Goods::gid, &Goods::number, RetCode::GOODS_SHORTAGE);
  }
  // An id from the hero table is counted in fragments here, not as a hero; the same holds for
  // treasures.
  if (Is<config::Hero>(player, id)) {
    return InStack(player, id, &HeroFragment::hid, &HeroFragment::number,
                   RetCode::HERO_FRAGMENT_SHORTAGE);
  }
  if (Is<config::Treasure>(player, id)) {
    return InStack(player, id, &TreasureFragment::tid, &TreasureFragment::number,
                   RetCode::TREASURE_FRAGMENT_SHORTAGE);
  }
  if (Is<config::Soldier>(player, id)) return InStack(player, id, &Soldier::sid, &Soldier::count);
  if (Is<config::Material>(player, id)) {
    return InStack(player, id, &Material::mid, &Material::number);
  }
  if (Is<config::Gem>(player, id)) return InStack(player, id, &Gem::gid, &Gem::number);
  if (Is<config::Puzzle>(player, id)) return InStack(player, id, &Puzzle::pid, &Puzzle::number);
  if (Is<config::ProfileFrameFragment>(player, id)) {
    return InStack(player, id, &ProfileFrameFragment::pid, &ProfileFrameFragment::number);
  }
  return std::nullopt;
}

// Must not return: Give and Pay use the stock straight after calling it.
[[noreturn]] void RefuseUnknown(const std::string& id) {
  LogWarning("sandbox: nothing keeps count of the thing {0}", id);
  Refuse();
}

}  // namespace

// An unknown id counts as 0 here, whereas Give and Pay refuse it. For stamina the answer includes
// what has come back since it was last stored.
int64_t Player::Owned(const std::string& thingId) {
  const auto stock = FindStock(*this, thingId);
  return stock ? stock->owned : 0;
}

// The same kind of building can stand more than once; 0 means that there is none.
int Player::HighestLevel(std::string_view bid) {
  int level = 0;
  for (const auto& building : All<proto::Building>()) {
    if (building->bid == bid) level = std::max(level, building->level);
  }
  return level;
}

int Player::CastleLevel() {
  const auto castle = Find(&proto::Building::bid, Table<config::BuildingIds>().CastleId);
  return castle ? castle->level : 0;
}

// Offers the goods to the registered handlers in turn and stops at the first that accepts. False
// means that nobody did.
bool Player::UseElsewhere(const std::string& goodsId, int number) {
  return std::ranges::any_of(realm_.handlers.users,
                             [&](const auto& use) { return use(*this, goodsId, number); });
}

void Player::Give(const std::string& thingId, int64_t number) {
  Require(number >= 0);
  if (number == 0) return;
  // Registered givers go first, and the count is touched when none of them takes the thing. A
  // giver that returns true must therefore have done the whole job itself.
  const bool taken = std::ranges::any_of(
      realm_.handlers.givers, [&](const auto& give) { return give(*this, thingId, number); });
  if (!taken) {
    const auto stock = FindStock(*this, thingId);
    if (!stock) RefuseUnknown(thingId);
    stock->set(AddHeld(stock->owned, number));
  }
  // Lists the amount asked for, even where the stock kept less because of a limit.
  given_.push_back(MakePtr<proto::ThingInfo>(
      proto::ThingInfo{.tid = thingId, .number = Clamped<int32_t>(number)}));
}

void Player::Pay(const std::string& thingId, int64_t number) {
  Require(number >= 0);
  if (number == 0) return;
  const auto stock = FindStock(*this, thingId);
  if (!stock) RefuseUnknown(thingId);
  // Tested before anything is written, so a refusal leaves this stock as it was.
  Require(stock->owned >= number, stock->shortage);
  stock->set(stock->owned - number);

  // Spent diamonds are also added up on the user. Gold diamonds have another id and are left out
  // of that sum.
  if (thingId == Table<config::ResourceIds>().DiamondId) {
    const auto user = One<proto::User>();
    user->useDiamond = Clamped<int32_t>(user->useDiamond + number);
  }
  Announce({"pay", thingId, number});
}

void Player::GiveList(std::string_view thingIds, std::string_view numbers) {
  for (const auto& [id, number] : PairLists<int64_t>(thingIds, numbers)) Give(id, number);
}

// Pays in list order, and each entry is checked against what the earlier ones left. With 100
// owned, an id listed twice at 60 meets a stock of 40 the second time.
void Player::PayList(std::string_view thingIds, std::string_view numbers) {
  for (const auto& [id, number] : PairLists<int64_t>(thingIds, numbers)) Pay(id, number);
}

// Goes through Pay, so the spending total and the announcement follow as well.
void Player::PayDiamonds(int64_t number) { Pay(Table<config::ResourceIds>().DiamondId, number); }

}  // namespace torvane::sandbox
