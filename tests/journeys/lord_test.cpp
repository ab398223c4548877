#include <algorithm>
#include <string>

#include "base/log.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/lord.h"
#include "proto/union.h"
#include "proto/user_records.h"
#include "role/card/role_info_view.h"
#include "role/leader/change_leader_view.h"
#include "role/param_keys.h"
#include "role/rank/rank_info_view.h"
#include "role/talent/talent_config_view.h"
#include "role/talent/talent_detail_view.h"
#include "rules/building_common.h"
#include "rules/role_common.h"
#include "sandbox/kingdom.h"
#include "sandbox/player.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "toolkit/component.h"
#include "toolkit/text.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/model_holders.h"

namespace torvane {
namespace {

using sandbox::Player;
using LeaderState = proto::UserRole::LeaderState;

constexpr const char* kMasonry = "50002001";
constexpr const char* kDrillMasters = "50002004";

class Lord : public test::GameTest {
 protected:
  using GameTest::GameTest;

  void OpenProfile() {
    game.Tap("headInfo/userIcon");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::MainRoleView));
  }

  static Ptr<proto::Armor> Worn(std::string_view position) {
    for (const auto& piece : Data::Armors()) {
      if (piece->using_ && Config::ArmorHash()[piece->aid]->Position == position) return piece;
    }
    return nullptr;
  }

  static int Level(const char* tid) { return RoleCommon::GetTalentLevel(tid, 1); }

  // Whether the vertical line that leads on from the talent is lit.
  static bool LineLit(const char* tid) {
    const auto screen = GetOpenedView<role::TalentConfigView>();
    for (const auto& condition : screen->RecordOf(RoleCommon::TALENT_DEVELOP)->conditionList) {
      if (condition.preIds == tid) return condition.lineV->light.Is("on");
    }
    ADD_FAILURE() << "no line from " << tid;
    return false;
  }

  bool Greyed(const char* tid) {
    const auto screen = GetOpenedView<role::TalentConfigView>();
    for (const auto& item : screen->RecordOf(RoleCommon::TALENT_DEVELOP)->itemList) {
      if (item->tid == tid) return item->IsGrayed();
    }
    ADD_FAILURE() << "no talent " << tid;
    return false;
  }
};

TEST_F(Lord, EquippingArmourFloatsItsBuffsAndCompletingTheSuitAddsItsBonus) {
  OpenProfile();
  game.Tap("armorList/2");  // the empty clothes slot
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeArmorView));
  game.See("Dragonguard Mail");
  game.See("Dragonguard(3/6)");
  // What a piece brings to an empty position is all gain.
  EXPECT_EQ(
      game.Find<toolkit::Component>("buffList/0").FindController("colorState")->SelectedPage(),
      "green");
  game.See("+6%");
  game.Tap("equipButton");
  game.See("Army Defence");  // floats over the profile
  EXPECT_FALSE(game.IsOpen(ViewId::ChangeArmorView));
  ASSERT_TRUE(Worn("clothes"));
  EXPECT_EQ(Worn("clothes")->aid, "35100003");

  // The last three pieces complete the suit, whose bonus joins the totals.
  for (const int slot : {3, 4, 5}) {
    game.Tap("armorList/" + std::to_string(slot));
    game.Tap("equipButton");
    game.Wait(0.5f);
  }
  const auto totals = RoleCommon::GetUsingBuffDic();
  EXPECT_FLOAT_EQ(totals.find("60010033")->second, 2 + 5);  // the blade's and the suit's damage
  EXPECT_FLOAT_EQ(totals.find("60010029")->second, 6 + 2 + 10);
  game.Tap("detailButton");
  game.See("Army Damage");

  // Taking a piece off breaks the suit again.
  game.Tap("armorList/5");
  game.Tap("unequipButton");
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::ChangeArmorView));
  EXPECT_FALSE(Worn("accessory"));
  EXPECT_FALSE(RoleCommon::GetUsingBuffDic().contains("60010033") &&
               RoleCommon::GetUsingBuffDic().find("60010033")->second > 2);
}

