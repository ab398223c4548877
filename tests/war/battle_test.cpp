#include <gmock/gmock.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/format.h"
#include "config/tables/soldiers.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/models.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "net/network_manager.h"
#include "proto/growth_records.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "toolkit/component.h"
#include "toolkit/text/text_layout.h"
#include "ui/base_scene_ui.h"
#include "ui/ports/guide.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "war/actors.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"
#include "war/war_types.h"

namespace torvane::war {
namespace {

using Battle = test::GameTest;

Ref<WarSceneLogic> Logic() { return Find<WarSceneLogic>(); }

// The player's soldiers, 90 of each id, take a city that no one defends.
void PlayAnUndefendedCity(std::initializer_list<const char*> soldierIds) {
  auto round = MakePtr<proto::RoundBattleResultData>();
  round->warResult = true;
  round->timestamp = 120001;
  auto attack = MakePtr<proto::BattleResultSide>();
  attack->uids = {Data::User()->uid};
  for (const char* id : soldierIds) {
    attack->soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = id, .original = 90, .survive = 90}));
  }
  round->attackSide = attack;
  round->defenceSide = MakePtr<proto::BattleResultSide>();
  auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
  params->InitNormal({round}, 0);
  UICommon::GotoWar(true);
}

bool ShowsEndPanel(test::Game& game) {
  const auto view = SceneMainView<WarMainView>();
  return view && view->UI->maskState.Is("pause") && view->UI->pauseMask.type.Is("exit") &&
         game.Has("pauseMask/exitButton");
}

// The wall's and the hunted monster's bars count in hundredths of a percent, and show them to two
// places at most: a monster with a sliver of strength left never reads "0%".
TEST(BattleBars, ShowHundredthsOfAPercentWithoutTrailingZeros) {
  for (const auto& [hundredths, shown] : std::vector<std::pair<int, std::string>>{{10000, "100%"},
                                                                                  {5432, "54.32%"},
                                                                                  {9550, "95.5%"},
                                                                                  {905, "9.05%"},
                                                                                  {50, "0.5%"},
                                                                                  {0, "0%"}}) {
    EXPECT_EQ(PercentText(hundredths), shown) << hundredths;
  }
}

TEST_F(Battle, TheSampleBattleBreaksTheWallPlaysBothRoundsAndEnds) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  ASSERT_TRUE(Logic());
  EXPECT_TRUE(Logic()->wallAction());
  game.WaitUntil([] { return Logic()->currentTurn >= 1; }, "the second turn", 60);
  game.WaitUntil([] { return !Logic()->wallAction() || Logic()->wallAction()->IsDie(); },
                 "the wall's fall", 10);
  EXPECT_EQ(Logic()->currentTurn, 1) << "the wall falls at the end of the first turn";
  game.WaitUntil([] { return Logic()->currentRound == 1; }, "the second round", 120);
  game.WaitUntil([&] { return ShowsEndPanel(game); }, "the end panel", 120);
  game.See("Victory");
  game.Tap("pauseMask/exitButton");
  game.WaitForScene(kCityScene);
}

// A city with no one to defend it: the camera follows the attackers, who stand alone on the field.
TEST_F(Battle, TheCameraFramesAttackersWhoMeetNoDefenders) {
  PlayAnUndefendedCity({"13000008", "13000003", "13000002"});
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Logic()->IsCanRotateCamera; }, "the camera's flight in", 30);
  const auto camera = engine::Camera::Main();
  ASSERT_TRUE(camera);
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  // Every squad stands on the screen, none beyond its edge.
  int squads = 0;
  for (const auto& squad : Logic()->selfSet()) {
    if (!squad || squad->AllDie()) continue;
    ++squads;
    const Vector3 at = camera->WorldToScreenPoint(squad->Position());
    EXPECT_GT(at.x, screen.x * 0.05f) << "squad " << squads;
    EXPECT_LT(at.x, screen.x * 0.95f) << "squad " << squads;
    EXPECT_GT(at.y, screen.y * 0.05f) << "squad " << squads;
    EXPECT_LT(at.y, screen.y * 0.95f) << "squad " << squads;
  }
  EXPECT_GT(squads, 0);
}

// A side without heroes is named by its soldiers, siege first, joined with one comma.
TEST_F(Battle, ASideWithoutHeroesIsNamedByItsSoldiersJoinedWithOneComma) {
  PlayAnUndefendedCity({"13000002", "13000008", "13000003"});
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return static_cast<bool>(SceneMainView<WarMainView>()); }, "the screen");
  game.Wait(0.5f);
  const auto name = [](const char* id) { return Config::SoldierHash()[id]->Name; };
  EXPECT_EQ(SceneMainView<WarMainView>()->UI->myHeroName.GetText(),
            name("13000008") + "," + name("13000003") + "," + name("13000002"));
}

