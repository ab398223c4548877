/*
 * Checks the sandbox server's answers to alliance commands: rank privileges, castles, founding and
 * applying, sharing in chat, temples, gifts and donations. Most tests write a starting state into
 * the server's records, send a request as the client would, and then read the records back, so
 * that both the return code and its effect are held to account. Limits are tried on both sides of
 * the boundary, and a refusal is often followed by a check that nothing changed. The donation test
 * runs on altered tables, which make its chances certain.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "proto/chat.h"
#include "proto/city_records.h"
#include "proto/map.h"
#include "proto/map_elements.h"
#include "proto/union.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "sandbox/sample/sample.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

using enum MsgId;
using Pos = proto::User::UnionPos;

constexpr int64_t kHomeAlliance = 70001;      // the alliance around the player, with its castle
constexpr int64_t kApprovedAlliance = 70002;  // which reads applications, from 50,000 power

// The base constructors are inherited so that a derived fixture can hand its own server options
// through, as the donation fixture below does with its tables.
class AllianceAnswers : public test::OnlineTest {
 protected:
  using OnlineTest::OnlineTest;
  void SetUp() override { LogIn(); }

  // Writes only the player's user record and clears any post, so that the rank alone decides. It
  // also sets the alliance to the home one, whichever the player was in before.
  void Become(Pos pos) {
    server->Edit([pos](Player& player) {
      const auto user = player.One<proto::User>();
      user->unionId = kHomeAlliance;
      user->unionPos = pos;
      user->unionOfficer = proto::User::UnionOfficer::UNION_OFFICER_NONE;
    });
  }
  // Looks through the castles on the map rather than at the player's own castle record, which is a
  // separate record and is checked separately.
  bool CastleStands(int64_t unionId) {
    return server->Read([unionId](Player& player) {
      for (const auto& castle : Kingdom(player).All<proto::WorldUnionCastle>()) {
        if (castle->unionId == unionId) return true;
      }
      return false;
    });
  }
};

// What a rank may do is the server's to decide as well: a client that offers too much is refused.
TEST_F(AllianceAnswers, EachRankIsRefusedWhatItsPrivilegesDoNotName) {
  struct Case {
    Pos pos;
    RetCode announcement, castle;
  };
  // The leader's row has to stay last: his request destroys the castle, and each pass begins by
  // requiring that it stands.
  const Case cases[] = {
      {Pos::UNION_POS_R1, RetCode::UNION_INSUFFICIENT_PRIVILEGE,
       RetCode::UNION_INSUFFICIENT_PRIVILEGE},
      {Pos::UNION_POS_R4, RetCode::SUCCESS, RetCode::UNION_INSUFFICIENT_PRIVILEGE},
      {Pos::UNION_POS_LEADER, RetCode::SUCCESS, RetCode::SUCCESS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pos));
    Become(c.pos);
    EXPECT_EQ(Ask(ID_EDIT_UNION_ANNOUNCEMENT,
                  proto::EditUnionAnnouncementReq{.announcement = "Gather at dawn."})
                  .code,
              c.announcement);
    ASSERT_TRUE(CastleStands(kHomeAlliance));
    EXPECT_EQ(Ask(ID_DESTROY_UNION_CASTLE, proto::DestroyUnionCastleReq{}).code, c.castle);
    // The castle must be gone exactly when the request succeeded, so a refusal that still removed
    // it would fail here.
    EXPECT_EQ(CastleStands(kHomeAlliance), c.castle != RetCode::SUCCESS);
  }
}

TEST_F(AllianceAnswers, AFirstCastleWaitsForEnoughMembersAndPower) {
  server->Edit([](Player& player) { player.One<proto::User>()->diamond = 1'000; });
  ASSERT_EQ(
      Ask<proto::CreateUnionResp>(ID_CREATE_UNION, proto::CreateUnionReq{.unionName = "Wolf Pack",
                                                                         .unionTag = "WLF",
                                                                         .unionFlag = "1,1,c0392b",
                                                                         .language = "en"})
          .code,
      RetCode::SUCCESS);
  const int64_t mine =
      server->Read([](Player& player) { return player.One<proto::User>()->unionId; });
  // Sets the figures on the alliance itself, so each requirement can be missed alone: 99,999 power
  // with 3 members lacks only power, and 100,000 with 2 lacks only a member.
  const auto grow = [&](int64_t power, int32_t members) {
    server->Edit([&](Player& player) {
      const auto info = Kingdom(player).Union(mine);
      info->power = power;
      info->member = members;
    });
  };
  // Used only for the tries that must be refused, so the spot is not checked for being free. The
  // placing that must succeed searches for a free one instead.
  const auto place = [&] {
    const int32_t xy = server->Read([](Player& player) { return player.One<proto::City>()->xy; });
    return Ask(ID_PUT_UNION_CASTLE_ON_MAP,
               proto::PutUnionCastleOnMapReq{.kingdom = kKingdom, .xy = xy + 12})
        .code;
  };
  grow(99'999, 3);
  EXPECT_EQ(place(), RetCode::UNION_POWER_SHORTAGE);
  grow(100'000, 2);
  EXPECT_EQ(place(), RetCode::UNION_MEMBER_SHORTAGE);
  EXPECT_FALSE(CastleStands(mine));
  // A refused placing must leave the player's own castle record without a position, besides
  // leaving the map without a castle.
  EXPECT_EQ(server->Read([](Player& player) { return player.One<proto::UnionCastle>()->xy; }), 0);

  // Placed, it is where the player's own record says, which his alliance's page goes to.
  grow(100'000, 3);
  // Positions are single numbers, so adding kMapSide moves one whole row and keeps the column. The
  // search tries 4 to 39 rows from the city and gives 0 if none of them is free, which the
  // assertion below catches.
  const int32_t spot = server->Read([](Player& player) {
    Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    for (int dx = 4; dx < 40; ++dx) {
      if (home.IsFree(city + dx * kMapSide, 2)) return city + dx * kMapSide;
    }
    return 0;
  });
  ASSERT_NE(spot, 0);
  ASSERT_EQ(Ask(ID_PUT_UNION_CASTLE_ON_MAP,
                proto::PutUnionCastleOnMapReq{.kingdom = kKingdom, .xy = spot})
                .code,
            RetCode::SUCCESS);
  EXPECT_TRUE(CastleStands(mine));
  const auto record =
      server->Read([](Player& player) { return *player.One<proto::UnionCastle>(); });
  EXPECT_EQ(record.xy, spot);
  EXPECT_EQ(record.kingdom, kKingdom);
  // No troop of his stands in it yet, so nobody commands it.
  EXPECT_EQ(record.commanderUid, 0);
}

TEST_F(AllianceAnswers, FoundingAndApplyingAreRefusedWhatTheClientChecksToo) {
  // The name and tag are read from an alliance that exists, so the refusals below do not depend on
  // particular sample texts.
  const auto [name, tag] = server->Read([](Player& player) {
    const auto info = Kingdom(player).Union(kApprovedAlliance);
    return std::pair{info->name, info->tag};
  });
  server->Edit([](Player& player) { player.One<proto::User>()->diamond = 1'000; });
  const auto found = [this](const std::string& unionName, const std::string& unionTag) {
    return Ask<proto::CreateUnionResp>(
               ID_CREATE_UNION,
               proto::CreateUnionReq{
                   .unionName = unionName, .unionTag = unionTag, .unionFlag = "1,1,c0392b"})
        .code;
  };
  // Spaces around a name do not make it a new one, and a tag in lower case still counts as taken.
  // Each call pairs the taken value with an unused partner, so the code shows which of the two was
  // refused.
  EXPECT_EQ(found(" " + name + " ", "QQQ"), RetCode::UNION_NAME_EXIST);
  EXPECT_EQ(found("Quite New", ToLower(tag)), RetCode::UNION_TAG_EXIST);

  // The whole power record is replaced, so parts left from before cannot lift the sum:
  // apply(49'999) stays one short of the limit and apply(50'000) just reaches it.
  const auto apply = [this](int64_t power) {
    // The power is the sum of its parts; here it is all of soldiers.
    server->Edit([power](Player& player) {
      *player.One<proto::UserPower>() = proto::UserPower{.soldierPower = power};
    });
    return Ask<proto::ApplyJoinResp>(ID_APPLY_JOIN,
                                     proto::ApplyJoinReq{.unionId = kApprovedAlliance})
        .code;
  };
  const auto applied = [this] {
    return server->Read(
        [](Player& player) { return Kingdom(player).Union(kApprovedAlliance)->applied; });
  };
  // The refused try comes first, so the flag can be seen to stay unset before the accepted
  // application sets it.
  EXPECT_EQ(apply(49'999), RetCode::FAIL);
  EXPECT_FALSE(applied());
  EXPECT_EQ(apply(50'000), RetCode::SUCCESS);
  EXPECT_TRUE(applied());
}

// A share posts the whole card of the alliance and starts its cool-down.
TEST_F(AllianceAnswers, SharingTheAllianceIsForTheRanksThatMayAndWaitsItsCoolDown) {
  // The handler writes into this local list by reference, and it is registered before the first
  // share so that no notice is missed.
  std::vector<proto::ChatNotify> heard;
  net.RegisterNotificationHandler<proto::ChatNotify>(
      &server, ID_CHAT_NOTIFY, [&](const proto::ChatNotify& notify) { heard.push_back(notify); });
  const auto share = [this] {
    // Only the alliance's id is sent. The name and member limit found in the notice below must
    // therefore have been filled in by the server.
    const proto::ChatMessage message{.chatType = proto::ChatType::UNION_SHARE,
                                     .msg = "Join us",
                                     .union_ = MakePtr(proto::UnionInfo{.unionId = kHomeAlliance})};
    return Ask(ID_SEND_CHAT, proto::SendChatMsgReq{.chatChannel = proto::ChatChannel::WORLD,
                                                   .chatMessage = MakePtr(message)})
        .code;
  };
  const auto sharedAt = [this] {
    return server->Read([](Player& player) { return player.One<proto::Union>()->shareTime; });
  };
  // A refusal must not start the cool-down. If it did, the time would no longer be 0 and the R4
  // share that follows could be refused for the wrong reason.
  Become(Pos::UNION_POS_R1);
  EXPECT_EQ(share(), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  EXPECT_EQ(sharedAt(), 0);

  Become(Pos::UNION_POS_R4);
  ASSERT_EQ(share(), RetCode::SUCCESS);
  EXPECT_GT(sharedAt(), 0);
  ASSERT_FALSE(heard.empty());
  ASSERT_TRUE(heard.back().chatMessage->union_);
  EXPECT_GT(heard.back().chatMessage->union_->maxMember, 0);
  EXPECT_FALSE(heard.back().chatMessage->union_->name.empty());

  // The second share is refused 3,599 after the first and accepted at 3,599 + 2 = 3,601, so the
  // cool-down has to end between the two. The refused try must not start it afresh.
  Skip(3'599);
  EXPECT_EQ(share(), RetCode::FAIL);
  Skip(2);
  EXPECT_EQ(share(), RetCode::SUCCESS);
}

}  // namespace
// The temple that the lord commands is his alliance's: it goes with him when he joins another and
// is no alliance's once he leaves.
TEST_F(AllianceAnswers, TheTempleHeCommandsGoesWithHimToAndFromAnAlliance) {
  // Gives the alliance of each temple the player commands, so a list of exactly one 0 says two
  // things: he commands one temple, and it belongs to no alliance.
  const auto held = [this] {
    return server->Read([](Player& player) {
      std::vector<int64_t> unions;
      for (const auto& temple : Kingdom(player).All<proto::WorldTemple>()) {
        if (temple->commanderUid == player.Uid()) unions.push_back(temple->unionId);
      }
      return unions;
    });
  };
  // Crowned before he joins any, he holds it for none.
  ASSERT_THAT(held(), testing::ElementsAre(0));
  // An alliance that takes members freely and has a seat left, so the application makes him a
  // member at once. The 0 for none found is caught by the assertion.
  const int64_t open = server->Read([](Player& player) {
    for (const auto& info : Kingdom(player).Unions()) {
      if (info->freeAdd && info->member < info->maxMember) return info->unionId;
    }
    return int64_t{0};
  });
  ASSERT_NE(open, 0);
  ASSERT_EQ(Ask<proto::ApplyJoinResp>(ID_APPLY_JOIN, proto::ApplyJoinReq{.unionId = open}).code,
            RetCode::SUCCESS);
  EXPECT_THAT(held(), testing::ElementsAre(open));
  const auto tag =
      server->Read([open](Player& player) { return Kingdom(player).Union(open)->tag; });
  // The temple record carries the alliance's tag beside its id, and both have to change together.
  // The empty string covers the case that he commands no temple.
  EXPECT_EQ(server->Read([](Player& player) {
    for (const auto& temple : Kingdom(player).All<proto::WorldTemple>()) {
      if (temple->commanderUid == player.Uid()) return temple->unionTag;
    }
    return std::string();
  }),
            tag);
  ASSERT_EQ(Ask(ID_LEAVE_UNION, proto::LeaveUnionReq{}).code, RetCode::SUCCESS);
  EXPECT_THAT(held(), testing::ElementsAre(0));
}

// The gift screen shows the experience gained within the level, so it must not lie below the
// level's start; nor may an edit of the alliance's card take away what its gifts have grown.
TEST_F(AllianceAnswers, AJoinedAlliancesGiftExperienceLiesWithinItsLevelAndOutlastsAnEdit) {
  // Besides being open with a seat left, the alliance must be above gift level 1, so that the
  // lower bound checked below is that of a later level and not of the first.
  const int64_t open = server->Read([](Player& player) {
    for (const auto& info : Kingdom(player).Unions()) {
      if (info->freeAdd && info->member < info->maxMember && info->giftLevel > 1) {
        return info->unionId;
      }
    }
    return int64_t{0};
  });
  ASSERT_NE(open, 0);
  ASSERT_EQ(Ask<proto::ApplyJoinResp>(ID_APPLY_JOIN, proto::ApplyJoinReq{.unionId = open}).code,
            RetCode::SUCCESS);
  // Levels count from 1 and rows from 0, so level 3 starts at the Exp of row 2 and ends at that of
  // row 3. At or beyond the last level there is no next row, and both bounds become the last row's
  // Exp.
  const auto [level, exp, from, to] = server->Read([](Player& player) {
    const auto alliance = player.One<proto::Union>();
    const auto& levels = player.Table<config::UnionGiftLevel>();
    const int count = static_cast<int>(levels.size());
    const int at = std::min(alliance->giftLevel, count);
    return std::tuple{alliance->giftLevel, alliance->giftExp, levels[at - 1]->Exp,
                      at < count ? levels[at]->Exp : levels[at - 1]->Exp};
  });
  ASSERT_GT(level, 1);
  EXPECT_GE(exp, from);
  // On the last level both bounds are equal and the range would be empty. Taking at least from + 1
  // leaves room there for exactly the starting experience.
  EXPECT_LT(exp, std::max(to, from + 1));

  // Gifts opened since have raised it a level.
  server->Edit([](Player& player) {
    // The level is raised first, and the new level then picks its row: from 2 to 3, the experience
    // becomes that of row 2. This needs a row for the higher level, so the alliance must be below
    // the table's last one.
    const auto alliance = player.One<proto::Union>();
    alliance->giftLevel += 1;
    alliance->giftExp = player.Table<config::UnionGiftLevel>()[alliance->giftLevel - 1]->Exp;
  });
  // Kept from before the edit, so the check afterwards compares with the raised experience and not
  // with the one the player joined with.
  const int grown =
      server->Read([](Player& player) { return player.One<proto::Union>()->giftExp; });
  Become(Pos::UNION_POS_LEADER);
  ASSERT_EQ(Ask(ID_EDIT_UNION_INTRO, proto::EditUnionIntroReq{.intro = "We hold the pass."}).code,
            RetCode::SUCCESS);
  server->Read([&](Player& player) {
    const auto alliance = player.One<proto::Union>();
    EXPECT_EQ(alliance->intro, "We hold the pass.");
    EXPECT_EQ(alliance->giftLevel, level + 1);
    EXPECT_EQ(alliance->giftExp, grown);
    return 0;
  });
}

// Copies the sample's tables into a new set and changes the two chances there: 0 for a resource
// donation and 1 for a diamond one. The dice then cannot sway the test, and the two chances cannot
// be mistaken for each other.
std::shared_ptr<const config::TableTexts> DiamondsAlwaysDouble() {
  auto texts = std::make_shared<config::TableTexts>();
  for (auto& [name, json] : sample::Texts()->All()) texts->Set(name, std::move(json));
  sample::Override(*texts, "Constants",
                   R"({"donationCritConstant": 0, "diamondDonationCritConstant": 1})");
  return texts;
}

// The tables go in through the constructor because SetUp already logs in, by which time the server
// must have them.
class DonationAnswers : public AllianceAnswers {
 protected:
  DonationAnswers() : AllianceAnswers({.game = {.tables = DiamondsAlwaysDouble()}}) {}
};

// A diamond donation has a chance of a double of its own, and a price that rises through the day,
// and leaves the resource donations as they were; a resource donation takes one of those.
TEST_F(DonationAnswers, ADiamondDonationDoublesByItsOwnChanceAndLeavesTheResourceDonations) {
  Become(Pos::UNION_POS_R1);
  const std::string tid = server->Read(
      [](Player& player) { return player.Table<config::UnionTechnology>().Values().front()->Id; });
  // The resource donations to be had now, as the donation window counts them.
  const auto available = [this] {
    // The stored count is not the whole answer: a donation comes back for every full
    // DonationRecoverTime since the start, up to the cap. With a recovery time of 600, for
    // example, 1,300 passed would add 2.
    return server->Read([](Player& player) {
      const auto& rules = player.Table<config::Constants>();
      const auto log = player.One<proto::UserDonationLog>();
      return std::min<int64_t>(
          log->donationTimes + (player.Now() - log->donationStartTime) / rules.DonationRecoverTime,
          rules.DonationResourceTimes);
    });
  };
  const auto diamonds = [this] {
    return server->Read([](Player& player) { return player.One<proto::User>()->diamond; });
  };
  const int before = diamonds();
  const int64_t left = available();
  const auto byFood = Ask<proto::DonateUnionTechnologyResp>(
      ID_DONATE_UNION_TECHNOLOGY, proto::DonateUnionTechnologyReq{.tid = tid});
  ASSERT_EQ(byFood.code, RetCode::SUCCESS);
  // With a chance of 0 the ratio stays 1, and one resource donation is used up.
  EXPECT_EQ(byFood.critRatio, 1);
  EXPECT_EQ(available(), left - 1);
  const auto byDiamonds = Ask<proto::DonateUnionTechnologyResp>(
      ID_DONATE_UNION_TECHNOLOGY, proto::DonateUnionTechnologyReq{.tid = tid, .useDiamond = true});
  ASSERT_EQ(byDiamonds.code, RetCode::SUCCESS);
  // With a chance of 1 the ratio must be 2, while the resource donations stay at the count the
  // food donation left.
  EXPECT_EQ(byDiamonds.critRatio, 2);
  EXPECT_EQ(available(), left - 1);
  // The 10 is the price of the first diamond donation; the resource donation before it must have
  // cost no diamonds.
  EXPECT_EQ(diamonds(), before - 10);
  // The next one of the day costs more.
  EXPECT_EQ(server->Read([](Player& player) {
    return player.One<proto::UserDonationLog>()->diamondDonationTimes;
  }),
            1);
}

}  // namespace torvane::sandbox