// The text of a button, wherever in it the layout puts it.
const toolkit::Text* ButtonText(const toolkit::Widget& button) {
  if (const auto* text = dynamic_cast<const toolkit::Text*>(&button);
      text && !text->GetText().empty()) {
    return text;
  }
  if (const auto* component = dynamic_cast<const toolkit::Component*>(&button)) {
    for (const toolkit::Widget* child : component->Children()) {
      if (const toolkit::Text* text = ButtonText(*child)) return text;
    }
  }
  return nullptr;
}

// The two buttons under the lord's armour read alike: neither looks out of use.
TEST_F(Lord, TryOnIsLabelledAsTheArmourBuffsBesideIt) {
  OpenProfile();
  const toolkit::Text* tryOn = ButtonText(game.Find("tryOn"));
  const toolkit::Text* buffs = ButtonText(game.Find("detailButton"));
  ASSERT_TRUE(tryOn && buffs);
  EXPECT_EQ(tryOn->PlainText(), "Try On");
  EXPECT_EQ(tryOn->GetColor(), buffs->GetColor());
  EXPECT_EQ(tryOn->FontSize(), buffs->FontSize());
  EXPECT_EQ(tryOn->GetFont().bold, buffs->GetFont().bold);
}

TEST_F(Lord, ARecommendedSetIsTriedOnAndTakenOffAgain) {
  OpenProfile();
  game.Tap("tryOn");
  game.See("Recommended Sets");
  game.Tap("tryOnArmorList/1/selectButton");  // unfolds the second set
  game.See("Ranger's Charm");
  game.Tap("tryOnArmorList/0/tryOnButton");
  game.See("Army Attack");  // its buffs float over the profile
  EXPECT_EQ(GetCurrentView<IView>()->GetUI().FindController("LevelLimit")->SelectedPage(),
            "tryOff");
  game.Tap("tryOnArmorList/0");  // the weapon of the set, which the lord need not own
  game.See("Dragonguard Blade");
  game.Tap("tryOffButton");
  EXPECT_NE(GetCurrentView<IView>()->GetUI().FindController("LevelLimit")->SelectedPage(),
            "tryOff");
  EXPECT_TRUE(game.server->Received<proto::EquipReq>(MsgId::ID_EQUIP).empty());
}

TEST_F(Lord, APieceAboveTheLordsLevelIsRefusedBeforeItIsSent) {
  OpenProfile();
  game.Tap("armorList/5");
  game.Tap("armorAvailableList/0/armorList/1");  // the Ranger's Charm, which needs level 30
  game.See("Ranger's Charm");
  game.Tap("equipButton");
  game.See("Your lord's level is too low for this piece.");
  EXPECT_TRUE(game.server->Received<proto::EquipReq>(MsgId::ID_EQUIP).empty());
}