TEST_F(Battle, SpeedPauseAndReplay) {
  engine::Prefs::DeleteAll();
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  game.Tap("speedButton");
  game.Tap("speedButton");
  EXPECT_EQ(engine::Time::TimeScale(), 4);

  game.Tap("pauseButton");
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_TRUE(SceneMainView<WarMainView>()->IsPause());
  const float before = Logic()->timeLast;
  game.Wait(2);
  EXPECT_EQ(Logic()->timeLast, before) << "a paused battle stands still";
  game.Tap("continueButton");
  EXPECT_EQ(engine::Time::TimeScale(), 4);

  game.Tap("pauseButton");
  const auto params = WarSceneLogic::warParams();
  game.Tap("restartButton");
  game.WaitForScene(kWarScene);
  EXPECT_EQ(WarSceneLogic::warParams(), params) << "the same battle plays again";
  EXPECT_EQ(Logic()->currentRound, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 4) << "the speed is kept for the next battle";
}

// A drag swings the camera towards the side framing, but not one that begins on the screen's
// buttons.
TEST_F(Battle, ADragSwingsTheCameraUnlessItBeginsOnAButton) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  const auto view = SceneMainView<WarMainView>();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->UI->myHero.iconType.Is("hero"));
  game.WaitUntil([] { return Logic()->IsCanRotateCamera; }, "the camera's flight in", 30);
  game.Drag("pauseButton", {-300, 0});
  EXPECT_EQ(Logic()->CameraSwing(), 0);
  game.Drag({640, 420}, {340, 420});
  EXPECT_GT(Logic()->CameraSwing(), 0.1f);
}

TEST_F(Battle, AnExitButtonShownWhilePausedFadesInSoonAfterTheBattleGoesOn) {
  engine::Prefs::DeleteAll();
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Logic()->isStart; }, "the first turn", 30);
  const auto view = SceneMainView<WarMainView>();
  ASSERT_TRUE(view);
  game.Tap("pauseButton");
  ASSERT_EQ(engine::Time::TimeScale(), 0);
  engine::KillTweens(&view->UI->exitButton);
  view->UI->exitButton.SetAlpha(0);
  auto& logic = *Logic();
  view->InitData(logic.isMyAttack, &logic.selfDataDict, &logic.enemyDataDict, 0, 0, false);
  if (!view->UI->exitButton.IsVisible()) GTEST_SKIP() << "no exit button for this player";
  game.Tap("continueButton");
  ASSERT_EQ(engine::Time::TimeScale(), 1);
  game.WaitUntil([&] { return view->UI->exitButton.Alpha() > 0.99f; }, "the exit button", 5);
}

TEST_F(Battle, AHuntReportReplaysTheGeneratorsBattle) {
  std::vector<Ptr<proto::RoundBattleResultData>> rounds;
  Inst<NetworkManager>().HandleProcess<proto::GetRoundBattleDataResp>(
      RunOwner(), MsgId::ID_GET_ROUND_BATTLE_DATA,
      proto::GetRoundBattleDataReq{.reportUid = 41, .groupId = 2},
      [&](const proto::GetRoundBattleDataResp& reply) { rounds = reply.roundBattleResultDatas; });
  game.WaitUntil([&] { return !rounds.empty(); }, "the report's rounds");
  auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
  params->InitHunt(rounds, 2, 12);
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  const Ref<engine::Node> bar = Logic()->monsterBlood;
  ASSERT_TRUE(bar) << "the hunted monster shows its bar";
  // Just over the beast, neither inside it nor floating high above.
  const Ref<engine::Node> beast = bar->Parent();
  ASSERT_TRUE(beast);
  const auto body = engine::BoundsOf(*beast);
  ASSERT_TRUE(body);
  const float above = bar->Position().y - body->Max().y;
  EXPECT_GT(above, 0);
  EXPECT_LT(above, body->size.y / 2);
  game.WaitUntil([&] { return ShowsEndPanel(game); }, "the end panel", 240);
  game.See("Victory");
  // The beast fell, and its bar goes as it sinks.
  const auto soldier = beast->GetComponent<SoldierAction>();
  ASSERT_TRUE(soldier);
  EXPECT_TRUE(soldier->isDie);
  game.WaitUntil([&] { return !bar->IsActiveSelf(); }, "the bar gone", 10);
}

