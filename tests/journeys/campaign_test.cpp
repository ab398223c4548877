#include <algorithm>
#include "base/format.h"
#include "base/text.h"
#include "config/tables/challenge.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/draw/bitmap.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "guide/guide_views.h"
#include "proto/challenge.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/user_records.h"
#include "rules/sweep_rules.h"
#include "tests/support/game/game.h"
#include "toolkit/component.h"
#include "toolkit/controller.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/ports/guide.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "war/challenge/challenge_atk_view.h"
#include "war/challenge/challenge_result_view.h"
#include "war/challenge/challenge_scene.h"

namespace torvane::test {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
class Campaign : public GameTest, public testing::WithParamInterface<const char*> {
 protected:
  Campaign() : GameTest({.language = GetParam()}) {}

  bool Arabic() const { return std::string_view(GetParam()) == "ar"; }

  void EnterTheMap() {
    game.Tap("challengeBtn");
    game.WaitForScene(kChallengeScene);
    game.Wait(3);  // the overlay parts, and the camera slides to the next stage
  }

  // The model that stands on a stage's anchor, if any: the scene places it at the anchor's place.
  bool StageShowsSomething(int anchor) {
    const auto node = engine::Scenes::Find(ChallengeScene::StageName(anchor));
    return node && node->Collider().has_value();
  }

  // Through the stage's view, the attack set-up, the battle and its result.
  void WinTheNextStage(int anchor) { FightTheNextStage(anchor, /*oneSoldier=*/false); }
  // The same with a single soldier, who loses.
  void LoseTheNextStage(int anchor) { FightTheNextStage(anchor, /*oneSoldier=*/true); }

  void FightTheNextStage(int anchor, bool oneSoldier) {
    game.Tap(ChallengeScene::StageName(anchor));
    ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStageView));
    // The stage's place in its chapter reads as on the map.
    const std::string place = Format(Arabic() ? "10/{0})" : "({0}/10", anchor);
    EXPECT_NE(game.Find<toolkit::Text>("stageName").PlainText().find(place), std::string::npos);
    game.Tap("attackButton");
    ASSERT_TRUE(game.IsOpen(ViewId::ChallengeAtkView));
    if (oneSoldier) {
      game.Tap("quickChooseButton");  // clears the quick fill
      game.Tap("soldierList/0/numberSlider/addButton");
    }
    game.Tap("btnMarch");
    game.WaitForScene(kWarScene);
    game.Wait(2);
    if (game.Has("continueTip")) game.Tap("continueTip");
    while (!game.IsOpen(ViewId::ChallengeResultView) && game.Has("dialogGroup")) {
      game.TapAt({640, 560});
    }
    // Skips to the end, unless a short fight is over already.
    if (!game.IsOpen(ViewId::ChallengeResultView)) game.Tap("exitButton");
    game.WaitUntil([&] { return game.IsOpen(ViewId::ChallengeResultView); }, "the result");
  }
};

TEST_P(Campaign, AStageIsAttackedAndWonAndTheNextOneRisesOnTheMap) {
  EnterTheMap();
  const auto map = Find<ChallengeScene>().As<war::ChallengeSceneLogic>();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->currentStage(), "33010005");
  EXPECT_TRUE(StageShowsSomething(5));
  EXPECT_FALSE(StageShowsSomething(6));  // nothing beyond the next stage
  game.See(Arabic() ? "10/5" : "5/10");

  WinTheNextStage(5);
  game.See(Arabic() ? "نصر!" : "Victory!");
  EXPECT_EQ(Data::UserChallengeLog()->stage, "33010005");
  // The lord's bar runs on to where the stage's experience brought him within his level.
  game.Wait(3);
  const auto& levels = Config::UserUpgradeList();
  const int level = Data::User()->level;
  const double reached = static_cast<double>(Data::UserResource()->exp - levels[level - 1]->Exp);
  EXPECT_GT(reached, 0);
  EXPECT_DOUBLE_EQ(game.Find<toolkit::ProgressBar>("expPb").Value(), reached);
  game.Tap("statisticsButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStatisticsView));
  game.Back();

  game.Tap("closeButton");
  game.WaitForScene(kChallengeScene);
  game.Wait(3);  // the new stage rises after its lead-in
  const auto next = Find<ChallengeScene>().As<war::ChallengeSceneLogic>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->currentStage(), "33010006");
  EXPECT_TRUE(StageShowsSomething(6));
  EXPECT_FALSE(war::ChallengeSceneLogic::fromWarVictory());

  // A passed stage opens on its sweep; the next one can be attacked, the one after it cannot.
  game.Tap(ChallengeScene::StageName(7));
  EXPECT_FALSE(game.IsOpen(ViewId::ChallengeStageView));  // beyond the next stage: no tap box
  game.Tap(ChallengeScene::StageName(4));
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStageView));
  EXPECT_TRUE(game.Has("mopUpButton10"));
  EXPECT_FALSE(game.Has("attackButton"));
}

