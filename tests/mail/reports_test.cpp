/*
 * Checks how reports of battles, scouting, hunts and transports become what a player reads: the
 * order and padding of lists, the levels that open sections, cut names and texts that follow the
 * language. The tests call the functions behind the views directly, on small hand-made reports,
 * and build no widgets. Texts are checked in English before a test switches the language, because
 * the same call then gives another text. The battle tests turn a whole report into a flat list of
 * blocks and compare its order, names and losses.
 */
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "mail/battle_detail_view.h"
#include "mail/merged_reports.h"
#include "mail/scout_report.h"
#include "rules/mail_common.h"
#include "sandbox/sample/sample.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using Reports = test::StoreTest;

TEST_F(Reports, AnEvenShortListOfACityGetsAnEmptyCellToPairItsRows) {
  // Of these cases only the counts 0, 2 and 4 of a city gain a cell. 6 is no longer short, odd
  // counts stay as they are, and 2 outside a city stays 2.
  for (const auto& [count, city, cells] : {std::tuple{0, true, 1},
                                           {2, true, 3},
                                           {4, true, 5},
                                           {1, true, 1},
                                           {3, true, 3},
                                           {6, true, 6},
                                           {5, true, 5},
                                           {2, false, 2}}) {
    EXPECT_EQ(mail::AdjustCount(count, city), cells) << count << " " << city;
  }
}

TEST_F(Reports, EachSectionOpensAtItsWatchtowerLevel) {
  using enum mail::UIScoutContent::ScoutUnlock;
  // No two sections share a level. A watchtower of level 14, for example, is past HERO_LEADER at
  // 12 but short of HERO at 18, so the leader is known and the heroes' details are not.
  for (const auto& [section, level] : {std::pair{RES, 3},
                                       {SOLIDER, 6},
                                       {REINFORCE_SOLDER, 10},
                                       {HERO_LEADER, 12},
                                       {WALL, 13},
                                       {REINFORCE_PLAYER, 14},
                                       {HIDE_SOLDER, 16},
                                       {CONCENTRATE_SOLDER, 17},
                                       {HERO, 18},
                                       {DRAGON_SHOW, 20},
                                       {WOUND_SOLDIER, 23},
                                       {BUFF, 25}}) {
    EXPECT_EQ(mail::UIScoutContent::UnlockLevel(section), level);
  }
}

TEST_F(Reports, ALongNameOfATransportIsCutAtTwelveLetters) {
  // Exactly 12 letters stay whole. With 13, the first 12 are kept and three dots follow, so a cut
  // name is 15 characters long.
  EXPECT_EQ(mail::UITransportItem::FitName("Twelve chars"), "Twelve chars");
  EXPECT_EQ(mail::UITransportItem::FitName("Thirteen char"), "Thirteen cha...");
  // These 13 letters take two bytes each in UTF-8: a limit counted in bytes would cut the name
  // after its sixth letter.
  EXPECT_EQ(mail::UITransportItem::FitName("ملكملكملكملكم"), "ملكملكملكملك...");
}

TEST_F(Reports, ThingsOfResourcesComeFirstThenMaterials) {
  // What a thing is depends on the table that holds its tid: r becomes a resource and m a
  // material, while h1 and h2 get no entry in either.
  sample::Override("Resource", R"({"r": {"name": "Food"}})");
  sample::Override("Material", R"({"m": {"name": "Ore"}})");
  std::vector<Ptr<proto::ThingInfo>> things;
  for (const char* tid : {"h1", "m", "h2", "r"})
    things.push_back(MakePtr(proto::ThingInfo{.tid = tid}));
  mail::SortRule(things);
  std::vector<std::string> order;
  for (const auto& thing : things) order.push_back(thing->tid);
  // h1 and h2 rank the same and keep the order they came in, so the sort has to be stable.
  EXPECT_EQ(order, (std::vector<std::string>{"r", "m", "h1", "h2"}));
}

// The server writes a report's origin with an English level, "Dire Wolf Lv.3"; the player reads
// the level in his language, and a hunt's monster by its name in the tables.
TEST_F(Reports, AReportsOriginNamesItsLevelInThePlayersLanguage) {
  using MailCommon::HuntPlace;
  using MailCommon::ShownOrigin;
  const proto::HuntReport hunt{.monster = MakePtr(proto::BMonster{.mid = "62010001", .level = 3})};
  const proto::HuntReport unknown{.monster = MakePtr(proto::BMonster{.mid = "none", .level = 3})};
  EXPECT_EQ(ShownOrigin("Dire Wolf Lv.3"), "Dire Wolf Lv.3");
  EXPECT_EQ(HuntPlace(hunt, "Wolf Lv.3"), "Dire Wolf Lv.3");
  Inst<LocaleManager>().SetLanguage("ar");
  const std::string level3 = GameUtils::FormatLevel(3);
  // A level is translated where "Lv." starts a word and only digits follow, at any place and more
  // than once. ALv.3 and Lv.3b break that rule, and Lv.99999999999 is too large for 32 bits, so
  // they stay as written.
  for (const auto& [origin, shown] :
       {std::pair<std::string, std::string>{"ذئب Lv.3", "ذئب " + level3},
        {"Lv.3 معسكر", level3 + " معسكر"},
        {"Lv.3", level3},
        {"Lv.3 Lv.12", level3 + " " + GameUtils::FormatLevel(12)},
        {"Lv.", "Lv."},
        {"Lv.x", "Lv.x"},
        {"ALv.3", "ALv.3"},
        {"Lv.3b", "Lv.3b"},
        {"Lv.99999999999", "Lv.99999999999"},
        {"", ""}}) {
    EXPECT_EQ(ShownOrigin(origin), shown) << origin;
  }
  // A monster found in the tables gives both name and level; the origin's own "Wolf" is not used.
  EXPECT_EQ(HuntPlace(hunt, "Wolf Lv.3"), Config::MonsterHash()["62010001"]->Name + " " + level3);
  // With an unknown mid, or with no monster at all as below, the origin is shown instead, its
  // level translated.
  EXPECT_EQ(HuntPlace(unknown, "ذئب Lv.3"), "ذئب " + level3);
  EXPECT_EQ(HuntPlace({}, "ذئب Lv.3"), "ذئب " + level3);
}