TEST_F(Battle, GoingToTheBackgroundPausesTheBattleUntilTheGameComesBack) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  game.Tap("speedButton");
  game.WaitUntil([] { return Logic()->isStart; }, "the first turn", 30);
  game.Background(std::chrono::seconds(5));
  EXPECT_EQ(engine::Time::TimeScale(), 2) << "the chosen speed comes back";
  EXPECT_TRUE(Logic()->isStart);

  game.Tap("pauseButton");
  game.Background(std::chrono::seconds(5));
  EXPECT_EQ(engine::Time::TimeScale(), 0) << "a battle paused by the player stays paused";
}

TEST_F(Battle, ACampaignBattlePausesForItsDialogAndItsPointingMask) {
  WarSceneLogic::Test();
  auto rounds = *WarSceneLogic::warParams()->BattleDatas;
  // Five turns, so that the stage's mask of the fifth turn comes.
  auto round = MakePtr<proto::RoundBattleResultData>(*rounds[0]);
  round->battleTurns.push_back(round->battleTurns.back());
  round->battleTurns.push_back(round->battleTurns.back());
  WarSceneLogic::warParams()->InitChallenge({round}, "33010001");
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  const auto view = SceneMainView<WarMainView>();
  game.WaitUntil([&] { return view->UI->dialogGroup.IsVisible(); }, "the first turn's dialog", 30);
  // It opens once the camera has flown in and turned to the field, not on the way.
  EXPECT_TRUE(Logic()->IsCanRotateCamera);
  EXPECT_TRUE(view->IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_FALSE(view->UI->exitButton.IsVisible());
  game.TapAt({640, 300});
  EXPECT_FALSE(view->UI->dialogGroup.IsVisible());
  EXPECT_FALSE(view->IsPause());

  // The second turn has its dialog too.
  game.WaitUntil([&] { return view->UI->dialogGroup.IsVisible(); }, "the second dialog", 60);
  EXPECT_EQ(Logic()->currentTurn, 1);
  game.TapAt({640, 300});
  game.WaitUntil([&] { return view->UI->maskState.Is("show"); }, "the fifth turn's mask", 120);
  EXPECT_EQ(Logic()->currentTurn, 4);
  EXPECT_TRUE(view->IsPause());
  game.Tap("fullMask");
  EXPECT_TRUE(view->UI->maskState.Is("hide"));
  EXPECT_FALSE(view->IsPause());
}

// Each turn shows only its own losses, and a new round counts its soldiers afresh.
TEST_F(Battle, ATurnWithoutLossesShowsNoDamage) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Logic()->isStart; }, "the first turn", 30);
  game.Tap("pauseButton");
  const auto squad = Logic()->selfSet()[9];
  const MilitaryData troops{.original = 90, .teamNum = 3};
  const auto record =
      MakePtr(proto::BattleTurnTeam{.teamId = proto::BattleTeamId::TEAM_SIEGE_1, .survive = 25});
  squad->oldsu = 0;
  squad->StartTurn(0, false, squad->restNumber, 0, false, -1, record, &troops);
  EXPECT_EQ(squad->soldierDiamage, 5) << "30 of the 90 stood in this squad";
  squad->StartTurn(0, false, squad->restNumber, 0, false, -1, record, &troops);
  EXPECT_EQ(squad->soldierDiamage, 0);
  EXPECT_EQ(squad->dragonDiamage, 0);
  squad->ClearMember();
  EXPECT_EQ(squad->oldsu, 0);
}

// The sample battle's main view, on which damage numbers are flown as a hit flies them.
class DamageNumbers : public Battle {
 protected:
  explicit DamageNumbers(test::GameSetup setup = {}) : Battle(std::move(setup)) {}

  void SetUp() override {
    Battle::SetUp();
    WarSceneLogic::Test();
    UICommon::GotoWar(true);
    game.WaitForScene(kWarScene);
    view = SceneMainView<WarMainView>();
    ASSERT_TRUE(view);
  }

  // Where the panels along the top of the screen end.
  float PanelsBottom() const { return view->UI->lefttop.Y() + view->UI->lefttop.Height(); }

  // A squad's number at `at`, flown from there; with `text` it shows that damage.
  Ref<UIWarSideBlood> Fly(Vector2 at, std::string_view text = {}) {
    toolkit::Component& root = view->GetUI();
    UIWarSideBlood& number = toolkit::Create<UIWarSideBlood>(&root);
    number.hideBar.Select("true");
    root.AddChildAt(number, 0);
    number.SetPosition(at);
    if (!text.empty()) {
      number.hurtNumNormal.SetText(std::string(text));
      number.hurtNumNormal.SetVisible(true);
    }
    view->FlyNumber(number, number.hurtNumNormal, -27, -150);
    return &number;
  }

