#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/mail.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "toolkit/list.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "union/badge_view.h"
#include "union/join_view.h"
#include "union/member_view.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Alliance : test::GameTest, testing::WithParamInterface<const char*> {
  Alliance() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }

  void OpenGuide() {
    game.Tap("unionBtn");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::UnionGuideView));
  }
};

// The management's buttons stand in columns 303 apart, packed from the first column, in rows 70
// apart, each block's first row 58 below its heading; a block that shows nothing gives its place to
// the next. A member sees the first block alone; the leader sees all three.
TEST_P(Alliance, TheManagementPacksEachBlocksButtonsIntoItsColumns) {
  const auto at = [this](const char* name) {
    return game.Find<toolkit::Widget>(name).LocalToRoot({0, 0});
  };
  const auto right = [this](const char* name) {
    const auto& widget = game.Find<toolkit::Widget>(name);
    return widget.LocalToRoot({widget.Width(), 0}).x;
  };
  // The column's start: the left edge left to right, the right edge right to left.
  const auto column = [&](const char* name) { return English() ? at(name).x : right(name); };
  const float step = English() ? 303 : -303;
  game.Open(ViewId::UnionManageView);
  if (English()) EXPECT_FALSE(game.Sees("Recruitment and words"));
  EXPECT_FLOAT_EQ(column("leaveButton") - column("donateRankButton"), step);
  EXPECT_FLOAT_EQ(at("leaveButton").y, at("donateRankButton").y);
  game.Back();

  game.server->EditAtLogin([](sandbox::Player& player) {
    const auto alliance = sandbox::Kingdom(player).PlayersUnion();
    alliance->leader = player.Uid();
    player.One<proto::User>()->unionPos = proto::User::UnionPos::UNION_POS_LEADER;
    player.One<proto::Union>()->leader = player.Uid();
  });
  game.Restart();
  game.Open(ViewId::UnionManageView);
  const float heading = at("line2Gp").y;
  EXPECT_FLOAT_EQ(at("applyButton").y, heading + 58);
  EXPECT_FLOAT_EQ(column("announceButton") - column("applyButton"), step);
  EXPECT_FLOAT_EQ(column("infoButton") - column("announceButton"), step);
  // The fourth and fifth start a second row.
  EXPECT_FLOAT_EQ(column("recruitButton"), column("applyButton"));
  EXPECT_FLOAT_EQ(at("recruitButton").y, heading + 58 + 70);
  EXPECT_FLOAT_EQ(at("LanguageButton").y, heading + 58 + 70);
  EXPECT_FLOAT_EQ(at("line3Gp").y, at("LanguageButton").y + 76);
  EXPECT_FLOAT_EQ(at("changeTagButton").y, at("line3Gp").y + 58);
  EXPECT_FLOAT_EQ(column("disbandButton"), column("badgeButton"));
  EXPECT_FLOAT_EQ(column("shareButton"), column("applyButton"));
  EXPECT_FALSE(game.Sees("Leave"));
}

TEST_P(Alliance, APlayerFindsAnOpenAllianceOnTheFirstPageAndJoinsIt) {
  OpenGuide();
  game.Tap("joinButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionJoinView));
  EXPECT_FALSE(game.IsOpen(ViewId::UnionGuideView));
  auto& list = game.Find<toolkit::List>("unionList");
  game.WaitUntil([&list] { return list.NumItems() > 0; }, "the first page");
  // What can be joined at once comes first, the full alliance last.
  EXPECT_EQ(list.NumItems(), 2);
  game.See("Night Owls");
  EXPECT_FALSE(game.Sees("Iron Legion"));

  // Pulling past the end brings the next page under the first.
  game.Drag("unionList", {0, -300});
  game.WaitUntil([&list] { return list.NumItems() == 3; }, "the second page");
  game.See("Iron Legion");
  game.Drag("unionList", {0, -300});
  game.Wait(0.5f);
  if (English()) game.See("There is nothing more to show.");

  game.Tap("unionList/0/joinButton");
  game.WaitUntil([] { return Data::User()->unionId > 0; }, "membership");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionHomeView));
  EXPECT_EQ(Data::Union()->name, "Night Owls");
  game.See("Night Owls");
  EXPECT_FALSE(game.IsOpen(ViewId::UnionJoinView));
}