// The share of the damage that counted is green, and its percent sign follows it in English and
// leads it in Arabic, as every other share reads.
TEST_F(Reports, AMonsterReportWritesTheDamageThatCountedAsAShare) {
  EXPECT_EQ(mail::UIMonsterBattleContent::ValidAttackText(40),
            "Damage that counted against this monster: [color=#38a800]40[/color]%");
  Inst<LocaleManager>().SetLanguage("ar");
  // U+2068 and U+2069 open and close a directional isolate, which keeps the sign and the number
  // together whatever the direction of the text around them.
  EXPECT_EQ(mail::UIMonsterBattleContent::ValidAttackText(40),
            "الضرر المحتسب على هذا الوحش: \u2068%[color=#38a800]40[/color]\u2069");
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

// A lord with one stack of soldiers. His loss is original less survive: 10 sent and 5 left make a
// loss of 5.
Ptr<proto::BPlayer> Sent(int64_t uid, const char* name, int32_t original, int32_t survive) {
  return MakePtr(proto::BPlayer{
      .uid = uid,
      .name = name,
      .playerSoldiers = {MakePtr(proto::BPlayerSoldier{
          .sid = "13000001", .original = original, .survive = survive, .battleSurvive = 0})}});
}

TEST_F(Reports, ASideOfSeveralLordsListsItsSumThenItsLeaderThenTheOthersWithTheirShares) {
  proto::BattleReport report{
      .mapType = proto::BattleReport::MapType::MAP_TYPE_CASTLE,
      .attack =
          MakePtr(proto::BSide{.user = MakePtr(proto::BUser{.uid = 1}),
                               .players = {Sent(1, "Ada", 600, 600), Sent(2, "Bo", 200, 200)}}),
      .defence = MakePtr(proto::BSide{
          .user = MakePtr(proto::BUser{.uid = 4}),
          .players = {Sent(3, "Cy", 50, 0), Sent(4, "[X]Di", 30, 0), Sent(5, "Ed", 20, 0)}})};
  // The tag ABC goes before each attacker's name; the defenders' names come out unchanged, [X]
  // included.
  const auto blocks = mail::BattleDetailInfoView::InitDataList(report, "ABC", "");
  using enum mail::BattleDetail::Type;
  std::vector<std::pair<mail::BattleDetail::Type, std::string>> order;
  std::vector<int32_t> destroyed;
  for (const auto& block : blocks) {
    // A sum block has no player and is recorded with an empty name.
    order.emplace_back(block.type, block.player ? block.player->name : "");
    destroyed.push_back(block.loseSoldier);
  }
  // The leader is the player with the uid of the side's user. On the defence that is 4, so Di
  // moves ahead of Cy, and the others keep their order.
  const std::vector<std::pair<mail::BattleDetail::Type, std::string>> expected = {
      {ATTACK, ""},      {NORMAL, "[ABC]Ada"}, {NORMAL, "[ABC]Bo"}, {DEFFENCE, ""},
      {NORMAL, "[X]Di"}, {NORMAL, "Cy"},       {NORMAL, "Ed"}};
  EXPECT_EQ(order, expected);
  // The defence lost 100, shared by what each attacker sent: 600 and 200 of 800.
  EXPECT_EQ(destroyed, (std::vector<int32_t>{100, 75, 25, 0, 0, 0, 0}));
  // Both attackers sent the same sid, so the sum shows one stack of 600 + 200.
  EXPECT_EQ(blocks.front().soldierList.front().original, 800);
  // A second opening names no one twice.
  const auto again = mail::BattleDetailInfoView::InitDataList(report, "ABC", "");
  EXPECT_EQ(again[1].player->name, "[ABC]Ada");
}

TEST_F(Reports, ALoneLordsSideIsOneBlockAndWithoutASideThereIsNone) {
  // Neither side names its user, so a lone lord must be listed without a leader to match.
  proto::BattleReport report{.attack = MakePtr(proto::BSide{.players = {Sent(1, "Ada", 10, 5)}}),
                             .defence = MakePtr(proto::BSide{.players = {Sent(2, "Bo", 10, 0)}})};
  const auto blocks = mail::BattleDetailInfoView::InitDataList(report, "", "");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_TRUE(blocks[0].noAlly);
  // loseSoldier is what the other side lost: Ada's block counts Bo's 10, and Bo's block counts
  // Ada's 5.
  EXPECT_EQ(blocks[0].loseSoldier, 10);
  EXPECT_EQ(blocks[1].loseSoldier, 5);
  // One missing side empties the whole list, the block of the side that is there included.
  report.defence = nullptr;
  EXPECT_TRUE(mail::BattleDetailInfoView::InitDataList(report, "", "").empty());
}

}  // namespace
}  // namespace torvane