  static Rect Box(const UIWarSideBlood& number) {
    const Vector2 at = number.hurtNumNormal.LocalToRoot({0, 0});
    return Rect{at.x, at.y, number.hurtNumNormal.Width(), number.hurtNumNormal.Height()};
  }

  // No two of the numbers that are still flying cover each other.
  static void ExpectApart(const std::vector<Ref<UIWarSideBlood>>& numbers) {
    for (size_t a = 0; a < numbers.size(); ++a) {
      ASSERT_TRUE(numbers[a]) << a;
      for (size_t b = a + 1; b < numbers.size(); ++b) {
        ASSERT_TRUE(numbers[b]) << b;
        EXPECT_FALSE(Box(*numbers[a]).Overlaps(Box(*numbers[b]))) << a << " and " << b;
      }
    }
  }

  Ref<WarMainView> view;
};

TEST_F(DamageNumbers, RiseFreelyButStopShortOfThePanelsAlongTheTop) {
  const float panels = PanelsBottom();
  for (const float below : {60.f, 400.f}) {
    SCOPED_TRACE(below);
    const Ref<UIWarSideBlood> held = Fly({640, panels + below});
    game.Wait(1.6f);
    ASSERT_TRUE(held);
    const float top = held->Y() + held->hurtNumNormal.Y();
    EXPECT_GE(top, panels - 0.5f);
    if (below > 150) EXPECT_LT(held->hurtNumNormal.Y(), -100) << "it had room to rise";
  }
}

// Squads fight close together, and at speed 4 their turns come four times as fast: the numbers
// must neither cover each other nor outlast the turns they belong to.
TEST_F(DamageNumbers, StartClearOfEachOtherAndGoAsFastAsTheBattle) {
  while (view->SpeedIndex() != 2) game.Tap("speedButton");
  std::vector<Ref<UIWarSideBlood>> numbers;
  for (const int damage : {1092, 4, 102, 12})
    numbers.push_back(Fly({640, 400}, Format("-{0}", damage)));
  ExpectApart(numbers);
  // 1.7 seconds of the battle's time are under half a second of the player's.
  game.Wait(0.6f);
  for (const auto& number : numbers) EXPECT_FALSE(number);
}

// Squads at different heights near the top: their numbers start apart but all stop under the
// panels, where they must not meet either.
TEST_F(DamageNumbers, OfSquadsAtDifferentHeightsStopClearOfEachOther) {
  const float panels = PanelsBottom();
  std::vector<Ref<UIWarSideBlood>> numbers;
  for (const float below : {40.f, 70.f, 100.f})
    numbers.push_back(Fly({640, panels + below}, "-1092"));
  game.Wait(1.6f);
  ExpectApart(numbers);
}

// Squads side by side that fall in one turn each say so, one notice above the other.
TEST_F(DamageNumbers, TheNoticesOfSquadsThatFallTogetherStandApart) {
  toolkit::Component& root = view->GetUI();
  std::vector<Ref<UIWarSideBlood>> notices;
  for (const Vector2 at : {Vector2{640, 400}, Vector2{652, 406}, Vector2{630, 396}}) {
    UIWarSideBlood& notice = toolkit::Create<UIWarSideBlood>(&root);
    root.AddChildAt(notice, 0);
    notice.hideBar.Select("true");
    notice.SetPosition(at);
    view->StackFallNotice(notice);
    notice.dieTitle.SetVisible(true);
    notices.push_back(&notice);
  }
  game.Wait(0.1f);
  const auto box = [](const UIWarSideBlood& notice) {
    const Vector2 at = notice.dieTitle.LocalToRoot({0, 0});
    return Rect{at.x, at.y, notice.dieTitle.Width(), notice.dieTitle.Height()};
  };
  for (size_t a = 0; a < notices.size(); ++a) {
    for (size_t b = a + 1; b < notices.size(); ++b) {
      EXPECT_FALSE(box(*notices[a]).Overlaps(box(*notices[b]))) << a << " and " << b;
    }
  }
}

// A squad's loss floats as "-436" in Arabic too: a number alone keeps its minus before its digits.
struct ArabicDamageNumbers : DamageNumbers {
  ArabicDamageNumbers() : DamageNumbers({.language = "ar"}) {}
};

