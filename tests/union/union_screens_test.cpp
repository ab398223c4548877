#include <cmath>
#include <string>

#include "base/format.h"
#include "base/registry.h"
#include "config/indexes.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "data/data.h"
#include "proto/login.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/param_keys.h"
#include "ui/screen.h"
#include "ui/views.h"
#include "union/badge_view.h"
#include "union/join_view.h"
#include "union/manage_view.h"
#include "union/member_view.h"
#include "union/param_keys.h"
#include "union/words_view.h"

namespace torvane::union_ {
namespace {

constexpr int64_t kApprovedAlliance = 70002;  // Sun Wardens, which reads applications first
constexpr int64_t kQuietAlliance = 70003;     // Night Owls, which admits anyone

class Screens : public test::GameTest {
 protected:
  void Found() {
    SendCommand(CommandType::CREATE_UNION, {{kUnionName, "Wolf Pack"},
                                            {kUnionTag, "WLF"},
                                            {kUnionFlag, "1,1,c0392b"},
                                            {kLanguage, "en"}});
    game.Wait(0.3f);
    if (TopDialog() && TopDialog()->FindChild("yesBtn")) game.Tap("yesBtn");
    game.WaitUntil([] { return Data::User()->unionId > 0; }, "the new alliance");
    game.Wait(0.5f);
  }

