/*
 * Checks the alliance rules: privileges, officers' places, names, badges, gifts, donations, goods
 * slots and requests for help. Tests that keep the record returned by Put change its fields and
 * ask again, since the rules read that same object. Times are set relative to now, so recovery and
 * expiry can be checked without waiting.
 */
#include "rules/union_common.h"

#include "core/game_utils.h"
#include "engine/device.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace UnionCommon;
using Alliance = test::StoreTest;

TEST_F(Alliance, ItsOwnPrivilegeRecordReplacesTheDefaults) {
  sample::Override("UnionPrivilegePos", R"({"kick": [{"unionPos": 3}, {"unionPos": 0}]})");
  const auto granted = [] {
    std::string positions;
    for (const int pos : {0, 1, 2, 3, 5}) {
      Data::User()->unionPos = static_cast<proto::User::UnionPos>(pos);
      if (CheckPrivilege("kick")) positions += ToText(pos);
    }
    return positions;
  };
  EXPECT_EQ(granted(), "03");
  const auto own = Put(proto::UnionPrivilege{.pid = "kick"});
  EXPECT_EQ(granted(), "");
  // Blanks are trimmed, and x and the empty end are dropped; read as 0, they would let position 0
  // in.
  own->positions = " 1 , x,5,";
  EXPECT_EQ(granted(), "15");
  // granted() left the user at position 5, which the list names, so the second argument alone
  // causes the refusal.
  EXPECT_FALSE(CheckPrivilege("kick", false));
  Data::User()->unionOfficer = proto::User::UnionOfficer::UNION_OFFICER_DIPLOMAT;
  EXPECT_EQ(granted(), "");
}

TEST_F(Alliance, OfficersHaveFixedPlaces) {
  using Member = proto::UserInfo;
  const auto diplomat =
      MakePtr(Member{.unionOfficer = Member::UnionOfficer::UNION_OFFICER_DIPLOMAT});
  const auto leader = MakePtr(Member{.unionPos = Member::UnionPos::UNION_POS_LEADER});
  const auto stray = MakePtr(Member{.unionPos = static_cast<Member::UnionPos>(6)});
  const auto groups = FindPosMembers({leader, diplomat, stray});
  // The post fixes an officer's index and vacant posts are null, so readers must test each entry.
  // Position 6 fits no group, and neither that member nor the diplomat falls into group 0.
  EXPECT_EQ(groups[kOfficerPos], (Records<Member>{nullptr, nullptr, diplomat, nullptr}));
  EXPECT_EQ(groups[5], Records<Member>{leader});
  EXPECT_TRUE(groups[0].empty());
}

TEST_F(Alliance, NamesAndTagsAreMeasuredAsTheServerDoes) {
  sample::Override("Constants", R"({"minUnionNameLength": 3, "maxUnionNameLength": 4,
    "minUnionTagLength": 1, "maxUnionTagLength": 2})");
  // Three Chinese characters count as 3, not as their nine UTF-8 bytes. The dragon below counts as
  // two, as in UTF-16, so its tag measures 3 and exceeds the limit of 2.
  EXPECT_FALSE(CheckUnionNameAndTagError("龙之国", "ab"));
  EXPECT_EQ(CheckUnionNameAndTagError("abc", "a🐉"), MessageKey::ChangeNameTag_length);
  EXPECT_EQ(CheckUnionNameAndTagError("ab", "a"), MessageKey::ChangeNameTag_length);
  EXPECT_EQ(CheckUnionNameAndTagError("too long", ""), MessageKey::ChangeNameTag_empty);
}

TEST_F(Alliance, BadgesAndLanguagesComeFromTheTables) {
  sample::Override("UnionFlagIds",
                   R"({"backgroundShapeId": "s", "badgeId": "t", "backgroundColourId": "c"})");
  sample::Override("UnionFlag", R"({"s": [{"partId": "shield"}], "t": [{"partId": "wolf"}]})");
  sample::Override("UnionLanguage", R"({"fr": {"orvelCode": 14},
    "all": {"name": "All", "isDefault": 1, "orvelCode": 42}, "de": {"orvelCode": 15}})");
  // One row per part leaves chance no choice. No colour is listed, so its place stays empty behind
  // the comma.
  EXPECT_EQ(CreateRandomUnionBadge(), "shield,wolf,");
  EXPECT_EQ(GetIndexByPartId("wolf", BadgeType::TOTEM), 0);
  EXPECT_EQ(GetIndexByPartId("wolf", BadgeType::BACK), -1);

  std::string name;
  EXPECT_EQ(FindDefaultLanguageId(name), "all");
  EXPECT_EQ(name, "All");
  engine::Device::SetSystemLanguage("German");
  EXPECT_EQ(FindDefaultLanguageId(name), "de");
}

