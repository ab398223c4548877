/*
 * Answers where a model stands from constant tables: a query looks for a row by name or id and
 * falls back to its group's default, except for the guide, which then gives nothing. Most rows are
 * a Spot, which becomes a full placement on return; a soldier's row serves both of its sizes. A
 * row replaces the default as a whole, so it repeats the numbers that do not differ. Nothing here
 * changes at run time.
 */
#include "ui/widgets/model_placements.h"

#include <algorithm>

namespace torvane::ModelPlacements {
namespace {

constexpr float kDepth = 1000;

// Covers the usual case of one scale for the three axes. The fourth number of a row is the turn;
// rows without it face the player.
struct Spot {
  float x, y, scale, turn = 180;

  // Implicit, so that the queries can return a Spot, or an optional one, as a placement.
  operator ModelPlacement() const { return {{x, y, kDepth}, Vector3(scale), turn}; }
};

template <class Value>
struct Row {
  std::string_view key;
  Value value;
};

// A linear search for the exact key, case included. The first match would win, so a second row for
// a key has no effect.
template <class Value, size_t N>
std::optional<Value> Find(const Row<Value> (&table)[N], std::string_view key) {
  const auto row = std::ranges::find(table, key, &Row<Value>::key);
  return row == std::end(table) ? std::nullopt : std::optional(row->value);
}

constexpr Spot kHero{246, -440, 800};
// A name without a row, such as "Architect", gets kHero.
constexpr Row<Spot> kHeroes[] = {
    {"Agronomist", {246, -440, 750}}, {"Angel", {246, -528, 680}}, {"SealMan", {246, -440, 600}}};

constexpr Cage kCage{800, -0.03f};
// The second number is in the hero's own units: 0.08 at a hero scale of 700 raises the cage by 56
// stage units.
constexpr Row<Cage> kCages[] = {{"Agronomist", {730, -0.03f}},
                                {"Architect", {740, -0.08f}},
                                {"ElfInstructor", {740, -0.078f}},
                                {"Angel", {700, 0.08f}},
                                {"SealMan", {540, -0.12f}}};

constexpr Spot kPrisoner{280, -440, 500};
constexpr Row<Spot> kPrisoners[] = {{"Architect", {246, -440, 600}},
                                    {"ElfInstructor", {266, -440, 630}},
                                    {"Angel", {230, -474, 500}},
                                    {"SealMan", {266, -440, 400}}};

// There is no default beside this table, because a hero without a row is to keep its placement.
constexpr Row<Spot> kGuides[] = {{"Agronomist", {214, -421.6f, 700, 162.6f}},
                                 {"Architect", {246, -420, 900}},
                                 {"ElfInstructor", {246, -422.6f, 1030, 153.5f}},
                                 {"Angel", {246, -510, 800, 150}},
                                 {"SealMan", {246, -421.4f, 680, 158}}};

// Rows fill these fields by position, so their order matters, and what a row leaves out keeps its
// default: {350} means a big scale of 350, a small one of 300 and both usual heights.
struct Soldier {
  float bigScale = 400, smallScale = 300;
  float bigY = -382, smallY = -272;
  float turn = 180;
};
constexpr Soldier kCaster{.smallScale = 350};
constexpr Soldier kEngine{.turn = 150};
// clang-format off
constexpr Row<Soldier> kSoldiers[] = {
    {"13000001", {500, 400}}, {"13000002", {350}},                  {"13000003", kCaster}, {"13000004", kEngine},
    {"13000005", {500, 400}}, {"13000006", {350}},                  {"13000007", kCaster}, {"13000008", kEngine},
    {"13000009", {350, 270}}, {"13000010", {320, 300, -350, -242}}, {"13000011", kCaster}, {"13000012", kEngine},
    {"13000013", {350, 270}}, {"13000014", {320, 300, -350, -242}}, {"13000015", kCaster}, {"13000016", kEngine},
    {"13000017", {320, 250}}, {"13000018", {200, 190, -300, -222}}, {"13000019", kCaster}, {"13000020", kEngine}};
// clang-format on

constexpr Spot kMonster{250, -450, 600};
// UIMonsterModel fits the model to the stage when it can measure it, and a uniform scale from here
// then cancels out; position and turn still count.
constexpr Row<Spot> kMonsters[] = {
    {"Treebread", {240, -470, 600}},     {"GoblinSpearmen", {260, -470, 900}},
    {"GoblinRider", {280, -470, 730}},   {"Orc", {260, -460, 730}},
    {"Ghost", {240, -470, 590}},         {"Lamasu", {240, -470, 600}},
    {"StoneMan", {210, -450, 44}},       {"Robot", {220, -450, 44}},
    {"SkeletalHorse", {250, -450, 450}}, {"Molang", {250, -450, 1000}},
    {"GuLong", {250, -450, 35}},         {"Banshee", {250, -450, 44}},
    {"wolf", {250, -430, 50, 135}},      {"boar", {250, -430, 50, 135}},
    {"witch", {250, -440, 36}},          {"golem", {250, -440, 34}},
    {"giant", {250, -440, 34}}};

constexpr Spot kDragon{174, -355, 160};
// An id without a row, such as "70000003", gets kDragon.
constexpr Row<Spot> kDragons[] = {{"70000001", {174, -350, 144}},
                                  {"70000002", {174, -355, 160, 170}},
                                  {"70000004", {174, -345, 180, 170}}};

}  // namespace

ModelPlacement Hero(std::string_view name) { return Find(kHeroes, name).value_or(kHero); }

Cage HeroInCage(std::string_view name) { return Find(kCages, name).value_or(kCage); }

ModelPlacement HeroInPrison(std::string_view name) {
  return Find(kPrisoners, name).value_or(kPrisoner);
}

// An empty result stays empty through the conversion, and the caller must test for it.
std::optional<ModelPlacement> HeroInGuide(std::string_view name) { return Find(kGuides, name); }

// "13000002" gives x 147, y -382 and scale 350; an unknown id gives the same spot at scale 400.
ModelPlacement SoldierBig(std::string_view sid) {
  const Soldier soldier = Find(kSoldiers, sid).value_or(Soldier());
  return Spot{147, soldier.bigY, soldier.bigScale, soldier.turn};
}

// The same row read for the small figure: "13000001" gives x 126, y -272 and scale 400.
ModelPlacement SoldierSmall(std::string_view sid) {
  const Soldier soldier = Find(kSoldiers, sid).value_or(Soldier());
  return Spot{126, soldier.smallY, soldier.smallScale, soldier.turn};
}

ModelPlacement Monster(std::string_view name) {
  // Its scale differs between the axes, which a Spot cannot hold, so it is answered before the
  // table.
  if (name == "BuriedSnake") return {{kMonster.x, kMonster.y, kDepth}, {550, 600, 600}, 200};
  return Find(kMonsters, name).value_or(kMonster);
}

ModelPlacement Dragon(std::string_view gid) { return Find(kDragons, gid).value_or(kDragon); }

}  // namespace torvane::ModelPlacements