  UIMemberItem& Row(const std::string& path) { return game.Find<UIMemberItem>(path); }
};

// On another alliance's list every member can only be written to, and nobody's activity shows.
TEST_F(Screens, AnotherAlliancesMembersOfferOnlyMail) {
  game.Open(ViewId::UnionMemberView, {{kUnionId, kApprovedAlliance}});
  game.WaitUntil([this] { return game.Has("memberGroupList/0/memberList/0"); }, "the members");
  auto& groups = game.Find<toolkit::List>("memberGroupList");
  ASSERT_EQ(groups.NumItems(), 6);
  EXPECT_TRUE(Row("memberGroupList/0/memberList/0").typeControl.Is("sendMail"));
  EXPECT_TRUE(Row("memberGroupList/0/memberList/0").onlineState.Is("notOnline"));
  EXPECT_EQ(Row("memberGroupList/0/memberList/0").timeLabel.GetText(), "");
  // The officers' group keeps a row for each post; a vacant one offers nothing.
  auto& officers = groups.GetChildAt(groups.ItemIndexToChildIndex(1)).As<UIMemberGroup>();
  ASSERT_EQ(officers.memberList.NumItems(), 4);
  for (int slot = 0; slot < 4; ++slot) {
    auto& row = officers.memberList.GetChildAt(slot).As<UIMemberItem>();
    EXPECT_TRUE(row.typeControl.Is(row.MemberUid() != 0 ? "sendMail" : "none")) << slot;
  }
}

TEST_F(Screens, AFullAllianceAndAnEmptySearchAreToldWithoutJoining) {
  game.server->Edit([](sandbox::Player& player) {
    const auto owls = sandbox::Kingdom(player).Union(kQuietAlliance);
    owls->maxMember = owls->member;
  });
  game.Open(ViewId::UnionJoinView);
  game.WaitUntil([this] { return game.Has("unionList/1"); }, "the first page");
  game.Fill("keywordInput", "owl");
  game.Tap("searchButton");
  game.WaitUntil([this] { return game.Find<toolkit::List>("unionList").NumItems() == 1; },
                 "the one alliance found");
  game.Tap("unionList/0/joinButton");
  game.Wait(0.5f);
  game.See("The alliance is full.");
  EXPECT_EQ(Data::User()->unionId, 0);

  game.Fill("keywordInput", "nobody at all");
  game.Tap("searchButton");
  game.WaitUntil([this] { return game.Find<toolkit::Label>("emptyCom").IsVisible(); },
                 "the empty list");
  game.See("Nothing was found for \"nobody at all\".");
}

// A refused change of a box is drawn again from the alliance's records.
TEST_F(Screens, ARefusedPrivilegeLeavesNoBoxAsItWasClicked) {
  Found();
  game.Open(ViewId::UnionPrivilegeView);
  auto& box = game.Find<toolkit::Button>("privilegeList/0/check5");  // the leader's, not editable
  ASSERT_TRUE(box.IsSelected());
  box.SetSelected(false);
  SendCommand(CommandType::EDIT_UNION_PRIVILEGE,
              {{kPid, std::string("26000001")}, {kUnionPos, 5}, {kSelected, false}});
  game.Wait(0.8f);
  game.See("Your alliance rank does not allow this.");
  EXPECT_TRUE(game.Find<toolkit::Button>("privilegeList/0/check5").IsSelected());
  EXPECT_EQ(Data::UnionPrivilegeByPid("26000001"), nullptr);
}

TEST_F(Screens, RecruitmentReadsAPowerWrittenWithCommasAndFreeJoiningNeedsNone) {
  Found();
  game.OpenAsWindow(ViewId::RecruitSettingView);
  auto& power = game.Find<UINumberInputLabel>("inputBack/powerInput");
  power.SetText("12,500");
  game.Tap("confirmButton");
  game.WaitUntil([] { return Data::Union()->leastPowerLimit == 12'500; }, "the least power");
  EXPECT_FALSE(Data::Union()->freeAdd);

  // A field of blanks is refused as empty, not sent as no limit.
  game.OpenAsWindow(ViewId::RecruitSettingView);
  const auto sent = [this] {
    return game.server
        ->Received<proto::EditUnionRecruitmentLimitReq>(MsgId::ID_EDIT_UNION_RECRUITMENT_LIMIT)
        .size();
  };
  const size_t before = sent();
  game.Find<UINumberInputLabel>("inputBack/powerInput").SetText("   ");
  game.Tap("confirmButton");
  game.Wait(0.5f);
  EXPECT_EQ(sent(), before);
  EXPECT_EQ(Data::Union()->leastPowerLimit, 12'500);
  EXPECT_TRUE(game.IsOpen(ViewId::RecruitSettingView));

  game.Tap("freeAddCheck");
  game.Tap("confirmButton");
  game.WaitUntil([] { return Data::Union()->freeAdd; }, "free joining");
  EXPECT_EQ(Data::Union()->leastPowerLimit, 0);
}

// While the player types, a tag is asked about only at exactly the least length, even where the
// tables allow longer ones; any other length is refused on the field without a request.
TEST_F(Screens, OnlyATagOfTheLeastLengthIsAskedAboutWhileTyping) {
  const auto asked = [this] {
    return game.server->Received<proto::CheckExistReq>(MsgId::ID_CHECK_EXIST).size();
  };
  const auto verdict = [this](const std::string& tag) {
    game.Fill("tagInputBox/input", tag);
    game.Tap("languageLabel");
    game.Wait(0.5f);
    return std::string(game.Find<UIInputBox>("tagInputBox").state.SelectedPage());
  };
  game.Open(ViewId::UnionCreateView);
  EXPECT_EQ(verdict("WL"), "wrong");
  EXPECT_EQ(verdict("WLF"), "right");
  EXPECT_EQ(verdict("IRN"), "wrong");  // the Iron Legion's

  sample::Override("Constants", R"({"minUnionTagLength": 2, "maxUnionTagLength": 4})");
  for (const ViewId view : {ViewId::UnionCreateView, ViewId::UnionJoinView}) {
    CloseAll();
    game.Wait(0.3f);
    game.Open(view);
    game.Wait(0.5f);
    if (view == ViewId::UnionJoinView) game.TapText("Create");
    const size_t before = asked();
    EXPECT_EQ(verdict("WLFX"), "wrong");
    EXPECT_EQ(verdict("W"), "wrong");
    EXPECT_EQ(asked(), before);
    EXPECT_EQ(verdict("WL"), "right");
    EXPECT_EQ(asked(), before + 1);
  }
}

// The leader's name and tag window asks the same of a new tag.
TEST_F(Screens, TheTagChangeAsksOnlyAboutATagOfTheLeastLength) {
  Found();
  sample::Override("Constants", R"({"minUnionTagLength": 2, "maxUnionTagLength": 4})");
  OpenWindow(ViewId::ChangeNameTagView);
  game.Wait(0.5f);
  const auto verdict = [this](const std::string& tag) {
    game.Fill("tagInputBox/input", tag);
    game.Tap("nameInputBox/input");
    game.Wait(0.5f);
    return std::string(game.Find<UIInputBox>("tagInputBox").state.SelectedPage());
  };
  EXPECT_EQ(verdict("WLFX"), "wrong");
  EXPECT_EQ(verdict("W"), "wrong");
  EXPECT_EQ(verdict("WX"), "right");
}

// A tapped part of a strip comes to the middle and into the badge; the part in the middle stays.
TEST_F(Screens, ATappedPartOfTheDesignerComesToTheMiddle) {
  game.Open(ViewId::UnionCreateView);
  game.Tap("designButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::DesignBadgeView));
  auto& strip = game.Find<toolkit::List>("DesignBadge/shapeList");
  const auto nearestToTheMiddle = [&strip](float offset) {
    const float centre = strip.LocalToRoot(strip.Size() / 2.f).x + offset;
    UIBadgeButton* nearest = nullptr;
    float best = 0;
    for (int i = 0; i < strip.NumChildren(); ++i) {
      auto* row = dynamic_cast<UIBadgeButton*>(&strip.GetChildAt(i));
      if (!row) continue;
      const float distance = std::abs(row->LocalToRoot(row->Size() / 2.f).x - centre);
      if (!nearest || distance < best) nearest = row, best = distance;
    }
    return nearest;
  };
  auto& badge = game.Find<UIUnionBadge>("DesignBadge/unionBadge");
  const std::string shape = badge.shapeId;
  UIBadgeButton* middle = nearestToTheMiddle(0);
  ASSERT_TRUE(middle);
  ASSERT_EQ(middle->shapeId, shape);
  game.Tap(*middle);
  game.Wait(1);
  EXPECT_EQ(badge.shapeId, shape);

  UIBadgeButton* right = nearestToTheMiddle(middle->Width() * 1.2f);
  ASSERT_TRUE(right && right != middle);
  const std::string next = right->shapeId;
  game.Tap(*right);
  game.Wait(1);
  EXPECT_EQ(badge.shapeId, next);
}

// Who may be promoted, demoted and expelled, by the player's place and the member's, with the
// table's privileges: ranks 2 and up, the officers and the leader.
TEST_F(Screens, TheMemberMenuOffersWhatThePlayersPlaceAllows) {
  struct Case {
    int playerPos, playerPost, memberPos, memberPost;
    bool promote, demote, kick;
  };
  const Case cases[] = {
      {5, 0, 3, 0, false, true, true},    // the leader on an R4: R4 is the highest rank
      {5, 0, 1, 3, false, true, true},    // the leader on an officer of rank R2
      {3, 0, 2, 0, false, true, true},    // an R4 on an R3
      {3, 0, 1, 0, true, true, true},     // an R4 on an R2
      {0, 2, 3, 0, false, true, true},    // an officer, of rank R1, on an R4
      {3, 0, 1, 4, false, false, false},  // an R4 on an officer
      {1, 0, 0, 0, false, false, false},  // an R2 holds none of the three
      {5, 0, 5, 0, false, false, false},  // nobody acts on the leader
  };
  for (const Case& c : cases) {
    game.server->Edit([c](sandbox::Player& player) {
      const auto user = player.One<proto::User>();
      user->unionId = 70001;
      user->unionPos = static_cast<proto::User::UnionPos>(c.playerPos);
      user->unionOfficer = static_cast<proto::User::UnionOfficer>(c.playerPost);
    });
    game.WaitUntil([c] { return static_cast<int>(Data::User()->unionPos) == c.playerPos; },
                   "the player's place");
    auto& menu = toolkit::Create<UIMemberMenu>(RunOwner());
    menu.InitData("Osric", 900002, c.memberPos, c.memberPost, true, {});
    const auto enabled = [](const toolkit::Button& button) {
      return button.IsTouchable() && !button.IsGrayed();
    };
    EXPECT_EQ(enabled(menu.promoteButton), c.promote) << c.playerPos << " on " << c.memberPos;
    EXPECT_EQ(enabled(menu.demoteButton), c.demote) << c.playerPos << " on " << c.memberPos;
    EXPECT_EQ(enabled(menu.kickButton), c.kick) << c.playerPos << " on " << c.memberPos;
    EXPECT_TRUE(menu.isUnionLeader.Is(c.memberPos == 5 ? "true" : "false"));
    menu.Dispose();
  }
}

// A member takes the lead of a leader long away, from the menu of the leader's row.
TEST_F(Screens, AMemberRecallsTheAbsentLeader) {
  SendCommand(CommandType::APPLY_JOIN, {{kUnionId, kQuietAlliance}});
  game.WaitUntil([] { return Data::User()->unionId == kQuietAlliance; }, "membership");
  game.Open(ViewId::UnionMemberView);
  game.WaitUntil([this] { return game.Has("memberGroupList/0/memberList/0"); }, "the members");
  EXPECT_TRUE(Row("memberGroupList/0/memberList/0").typeControl.Is("check"));
  // The row tells how long the leader has been away: longer than a member must wait.
  const int afkDays = Config::Constants().TransferUnionLeaderAFKTime / 86400;
  EXPECT_EQ(Row("memberGroupList/0/memberList/0").timeLabel.GetText(),
            Format("{0} days ago", afkDays + 1));
  game.Tap("memberGroupList/0/memberList/0/checkButton");
  game.Wait(0.5f);
  EXPECT_TRUE(game.Find<UIMemberMenu>("MemberMenu").isUnionLeader.Is("true"));
  game.Tap("MemberMenu/recallButton");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::RecallLeaderView));
  game.Tap("RecallLeaderConfirm/recallButton");
  game.WaitUntil([] { return Data::User()->unionPos == proto::User::UnionPos::UNION_POS_LEADER; },
                 "the lead");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::RecallLeaderView));
  const auto list = GetOpenedView<UnionMemberView>();
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->GetUI().GetChild("maskArea").IsVisible());