TEST_F(Lord, ARaisedTalentUnlocksItsLineAndAResetGivesThePointsBack) {
  OpenProfile();
  game.Tap("talentButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TalentConfigView));
  const int left = RoleCommon::TalentPointLeft(1);
  EXPECT_TRUE(Greyed("50002002"));
  EXPECT_FALSE(LineLit(kMasonry));
  game.TapText("Masonry");
  game.Tap("upgradeButton");
  game.Wait(0.5f);
  EXPECT_EQ(Level(kMasonry), 1);
  game.See("Masonry has reached level 1.");
  game.Tap("TalentDetail/closeButton");
  EXPECT_FALSE(Greyed("50002002"));  // its dependants open up
  EXPECT_TRUE(LineLit(kMasonry));
  EXPECT_EQ(RoleCommon::TalentPointLeft(1), left - 1);

  game.Tap("resetButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UseGoodsView));
  game.Tap("actionButton");
  game.Wait(0.5f);
  EXPECT_EQ(Level(kMasonry), 0);
  EXPECT_EQ(RoleCommon::TalentPointLeft(1), left);
  EXPECT_TRUE(Greyed("50002002"));
  EXPECT_FALSE(LineLit(kMasonry));
}

// Only a raise that the server grants is told and celebrated.
TEST_F(Lord, ARefusedTalentRaiseIsNeitherToldNorCelebrated) {
  game.server->Refuse(MsgId::ID_SET_TALENT_POINT, RetCode::FAIL);
  OpenProfile();
  game.Tap("talentButton");
  game.TapText("Masonry");
  game.Tap("upgradeButton");
  game.Wait(0.5f);
  EXPECT_EQ(Level(kMasonry), 0);
  EXPECT_FALSE(game.Sees("has reached level"));
  const auto detail = GetOpenedView<role::TalentDetailView>();
  ASSERT_TRUE(detail);
  EXPECT_FALSE(detail->GetUI().FindChild("mcUpgrade")->IsVisible());
}

// Drill Masters needs both Scholarship and Farming at level 2.
TEST_F(Lord, ATalentWithTwoPrerequisitesOpensOnceBothAreRaised) {
  game.server->Edit([](Player& player) {
    for (const char* tid : {"50002001", "50002002"}) {
      player.Ensure(&proto::Talent::talentId, std::string(tid))->level1 = 2;
    }
  });
  OpenProfile();
  game.Tap("talentButton");
  EXPECT_TRUE(Greyed(kDrillMasters));
  EXPECT_FALSE(LineLit("50002003"));
  game.TapText("Drill Masters");
  game.Tap("unlockButton");  // raises Farming, the prerequisite still short, to level 2
  game.Wait(0.5f);
  EXPECT_EQ(Level("50002003"), 2);
  EXPECT_FALSE(Greyed(kDrillMasters));
  // The line from its two prerequisites lights as a single one's would.
  game.Tap("TalentDetail/closeButton");
  EXPECT_TRUE(LineLit("50002003"));
  game.TapText("Drill Masters");
  game.Tap("upgradeButton");
  game.Wait(0.5f);
  EXPECT_EQ(Level(kDrillMasters), 1);
}

TEST_F(Lord, ACapturedLordSeesHisCaptorAndPaysTheRansom) {
  game.server->Edit([](Player& player) {
    ASSERT_TRUE(player.ActNow("Maelis", "capture"));
    player.One<proto::City>()->crystal = 8'000;
  });
  OpenProfile();
  game.See("Held by");
  game.See("Maelis");
  game.See("5,000");
  EXPECT_EQ(GetCurrentView<IView>()->GetUI().FindController("State")->SelectedPage(), "escapeWait");
  game.See("Held captive");  // the state line above his time left
  // He stands in a cage until he is free again.
  const auto cage = [this] {
    const auto model = game.Find<UIHeroModel>("heroImage/heroModel").Model();
    return model && model->Find("cage");
  };
  EXPECT_TRUE(cage());
  game.Tap("payRansomButton");
  game.Wait(0.5f);
  EXPECT_EQ(Data::UserRole()->leaderState, LeaderState::LEADER_STATE_NORMAL);
  EXPECT_EQ(Data::City()->crystal, 3'000);
  EXPECT_EQ(GetCurrentView<IView>()->GetUI().FindController("State")->SelectedPage(), "normal");
  EXPECT_FALSE(cage());
}

// Nobody ransoms him: once his eight hours are out he escapes, makes his way home and is free.
TEST_F(Lord, ACaptiveWhoWaitsOutHisTimeEscapesAndComesHome) {
  game.server->Edit([](Player& player) { ASSERT_TRUE(player.ActNow("Maelis", "capture")); });
  OpenProfile();
  const auto page = [] {
    return std::string(GetCurrentView<IView>()->GetUI().FindController("State")->SelectedPage());
  };
  ASSERT_EQ(page(), "escapeWait");
  game.Advance(std::chrono::seconds(Data::UserRole()->stateEndTime - GameUtils::NowUTC() + 1));
  game.WaitUntil([] { return Data::UserRole()->leaderState == LeaderState::LEADER_STATE_BACK; },
                 "the escape");
  game.Wait(1);
  EXPECT_EQ(page(), "back");
  game.See("Returning home");
  EXPECT_FALSE(game.Sees("Held captive"));
  EXPECT_FALSE(game.Has("payRansomButton"));
  EXPECT_EQ(Data::UserRole()->capturedByUid, 0);
  // His way home counts down.
  EXPECT_TRUE(game.Has("barGroup"));
  EXPECT_FALSE(game.Find<toolkit::Text>("timeLeftTxt").GetText().empty());

  game.Advance(std::chrono::seconds(Data::UserRole()->stateEndTime - GameUtils::NowUTC() + 1));
  game.WaitUntil([] { return Data::UserRole()->leaderState == LeaderState::LEADER_STATE_NORMAL; },
                 "the lord home");
  game.Wait(0.5f);
  EXPECT_EQ(page(), "normal");
}

TEST_F(Lord, AKilledLordRevivesWithTheReviveGoods) {
  game.server->Edit([](Player& player) {
    ASSERT_TRUE(player.ActNow("Maelis", "capture"));
    ASSERT_TRUE(player.ActNow("Maelis", "execute"));
  });
  OpenProfile();
  game.See("Fallen");
  game.See("Revive Now");
  game.Tap("reviveButton");
  ASSERT_TRUE(game.IsOpen(ViewId::UseGoodsView));
  game.Tap("actionButton");
  game.Wait(0.5f);
  EXPECT_EQ(Data::UserRole()->leaderState, LeaderState::LEADER_STATE_NORMAL);
}

TEST_F(Lord, ASecondTalentGroupIsEditedApartAndThenPutInUse) {
  game.server->EditAtLogin(
      [](Player& player) { player.Add(proto::Technology{.tid = "20000901", .level = 1}); });
  game.Restart();
  OpenProfile();
  game.Tap("talentButton");
  game.Tap("presetTalentButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TalentPresetView));
  game.See("Plan2");
  game.See("Research unlocks more talent groups.");
  game.Tap("preTalentList/1/setButton");  // group 2, edited without putting it in use
  ASSERT_TRUE(game.IsOpen(ViewId::TalentConfigView));
  game.TapText("Masonry");
  game.Tap("upgradeButton");
  game.Wait(0.5f);
  EXPECT_EQ(RoleCommon::GetTalentLevel(kMasonry, 2), 1);
  EXPECT_EQ(RoleCommon::GetTalentLevel(kMasonry, 1), 0);
  EXPECT_EQ(Data::User()->currentTalentGroup, 1);
  game.Tap("TalentDetail/closeButton");
  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TalentPresetView));
  game.Tap("preTalentList/1/useButton");  // asks for a talent book, as retraining does
  ASSERT_TRUE(game.IsOpen(ViewId::UseGoodsView));
  game.Tap("actionButton");
  game.Wait(0.5f);
  EXPECT_EQ(Data::User()->currentTalentGroup, 2);
}

TEST_F(Lord, APresetIsFilledOnTheArmourScreenAndPutOnAtOnce) {
  game.server->EditAtLogin(
      [](Player& player) { player.Add(proto::Technology{.tid = "20000904", .level = 1}); });
  game.Restart();
  OpenProfile();
  game.Tap("prearmorButton");
  ASSERT_TRUE(game.IsOpen(ViewId::PreArmorsView));
  game.See("Plan2");  // never named
  game.Tap("preArmorList/0/useButton");
  game.See("This preset holds no armour yet.");
  game.Tap("preArmorList/0/armorList/2");  // its clothes
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeArmorView));
  game.Tap("equipButton");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChangeArmorView));
  const auto preset = Data::ArmorMemorys().front();
  EXPECT_NE(preset->clothesId, 0);
  EXPECT_FALSE(Data::ArmorById(preset->clothesId)->using_);
  game.Tap("preArmorList/0/useButton");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::PreArmorsView));
  EXPECT_TRUE(Data::ArmorById(preset->clothesId)->using_);
}