TEST_F(ArabicDamageNumbers, ShowTheirMinusBeforeTheirDigits) {
  toolkit::Component& root = view->GetUI();
  for (const bool isNormal : {true, false}) {
    FlyDamage(*view, Vector3{0, 0, 0}, 436, isNormal);
    ASSERT_GT(root.NumChildren(), 0);
    auto* number = dynamic_cast<UIWarSideBlood*>(&root.GetChildAt(0));
    ASSERT_NE(number, nullptr);
    const toolkit::Text& text = isNormal ? number->hurtNumNormal : number->hurtNumSpecial;
    EXPECT_EQ(toolkit::TextLayout(text.GetText(), {.rightToLeft = true}).ShownOrder(), "-436")
        << isNormal;
  }
}

// Squads of one side that all fall in one turn each show their notice, and none covers another.
TEST_F(Battle, TheNoticesOfSquadsThatFallInOneTurnStandApart) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Logic()->isStart; }, "the first turn", 30);
  game.Tap("pauseButton");
  int falling = 0;
  for (const auto& squad : Logic()->selfSet()) {
    if (!squad || squad->NotDieNumber() < 1) continue;
    squad->ShowBlood(true);
    squad->StartTurn(0, false, 0, 0, false, -1, nullptr, nullptr);
    squad->SettleDeaths();
    ++falling;
  }
  ASSERT_GE(falling, 2);
  std::vector<Rect> boxes;
  for (toolkit::Widget* child : SceneMainView<WarMainView>()->GetUI().Children()) {
    const Ref<UIWarSideBlood> notice = Ref(child).As<UIWarSideBlood>();
    if (!notice || !notice->dieTitle.IsVisible()) continue;
    const Vector2 at = notice->dieTitle.LocalToRoot({0, 0});
    boxes.push_back({at.x, at.y, notice->dieTitle.Width(), notice->dieTitle.Height()});
  }
  ASSERT_EQ(std::ssize(boxes), falling);
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      EXPECT_FALSE(boxes[a].Overlaps(boxes[b])) << a << " and " << b;
    }
  }
}

// Of a turn's deaths the dragon deals its share and the blows the rest: a dragon's kill must not
// also be taken off what the blows owe.
TEST_F(Battle, TheDragonsKillsAndTheBlowsAreOwedApart) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Logic()->isStart; }, "the first turn", 30);
  game.Tap("pauseButton");
  Ref<GroupAction> squad;
  for (const auto& each : Logic()->selfSet()) {
    if (each && (!squad || each->NotDieNumber() > squad->NotDieNumber())) squad = each;
  }
  ASSERT_TRUE(squad);
  const int living = squad->NotDieNumber();
  ASSERT_GE(living, 6);
  squad->StartTurn(0, false, living - 6, 50, false, -1, nullptr, nullptr);
  EXPECT_EQ(squad->shouldDragonDieNumber, 3);
  EXPECT_EQ(squad->shouldDieNumber, 3);
  squad->DragonAttack();
  EXPECT_EQ(squad->shouldDragonDieNumber, 0);
  EXPECT_EQ(squad->shouldDieNumber, 3) << "the blows still owe their three";
  EXPECT_EQ(squad->NotDieNumber(), living - 3);
  EXPECT_FALSE(squad->DieComplete());
}

// A hunted monster and a camp's barbarians face a side without heroes, which shows its troops.
struct MonsterFight {
  const char* what;
  std::string monster;
  int original, survive;
  proto::BattleTeamId slot;
  std::vector<proto::BattleTeamId> attackers;  // each aims at the monsters' slot
  int attackersLeft;                           // of each squad after the turn
  int level = 0;                               // of a hunt; a camp has none
  std::string levelShown;
  // The monsters' squad, when the case counts its models: full, after the first turn, at the end.
  int squad = -1, full = 0, afterFirstTurn = 0;
  std::string kind;
};