  // The new leader expels a member from the row's menu, once the question is answered.
  const int members = Data::Union()->member;
  std::string row;
  for (int group = 2; group < 6 && row.empty(); ++group) {
    const std::string path = "memberGroupList/" + std::to_string(group) + "/memberList/0";
    if (game.Has(path + "/checkButton")) row = path;
  }
  ASSERT_FALSE(row.empty());
  game.Tap(row + "/checkButton");
  game.Wait(0.5f);
  game.Tap("MemberMenu/kickButton");
  game.Wait(0.5f);
  game.Tap("yesBtn");
  game.WaitUntil([members] { return Data::Union()->member == members - 1; }, "one member fewer");
}

// An announcement longer than its field shows the lines that fit, the last ending in "…".
TEST_F(Screens, ALongAnnouncementKeepsToItsField) {
  Found();
  game.Tap("billBoard");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeWordsView));
  auto& field = game.Find<toolkit::Input>("textInput");
  field.SetText("Rally at the temple\n" + std::string(600, 'N'));
  game.Wait(0.1f);
  EXPECT_GE(field.TextOrigin().y, 0);
  EXPECT_LE(field.TextOrigin().y + field.TextHeight(), field.Height());
  EXPECT_LE(field.TextOrigin().x + field.TextWidth(), field.Width());
}