// A crushing win is told once, over the field, and not over each of the squads that won it, where
// the notices lay on each other, on the fallen squads' and on the damage numbers.
TEST_P(Campaign, ACrushingWinIsToldOnceForAllTheWinningSquads) {
  EnterTheMap();
  game.Tap(ChallengeScene::StageName(5));
  game.Tap("attackButton");
  game.Tap("btnMarch");
  game.WaitForScene(kWarScene);
  const std::string notice = Arabic() ? "نصر ساحق!" : "Crushing win!";
  const auto shown = [&] {
    const std::string tree = game.Tree();
    int count = 0;
    for (size_t at = tree.find(notice); at != std::string::npos; at = tree.find(notice, at + 1)) {
      ++count;
    }
    return count;
  };
  int most = 0;
  for (int step = 0; step < 300 && !game.IsOpen(ViewId::ChallengeResultView); ++step) {
    if (game.Has("dialogGroup")) game.TapAt({640, 560});
    game.Wait(0.1f);
    most = std::max(most, shown());
  }
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeResultView));
  EXPECT_EQ(most, 1);
}

// Each of a defeat's ways to grow stronger leads to the city, and the result stays with its battle:
// its Replay there would start a battle whose record is gone, with no end and no way out.
TEST_P(Campaign, ADefeatsWaysToTheCityLeaveTheResultBehind) {
  for (const char* button : {"trainButton", "upgradeHeroButton", "summonHeroButton"}) {
    SCOPED_TRACE(button);
    EnterTheMap();
    LoseTheNextStage(5);
    game.See(Arabic() ? "هزيمة" : "Defeat");
    game.Tap(button);
    game.WaitForScene(kCityScene);
    game.Wait(2);
    EXPECT_FALSE(game.IsOpen(ViewId::ChallengeResultView));
    EXPECT_FALSE(game.Has("replayButton"));
  }
}

// A defeat's picture fills its frame as a victory's does, and its ends are of its own dusk, not
// strips of other pictures.
TEST_P(Campaign, ADefeatsPictureFillsItsFrameInItsOwnColours) {
  EnterTheMap();
  LoseTheNextStage(5);
  game.Wait(1);
  const auto& picture = game.Find("failImg");
  const auto result = GetOpenedView<war::ChallengeResultView>();
  ASSERT_TRUE(result);
  const auto& frame = result->UI->victoryImg;  // not shown, but in the same frame
  EXPECT_EQ(picture.LocalToRoot({0, 0}), frame.LocalToRoot({0, 0}));
  EXPECT_EQ(picture.ActualSize(), frame.ActualSize());
  const engine::Bitmap screen = Inst<engine::Loop>().Capture();
  const Vector2 from = picture.LocalToGlobal({0, 0});
  const Vector2 to = picture.LocalToGlobal(picture.ActualSize());
  for (const float x : {from.x + 0.04f * (to.x - from.x), from.x + 0.96f * (to.x - from.x)}) {
    for (const float y : {from.y + 0.3f * (to.y - from.y), from.y + 0.7f * (to.y - from.y)}) {
      const auto pixel = screen.At(static_cast<int>(x), static_cast<int>(y));
      EXPECT_GE(pixel.r, pixel.b) << "at " << x << "," << y;
      EXPECT_GE(pixel.r, pixel.g) << "at " << x << "," << y;
    }
  }
}