// A preset named with brackets is renamed from its name as given, not from its marked-up text.
TEST_F(Lord, PresetsAreRenamedFromTheirOwnNames) {
  game.server->EditAtLogin([](Player& player) {
    player.Add(proto::Technology{.tid = "20000904", .level = 1});
    player.Add(proto::Technology{.tid = "20000901", .level = 1});
    player.All<proto::ArmorMemory>().front()->name = "[b]Hi";
  });
  game.Restart();
  game.Open(ViewId::PreArmorsView);
  game.Wait(0.5f);
  game.See("[b]Hi");
  game.Tap("preArmorList/0/changeNameButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeNameView));
  EXPECT_EQ(game.Find<toolkit::Text>("nameNowTxt").GetText(), toolkit::EscapeMarkup("[b]Hi"));
  game.Tap("ChangeName/closeButton");

  // The same for a talent group.
  game.server->Edit(
      [](Player& player) { player.Ensure(&proto::TalentMemory::talentGroup, 1)->name = "[i]Yo"; });
  game.Open(ViewId::TalentPresetView);
  game.Wait(0.5f);
  game.Tap("preTalentList/0/changeNamebutton");
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeNameView));
  EXPECT_EQ(game.Find<toolkit::Text>("nameNowTxt").GetText(), toolkit::EscapeMarkup("[i]Yo"));
}

