/*
 * Checks lookups by id across many kinds of thing: name, description, amount owned and shortage
 * code, together with quality, colour and officer text. The fixture gives the kinds rows under
 * plain ids, so the same calls can run over a table of cases.
 */
#include "rules/things.h"

#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "rules/qualities.h"
#include "rules/titles.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace UICommon;

class Things : public test::StoreTest {
 protected:
  Things() {
    sample::Override("ResourceIds", R"({"woodId": "wood"})");
    // In a raw string the doubled backslash reaches the table as a backslash and an n, which the
    // description rule turns into a line break.
    sample::Override("Resource", R"({"wood": {"name": "Wood", "tipDescription": "a\\nb"}})");
    sample::Override("Hero", R"({"hero": {"name": "Ada", "fragmentName": "Ada's Medal"}})");
    sample::Override("Goods", R"({"goods": {"name": "Box", "description": "Opens."}})");
    sample::Override("Gem", R"({"gem": {"name": "Ruby", "level": 3}})");
    sample::Override("Armor", R"({"armor": {"name": "Helm", "quality": "blue"}})");
    sample::Override("ProfileFrameFragment", R"({"shard": {"name": "Shard"}})");
    sample::Override("TempleDecreeIds", R"({"amnestyId": "amnesty"})");
    sample::Override("TempleDecree", R"({"amnesty": {"description": "{0}"},
      "feast": {"description": "{0}% for {1}, {2}.", "buffValue": 2.5, "lastTime": 4}})");
  }
};

TEST_F(Things, NamesAndDescriptions) {
  // The columns are id, name, description, and description with the name as fallback. The armour's
  // fallback is coloured, a placeholder without a value becomes blank, the amnesty text stays
  // unfilled, and an unknown id is its own name but has no fallback.
  const char* const cases[][4] = {
      {"wood", "Wood", "a\nb", "a\nb"},
      {"hero", "Ada's Medal", "", "Ada's Medal"},
      {"goods", "Box", "Opens.", "Opens."},
      {"gem", "Ruby", "", "Ruby"},
      {"armor", "Helm", "", "[color=quality3]Helm[/color]"},
      {"amnesty", "amnesty", "{0}", "{0}"},
      {"feast", "feast", "2.5% for 4, .", "2.5% for 4, ."},
      {"unknown", "unknown", "", ""},
  };
  for (const auto& [id, name, description, orName] : cases) {
    EXPECT_EQ(GetThingName(id), name);
    EXPECT_EQ(GetThingDesc(id), description);
    EXPECT_EQ(GetThingDesc(id, true), orName);
  }
  EXPECT_EQ(GetThingName("gem", true), "Ruby(Lv.3)");
}

TEST_F(Things, OwnedAmountsAndShortages) {
  Data::City()->wood = 2;
  Put(proto::HeroFragment{.hid = "hero", .number = 2});
  Put(proto::Goods{.gid = "goods", .number = 2});
  Put(proto::Gem{.gid = "gem", .number = 2});
  Put(proto::ProfileFrameFragment{.pid = "shard", .number = 2});
  // Having exactly the number asked is enough. A gem shortage answers with the general FAIL, while
  // a shard passes even with 3 asked and 2 owned.
  const std::pair<const char*, RetCode> cases[] = {{"wood", RetCode::WOOD_SHORTAGE},
                                                   {"hero", RetCode::HERO_FRAGMENT_SHORTAGE},
                                                   {"goods", RetCode::GOODS_SHORTAGE},
                                                   {"gem", RetCode::FAIL},
                                                   {"shard", RetCode::SUCCESS}};
  for (const auto& [id, shortage] : cases) {
    EXPECT_EQ(GetThingOwnNumber(id), 2) << id;
    EXPECT_EQ(CheckThings(id, 2), RetCode::SUCCESS) << id;
    EXPECT_EQ(CheckThings(id, 3), shortage) << id;
  }
  // An id of no known kind fails even when nothing is asked.
  EXPECT_EQ(CheckThings("unknown", 0), RetCode::FAIL);
}

TEST_F(Things, StaminaComesBackUpToItsLimit) {
  sample::Override("Constants", R"({"huntOriginalStamina": 100, "originalStaminaRecover": 10})");
  Data::UserResource()->stamina = 40;
  // Ten an hour is one per 360 seconds: 359 give none, 1800 give 5, and 99 hours stop at 100. A
  // start in the future takes nothing away.
  const int cases[][2] = {{-3600, 40}, {359, 40}, {1800, 45}, {99 * 3600, 100}};
  for (const auto& [elapsed, stamina] : cases) {
    Data::UserResource()->staminaRecoverTime = Now() - elapsed;
    EXPECT_EQ(GetUserResourceById(Config::ResourceIds().StaminaId), stamina) << elapsed;
  }
}

TEST_F(Things, Qualities) {
  EXPECT_EQ(QualityString(5), "gold");
  EXPECT_EQ(QualityString(6), "");
  EXPECT_EQ(FormatQuality(6), "white");
  EXPECT_EQ(GetQualityGrade("red"), 6);
  EXPECT_EQ(GetQualityDesc("odd"), "odd");
  EXPECT_EQ(GetColorByQuality("odd"), engine::Color::Rgb(0x898989));
  // The leading 80 of an eight-digit value does not change the colour; an empty value gives alpha
  // 0 and an unreadable one white.
  EXPECT_EQ(GetColorByVaule("80102030"), engine::Color::Rgb(0x102030));
  EXPECT_EQ(GetColorByVaule("").a, 0);
  EXPECT_EQ(GetColorByVaule("#12z"), engine::Color::White());
}

TEST_F(Things, AnOfficerIsCalledByThePost) {
  EXPECT_EQ(UnionPosStr(4, 1), LocaleText(LocaleKey::UnionPos_commander));
  // The leader keeps the leader's title even with a post.
  EXPECT_EQ(UnionPosStr(5, 1), LocaleText(LocaleKey::UnionPos_leader));
  EXPECT_EQ(UnionPosStr(6, 0), "");

  sample::Override("UserBuff", R"({"b": {"descriptionWithPlaceholder": "Attack +{0}%"}})");
  sample::Override("UnionOfficerBuff", R"({"1": {"buff": "b", "buffValue": 2.5}})");
  EXPECT_EQ(GetUnionOfficerStr(*Config::UnionOfficerBuffHash()["1"]),
            UnionOfficerStr(1) + ": Attack +2.5%");
}

}  // namespace
}  // namespace torvane