// A member's power is part of his alliance's from the day he joins it, follows his gains and
// losses, and goes with him when he leaves.
TEST_P(Alliance, AMembersPowerCountsInHisAllianceWhileHeIsInIt) {
  const auto owls = [this] {
    return game.server->Read([](sandbox::Player& player) {
      for (const auto& info : sandbox::Kingdom(player).Unions()) {
        if (info->name == "Night Owls") return std::pair{info->member, info->power};
      }
      return std::pair<int32_t, int64_t>{0, 0};
    });
  };
  const auto [members, power] = owls();
  ASSERT_GT(members, 0);
  OpenGuide();
  game.Tap("joinButton");
  game.WaitUntil([this] { return game.Has("unionList/0/joinButton"); }, "the first page");
  game.Tap("unionList/0/joinButton");
  game.WaitUntil([] { return Data::User()->unionId > 0; }, "membership");
  const int64_t own = Data::UserPower()->power;
  ASSERT_GT(own, 0);
  EXPECT_EQ(Data::Union()->member, members + 1);
  EXPECT_EQ(Data::Union()->power, power + own);
  game.WaitUntil(
      [this, total = GameUtils::FormatThousandNumber(power + own)] { return game.Sees(total); },
      "the alliance's power on its home");

  constexpr int64_t kLost = 21950;
  game.server->Edit(
      [](sandbox::Player& player) { player.One<proto::UserPower>()->soldierPower -= kLost; });
  game.WaitUntil([own] { return Data::UserPower()->power == own - kLost; }, "the lord's loss");
  EXPECT_EQ(Data::Union()->power, power + own - kLost);
  EXPECT_EQ(owls().second, power + own - kLost);

  SendCommand(CommandType::LEAVE_UNION);
  game.WaitUntil([] { return Data::User()->unionId == 0; }, "leaving");
  EXPECT_EQ(owls(), std::pair(members, power));
}

TEST_P(Alliance, ApplyingToAnAllianceThatApprovesMarksItsCard) {
  OpenGuide();
  game.Tap("joinButton");
  game.WaitUntil([this] { return game.Has("unionList/1"); }, "the first page");
  game.Tap("unionList/1/applyButton");
  if (English()) {
    game.WaitUntil([this] { return game.Sees("Your application has been sent."); }, "the tip");
  }
  // The card is loaded again and keeps its place.
  game.WaitUntil(
      [this] {
        return game.Find<union_::UIJoinUnionItem>("unionList/1").buttonState.Is("applying");
      },
      "the card marked");
  EXPECT_EQ(Data::User()->unionId, 0);
}

TEST_P(Alliance, AFounderDesignsTheBadgeAndRunsTheAllianceToItsEnd) {
  OpenGuide();
  game.Tap("createButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionCreateView));

  // The designer hands its badge back to the form; nothing is sent.
  game.Tap("designButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::DesignBadgeView));
  const std::string before = game.Find<union_::UIUnionBadge>("unionBadge").BadgeId();
  std::string designed = before;
  for (int tries = 0; tries < 5 && designed == before; ++tries) {
    game.Tap("randomButton");
    game.Wait(1.5f);
    designed = game.Find<union_::UIUnionBadge>("DesignBadge/unionBadge").BadgeId();
  }
  ASSERT_NE(designed, before);
  game.Tap("okButton");
  game.Wait(0.5f);
  ASSERT_FALSE(game.IsOpen(ViewId::DesignBadgeView));
  EXPECT_EQ(game.Find<union_::UIUnionBadge>("unionBadge").BadgeId(), designed);

  game.Fill("nameInputBox/input", "Wolf Pack");
  game.Fill("tagInputBox/input", "WLF");
  game.Tap("languageLabel");
  game.Wait(0.5f);
  game.Tap("createButton");
  game.Wait(0.5f);
  if (game.Has("yesBtn")) game.Tap("yesBtn");
  game.WaitUntil([] { return Data::User()->unionId > 0; }, "the new alliance");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionHomeView));
  EXPECT_EQ(Data::Union()->flag, designed);
  game.See("Wolf Pack");

  // Osric, who goes alone, asks to join at once; the leader takes him in.
  game.Tap("manageButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionManageView));
  game.Tap("applyButton");
  game.WaitUntil([this] { return game.Sees("Osric"); }, "the applicant's card");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionApplyView));
  game.Tap("applyList/0/acceptButton");
  game.WaitUntil([] { return Data::UnionApplys().empty(); }, "the application handled");
  game.Wait(0.5f);
  if (English()) game.See("Nobody has applied.");
  game.Back();
  game.Back();
  game.Wait(0.5f);

  // Promoted from the menu of his row in the member list.
  game.Tap("memberButton");
  game.WaitUntil([this] { return game.Sees("Osric"); }, "the members");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionMemberView));
  game.Tap("memberGroupList/5/memberList/0/checkButton");  // R1, the last group
  game.Wait(0.5f);
  game.Tap("promoteButton");
  auto& groups = game.Find<toolkit::List>("memberGroupList");
  const auto count = [&groups](int group) {
    return groups.GetChildAt(groups.ItemIndexToChildIndex(group))
        .As<union_::UIMemberGroup>()
        .countLabel.GetText();
  };
  game.WaitUntil([&] { return count(4) == "1"; }, "Osric among the R2");
  if (English()) game.See("The member's rank has changed.");

  // Appointed to the vacant post of diplomat, from the picker.
  game.Tap("memberGroupList/1/memberList/2/appointButton");
  game.WaitUntil([this] { return game.Has("CommonMember/memberGroupList/3/memberList/0"); },
                 "the candidates");
  game.Tap("CommonMember/memberGroupList/3/memberList/0/appointButton");  // his rank, R2
  game.WaitUntil([&] { return count(1) == "1"; }, "Osric among the officers");
  EXPECT_FALSE(game.IsOpen(ViewId::CommonMemberView));
  EXPECT_EQ(count(4), "0");
  game.Back();
  game.Wait(0.5f);

  // The officers lose the right to expel members.
  game.Tap("manageButton");
  game.Wait(0.5f);
  game.Tap("detailButton");
  game.Wait(0.8f);
  ASSERT_TRUE(game.IsOpen(ViewId::UnionPrivilegeView));
  const int row = 8;  // 26000009, the ninth privilege by its id
  game.Tap(Format("privilegeList/{0}/check4", row));
  game.WaitUntil([] { return Data::UnionPrivilegeByPid("26000009") != nullptr; },
                 "the alliance's own record of the privilege");
  game.Wait(0.5f);
  const auto kick = Data::UnionPrivilegeByPid("26000009");
  EXPECT_EQ(kick->positions, "2,3,5");
  game.Back();
  game.Wait(0.5f);

  // Disbanding asks for the word; a wrong one only marks the field.
  game.Tap("disbandButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::DismissAlertView));
  game.Fill("inputBox/input", "delet");
  game.Tap("yesButton");
  game.Wait(0.5f);
  EXPECT_GT(Data::User()->unionId, 0);
  game.Fill("inputBox/input", "Delete");
  game.Tap("yesButton");
  game.WaitUntil([] { return Data::User()->unionId == 0; }, "the alliance gone");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::UnionHomeView));
  EXPECT_FALSE(Data::Union() && Data::Union()->unionId > 0);
}