TEST_F(Lord, AnotherHeroBecomesTheLeader) {
  OpenProfile();
  game.Tap("LeaderButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ChangeLeaderView));
  const std::string before = Data::UserRole()->leader;
  game.Tap("changeButton");  // nobody chosen yet
  EXPECT_TRUE(game.IsOpen(ViewId::ChangeLeaderView));
  game.Tap("leaderList/0");  // the leader himself
  game.Tap("leaderList/1");
  game.Tap("changeButton");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ChangeLeaderView));
  EXPECT_NE(Data::UserRole()->leader, before);
  EXPECT_EQ(Data::UserRole()->leader, role::ChangeLeaderView::SortedHeroes().front()->hid);
}

TEST_F(Lord, APlayerFoundInTheRankingsIsBlacklistedFromHisCard) {
  game.Open(ViewId::RankInfoView);
  game.Wait(0.5f);
  game.Tap("rankList/1");
  ASSERT_TRUE(game.IsOpen(ViewId::RoleInfoView));
  const int64_t uid = GetCurrentView<role::RoleInfoView>()->RoleUid();
  EXPECT_NE(uid, Data::User()->uid);
  game.Tap("setButton");
  game.Tap("blackButton");
  game.See("is now on your blacklist.");
  const auto sent = game.server->Received<proto::BlacklistedUserReq>(MsgId::ID_BLACKLISTED_USER);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back().targetUid, uid);
  EXPECT_NE(RoleCommon::GetBlackListIdByUid(uid), 0);
  game.Tap("setButton");  // the pop-up now takes him off again
  game.Tap("blackButton");
  game.See("is no longer on your blacklist.");
  EXPECT_EQ(RoleCommon::GetBlackListIdByUid(uid), 0);

  game.Tap("setButton");
  game.Tap("statButton");
  ASSERT_TRUE(game.IsOpen(ViewId::StatisticsView));
  game.See("Battles Won");
  EXPECT_FALSE(game.Sees("Building Power"));  // his power's parts are his own business
}

// Another lord's card counts the troops he killed, as the rankings and the members' list do.
TEST_F(Lord, AnotherLordsCardCountsTheTroopsHeKilled) {
  game.Open(ViewId::RankInfoView);
  game.Wait(0.5f);
  game.Tap("rankList/1");
  ASSERT_TRUE(game.IsOpen(ViewId::RoleInfoView));
  const int64_t uid = GetCurrentView<role::RoleInfoView>()->RoleUid();
  ASSERT_NE(uid, Data::User()->uid);
  int64_t kills = 0;
  game.server->Edit(
      [&](Player& player) { kills = sandbox::Kingdom(player).Lord(uid)->troopsKilled; });
  ASSERT_GT(kills, 0);
  EXPECT_EQ(game.Find<toolkit::Text>("enemyKillTxt").PlainText(),
            GameUtils::FormatThousandNumber(kills));
}

// A tab left before its ranking came is asked for again: its own request was dropped as a repeat
// of the one still on its way, and the list under it must not be the earlier tab's.
TEST_F(Lord, ARankingTabLeftBeforeItsListCameIsAskedForAgain) {
  game.server->Delay(MsgId::ID_GET_RANK_LIST, 2000ms);
  game.settleSeconds = 0.1f;  // before the request mask
  game.Open(ViewId::RankInfoView);
  game.TapText("Lord Kills");
  game.settleSeconds = 0.3f;
  game.Wait(4);
  using RankType = proto::GetRankListReq::RankType;
  std::vector<RankType> asked;
  for (const auto& request : game.server->Received<proto::GetRankListReq>(MsgId::ID_GET_RANK_LIST))
    asked.push_back(request.rankType);
  EXPECT_THAT(asked, testing::ElementsAre(RankType::POWER_SERVER, RankType::KILL_SERVER));
  EXPECT_GT(game.Find<toolkit::List>("rankList").NumItems(), 0);
}