// A battle with nothing to play still offers its way out, which leads to the stage's result.
TEST_P(Campaign, ABattleWithoutRoundsCanBeLeft) {
  EnterTheMap();
  game.server->AnswerWith(MsgId::ID_START_CHALLENGE,
                          proto::StartChallengeResp{.code = RetCode::SUCCESS});
  game.Tap(ChallengeScene::StageName(5));
  game.Tap("attackButton");
  game.Tap("btnMarch");
  game.WaitForScene(kWarScene);
  game.Wait(2);
  game.Tap("exitButton");
  game.WaitUntil([&] { return game.IsOpen(ViewId::ChallengeResultView); }, "the result");
  game.Tap("closeButton");
  game.WaitForScene(kChallengeScene);
}

TEST_P(Campaign, NoSoldierChosenSendsNoBattle) {
  EnterTheMap();
  game.Tap(ChallengeScene::StageName(5));
  game.Tap("attackButton");
  game.Tap("quickChooseButton");  // clears the quick fill
  game.Tap("btnMarch");
  EXPECT_TRUE(game.IsOpen(ViewId::ChallengeAtkView));
  EXPECT_TRUE(game.server->Received<proto::StartChallengeReq>(MsgId::ID_START_CHALLENGE).empty());
}

// The places show the chosen heroes and dragon by their pictures alone, and the button's letters
// and the picker's confirm draw their edges softly.
TEST_P(Campaign, TheAttackSetUpShowsItsHeroesAndDragonWithoutTheirNames) {
  EnterTheMap();
  game.Tap(ChallengeScene::StageName(5));
  game.Tap("attackButton");
  const auto line = GetOpenedView<war::ChallengeAtkView>();
  ASSERT_TRUE(line);
  const auto dragon = Data::DragonById(line->DragonChosen());
  ASSERT_TRUE(dragon);
  EXPECT_FALSE(game.Sees(Config::DragonHash()[dragon->gid]->Name));
  ASSERT_TRUE(game.Has("heroHole1/heroIcon"));
  for (const auto& hero : Data::Heros()) {
    EXPECT_FALSE(game.Sees(Config::HeroHash()[hero->hid]->Name)) << hero->hid;
  }
  const auto edge = [&](std::string_view path) {
    return game.Find<toolkit::Text>(path).StrokeColor().a;
  };
  EXPECT_FLOAT_EQ(edge("btnMarch/title"), 0.3f);
  game.Tap("heroHole1");
  EXPECT_FLOAT_EQ(edge("chooseCom/sureButton/title"), 0.3f);
}

// The dragon's talent tells what it does, as it does in every other line-up.
TEST_P(Campaign, TheDragonsTalentTellsWhatItDoes) {
  EnterTheMap();
  game.Tap(ChallengeScene::StageName(5));
  game.Tap("attackButton");
  const auto line = GetOpenedView<war::ChallengeAtkView>();
  ASSERT_TRUE(line);
  const auto dragon = Data::DragonById(line->DragonChosen());
  ASSERT_TRUE(dragon);
  const auto& talent = *Config::DragonTalentHash()[Config::DragonHash()[dragon->gid]->Talent];
  game.Tap("dragonTalentIcon");
  ASSERT_TRUE(game.Has("talentName"));
  EXPECT_EQ(game.Find<toolkit::Text>("talentName").PlainText(), talent.Name);
  EXPECT_FALSE(game.Find<toolkit::Text>("talentDesc").PlainText().empty());
}

TEST_P(Campaign, IdleLootAccruesAndIsCollectedOnlyWhenTheServerGrantsIt) {
  EnterTheMap();
  const std::string crystalName = Config::ResourceHash()[Config::ResourceIds().CrystalId]->Name;
  // A refusal grants nothing, so nothing is said to be claimed.
  game.server->Refuse(MsgId::ID_COLLECT_AFK_AWARD, RetCode::FAIL);
  game.Tap("collectButton");
  game.Wait(1);
  EXPECT_FALSE(game.Sees(crystalName));

  game.Advance(1h);
  game.Wait(2);
  const int64_t crystal = Data::City()->crystal;
  game.Tap("collectButton");
  game.WaitUntil([&] { return Data::City()->crystal > crystal; }, "the crystal");
  game.See(crystalName);
  EXPECT_EQ(Data::UserChallengeLog()->afkCrystal, 0);

  // A refused box stops waiting and keeps its items; the next tap opens it.
  game.server->Refuse(MsgId::ID_COLLECT_AFK_THINGS, RetCode::FAIL);
  game.Tap("thingsAwardBtn");
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::CommonRewardView));
  EXPECT_TRUE(
      game.Find<toolkit::Component>("thingsAwardBtn").FindController("haveThings")->Is("yes"));
  game.Tap("thingsAwardBtn");
  game.WaitUntil([&] { return game.IsOpen(ViewId::CommonRewardView); }, "the box's items");
  EXPECT_LT(Data::UserChallengeLog()->afkThingNum, 1.0f);
}

