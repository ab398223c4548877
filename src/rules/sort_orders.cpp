/*
 * Builds the display comparators from one helper, Order, which compares two items through a chain
 * of keys, the most important first. Where a record holds just an id, the comparator follows it to
 * the config row and compares that. MarchHeroCompare alone picks its leading keys by the task. The
 * comparators return true only when `a` strictly precedes `b`, as the standard sorts require, and
 * keep no state between calls.
 */
#include "rules/sort_orders.h"

#include <array>
#include <cmath>
#include <functional>

#include "base/text.h"
#include "config/tables/city.h"
#include "config/tables/gear.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "proto/report.h"
#include "rules/barracks_common.h"
#include "rules/hero_common.h"
#include "rules/lists.h"
#include "rules/qualities.h"
#include "rules/things.h"

namespace torvane {
namespace {

// Compares two items key by key; the first key on which they differ decides.
template <class Item>
class Order {
 public:
  // Keeps references, not copies, so both items must outlive the chain.
  Order(const Item& a, const Item& b) : a_(a), b_(b) {}

  // `key` is a function of an item or a pointer to one of its fields. True counts as the larger.
  template <class Key>
  Order& By(const Key& key, bool descending) {
    // Once a key has decided, later ones are not invoked, so a costly lookup placed late in a
    // chain runs only on ties.
    if (decided_) return *this;
    // Descending swaps the sides, so one `<` serves both directions. With level 5 for `a` and 3
    // for `b`, Higher reads 3 and 5, and `a` comes first.
    const auto first = std::invoke(key, descending ? b_ : a_);
    const auto second = std::invoke(key, descending ? a_ : b_);
    before_ = first < second;
    // Neither side being less means a tie: before_ stays false and the next key gets its turn. A
    // key type therefore needs no operator but `<`.
    decided_ = before_ || second < first;
    return *this;
  }
  Order& Lower(const auto& key) { return By(key, false); }
  Order& Higher(const auto& key) { return By(key, true); }

  // When no key decides, this is false whichever way round the items are given, which a sort takes
  // as equivalent.
  operator bool() const { return before_; }