// A ranking comes with the player's own card; a refused card is told, and its tab shows no list
// until it is asked again.
TEST_F(Lord, ARankingWhoseOwnCardIsRefusedTellsSoAndShowsNoList) {
  game.server->Refuse(MsgId::ID_LOAD_USER_INFO, RetCode::FAIL);
  game.Open(ViewId::RankInfoView);
  game.Wait(0.5f);
  game.See("That did not work.");
  EXPECT_EQ(game.Find<toolkit::List>("rankList").NumItems(), 0);
  EXPECT_FALSE(game.Has("myRankItem"));
  game.TapText("Lord Kills");
  game.Wait(0.5f);
  EXPECT_GT(game.Find<toolkit::List>("rankList").NumItems(), 0);
  EXPECT_TRUE(game.Has("myRankItem"));
}

// A member's own alliance is found in the list, and its card there takes that place.
TEST_F(Lord, AMembersAllianceRankingShowsItsOwnPlace) {
  game.server->EditAtLogin(&test::LeadIronLegion);
  game.Restart();
  game.Open(ViewId::RankInfoView);
  game.TapText("Alliance Power");
  game.Wait(0.5f);
  const auto& list = game.Find<toolkit::List>("rankList");
  int place = 0;
  for (int row = 0; row < list.NumItems(); ++row) {
    const std::string path = "rankList/" + std::to_string(row);
    if (game.Find<toolkit::Component>(path).GetController("buttonState").Is("down"))
      place = row + 1;
  }
  ASSERT_GT(place, 0) << "the own alliance is lit in the list";
  EXPECT_EQ(role::RankInfoView::myRank, place);  // its card, hidden while the row is in view
}

// The card of a lord without an alliance invites him; he is told invited only once the server
// has sent it.
TEST_F(Lord, AnAllianceInvitationIsToldOnlyWhenItIsSent) {
  int64_t loner = 0;
  game.server->EditAtLogin([&loner](Player& player) {
    test::LeadIronLegion(player);
    const int64_t me = player.One<proto::User>()->uid;
    for (const auto& lord : sandbox::Kingdom(player).Lords()) {
      if (lord->unionId == 0 && lord->uid != me) loner = lord->uid;
    }
  });
  game.Restart();
  ASSERT_NE(loner, 0);
  game.server->Refuse(MsgId::ID_INVITE_TO_UNION, RetCode::FAIL);
  game.Open(ViewId::RoleInfoView, {{kRoleUid, loner}});
  game.Wait(0.5f);
  game.Tap("inviteInUnionBtn");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Sees("has been sent"));
  EXPECT_TRUE(game.Find<toolkit::Button>("inviteInUnionBtn").IsTouchable());  // may try again
  game.Tap("inviteInUnionBtn");
  game.Wait(0.5f);
  EXPECT_EQ(game.server->Received<proto::InviteToUnionReq>(MsgId::ID_INVITE_TO_UNION).size(), 2u);
  game.See("Your invitation to join the alliance has been sent.");
}

// A card shows the armour its lord wears, and what each piece is.
TEST_F(Lord, ACardShowsTheWornArmourAndWhatAPieceIs) {
  game.Open(ViewId::RoleInfoView);
  game.Wait(0.5f);
  ASSERT_TRUE(Worn("weapon"));
  game.Tap("weapon");
  game.See(Config::ArmorHash()[Worn("weapon")->aid]->Name);
  EXPECT_TRUE(game.Sees("Lv.10"));
}