// The announcement is written from its board, and translated on the board at a tap.
TEST_F(Screens, TheLeaderWritesTheAnnouncementAndItIsTranslatedOnTheBoard) {
  Found();
  ASSERT_TRUE(game.IsOpen(ViewId::UnionHomeView));
  game.See("Nothing has been written here yet.");
  game.Tap("billBoard");
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeWordsView));
  game.Fill("textInput", "Gather at the river at dusk");
  game.Tap("changeButton");
  game.WaitUntil([] { return Data::Union()->announcement == "Gather at the river at dusk"; },
                 "the announcement");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChangeWordsView));
  game.See("Gather at the river at dusk");

  game.Tap("translateButton");
  game.WaitUntil([this] { return game.Sees(") Gather at the river at dusk"); }, "the translation");
  game.Tap("translateButton");  // back to the words as written, without asking again
  game.Wait(0.3f);
  EXPECT_FALSE(game.Sees(") Gather"));
  game.See("Gather at the river at dusk");
}

// Another alliance's card, opened from the search; it can be applied to from there.
TEST_F(Screens, AnotherAlliancesCardShowsItsIntroductionAndTakesAnApplication) {
  game.Open(ViewId::UnionJoinView);
  game.WaitUntil([this] { return game.Has("unionList/1"); }, "the first page");
  game.Tap("unionList/1/flagIcon");
  game.WaitUntil([this] { return game.Sees("Keepers of the temple."); }, "the card");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionInfoView));
  game.See("Maelis");
  game.See("Joining needs approval");
  game.Tap("applyButton");
  game.WaitUntil([this] { return game.Sees("Your application has been sent."); }, "the tip");
  EXPECT_EQ(Data::User()->unionId, 0);
  // The list beneath the card reloads that alliance's row, which now waits for an answer.
  const auto list = GetOpenedView<UnionJoinView>();
  ASSERT_TRUE(list);
  game.WaitUntil(
      [&] { return list->UI->unionList.RowAt<UIJoinUnionItem>(1).buttonState.Is("applying"); },
      "the row waiting");
}

