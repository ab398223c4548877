/*
 * Drives the mailbox through the client's messages: listing a tab, marking a favourite, claiming
 * an attachment, deleting, and opening reports with their replays. The Mailbox fixture turns a
 * listing into one call, and the tests carry the group ids from such a listing into the later
 * requests. Each test logs in first, and the two replay tests compare what a report says with what
 * its replay shows.
 */
#include <algorithm>

#include "proto/battle.h"
#include "proto/mail.h"
#include "proto/military_records.h"
#include "sandbox/residents.h"
#include "tests/support/sandbox/online_fixture.h"

namespace torvane::sandbox {
namespace {

using Box = proto::GetOutlineMailReq::MailType;

class Mailbox : public test::OnlineTest {
 protected:
  // Asks for the outlines of one tab from position `start` on and hands them back in the order the
  // server sent them.
  std::vector<Ptr<proto::OutlineMail>> Outlines(Box box, int32_t start = 0) {
    return Ask<proto::GetOutlineMailResp>(
               MsgId::ID_GET_OUTLINE_MAIL,
               proto::GetOutlineMailReq{.type = box, .startIndex = start})
        .outlineMails;
  }
};

TEST_F(Mailbox, ATabIsPagedNewestFirstAndAFavouriteMovesToItsOwnTab) {
  LogIn();
  const auto reports = Outlines(Box::TYPE_REPORT);
  ASSERT_GE(reports.size(), 2u);
  // Starts at 1 because each report is compared with the one before it. Equal times are allowed.
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i - 1]->time, reports[i]->time);
  // The first index past the list. This relies on the sample's reports fitting in the one page
  // fetched above.
  EXPECT_TRUE(Outlines(Box::TYPE_REPORT, static_cast<int32_t>(reports.size())).empty());
  // A start at either end of the range asks for no page past the list, nor before it.
  EXPECT_TRUE(Outlines(Box::TYPE_REPORT, INT32_MAX).empty());
  EXPECT_EQ(Outlines(Box::TYPE_REPORT, INT32_MIN).size(), 0u);

  const int64_t kept = reports.front()->groupId;
  EXPECT_EQ(
      Ask<proto::FavorMailResp>(MsgId::ID_FAVOR_MAIL, proto::FavorMailReq{.groupId = kept}).code,
      RetCode::SUCCESS);
  // The favourite is moved, not copied: with five reports, four stay in the tab and one stands
  // among the favourites.
  EXPECT_EQ(Outlines(Box::TYPE_REPORT).size(), reports.size() - 1);
  const auto favourites = Outlines(Box::TYPE_FAVORITE);
  ASSERT_EQ(favourites.size(), 1u);
  EXPECT_EQ(favourites.front()->groupId, kept);
}

TEST_F(Mailbox, AnAttachmentIsGivenOnceAndHoldsItsMailUntilThen) {
  LogIn();
  const auto system = Outlines(Box::TYPE_SYSTEM);
  const auto gift = std::ranges::find_if(system, [](const auto& o) { return o->hasUnGetAward; });
  ASSERT_NE(gift, system.end());
  const int64_t id = (*gift)->groupId;
  // A refusal shows in the reply's list of deleted groups, which stays empty, and not in a return
  // code.
  const auto refused = Ask<proto::DeleteMailResp>(
      MsgId::ID_DELETE_MAIL,
      proto::DeleteMailReq{.type = proto::DeleteMailReq::MailType::TYPE_SYSTEM, .groupIds = {id}});
  EXPECT_TRUE(refused.groupIds.empty());
  // The same request is sent twice below. The first answer carries the things, the second must be
  // empty.
  const auto claim = [&] {
    return Ask<proto::ReadMailAndGetAwardResp>(MsgId::ID_READ_MAIL_AND_GET_AWARD,
                                               proto::ReadMailAndGetAwardReq{.groupIds = {id}});
  };
  EXPECT_FALSE(claim().things.empty());
  EXPECT_TRUE(claim().things.empty());
  // This request is identical to the refused one; only the claim in between has changed the
  // outcome.
  const auto deleted = Ask<proto::DeleteMailResp>(
      MsgId::ID_DELETE_MAIL,
      proto::DeleteMailReq{.type = proto::DeleteMailReq::MailType::TYPE_SYSTEM, .groupIds = {id}});
  EXPECT_EQ(deleted.groupIds, std::vector<int64_t>{id});
}

