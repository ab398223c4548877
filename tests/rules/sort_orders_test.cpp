/*
 * Checks the orders of soldiers, rewards, armour, gems, appearances, heroes and souls. Tests set
 * up rows and records, then pass a comparison to a Sorted helper, which returns the result as a
 * string. The sort is stable, so a comparison that decides nothing would leave the input order and
 * fail.
 */
#include "rules/sort_orders.h"

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "tests/rules/row_ids.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace TroopsCommon;
using Orders = test::StoreTest;
using Quality = proto::Hero::HeroQuality;

std::string Sorted(std::string_view ids, const auto& before) {
  auto list = Split(ids, ' ');
  std::ranges::stable_sort(list, before);
  return Join(list, " ");
}

// The record ids in their new order.
template <class T>
std::string Sorted(Records<T> records, const auto& before) {
  // The list is a copy, so the caller's order stays. Ids are joined without a gap, which reads
  // clearly only while they have one digit.
  std::ranges::stable_sort(records, before);
  std::string ids;
  for (const auto& record : records) ids += ToText(record->id);
  return ids;
}

TEST_F(Orders, SoldiersAndRewards) {
  sample::Override("Soldier", R"({"ram": {"star": 1, "type": "siege"}, "odd": {"star": 1},
    "foot": {"star": 1, "type": "infantry"}, "knight": {"star": 2, "type": "cavalry"}})");
  sample::Override("Resource", R"({"wood": {}})");
  // Stars decide first, then type: no type leads, infantry follows and siege ends. Among rewards
  // the resource leads and the rest go by id.
  EXPECT_EQ(Sorted("ram foot odd knight", CustomSidCompare), "knight odd foot ram");
  EXPECT_EQ(Sorted("b wood a", CustomRewardCompare), "wood a b");
}

TEST_F(Orders, ArmourByNameWhateverItsCase) {
  sample::Override("Armor", R"({"1": {"name": "Boots", "quality": "gold"},
    "2": {"name": "Boots", "quality": "red"}, "3": {"name": "axe"}})");
  for (const char* aid : {"1", "2", "3"}) Put(proto::Armor{.aid = aid});
  // Plain byte order would put "Boots" before "axe", as capitals come first. Of the two equal
  // names, red precedes gold.
  EXPECT_EQ(Sorted(Data::Armors(), CustomDataArmorCompare), "321");
}

TEST_F(Orders, RedGemsByTheirBuffsWhateverTheirCase) {
  sample::Override("Gem", R"({"1": {"buffs": "Defence"}, "2": {"buffs": "attack"}})");
  for (const char* gid : {"1", "2"}) Put(proto::RedGem{.gid = gid});
  EXPECT_EQ(Sorted(Data::RedGems(), CustomDataRedGemCompare), "21");
}

TEST_F(Orders, AppearancesInUseAndOwnedLead) {
  sample::Override("Appearance", R"({"b,a": {"type": "epic"}, "c": {"type": "legend"},
    "owned,worn": {"type": "other"}})");
  Data::City()->castleAppearance = "worn";
  Put(proto::CityAppearance{.appearance = "owned"});
  auto rows = Config::AppearanceHash().Values();
  std::ranges::stable_sort(rows, CustomAidCompare);
  // The worn one leads and the owned one follows, ahead of better types; legend precedes epic, and
  // the two epics go by id.
  EXPECT_EQ(test::RowIds(rows), "worn owned c a b");
}

TEST_F(Orders, HeroesByWhatTheyAreWantedFor) {
  sample::Override("Constants", R"({"summonNeedFragmentNum": 10})");
  sample::Override("Hero", R"({"far": {"quality": "gold"}})");
  // Doubled braces come out of Format as single ones, while {0} takes the buff id.
  sample::Override("Magic", Format(R"({{"dig": {{"buffs": "{0}", "effectValue": 1}}}})",
                                   Config::BuffIds().DiggingSpeedId));
  Put(proto::Hero{.hid = "bo", .quality = Quality::QUALITY_GREEN, .star = 3});
  Put(proto::Hero{.hid = "al", .quality = Quality::QUALITY_GREEN, .star = 3});
  Put(proto::Hero{.hid = "cy", .quality = Quality::QUALITY_BLUE, .star = 1});
  Put(proto::HeroFragment{.hid = "ready", .number = 10});
  Put(proto::HeroFragment{.hid = "bo", .number = 1});
  Put(proto::Magic{.hid = "al", .mid = "dig", .point = 1});
  Data::UserRole()->leader = "bo";
  const auto forTask = [](Task task) {
    return Sorted(Data::Heros(),
                  [task](const auto& a, const auto& b) { return MarchHeroCompare(task, a, b); });
  };
  // "ready" has the ten fragments a summons needs and leads; "far", neither owned nor ready to
  // summon, ends the list despite its gold.
  EXPECT_EQ(Sorted("far al bo cy ready", CustomHidCompare), "ready cy bo al far");
  EXPECT_EQ(Sorted(Data::Heros(), CustomHeroCompare), "312");
  // The leader "bo" comes first for the attack and last for digging and collecting. The digging
  // buff brings "al" to the front for that task alone.
  EXPECT_EQ(forTask(Task::TASK_ATTACK_CITY), "132");
  EXPECT_EQ(forTask(Task::TASK_DIGG), "231");
  EXPECT_EQ(forTask(Task::TASK_COLLECT), "321");
}

TEST_F(Orders, LockedSoulsComeLastInEitherDirection) {
  Put(proto::Soul{.level = 5, .lock = true});
  Put(proto::Soul{.level = 9});
  Put(proto::Soul{.level = 1, .using_ = true});
  for (const auto& [descending, order] : {std::pair{true, "231"}, {false, "321"}}) {
    const auto byLevel = [&](const auto& a, const auto& b) {
      // Reversing the order by swapping a and b would bring the locked soul to the front, so the
      // direction is passed in instead.
      return SoulLevelCompare(a, b, descending);
    };
    EXPECT_EQ(Sorted(Data::Souls(), byLevel), order);
  }
  EXPECT_EQ(Sorted(Data::Souls(), SoulCompare), "312");
}

}  // namespace
}  // namespace torvane