 private:
  const Item& a_;
  const Item& b_;
  bool decided_ = false;
  bool before_ = false;
};

// The key of a name that the player reads: letters before their case.
std::pair<std::string, std::string> Collated(const std::string& name) {
  // The original text only breaks ties of the lower-case one: "apple" comes before "Banana",
  // although plain character order would put the capital first.
  return {ToLower(name), name};
}

constexpr auto kName = [](const auto& row) { return Collated(row.Name); };
constexpr auto kGrade = [](const auto& row) { return UICommon::GetQualityGrade(row.Quality); };

// A sort must never meet a NaN, and a buff's value comes from the server.
float Comparable(float value) { return std::isnan(value) ? 0 : value; }

using proto::Hero;
using proto::Soul;

// Extends the caller's chain in place, so keys added earlier outrank quality, star and level, and
// keys added later only break their ties.
Order<Hero>& ByProgress(Order<Hero>& order) {
  return order.Higher(&Hero::quality).Higher(&Hero::star).Higher(&Hero::level);
}

// Seat, star and suit come from the config row, so the soul's `sid` must have one.
int SeatOf(const Soul& soul) { return Config::SoulHash()[soul.sid]->Position; }
int StarOf(const Soul& soul) { return Config::SoulHash()[soul.sid]->Star; }
std::string SuitOf(const Soul& soul) { return Config::SoulHash()[soul.sid]->SuitId; }

}  // namespace

int CastleCommon::AppearancePriority(std::string_view type) {
  constexpr std::array<std::string_view, 4> kTypes{"other", "common", "epic", "legend"};
  // The array's order is the ranking: "epic" at index 2 gives 3. A new type has to be inserted at
  // its rank, not just appended.
  return IndexOf(kTypes, type) + 1;
}

bool CustomAidCompare(const Ptr<const config::Appearance>& a,
                      const Ptr<const config::Appearance>& b) {
  // The first two keys read the player's live data, which must not change while a sort is running.
  return Order(*a, *b)
      .Higher([](const auto& row) { return row.Id == Data::City()->castleAppearance; })
      .Higher([](const auto& row) { return Data::CityAppearanceByAId(row.Id) != nullptr; })
      .Higher([](const auto& row) { return CastleCommon::AppearancePriority(row.Type); })
      .Lower(&config::Appearance::Id);
}

bool CustomAppearanceCompare(const Ptr<proto::CityAppearance>& a,
                             const Ptr<proto::CityAppearance>& b) {
  return Order(*a, *b)
      .Higher([](const auto& owned) {
        return CastleCommon::AppearancePriority(Config::AppearanceHash()[owned.appearance]->Type);
      })
      .Lower(&proto::CityAppearance::appearance);
}

bool CustomSidCompare(std::string_view a, std::string_view b) {
  // No id breaks the last tie: two soldiers of equal star and type grade are equivalent, and only
  // a stable sort keeps their given order.
  return Order(*Config::SoldierHash()[a], *Config::SoldierHash()[b])
      .Higher(&config::Soldier::Star)
      .Lower([](const auto& row) { return BarracksCommon::GetSoldierTypeGrade(row.Type); });
}

bool CustomDataSoldierCompare(const Ptr<proto::Soldier>& a, const Ptr<proto::Soldier>& b) {
  return CustomSidCompare(a->sid, b->sid);
}

bool CustomBPlayerSoldiderCompare(const Ptr<proto::BPlayerSoldier>& a,
                                  const Ptr<proto::BPlayerSoldier>& b) {
  return CustomSidCompare(a->sid, b->sid);
}

bool CustomBMonsterCompare(const Ptr<proto::BMonster>& a, const Ptr<proto::BMonster>& b) {
  // The level belongs to the monster record, while the type is looked up through `mid`.
  return Order(*a, *b)
      .Higher(&proto::BMonster::level)
      .Lower([](const auto& monster) {
        return BarracksCommon::GetSoldierTypeGrade(Config::MonsterHash()[monster.mid]->Type);
      })
      .Lower(&proto::BMonster::mid);
}

bool CustomDataArmorCompare(const Ptr<proto::Armor>& a, const Ptr<proto::Armor>& b) {
  const auto& rows = Config::ArmorHash();
  // Sorting by name first puts the qualities of one armour side by side, and the grade then orders
  // them within that name. Two armours of one `aid` tie.
  return Order(*rows[a->aid], *rows[b->aid]).Lower(kName).Higher(kGrade);
}

bool CustomDataGemCompare(const Ptr<proto::Gem>& a, const Ptr<proto::Gem>& b) {
  const auto& rows = Config::GemHash();
  return Order(*rows[a->gid], *rows[b->gid]).Lower(kName).Higher(&config::Gem::Level);
}

bool CustomDataMaterialCompare(const Ptr<proto::Material>& a, const Ptr<proto::Material>& b) {
  const auto& rows = Config::MaterialHash();
  return Order(*rows[a->mid], *rows[b->mid]).Lower(kName).Higher(kGrade);
}

bool CustomDataRedGemCompare(const Ptr<proto::RedGem>& a, const Ptr<proto::RedGem>& b) {
  // Buffs are compared as text, not by strength; the order serves to bring equal ones together.
  return Collated(Config::GemHash()[a->gid]->Buffs) < Collated(Config::GemHash()[b->gid]->Buffs);
}

bool CustomHeroCompare(const Ptr<Hero>& a, const Ptr<Hero>& b) {
  // The chain needs a name here because ByProgress takes a non-const reference, which cannot bind
  // to a temporary.
  Order order(*a, *b);
  return ByProgress(order)
      .Higher([](const Hero& hero) { return HeroCommon::HeroFragmentNumber(hero.hid); })
      .Lower(&Hero::hid);
}

bool CustomHidCompare(std::string_view a, std::string_view b) {
  using namespace HeroCommon;
  // The items are the ids themselves, so the key functions take an id, and std::identity makes the
  // id the last key. Only equal ids can tie.
  return Order(a, b)
      .Higher(HeroFragemntIsReach)
      .Higher(HeroIsExist)
      .Higher([](std::string_view hid) { return UICommon::GetQualityGrade(HeroQuality(hid)); })
      .Higher(HeroStar)
      .Higher(HeroLevel)
      .Higher(HeroFragmentNumber)
      .Lower(std::identity());
}

bool CustomRewardCompare(std::string_view a, std::string_view b) {
  // Things that share an order number fall back to their ids, which keeps the list the same from
  // one showing to the next.
  return Order(a, b).Lower(UICommon::GetRewardOrderNum).Lower(std::identity());
}

namespace TroopsCommon {

bool MarchHeroCompare(Task task, const Ptr<Hero>& a, const Ptr<Hero>& b,
                      const std::string& resourceId, MAP_TYPE targetMapType) {
  using namespace CustomBuff;
  Order order(*a, *b);
  // The comma fold runs from left to right, so the first buff named weighs the most. Comparable is
  // needed because a NaN would tie with both 1 and 2 although these differ, and the sort would
  // lose its consistent order.
  const auto byBuffs = [&order](const auto&... buffs) {
    (order.Higher([&buffs](const Hero& hero) { return Comparable(buffs(hero.id)); }), ...);
  };
  if (task == Task::TASK_COLLECT) {
    // Gather speed alone depends on the resource, so the lambda binds it and leaves a function of
    // the hero id like the others.
    byBuffs([&resourceId](int64_t heroId) { return HeroGatherSpeed(heroId, resourceId); },
            HeroOnlyGatherMarchSpeed, HeroGatherDrop, HeroMarchSpeed);
  } else if (task == Task::TASK_DIGG) {
    byBuffs(HeroDiggingSpeed, HeroTreasureMarchSpeed);
  } else if (task == Task::TASK_ATTACK_MONSTER) {
    byBuffs(HeroHuntDamage, HeroHuntMarchSpeed);
  } else if (task == Task::TASK_RALLY && targetMapType == MAP_TYPE::BARBARIAN) {
    byBuffs(HeroBarbarianATK, HeroRallyMarchSpeed);
  } else {
    // Also taken by a rally on a target other than BARBARIAN, where no buff is compared and
    // leaders simply come first.
    order.Higher([](const Hero& hero) { return HeroCommon::HeroIsLeader(hero.hid); });
  }
  // Added for whichever task, but it decides only between heroes that tie on the keys above.
  order.Higher(
      [](const Hero& hero) { return Comparable(HeroCommon::HeroMilitaryScore(hero.hid)); });
  return ByProgress(order).Lower(&Hero::hid);
}

bool JungleHeroCompare(const Ptr<Hero>& a, const Ptr<Hero>& b) {
  Order order(*a, *b);
  return ByProgress(order).Lower(&Hero::hid);
}

bool JungleDragonCompare(const Ptr<proto::Dragon>& a, const Ptr<proto::Dragon>& b) {
  return Order(*a, *b).Higher(&proto::Dragon::level).Lower(&proto::Dragon::gid);
}

bool SoulCompare(const Ptr<Soul>& a, const Ptr<Soul>& b) {
  // Being worn outranks being locked, so a worn, unlocked soul precedes a locked one that is not
  // worn.
  return Order(*a, *b)
      .Higher(&Soul::using_)
      .Higher(&Soul::lock)
      .Higher(&Soul::level)
      .Higher(&Soul::sid);
}

// Two souls of one `sid` share their seat, suit and star, so those never decide after it.

bool SoulLevelCompare(const Ptr<Soul>& a, const Ptr<Soul>& b, bool descending) {
  // `descending` turns only the level. The lock key keeps its direction, so locked souls stay at
  // the end either way.
  return Order(*a, *b).Lower(&Soul::lock).By(&Soul::level, descending).Higher(&Soul::sid);
}

bool SoulSeatCompare(const Ptr<Soul>& a, const Ptr<Soul>& b, bool descending) {
  // With `sid` straight after the seat, copies of one soul stay together, the highest level first.
  return Order(*a, *b)
      .Lower(&Soul::lock)
      .By(SeatOf, descending)
      .Higher(&Soul::sid)
      .Higher(&Soul::level);
}

bool SoulTypeCompare(const Ptr<Soul>& a, const Ptr<Soul>& b, bool descending) {
  // The suit id is compared as text, which groups the suits rather than ranking them.
  return Order(*a, *b)
      .Lower(&Soul::lock)
      .By(SuitOf, descending)
      .Higher(&Soul::sid)
      .Higher(&Soul::level);
}

bool SoulQualityCompare(const Ptr<Soul>& a, const Ptr<Soul>& b, bool descending) {
  // Here the level outranks seat and suit, so copies of one soul need not stay together among
  // souls of the same star.
  return Order(*a, *b)
      .Lower(&Soul::lock)
      .By(StarOf, descending)
      .Higher(&Soul::level)
      .Higher(SeatOf)
      .Higher(SuitOf);
}

}  // namespace TroopsCommon
}  // namespace torvane