// The picker finds members by a part of the name, whatever its case, and never the player.
TEST_F(Screens, ThePickerSearchesTheMembersByName) {
  Found();
  ASSERT_EQ(Data::UnionApplys().size(), 1u);
  SendCommand(CommandType::ACCEPT_APPLICATION, {{kApplyId, Data::UnionApplys()[0]->id}});
  game.WaitUntil([] { return Data::UnionApplys().empty(); }, "Osric in");
  game.OpenAsWindow(ViewId::CommonMemberView, {{kType, std::string("transfer")}});
  game.WaitUntil([this] { return game.Has("memberGroupList/4/memberList/0"); }, "the members");
  auto& groups = game.Find<toolkit::List>("memberGroupList");
  EXPECT_EQ(groups.NumItems(), 5);

  game.Tap("searchButton");
  game.See("Enter something to search for.");
  game.Fill("keywordInput", "ALDR");
  game.Tap("searchButton");
  game.See("Nothing was found for \"ALDR\".");
  game.Fill("keywordInput", "SRI");
  game.Tap("searchButton");
  game.Wait(0.3f);
  ASSERT_EQ(groups.NumItems(), 1);
  EXPECT_TRUE(Row("memberGroupList/0/memberList/0").typeControl.Is("transfer"));

  game.Fill("keywordInput", "");  // an empty keyword loads the members again
  game.WaitUntil([&groups] { return groups.NumItems() == 5; }, "all the groups");
}

// Disbanding leaves its members alone, free to apply elsewhere.
TEST_F(Screens, DisbandingSetsItsMembersFree) {
  Found();
  SendCommand(CommandType::ACCEPT_APPLICATION, {{kApplyId, Data::UnionApplys().at(0)->id}});
  game.WaitUntil([] { return Data::UnionApplys().empty(); }, "Osric in");
  SendCommand(CommandType::DISBAND_UNION);
  game.WaitUntil([] { return Data::User()->unionId == 0; }, "the alliance gone");
  int64_t osricsAlliance = -1;
  game.server->Edit([&osricsAlliance](sandbox::Player& player) {
    osricsAlliance = sandbox::Kingdom(player).Lord("Osric")->unionId;
  });
  EXPECT_EQ(osricsAlliance, 0);
}

// A pooled row that waits for its applicant's card shows nobody else's.
TEST_F(Screens, AnApplicationRowWithoutItsCardShowsNoOtherPlayer) {
  auto& row = toolkit::Create<UIApplyItem>(RunOwner());
  row.InitWithApply(1, MakePtr(proto::UserInfo{.uid = 7, .userName = "Morwen", .power = 1200}));
  EXPECT_EQ(row.userNameLabel.GetText(), "Morwen");
  row.InitWithApply(2, nullptr);
  EXPECT_EQ(row.userNameLabel.GetText(), "");
  EXPECT_EQ(row.powerLabel.GetText(), "");
  row.Dispose();
}

}  // namespace
}  // namespace torvane::union_