// After hours that pass in long frames the client's clock keeps the server's, so the loot's labels
// and tips give what the server grants.
TEST_P(Campaign, TheIdleLootQuotedAfterALongAbsenceIsWhatArrives) {
  EnterTheMap();
  game.Advance(1h);
  game.Wait(20);
  int32_t serverNow = 0;
  game.server->Edit([&](sandbox::Player& player) { serverNow = player.Now(); });
  EXPECT_EQ(GameUtils::NowUTC(), serverNow);
  const auto shown = [&](const char* label) {
    return ParseLong(ReplaceAll(game.Find<toolkit::Text>(label).GetText(), ",", "")).value_or(-1);
  };
  const int64_t crystal = shown("crystalLabel");
  const int64_t exp = shown("expLabel");
  const int64_t heroSoul = shown("heroSoulLabel");
  ASSERT_GT(crystal, 0);
  ASSERT_GT(exp, 0);
  const int64_t crystalBefore = Data::City()->crystal;
  const int64_t expBefore = Data::UserResource()->exp;
  const int64_t heroSoulBefore = Data::UserResource()->heroSoul;
  game.Tap("collectButton");
  game.WaitUntil([&] { return Data::City()->crystal > crystalBefore; }, "the crystal");
  EXPECT_EQ(Data::City()->crystal - crystalBefore, crystal);
  EXPECT_EQ(Data::UserResource()->exp - expBefore, exp);
  EXPECT_EQ(Data::UserResource()->heroSoul - heroSoulBefore, heroSoul);
  const auto& resources = Config::ResourceHash();
  const auto& ids = Config::ResourceIds();
  for (const auto& [id, number] :
       {std::pair{ids.CrystalId, crystal}, {ids.ExpId, exp}, {ids.HeroSoulId, heroSoul}}) {
    game.See(LocaleText(LocaleKey::Common_claimSth, resources[id]->Name,
                        GameUtils::FormatThousandNumber(number)));
    game.Wait(0.5f);
  }
}

TEST_P(Campaign, ABatchOfSweepsSpendsTheEnergyOfEachAndListsWhatEachBrought) {
  EnterTheMap();
  game.Tap("mopUpButton");
  ASSERT_TRUE(game.IsOpen(ViewId::MopUpEnterView));
  const auto first = MainCommon::GetMopUpConfigSortedList().front();
  const int energy = MainCommon::GetMopUpEnergy();
  const int sweeps = std::clamp(MainCommon::GetCanMopUpCount(*first), 1, 10);
  game.Tap("mopUpList/0/mopUpButton10");
  game.WaitUntil([&] { return game.IsOpen(ViewId::MopUpResultView); }, "the sweeps' results");
  EXPECT_EQ(MainCommon::GetMopUpEnergy(), energy - sweeps * *first->SweepEnergy);
  game.See(Arabic() ? "التمشيط \u2068"
                      "1"
                    : "Sweep 1");
  game.Back();
  EXPECT_TRUE(game.IsOpen(ViewId::MopUpEnterView));

  // Without energy for one sweep, the energy goods are offered instead.
  game.server->Edit([](sandbox::Player& player) {
    player.Pay(Config::ResourceIds().EnergyId, player.Owned(Config::ResourceIds().EnergyId));
  });
  game.WaitUntil([] { return MainCommon::GetMopUpEnergy() < 6; }, "no energy");
  game.Tap("mopUpList/0/mopUpButton1");
  EXPECT_TRUE(game.IsOpen(ViewId::UseGoodsView));
}

INSTANTIATE_TEST_SUITE_P(Languages, Campaign, testing::Values("en", "ar"));

