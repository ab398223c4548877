/*
 * Checks how mails and battle reports are put into words and numbers. Titles and system texts work
 * alike: a comma-separated list is cut into tokens, those with a known prefix are looked up in the
 * tables, and the results fill a template. GetSoldierSummary adds up the losses of one side. The
 * remaining tests map enum values and report kinds to texts, place names and the right to share.
 */
#include "rules/mail_common.h"

#include "sandbox/sample/sample.h"
#include "tests/support/store/store_fixture.h"
#include "toolkit/text/markup.h"

namespace torvane {
namespace {

using namespace MailCommon;
using MailRules = test::StoreTest;
using toolkit::EscapeMarkup;

TEST_F(MailRules, ATitleFillsItsTemplateWithTheNamesOfItsTokens) {
  sample::Override("MapTypeName", R"({"4": {"name": "Mine"}})");
  sample::Override("WorldResourceName", R"({"2": {"name": "Wood"}})");
  sample::Override("Report",
                   R"({"two": {"title": "{0} of {1}"}, "three": {"title": "{0}{1}{2}"}})");
  const auto title = [](const char* kind, const char* tokens) {
    return MailTitle(proto::OutlineMail{.title = tokens, .mailTypeId = kind});
  };
  // The outer spaces are trimmed; MType_ and Res: then choose the table, and what follows them is
  // the key.
  EXPECT_EQ(GetTitle(" MType_4,Res:2 "), (std::vector<std::string>{"Mine", "Wood"}));
  EXPECT_EQ(title("two", "MType_4,Res:2"), "Mine of Wood");
  // A key without a row, and a token that is only its prefix, stay as they came.
  EXPECT_EQ(title("two", "MType_9,Res"), "MType_9 of Res");
  // A template that asks for more tokens than there are is shown as it stands.
  EXPECT_EQ(title("three", "MType_4,Res:2"), "{0}{1}{2}");
  // No template: the title as sent, commas and all, never as markup.
  EXPECT_EQ(title("none", "[color=red]a,b"), EscapeMarkup("[color=red]a,b"));
  // The server's tokens may be a player's name: they stay words.
  EXPECT_EQ(title("two", "[b]Ada,Res:2"), EscapeMarkup("[b]Ada") + " of Wood");
}

TEST_F(MailRules, ASystemMailsTextIsItsTemplateOrItsOwnContent) {
  sample::Override("Event", R"({"80000001": {"title": "Harvest"}})");
  sample::Override("SystemMail", R"({"rank": {"title": "t", "content": "{0} won {1}"},
                                     "gm": {"title": "t", "content": "{0}"},
                                     "blank": {"title": "t", "content": ""}})");
  // MEvent_ points to the Event table; an id without a row leaves the token as it is.
  EXPECT_EQ(SystemMailText("rank", "Ada,MEvent_80000001"), "Ada won Harvest");
  EXPECT_EQ(SystemMailText("rank", "Ada,MEvent_99"), "Ada won MEvent_99");
  // The heralds' own notices keep their links.
  EXPECT_EQ(SystemMailText("gm", "a, <a href='https://x'>b</a>"), "a, <a href='https://x'>b</a>");
  // An empty template and an unknown id both give an empty text; the content is not shown in their
  // place.
  EXPECT_EQ(SystemMailText("blank", "Ada"), "");
  EXPECT_EQ(SystemMailText("unknown", "Ada"), "");
}

TEST_F(MailRules, ASidesTotalsCountTheSoldiersThatCameBack) {
  sample::Override("Soldier", R"({"s": {"power": 3}})");
  const auto player = MakePtr(proto::BPlayer{
      .playerSoldiers = {MakePtr(proto::BPlayerSoldier{
          .sid = "s", .original = 200, .wounded = 30, .survive = 120, .battleSurvive = 100})}});
  // With false survive counts: 200 - 120 = 80 lost. With true battleSurvive does: 200 - 100 = 100
  // lost, and 120 - 100 = 20 came back. The power lost is the row's power times the loss, so 240
  // and 300.
  const auto stayed = GetSoldierSummary({player}, false);
  EXPECT_EQ(stayed.survive, 120);
  EXPECT_EQ(stayed.armyLose, 80);
  EXPECT_EQ(stayed.powerLose, 3 * 80);
  EXPECT_EQ(stayed.backNum, 0);
  // The null player is passed over.
  const auto back = GetSoldierSummary({player, nullptr}, true);
  EXPECT_EQ(back.survive, 100);
  EXPECT_EQ(back.armyLose, 100);
  EXPECT_EQ(back.backNum, 20);
  EXPECT_EQ(back.powerLose, 3 * 100);
}

TEST_F(MailRules, ARallysTotalsPassTheRangeOfInt32WithoutWrapping) {
  sample::Override("Soldier", R"({"s": {"power": 2147483647}})");
  const auto row = [](int32_t original, int32_t survive) {
    return MakePtr(proto::BPlayer{.playerSoldiers = {MakePtr(proto::BPlayerSoldier{
                                      .sid = "s", .original = original, .survive = survive})}});
  };
  std::vector<Ptr<proto::BPlayer>> rally;
  for (int i = 0; i < 20; ++i) rally.push_back(row(100'000'000, 0));
  // The 2,000,000,000 soldiers still fit int32; multiplied by a power of 2147483647 they give
  // about 4.3e18, which needs int64 and fits it.
  const auto big = GetSoldierSummary(rally, false);
  EXPECT_EQ(big.original, 2'000'000'000LL);
  EXPECT_EQ(big.armyLose, 2'000'000'000LL);
  EXPECT_EQ(big.powerLose, 2147483647LL * 2'000'000'000LL);
  // Garbled counts: a loss that spans both ends of int32, and a power lost past int64, held.
  const auto odd = GetSoldierSummary(
      {row(INT32_MAX, INT32_MIN), row(INT32_MAX, INT32_MIN), row(INT32_MAX, INT32_MIN)}, false);
  // One row loses 4294967295, more than int32 holds, so the subtraction itself must be done in
  // int64. The power lost would be about 2.8e19 and is held at the end of int64 instead of
  // wrapping.
  EXPECT_EQ(odd.armyLose, 3 * (int64_t{INT32_MAX} - INT32_MIN));
  EXPECT_EQ(odd.powerLose, INT64_MAX);
  // With true the loss is measured from battleSurvive, left at 0 here: three times INT32_MIN,
  // times the power, is about -1.4e19, so the lower end holds.
  const auto low = GetSoldierSummary(
      {row(INT32_MIN, INT32_MAX), row(INT32_MIN, INT32_MAX), row(INT32_MIN, INT32_MAX)}, true);
  EXPECT_EQ(low.powerLose, INT64_MIN);
}

TEST_F(MailRules, ReasonsAndSharesFollowTheirKinds) {
  EXPECT_EQ(GetReason(proto::Reason::NO_REASON), "");
  // A number without a text of its own gives an empty string, like NO_REASON.
  EXPECT_EQ(GetReason(static_cast<proto::Reason>(7)), "");
  EXPECT_NE(GetReason(proto::Reason::TARGET_UNDER_PROTECT), "");
  EXPECT_TRUE(ReportCanShare("scoutReport"));
  EXPECT_TRUE(ReportCanShare("battleOccupyDefenderReport"));
  EXPECT_FALSE(ReportCanShare("huntReport"));
  EXPECT_FALSE(ReportCanShare("collectReport"));
}

TEST_F(MailRules, AScoutedPlaceIsNamedByTheScoutReportsOwnNumbers) {
  sample::Override("MapTypeName", R"({"6": {"name": "Alliance Castle"}, "8": {"name": "Vortex"},
                                      "9": {"name": "Trial"}, "10": {"name": "Sunken Treasure"},
                                      "11": {"name": "Mercenary Camp"}})");
  using Scout = proto::ScoutReport::MapType;
  using Scouted = proto::BeScoutReport::MapType;
  // The scout reports pass their own enum types, and GetMapName has to bring each to the numbering
  // of the MapTypeName rows, so ONE_PIECE must end at row 10 from either report.
  EXPECT_EQ(GetMapName(Scout::MAP_TYPE_ONE_PIECE), "Sunken Treasure");
  EXPECT_EQ(GetMapName(Scout::MAP_TYPE_MERCENARY_CAMP), "Mercenary Camp");
  EXPECT_EQ(GetMapName(Scout::MAP_TYPE_UNION_CASTLE), "Alliance Castle");
  EXPECT_EQ(GetMapName(Scouted::MAP_TYPE_ONE_PIECE), "Sunken Treasure");
  EXPECT_EQ(GetMapName(Scouted::MAP_TYPE_MERCENARY_CAMP), "Mercenary Camp");
  EXPECT_EQ(AsBattleMapType(Scout::MAP_TYPE_MERCENARY_CAMP),
            static_cast<int32_t>(proto::BattleReport::MapType::MAP_TYPE_MERCENARY_CAMP));
  EXPECT_EQ(AsBattleMapType(Scout::MAP_TYPE_TEMP),
            static_cast<int32_t>(proto::BattleReport::MapType::MAP_TYPE_TEMP));
  EXPECT_EQ(GetMapName(static_cast<int32_t>(proto::BattleReport::MapType::MAP_TYPE_TRIAL)),
            "Trial");
}

}  // namespace
}  // namespace torvane