TEST_F(Mailbox, ARivalsAttackIsReportedAndItsReplayPlaysTheRoundsFought) {
  LogIn();
  const auto before = Outlines(Box::TYPE_REPORT).size();
  ASSERT_TRUE(server->Read([](Player& player) { return player.ActNow("Maelis", "attack"); }));
  // The attack just started is the last marching record, and its end less the current time is the
  // wait until it strikes.
  const int32_t arrives = server->Read([](Player& player) {
    return Kingdom(player).All<proto::MarchingTroops>().back()->endTime - player.Now();
  });
  // One second more than the march needs, so that the fight is over and its report filed.
  Skip(static_cast<float>(arrives) + 1);
  const auto reports = Outlines(Box::TYPE_REPORT);
  ASSERT_EQ(reports.size(), before + 1);
  // Found by its kind, not as the newest: the leap lets the other residents' timers run too.
  const auto found = std::ranges::find_if(
      reports, [](const auto& outline) { return outline->mailTypeId == "battleDefenderReport"; });
  ASSERT_NE(found, reports.end());
  const auto& defence = *found;
  const auto content = Ask<proto::GetMailContentResp>(
      MsgId::ID_GET_MAIL_CONTENT, proto::GetMailContentReq{.groupId = defence->groupId});
  ASSERT_EQ(content.battleReport.size(), 1u);
  EXPECT_EQ(content.battleReport.front()->attack->user->name, "Maelis");
  const auto fought = Ask<proto::GetRoundBattleDataResp>(
      MsgId::ID_GET_ROUND_BATTLE_DATA,
      proto::GetRoundBattleDataReq{.reportUid = 1, .groupId = defence->groupId});
  ASSERT_FALSE(fought.roundBattleResultDatas.empty());
  const auto& side = *fought.roundBattleResultDatas.front()->defenceSide;
  // Report and replay are filled separately, so the defender must have as many soldier rows in one
  // as in the other before the first rows' survivors are compared.
  ASSERT_EQ(side.soldiers.size(),
            content.battleReport.front()->defence->players.front()->playerSoldiers.size());
  EXPECT_EQ(
      side.soldiers.front()->survive,
      content.battleReport.front()->defence->players.front()->playerSoldiers.front()->survive);
}

TEST_F(Mailbox, AHuntsReplayFightsTheMonsterItsReportNames) {
  LogIn();
  for (const auto& outline : Outlines(Box::TYPE_REPORT)) {
    const auto content = Ask<proto::GetMailContentResp>(
        MsgId::ID_GET_MAIL_CONTENT, proto::GetMailContentReq{.groupId = outline->groupId});
    // Reports without a hunt are passed over. The first hunt found is checked and ends the test,
    // and reaching the end of the loop is a failure.
    if (content.huntReport.empty()) continue;
    const auto fought = Ask<proto::GetRoundBattleDataResp>(
        MsgId::ID_GET_ROUND_BATTLE_DATA,
        proto::GetRoundBattleDataReq{.reportUid = 1, .groupId = outline->groupId});
    ASSERT_FALSE(fought.roundBattleResultDatas.empty());
    const auto& prey = *fought.roundBattleResultDatas.front()->defenceSide;
    ASSERT_FALSE(prey.soldiers.empty());
    // In a hunt's replay the monster stands on the defending side as a soldier row, with the
    // monster's id as its config id.
    EXPECT_EQ(prey.soldiers.front()->configId, content.huntReport.front()->monster->mid);
    return;
  }
  FAIL() << "the sample mailbox holds no hunt report";
}

}  // namespace
}  // namespace torvane::sandbox