// Rows of the alliance rankings are reused; one of an alliance without a language shows none.
TEST_F(Lord, AReusedAllianceRankRowKeepsNoOtherLanguage) {
  auto& row = toolkit::Create<role::UIRankItem>(RunOwner());
  row.InitUnionData(1, MakePtr(proto::UnionInfo{.unionId = 5, .name = "Iron", .language = "de"}),
                    "unionPower");
  EXPECT_EQ(row.languageTxt.GetText(), "German");
  row.InitUnionData(2, MakePtr(proto::UnionInfo{.unionId = 6, .name = "Oak"}), "unionPower");
  EXPECT_EQ(row.languageTxt.GetText(), "");
  row.InitUnionData(3, MakePtr(proto::UnionInfo{.unionId = 7, .name = "Elm", .language = "xx"}),
                    "unionPower");
  EXPECT_EQ(row.languageTxt.GetText(), "");
  row.Dispose();
}

TEST_F(Lord, TheBuffStatisticsOfALordWithAFullPrisonAskForItsAttackBonus) {
  const std::string prison = Config::BuildingIds().PrisonId;
  const int top = static_cast<int>(Config::PrisonUpgradeList().size());
  game.server->Edit([&](Player& player) {
    if (const auto built = player.Find(&proto::Building::bid, prison)) {
      built->level = top;
    } else {
      player.Add(proto::Building{.bid = prison, .level = top});
    }
  });
  game.WaitUntil([&] { return BuildingCommon::GetBuildingMaxLevel(prison) == top; }, "the prison");
  game.Open(ViewId::StatisticsView, {{kType, std::string("BuffInfo")}});
  game.Wait(0.5f);
  EXPECT_EQ(
      game.server->Received<proto::GetPrisonerATKRateReq>(MsgId::ID_GET_PRISONER_ATK_RATE).size(),
      1u);
}

TEST_F(Lord, ALordIsFoundByPartOfHisNameAndHisCardOpens) {
  game.Open(ViewId::SearchUserView);
  game.Wait(0.5f);
  game.See("No lord found.");
  game.Fill("keywordInput", "re");  // too short to ask
  std::vector<std::string> debug;
  {
    const LogListener listener([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Debug) debug.emplace_back(line);
    });
    game.Tap("searchButton");
  }
  EXPECT_TRUE(game.server->Received<proto::SearchUserReq>(MsgId::ID_SEARCH_USER).empty());
  EXPECT_THAT(debug, testing::Contains("输入内容少于3个字符"));
  game.Fill("keywordInput", " ren ");  // counted as typed, sent trimmed
  game.Tap("searchButton");
  game.Wait(0.5f);
  const auto sent = game.server->Received<proto::SearchUserReq>(MsgId::ID_SEARCH_USER);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back().name, "ren");
  game.See("Brenna");
  EXPECT_FALSE(game.Sees("No lord found."));
  game.Tap("userList/0/checkButton");
  ASSERT_TRUE(game.IsOpen(ViewId::RoleInfoView));
  game.See("Brenna");
}

class LordInArabic : public Lord {
 protected:
  LordInArabic() : Lord({.language = "ar"}) {}
};

TEST_F(LordInArabic, TheProfileTheArmourAndTheCaptivityReadInArabic) {
  OpenProfile();
  game.Tap("armorList/2");
  game.See("الدرع");
  game.Tap("equipButton");
  game.Wait(0.5f);
  EXPECT_TRUE(Worn("clothes"));
  game.server->Edit([](Player& player) { ASSERT_TRUE(player.ActNow("Maelis", "capture")); });
  game.Wait(0.5f);  // the profile follows the push
  game.See("أسير لدى");
  game.See("الفدية");
}

// The presets of armour and talents are named apart from the settings that the gear beside them
// opens.
TEST_F(LordInArabic, ThePresetsAreNotNamedAsTheSettings) {
  OpenProfile();
  // The button shows once research opens the presets.
  const toolkit::Text* presets =
      ButtonText(GetCurrentView<IView>()->GetUI().GetChild("prearmorButton"));
  ASSERT_TRUE(presets);
  const std::string name = presets->PlainText();
  game.Tap("setButton");
  game.Wait(0.5f);
  game.See("الإعدادات");
  EXPECT_NE(name, "الإعدادات");
}

TEST_F(LordInArabic, TheTalentTreeReadsItsLevelsMaximumFirst) {
  game.Open(ViewId::TalentConfigView, {{role::kGroup, 1}});
  game.Wait(0.5f);
  game.See("المواهب");
  game.See("5/0");  // a talent at level 0 of 5
}

}  // namespace
}  // namespace torvane