// A new lord is led from the first soldiers to the campaign, where the guide taps the first stage
// on the map and leads through its battle.
class NewLordInTheCampaign : public GameTest {
 protected:
  NewLordInTheCampaign() : GameTest({.newPlayer = true}) {}

  std::string Step() { return Find<GuidePort>()->CurrentGuideId(); }
  void TapCircle() {
    game.Tap("circle");
    game.Wait(2);
  }
  void TapDialogAway() {
    game.TapAt({640, 300});
    game.Wait(0.5f);
  }
  // A guided battle tells and points as it goes; a tap goes on, until its result shows.
  void PlayTheBattle() {
    for (int second = 0; second < 300 && !game.IsOpen(ViewId::ChallengeResultView); ++second) {
      if (game.Has("dialogGroup")) {
        game.Tap("dialogGroup");
      } else if (game.Has("fullMask")) {
        game.Tap("fullMask");
      } else {
        game.Wait(1);
      }
    }
  }
  // The forced guide up to its campaign step, as the barracks' journey plays it.
  void TrainTheFirstSoldiers() {
    TapDialogAway();
    TapDialogAway();
    game.Wait(2);
    for (int step = 0; step < 3; ++step) TapCircle();  // the plot, the barracks, build
    game.Advance(40s);
    game.Wait(1);
    TapCircle();  // the quest's award
    TapDialogAway();
    game.Wait(2);
    // The barracks, its menu's Train, train, speed up and the first speed-up goods.
    for (int step = 0; step < 5; ++step) TapCircle();
    game.Wait(2);
    TapCircle();  // the quest's award
  }
};

TEST_F(NewLordInTheCampaign, TheGuideTapsTheFirstStageAndLeadsThroughItsBattle) {
  TrainTheFirstSoldiers();
  ASSERT_EQ(Step().substr(0, 3), "002");
  while (Step() == "0020") TapDialogAway();
  ASSERT_EQ(Step(), "0021");
  TapCircle();  // the campaign's button
  game.WaitForScene(kChallengeScene);
  game.WaitUntil([&] { return Step() == "0022"; }, "the stage's step");
  game.Wait(3);
  TapCircle();  // the first stage on the map
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStageView));
  const auto map = Find<ChallengeScene>().As<war::ChallengeSceneLogic>();
  EXPECT_EQ(map->currentStage(), "33010001");
  ASSERT_EQ(Step(), "0023");
  TapCircle();  // attack
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeAtkView));
  ASSERT_EQ(Step(), "0024");
  TapCircle();  // fight
  game.WaitForScene(kWarScene);
  PlayTheBattle();
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeResultView));
  EXPECT_EQ(Data::UserChallengeLog()->stage, "33010001");
  game.Wait(1);
  ASSERT_EQ(Step(), "0025");
  TapCircle();  // back to the map, where the second stage rises
  game.WaitForScene(kChallengeScene);
  game.WaitUntil([&] { return Step() == "0030"; }, "the second stage's step");
  game.Wait(3);
  TapCircle();  // the second stage
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeStageView));
  ASSERT_EQ(Step(), "0031");
  TapCircle();  // attack
  ASSERT_EQ(Step(), "0032");
  TapCircle();  // fight
  game.WaitForScene(kWarScene);
  PlayTheBattle();
  ASSERT_TRUE(game.IsOpen(ViewId::ChallengeResultView));
  game.Wait(1);
  ASSERT_EQ(Step(), "0033");
  TapCircle();  // back to the map
  game.WaitForScene(kChallengeScene);
  // The map's back button stays while the guide runs, since the guide's next step points at it.
  ASSERT_EQ(Step(), "0034");
  // In its corner at the top, the arrow is turned up under it rather than left off the screen.
  const auto& layer = game.Find<guide::UIGuideLayer>("GuideLayer");
  EXPECT_NEAR(layer.circleVorleHolder.GetNode()->LocalRotation().Apply(engine::kUp).y, -1, 1e-4);
  EXPECT_GE(layer.circleVorleHolder.Y(), layer.circle.Y());
  TapCircle();  // back to the city, where the guide goes on to the fields
  game.WaitForScene(kCityScene);
  EXPECT_TRUE(Find<GuidePort>()->IsOpen());
  EXPECT_EQ(Step().substr(0, 3), "004");
}

}  // namespace
}  // namespace torvane::test