TEST_F(Battle, MonstersShowTheirLevelAndAreCountedByTheTroopsTheyFightAs) {
  using enum proto::BattleTeamId;
  const MonsterFight fights[] = {
      // A giant king stands in the siege slot and fights as infantry: its squad must count its
      // models by the infantry's troop data, or a turn would divide by a rate of nothing: 4000
      // left of 10,000 at 2,000 a monster are two of five.
      {.what = "a hunted giant king",
       .monster = "17000002",
       .original = 10000,
       .survive = 4000,
       .slot = TEAM_SIEGE_1,
       .attackers = {TEAM_INFANTRY_1, TEAM_INFANTRY_2, TEAM_INFANTRY_3},
       .attackersLeft = 170,
       .level = 5,
       .levelShown = "5",
       .squad = 9,
       .full = 5,
       .afterFirstTurn = 2,
       .kind = "infantry"},
      // A camp's barbarians come with no level of a hunt: their picture shows none, not a 0.
      {.what = "a camp's barbarians",
       .monster = "17000003",
       .original = 2000,
       .survive = 0,
       .slot = TEAM_INFANTRY_1,
       .attackers = {TEAM_INFANTRY_1},
       .attackersLeft = 500},
  };
  for (const MonsterFight& fight : fights) {
    SCOPED_TRACE(fight.what);
    auto round = MakePtr<proto::RoundBattleResultData>();
    round->timestamp = 7;
    round->attackSide = MakePtr<proto::BattleResultSide>();
    round->attackSide->soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = "13000001", .original = 600, .survive = 500}));
    round->defenceSide = MakePtr<proto::BattleResultSide>();
    round->defenceSide->soldiers.push_back(MakePtr(proto::BattleSoldier{
        .configId = fight.monster, .original = fight.original, .survive = fight.survive}));
    auto turn = MakePtr<proto::BattleTurn>();
    for (const proto::BattleTeamId team : fight.attackers) {
      turn->attackTurnTeams.push_back(MakePtr(proto::BattleTurnTeam{
          .teamId = team, .targetTeamId = fight.slot, .survive = fight.attackersLeft}));
    }
    turn->defenceTurnTeams.push_back(MakePtr(proto::BattleTurnTeam{
        .teamId = fight.slot, .targetTeamId = TEAM_INFANTRY_1, .survive = fight.survive}));
    round->battleTurns = {turn};
    auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
    if (fight.level > 0) {
      params->InitHunt({round}, 1, fight.level);
    } else {
      params->InitBabarian({round});
    }
    UICommon::GotoWar(true);
    game.WaitForScene(kWarScene);
    const auto view = SceneMainView<WarMainView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->UI->myHero.IsVisible());
    EXPECT_TRUE(view->UI->myHero.iconType.Is("soldier"))
        << "a side without heroes shows its troops";
    ASSERT_TRUE(view->UI->enemyHero.IsVisible());
    EXPECT_TRUE(view->UI->enemyHero.iconType.Is("monster"));
    EXPECT_EQ(view->UI->enemyHero.GetText(), fight.levelShown);
    if (fight.squad >= 0) {
      const auto monsters = Logic()->enemySet()[fight.squad];
      ASSERT_EQ(monsters->TotalNumber(), fight.full) << "at full strength";
      EXPECT_EQ(monsters->dataKind, fight.kind);
      game.WaitUntil([] { return Logic()->isStart; }, "the first turn", 30);
      EXPECT_EQ(monsters->survive, fight.afterFirstTurn) << "what the first turn left of them";
      game.WaitUntil([&] { return ShowsEndPanel(game); }, "the end panel", 120);
      EXPECT_EQ(monsters->RestNumber(), fight.afterFirstTurn);
    }
    game.WaitUntil([&] { return ShowsEndPanel(game); }, "the end panel", 120);
    game.Tap("pauseMask/exitButton");
    game.WaitForScene(kCityScene);
  }
}

