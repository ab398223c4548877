/*
 * Checks when the main screen's buttons carry a mark and how announcements are worded. Tests
 * change a record or field and ask the same rule again, so a changed answer points to that change.
 * Records put without an id are numbered from 1, and a later record with id 1 takes the place of
 * the first.
 */
#include "rules/role_hud.h"

#include <gmock/gmock.h>

#include "config/tables/constants.h"
#include "config/tables/purchases.h"
#include "config/tables/texts.h"
#include "core/game_utils.h"
#include "tests/support/store/store_fixture.h"
#include "toolkit/text/markup.h"

namespace torvane {
namespace {

using HudRules = test::StoreTest;

TEST_F(HudRules, TheQuestButtonCountsUnstartedTasksAndMarksFinishedOnes) {
  const int now = Now();
  Put(proto::TimeTask{.type = "interior", .startTime = 0});
  Put(proto::TimeTask{.type = "interior", .startTime = 0});
  // The count takes tasks whose startTime is 0, so neither this finished task nor the running one
  // below adds to it.
  Put(proto::TimeTask{.type = "interior", .startTime = now - 100, .endTime = now - 1});
  Put(proto::TimeTask{.type = "interior", .startTime = now - 100, .endTime = now + 100});
  Put(proto::TimeTask{.type = "union", .startTime = 0});  // ignored without an alliance

  auto mark = RoleCommon::RedDot4CdTask(false);
  EXPECT_TRUE(mark.mark);
  EXPECT_EQ(mark.count, 2);

  Data::User()->unionId = 5;
  EXPECT_EQ(RoleCommon::RedDot4CdTask(false).count, 3);
}

TEST_F(HudRules, AHeroIsMarkedWhenItsFragmentsSummonItOrRaiseItsSubStar) {
  const int need = Config::Constants().SummonNeedFragmentNum;
  Put(proto::HeroFragment{.hid = "40000031", .number = need - 1});
  EXPECT_FALSE(RoleCommon::RedDot4Hero());
  Put(proto::HeroFragment{.id = 1, .hid = "40000031", .number = need});
  EXPECT_TRUE(RoleCommon::RedDot4Hero());

  // Owned, its fragments count towards its next sub-star: four at the first star.
  Put(proto::Hero{.hid = "40000031", .star = 1, .subStar = 0});
  Put(proto::HeroFragment{.id = 1, .hid = "40000031", .number = 3});
  EXPECT_FALSE(RoleCommon::RedDot4Hero());
  Put(proto::HeroFragment{.id = 1, .hid = "40000031", .number = 4});
  EXPECT_TRUE(RoleCommon::RedDot4Hero());
}

TEST_F(HudRules, TheVipMarkNeedsNoGoodsWhenThePointsAreThere) {
  Data::User()->vipLevel = 1;
  // The list is indexed by VIP level, so from level 1 the next row is [2], and exactly its points
  // are enough.
  const int next = Config::UserVipLevelList()[2]->VipPoint;
  Data::UserResource()->vipPoint = next - 1;
  EXPECT_FALSE(RoleCommon::RedDot4Vip());
  Data::UserResource()->vipPoint = next;
  EXPECT_TRUE(RoleCommon::RedDot4Vip());

  // The last index is the top level: no row follows it, so points cannot raise the mark.
  Data::User()->vipLevel = Config::UserVipLevelList().size() - 1;
  EXPECT_FALSE(RoleCommon::RedDot4Vip());  // the top level
}

TEST_F(HudRules, TheShopIsMarkedByTheFreeOfferTheDepotsAndTheFund) {
  const auto& ids = Config::PurchaseCategoryIds();
  // A set freeOffer leaves the daily offer unmarked and a cleared one marks it, as the last lines
  // show.
  Data::DailyLog()->freeOffer = true;
  EXPECT_FALSE(RoleCommon::RedDot4Shop());
  EXPECT_FALSE(RoleCommon::RedDot4Shop(ids.DailyOfferId));

  Put(proto::SupplyDepot{.leftDays = 3, .supplyDay = GameUtils::TodayUTC()});
  EXPECT_FALSE(RoleCommon::RedDot4Shop(ids.SupplyDepotId));
  Put(proto::SupplyDepot{.id = 1, .leftDays = 3, .supplyDay = "20000101"});
  EXPECT_TRUE(RoleCommon::RedDot4Shop(ids.SupplyDepotId));
  EXPECT_TRUE(RoleCommon::RedDot4Shop());
  EXPECT_FALSE(RoleCommon::RedDot4Shop("another"));

  // The depot's mark is still up here, so the question names the daily offer's category to see
  // that offer alone.
  Data::DailyLog()->freeOffer = false;
  EXPECT_TRUE(RoleCommon::RedDot4Shop(ids.DailyOfferId));
}

TEST_F(HudRules, OnlyHostileUnfilteredAlertsRaiseTheEnemyMark) {
  const auto summary = [](std::vector<AlertInfo> alerts) {
    // The count covers filtered and friendly alerts as well; the filter flag only keeps an attack
    // from counting as an enemy.
    const auto data = RoleCommon::CheckAlert(alerts);
    return std::pair(data.alertCount, data.hasEnemyAlert);
  };
  EXPECT_EQ(summary({{.alertType = AlertType::TRANSPORT}, {.alertType = AlertType::REINFORCE}}),
            std::pair(2, false));
  EXPECT_EQ(summary({{.alertType = AlertType::ATTACK, .filter = true}}), std::pair(1, false));
  EXPECT_EQ(summary({{.alertType = AlertType::RALLY}, {.alertType = AlertType::SCOUT}}),
            std::pair(2, true));
  EXPECT_EQ(summary({}), std::pair(0, false));
}

TEST_F(HudRules, TheJungleIsMarkedUntilItIsPlayedToday) {
  // Unlock level 0 keeps the lord's level out of the test, so the mark depends on the record.
  // Further down, a rule id that has no row hides the button.
  sample::Override("CastleUnlock", R"({"jungle": {"unlockLevel": 0}})");
  sample::Override("CastleUnlockIds", R"({"openJungleRuleId": "jungle"})");
  EXPECT_TRUE(RoleCommon::RedDot4Jungle());
  Data::JungleRule()->openJid = "1";
  Data::JungleRule()->recordDay = GameUtils::TodayUTC();
  EXPECT_FALSE(RoleCommon::RedDot4Jungle());
  Data::JungleRule()->recordDay = "20000101";
  EXPECT_TRUE(RoleCommon::RedDot4Jungle());

  sample::Override("CastleUnlockIds", R"({"openJungleRuleId": "missing"})");
  EXPECT_FALSE(RoleCommon::CheckShowJungleBtn());
}

TEST_F(HudRules, TheNoviceTeleportEndsWithTimeOrTheCastle) {
  const auto& constants = Config::Constants();
  Data::User()->regTime = Now();
  EXPECT_TRUE(RoleCommon::CanUseNoviceTeleport());
  // One second past the limit, so the case does not rest on how the boundary itself is judged.
  Data::User()->regTime = Now() - constants.NoviceTeleportExpiredTime - 1;
  EXPECT_FALSE(RoleCommon::CanUseNoviceTeleport());
}

TEST_F(HudRules, AnnouncementsPutNamesInTheirPlacesAndRefuseWhatDoesNotFit) {
  sample::Override("Hero", R"({"40000031": {"name": "Seraphine"}})");
  sample::Override("Nobility", R"({"52000002": {"name": "Baron"}})");
  const auto text = [](const char* mid, const char* params) {
    // The row is dereferenced at once, so mid must name an existing notice. Parameters come as one
    // comma-separated string; for a summons, one too many or an unknown hero gives empty text.
    return RoleCommon::FormatGameNoticeText(*Config::MarqueeHash()[mid], params);
  };
  EXPECT_EQ(toolkit::StripMarkup(text("summonHero", "Brenna,hero_40000031")),
            "Brenna has summoned the hero Seraphine!");
  EXPECT_EQ(text("summonHero", "Brenna,hero_40000031,x"), "");
  EXPECT_EQ(text("summonHero", "Brenna,hero_99"), "");
  EXPECT_EQ(text("summonHero", "Brenna,her"), "");  // too short to hold an id
  EXPECT_EQ(text("temporary", "Maintenance at {0}"), "Maintenance at {0}");
  EXPECT_EQ(toolkit::StripMarkup(text("beEmperor", "MNid.52000002")),
            "Hail Baron, crowned ruler of the kingdom!");
  // A rank id with no row stays in the text as it came, where an unknown hero empties the whole
  // notice.
  EXPECT_EQ(toolkit::StripMarkup(text("beEmperor", "MNid.0")),
            "Hail MNid.0, crowned ruler of the kingdom!");

  // A player's name shows as it is, and never as markup.
  const auto forged = text("beEmperor", "[color=red][b]Mallory<a>");
  // Stripping would remove live tags, so finding the name whole shows that they were kept as text;
  // the parse below then checks that no span became bold, linked or coloured.
  EXPECT_EQ(toolkit::StripMarkup(forged),
            "Hail [color=red][b]Mallory<a>, crowned ruler of the kingdom!");
  const auto parsed = toolkit::ParseMarkup(forged);
  EXPECT_TRUE(std::ranges::none_of(parsed.spans, [](const auto& span) {
    return span.bold || span.link || !span.color.empty();
  }));
}

}  // namespace
}  // namespace torvane