// The guide promises diamonds for the first alliance joined: they come in a notice to claim, once.
TEST_P(Alliance, TheFirstAllianceJoinedBringsTheDiamondsThatTheGuidePromises) {
  OpenGuide();
  const int promised = Config::Constants().FirstEnterUnionDiamond;
  ASSERT_GT(promised, 0);
  if (English()) game.See(Format("gives you {0} diamonds", promised));
  game.Tap("joinButton");
  game.WaitUntil([this] { return game.Has("unionList/0/joinButton"); }, "the first page");
  game.Tap("unionList/0/joinButton");
  game.WaitUntil([] { return Data::User()->unionId > 0; }, "membership");
  const auto diamonds = Data::User()->diamond;
  game.Wait(0.5f);
  game.Tap("closeButton");
  game.Wait(0.5f);

  game.Tap("mailBtn");
  game.Wait(1);
  ASSERT_TRUE(game.IsOpen(ViewId::MailHomeView));
  // The mail says what its diamonds are.
  game.See(English() ? "gift for your first alliance" : "هدية المملكة لأول تحالف");
  if (English()) game.See("You have joined Night Owls.");
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    game.Shot(Format("{0}/first-alliance-{1}.png", folder, GetParam()));
  }
  game.Tap("claimBUtton");
  game.Wait(1);
  EXPECT_EQ(Data::User()->diamond, diamonds + promised);
  EXPECT_FALSE(game.Has("claimBUtton"));
  game.Tap("closeButton");
  game.Wait(0.5f);

  // Leaving and joining again brings no second welcome.
  SendCommand(CommandType::LEAVE_UNION);
  game.WaitUntil([] { return Data::User()->unionId == 0; }, "leaving");
  const size_t notices = game.server->Read([](sandbox::Player& player) {
    return player.Kept<proto::OutlineMail>("mail/outlines").All().size();
  });
  OpenGuide();
  game.Tap("joinButton");
  game.WaitUntil([this] { return game.Has("unionList/0/joinButton"); }, "the first page");
  game.Tap("unionList/0/joinButton");
  game.WaitUntil([] { return Data::User()->unionId > 0; }, "membership again");
  game.Wait(0.5f);
  EXPECT_EQ(game.server->Read([](sandbox::Player& player) {
    return player.Kept<proto::OutlineMail>("mail/outlines").All().size();
  }),
            notices);
}

// Each reply is the whole alliance, so an empty one leaves nobody listed, whether the view asked
// again or the controller did.
TEST_P(Alliance, AnEmptyMemberListReplacesTheOneShown) {
  game.server->EditAtLogin(&test::JoinIronLegion);
  game.Restart();
  game.Open(ViewId::UnionMemberView);
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the members");
  game.server->AnswerWith(MsgId::ID_LOAD_UNION_MEMBERS, proto::LoadUnionMembersResp{});
  SendNotifiaction(NotificationType::UNION_MEMBERS_CHANGED);
  game.WaitUntil([this] { return !game.Sees("Brenna"); }, "the list emptied by the view");

  SendNotifiaction(NotificationType::UNION_MEMBERS_CHANGED);
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the members back");
  game.server->AnswerWith(MsgId::ID_LOAD_UNION_MEMBERS, proto::LoadUnionMembersResp{});
  SendCommand(CommandType::LOAD_UNION_MEMBERS, {{kUnionId, Data::User()->unionId}});
  game.WaitUntil([this] { return !game.Sees("Brenna"); }, "the list emptied by the controller");
}

INSTANTIATE_TEST_SUITE_P(Languages, Alliance, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