// The camera flies in to look from behind the viewer's side, tilted 29 degrees down with a field
// of view of 25. Monsters stand in the far ranks and tower over soldiers: every one of them and
// the bar over its head shows on the field below the panels along the top. A drag to the left
// then swings the camera towards the side.
TEST_F(Battle, TheFirstFramingShowsTheFarMonstersBelowThePanels) {
  using enum proto::BattleTeamId;
  auto round = MakePtr<proto::RoundBattleResultData>();
  round->timestamp = 7;
  round->attackSide = MakePtr<proto::BattleResultSide>();
  for (const char* id : {"13000008", "13000003", "13000002"}) {
    round->attackSide->soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = id, .original = 900, .survive = 900}));
  }
  round->defenceSide = MakePtr<proto::BattleResultSide>();
  for (const char* id : {"17000001", "17000002", "17000003"}) {
    round->defenceSide->soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = id, .original = 9000, .survive = 9000}));
  }
  auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
  params->InitHunt({round}, 1, 3);
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Logic()->IsCanRotateCamera; }, "the camera's flight in", 30);
  const auto camera = engine::Camera::Main();
  ASSERT_TRUE(camera);
  const auto view = SceneMainView<WarMainView>();
  ASSERT_TRUE(view);
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  const float top = std::max(view->UI->lefttop.LocalToGlobal({0, view->UI->lefttop.Height()}).y,
                             view->UI->righttop.LocalToGlobal({0, view->UI->righttop.Height()}).y);
  // The camera counts from the bottom of the screen, the panels from its top.
  const auto below = [&](Vector3 world) {
    const Vector3 at = camera->WorldToScreenPoint(world);
    return Vector2{at.x, screen.y - at.y};
  };
  int monsters = 0, bars = 0;
  for (const auto& squad : Logic()->enemySet()) {
    if (!squad) continue;
    for (const auto& monster : squad->members()) {
      if (!monster) continue;
      ++monsters;
      const Vector2 feet = below(monster->Position());
      SCOPED_TRACE(Format("monster {0} at {1},{2}", monsters, feet.x, feet.y));
      EXPECT_GT(feet.y, top);
      EXPECT_LT(feet.y, screen.y);
      EXPECT_GT(feet.x, 0.f);
      EXPECT_LT(feet.x, screen.x);
      if (monster->monsterBlood) {
        ++bars;
        EXPECT_GT(below(monster->monsterBlood->Position()).y, top) << "its bar";
      }
    }
  }
  EXPECT_GT(monsters, 3);
  EXPECT_GT(bars, 0);

  const Vector3 angles = camera->GetNode().EulerAngles();
  EXPECT_NEAR(angles.x, 29, 0.01f);
  EXPECT_NEAR(angles.y, 152, 0.01f);
  EXPECT_NEAR(camera->fieldOfView, 25, 0.01f);
  game.Drag({700, 400}, {500, 400});
  const Vector3 swung = camera->GetNode().EulerAngles();
  EXPECT_GT(swung.x, 29.1f);
  EXPECT_LT(swung.y, 151.9f);
  EXPECT_GT(camera->fieldOfView, 25.1f);
}

// The map draws a dragon six times its size over a march; the battle draws every dragon, not
// Emberwing alone, at the battle's own size.
TEST_F(Battle, EveryDragonFliesAtTheBattlesSize) {
  auto round = MakePtr<proto::RoundBattleResultData>();
  round->timestamp = 7;
  round->attackSide = MakePtr<proto::BattleResultSide>();
  round->attackSide->gid = "70000002";
  round->attackSide->soldiers.push_back(
      MakePtr(proto::BattleSoldier{.configId = "13000001", .original = 600, .survive = 500}));
  round->defenceSide = MakePtr<proto::BattleResultSide>();
  round->defenceSide->soldiers.push_back(
      MakePtr(proto::BattleSoldier{.configId = "13000001", .original = 600, .survive = 0}));
  auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
  params->InitNormal({round}, 0);
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  const auto dragon =
      Logic()->selfDragonAction ? Logic()->selfDragonAction : Logic()->enemyDragonAction;
  ASSERT_TRUE(dragon);
  const auto head = dragon->GetNode().Find("head");
  ASSERT_TRUE(head);
  EXPECT_GT(head->LocalPosition().z, 3) << "the map's dragon, a sixth of the battle's, flies here";
}

// Leaving while the masters step down from a fallen wall must not start a turn in the scene that
// is going away.
TEST_F(Battle, ABattleLeftDuringTheWallsFallStartsNoTurn) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Logic()->wallAction() && Logic()->wallAction()->IsDie(); },
                 "the wall's fall", 60);
  const int turn = Logic()->currentTurn;
  UICommon::GotoLastScene();
  game.WaitForScene(kCityScene);
  EXPECT_FALSE(Logic());
  EXPECT_EQ(turn, 0);
}

// The masters on a fallen wall step down to the ground while they spread along it: each move keeps
// to its own axis.
TEST_F(Battle, TheMastersOfAFallenWallStepDownAndSpread) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  game.WaitUntil([] { return Logic()->wallAction() && Logic()->wallAction()->IsDie(); },
                 "the wall's fall", 60);
  const auto wallSide = engine::Scenes::Find(Logic()->isMyAttack ? "enemy" : "self");
  ASSERT_TRUE(wallSide);
  const auto master2 = wallSide->Find("master2");
  const auto master3 = wallSide->Find("master3");
  ASSERT_TRUE(master2 && master3);
  game.WaitUntil(
      [&] { return !engine::IsTweening(master2.get()) && !engine::IsTweening(master3.get()); },
      "the masters' step down", 20);
  EXPECT_NEAR(master2->LocalPosition().x, -18, 0.01f);
  EXPECT_NEAR(master2->LocalPosition().y, 0, 0.01f);
  EXPECT_NEAR(master3->LocalPosition().x, 18, 0.01f);
  EXPECT_NEAR(master3->LocalPosition().y, 0, 0.01f);
}