TEST_F(Alliance, GiftsLevelUpAndExpire) {
  sample::Override("UnionGiftLevel", R"([{"exp": 5}, {"exp": 100}, {"exp": 250}])");
  sample::Override("Constants", R"({"maxUnionGiftNumber": 2})");
  // The total goes in as exp and comes back as the part within the level: at level 2 the span is
  // 250 - 100 and the part 300 - 100. Level 1 starts from 0, the last level has span 0, and a
  // level past the table leaves exp alone.
  for (const auto& [level, span, within] :
       {std::tuple{1, 100, 300}, {2, 150, 200}, {3, 0, 50}, {4, 0, 300}}) {
    int exp = 300;
    EXPECT_EQ(GetGiftMaxExp(exp, level), span) << level;
    EXPECT_EQ(exp, within) << level;
  }
  Put(proto::UserUnionGift{.expiredTime = Now()});
  // With maxUnionGiftNumber at 2, a single gift that has run out does not yet give a yes; two
  // records, one run out and one opened, do.
  EXPECT_FALSE(GiftIsAllExpired());
  const auto gift = Put(proto::UserUnionGift{.expiredTime = Now() + 1});
  EXPECT_EQ(AvailableGifts().size(), 1);
  gift->thingId = "opened";
  EXPECT_TRUE(GiftIsAllExpired());
}

TEST_F(Alliance, DonationsGrowDearerAndComeBack) {
  sample::Override("Constants", R"({"donationInitialDiamond": 10, "donationIncreaseDiamond": 5,
    "maxDonationDiamond": 30, "donationRecoverTime": 600, "donationResourceTimes": 10})");
  const auto log =
      Put(proto::UserDonationLog{.donationTimes = 2, .donationStartTime = Now() - 1300});
  // The price is 10 plus 5 for each donation made today, at most 30: three give 25, and nine would
  // give 55.
  for (const auto& [made, isToday, price] :
       {std::tuple{3, true, 25}, {9, true, 30}, {9, false, 10}}) {
    log->diamondDonationTimes = made;
    log->diamondDonationDay = isToday ? GameUtils::TodayUTC() : "20200101";
    EXPECT_EQ(DonateNeedDiamond(), price);
  }
  // Here donationTimes is what was left at the start: 1300 seconds bring back two, making 4, with
  // 100 seconds gone towards the next.
  EXPECT_EQ(DonateLeftResourceTimes(), 4);
  EXPECT_EQ(DonateRecoverGoneTime(), 100);
  log->donationTimes = 9;
  EXPECT_EQ(DonateLeftResourceTimes(), 10);

  // A recovery time of 0 must not be divided by; nothing comes back, and the whole 1300 seconds
  // count as gone.
  sample::Override("Constants", R"({"donationRecoverTime": 0})");
  EXPECT_EQ(DonateLeftResourceTimes(), 9);
  EXPECT_EQ(DonateRecoverGoneTime(), 1300);
}

// The sandbox keeps a camp's box by the same count, so the two never disagree on a full store.
TEST_F(Alliance, TheSlotTechnologysLevelAddsBarbarianGoodsSlots) {
  sample::Override("Constants", R"({"barbarianGoodsInitialField": 3})");
  sample::Override("UnionTechnologyIds", R"({"barbarianGoodsFieldId": "slots"})");
  sample::Override("UnionTechnologyUpgrade",
                   R"({"slots": [{"effectValue": 1.9}, {}, {"effectValue": 4}]})");
  const auto technology = Put(proto::UnionTechnology{.tid = "slots"});
  // Level 1 reads the first row, whose 1.9 adds 1. A row without a value, level 0 and a level past
  // the table leave the initial 3.
  for (const auto& [level, slots] : {std::pair{0, 3}, {1, 4}, {2, 3}, {3, 7}, {4, 3}}) {
    technology->level = level;
    EXPECT_EQ(GetBarbarianGoodsFieldNumber(), slots) << "level " << level;
  }
}

TEST_F(Alliance, HelpIsOfferedOncePerRequestOfAnAlly) {
  Data::User()->uid = 7;
  for (const auto& [uid, helpers, most, offered] : {std::tuple{8, "", 1, true},
                                                    {7, "", 1, false},
                                                    {8, "17,70", 3, true},
                                                    {8, "17,70", 2, false},
                                                    {8, "1,7", 9, false}}) {
    // The same id replaces the last request, so one is stored at a time. Helper ids are compared
    // whole: 17 and 70 are not 7, but two helpers of two close the request.
    Put(proto::UnionHelp{.id = 1, .uid = uid, .helpUids = helpers, .maxHelpNumber = most});
    EXPECT_EQ(!GetAllyUnionHelps().empty(), offered) << uid << ' ' << helpers;
  }
}

}  // namespace
}  // namespace torvane