// A caster's missile remembers whose it is, so that it goes back to the pool of its model and the
// next caster of that kind fires a missile that shows.
TEST_F(Battle, AMissileKnowsTheSoldierThatFiredIt) {
  WarSceneLogic::Test();
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  Ref<ProjectorAction> missile;
  game.WaitUntil(
      [&] {
        for (engine::Node* child : Logic()->projectors()->Children()) {
          if (const auto action = child->GetComponent<ProjectorAction>()) missile = action;
        }
        return static_cast<bool>(missile);
      },
      "a caster's missile", 60);
  EXPECT_FALSE(missile->sid.empty());
}

// A shot whose model is missing still flies and lands, so that its strike counts.
TEST_F(Battle, APoolWithoutAModelStillGivesAShot) {
  ProjectorPool<ProjectorAction> pool(40, "", "Prefab/Soldiers/Projectors", "no_such_shot", true);
  const auto shot = pool.New();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->GetNode().name, "nopool");
  pool.Return(*shot, true);
}

// A caster's flare stands under its staff arm while it attacks, and the same one comes back.
TEST_F(Battle, AStatesEffectShowsUnderItsPartOnlyWhileInTheState) {
  const auto mage = engine::Instantiate("Prefab/Soldiers/Mage_L");
  ASSERT_TRUE(mage);
  ShowSpellFlare(*mage);
  ShowSpellFlare(*mage);
  EXPECT_EQ(mage->GetComponentsInChildren<AnimSpecialBehavior>(true).size(), 1u)
      << "a pooled model keeps the one it was given";
  const auto animator = mage->GetComponentInChildren<engine::Animator>();
  ASSERT_TRUE(animator);
  const auto flare = [&] { return mage->FindDeep("warSpellFlare_armR"); };
  game.Wait(0.2f);
  EXPECT_FALSE(flare());
  animator->SetBool("hasTarget", true);
  animator->SetFloat("distance", -1);
  game.Wait(0.2f);
  ASSERT_TRUE(animator->IsIn("attack"));
  const Ref<engine::Node> shown = flare();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Parent()->name, "armR");
  EXPECT_TRUE(shown->IsActiveSelf());
  animator->SetBool("hasTarget", false);
  game.Wait(1.2f);
  ASSERT_FALSE(animator->IsIn("attack"));
  EXPECT_FALSE(shown->IsActiveSelf());
  animator->SetBool("hasTarget", true);
  game.Wait(0.2f);
  EXPECT_TRUE(shown->IsActiveSelf());
  EXPECT_EQ(flare(), shown);
}

// A lord past the campaign's second chapter is shown once how to speed a stage's battle up, unless
// the server already knows the hint was seen on another device.
struct SpeedHint : test::GameTest, testing::WithParamInterface<bool> {
  SpeedHint() {
    game.server->EditAtLogin([](sandbox::Player& player) {
      auto log = player.One<proto::UserChallengeLog>();
      if (!log) log = player.Add(proto::UserChallengeLog{});
      log->stage = "33020005";
      if (GetParam()) {
        player.Add(
            proto::Guide{.guideId = "10000001", .type = proto::Guide::GuideType::TYPE_TRIGGER});
      }
    });
  }
};

TEST_P(SpeedHint, ShowsUntilTheSpeedIsChangedAndNotWhenSeenElsewhere) {
  const bool seenElsewhere = GetParam();
  WarSceneLogic::Test();
  WarSceneLogic::warParams()->InitChallenge(*WarSceneLogic::warParams()->BattleDatas, "33020006");
  UICommon::GotoWar(true);
  game.WaitForScene(kWarScene);
  const auto view = SceneMainView<WarMainView>();
  game.WaitUntil([&] { return view->UI->speedButton.IsVisible(); }, "the speed button", 10);
  ASSERT_EQ(view->UI->speedGuideGroup.IsVisible(), !seenElsewhere);
  if (seenElsewhere) return;
  EXPECT_TRUE(game.Has("speedUpHolder"));
  game.Tap("speedButton");
  EXPECT_FALSE(view->UI->speedGuideGroup.IsVisible());
  EXPECT_TRUE(Find<GuidePort>()->IsTrigDone("10000001"));
}

INSTANTIATE_TEST_SUITE_P(Battle, SpeedHint, testing::Bool());

}  // namespace
}  // namespace torvane::war
