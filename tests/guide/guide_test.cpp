/*
 * Plays the guide against a test game with a server of its own, from the parsing of its texts up
 * to taps on the screen. The first tests read the steps and texts from the repository; the
 * NewPlayer tests follow the opening steps, whose progress is saved in the prefs and on the
 * server; the EstablishedLord tests turn to a grown city and its triggered guides. A guide on
 * record as done stays shut, so a test that wants it removes the record, waits for the client to
 * hear of it, calls InitGuide and then sends the trigger.
 */
#include "guide/guide.h"

#include <gmock/gmock.h>

#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/prefs.h"
#include "engine/sound.h"
#include "guide/guide_data.h"
#include "guide/guide_views.h"
#include "proto/account.h"
#include "tests/support/game/game.h"
#include "ui/base_scene_ui.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/ports/main_screen.h"
#include "ui/views.h"
#include "ui/widgets/icon.h"

namespace torvane::guide {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

Guide& TheGuide() { return Inst<Guide>(); }

TEST(GuideTable, HasEveryStepWithItsTextsInEnglish) {
  test::Game game;  // for the tables and the texts
  game.Start();
  auto& repo = Inst<GuideDataRepo>();
  repo.Init();
  int forced = 0;
  std::vector<std::string> missing;
  for (auto& [id, step] : repo.Steps()) {
    // Steps numbered up to 9999 are counted as the forced ones: 44 of the 125 in the table.
    if (StepNumber(id) <= 9999) ++forced;
    for (const std::string& key : step.dialogList) {
      // I18NText gives back the key itself when there is no text for it, so an equal result marks
      // a missing line.
      if (repo.I18NText(key) == key) missing.push_back(key);
    }
  }
  EXPECT_EQ(repo.Steps().size(), 125u);
  EXPECT_EQ(forced, 44);
  EXPECT_THAT(missing, IsEmpty());
  EXPECT_TRUE(GuideDataRepo::IsStartTrigId("900081"));
  EXPECT_FALSE(GuideDataRepo::IsStartTrigId("900091"));
}

TEST(GuideTexts, AreAllSaidInArabicToo) {
  test::Game game({.language = "ar"});
  game.Start();
  auto& repo = Inst<GuideDataRepo>();
  repo.Init();
  std::vector<std::string> missing;
  for (auto& [id, step] : repo.Steps()) {
    for (const std::string& key : step.dialogList) {
      if (repo.I18NText(key) == key) missing.push_back(key);
    }
  }
  EXPECT_THAT(missing, IsEmpty());
  auto& story = Inst<StoryData>();
  story.loadI18N();
  // A story that is not there comes back as null, so this has to stop the test before the size is
  // read.
  ASSERT_NE(story.StoryDialogs("dragonStroy"), nullptr);
  EXPECT_EQ(story.StoryDialogs("dragonStroy")->size(), 6u);
  EXPECT_NE(story.IntroduceText("dragonEgg"), "");
}

TEST(GuideTexts, ReachOtherFeaturesThroughThePort) {
  test::Game game;
  game.Start();
  Inst<GuideDataRepo>().Init();
  // Held as the port, so that the calls below go the way other features take.
  const GuidePort& port = TheGuide();
  const std::string key = Inst<GuideDataRepo>().Find("0001")->dialogList.front();
  EXPECT_EQ(port.I18NText(key), Inst<GuideDataRepo>().I18NText(key));
  EXPECT_NE(port.I18NText(key), key);
  EXPECT_EQ(port.I18NText("no_such_line"), "no_such_line");
}

TEST(GuideTexts, SkipCommentsAndLinesWithoutAKeyOrAValue) {
  // The first line for a key wins, so fg1 stays "One", and the backslash and carriage return at
  // its end are dropped. A line is split at its first equals sign, which leaves "a=b" as the value
  // of fg2.
  const auto texts = GuideDataRepo::ParseTexts(
      "  # a comment\nfg1=One\\\r\n=no key\nnovalue=\nfg1=Second\nfg2=a=b\n");
  EXPECT_THAT(texts, UnorderedElementsAre(Pair("fg1", "One"), Pair("fg2", "a=b")));
}

TEST(GuideSteps, GiveTheirLinesInTurn) {
  test::Game game;
  game.Start();
  GuideData& step = *Inst<GuideDataRepo>().Find("0001");
  // Each call of DialogText moves the step on by one line, and after the last it returns nothing.
  // Reset goes back to the first line, here so that the count starts from a known place.
  step.Reset();
  const auto first = step.DialogText();
  const auto second = step.DialogText();
  EXPECT_TRUE(first && second && *first != *second);
  EXPECT_FALSE(step.DialogText());
  step.Reset();
  EXPECT_EQ(step.DialogText(), first);
}

class NewPlayer : public test::GameTest {
 protected:
  NewPlayer() : GameTest({.newPlayer = true}) {}

  // The step kept on the device, under a key that holds the player's uid. It can differ from
  // CurrentGuideId, since a restart may go back to an earlier step than the saved one.
  std::string Saved() const {
    return engine::Prefs::GetString("guide-" + std::to_string(Data::User()->uid));
  }
  void TapDialogAway() {
    game.TapAt({640, 300});
    game.Wait(0.5f);
  }
  // Past the greeting, to the step that waits for the barracks to be built.
  void BuildTheBarracks() {
    TapDialogAway();
    TapDialogAway();
    game.Wait(2);
    // The three taps are the plot, the barracks in the list and the build button, which lead from
    // step 0002 to 0005.
    for (int step = 0; step < 3; ++step) {
      game.Tap("circle");
      game.Wait(2);
    }
    // A failed ASSERT leaves only this helper, so its callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_EQ(Saved(), "0005");
  }
};

TEST_F(NewPlayer, IsLedToBuildTheBarracksAndClaimItsQuest) {
  ASSERT_TRUE(TheGuide().IsOpen());
  EXPECT_EQ(TheGuide().CurrentGuideId(), "0001");
  game.See("Welcome, my lord!");
  // Step 0001 has two lines, so the first tap brings the second line and the next one ends the
  // step.
  TapDialogAway();
  game.See("raise a Barracks");
  TapDialogAway();
  game.Wait(2);
  EXPECT_EQ(TheGuide().CurrentGuideId(), "0002");
  EXPECT_EQ(Saved(), "0002");
  // The same step must have reached the server too, as the last of the saves sent so far.
  const auto saves = game.server->Received<proto::SaveGuideReq>(MsgId::ID_SAVE_GUIDE);
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves.back().guideId, "0002");

  game.Tap("circle");  // the plot
  game.Wait(2);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "0003");
  game.Tap("circle");  // the barracks in the list
  game.Wait(2);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "0004");
  game.Tap("circle");  // build it
  game.Wait(2);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "0005");
  game.See("your Barracks will stand");

  // Taken before the award is claimed, to show below that the tap on the circle really paid it
  // out.
  const auto food = Data::City()->food;
  // Long enough for the barracks to be finished. No tap is needed here: the guide goes on from
  // 0005 to 0006 by itself once the building stands.
  game.Advance(40s);
  game.Wait(1);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "0006");
  game.Tap("circle");  // the quest's award
  game.Wait(1);
  EXPECT_GT(Data::City()->food, food);
  // Step numbers have gaps: the step after 0006 is 0010.
  EXPECT_EQ(TheGuide().CurrentGuideId(), "0010");

  game.See("fill the Barracks");
  TapDialogAway();
  game.Wait(2);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "0011");
  game.Tap("circle");  // the barracks, which opens its menu
  game.Wait(2);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "0012");
  game.See("Train");
}

TEST_F(NewPlayer, HearsTheAdvisorWhoGuidesEverywhere) {
  const auto& layer = game.Find<UIGuideLayer>("GuideLayer");
  ASSERT_TRUE(layer.textPos.Is("guider"));
  EXPECT_TRUE(layer.guiderHolder.GetNode());  // the sage, who stands in every dialog

  // The guide's own layer is closed first, so that the dialog opened next is what shows the
  // advisor.
  TheGuide().CloseGuide();
  game.Open(ViewId::DefaultNpcDialogView, {{kDialog, "A word, my lord."}});
  game.See("A word, my lord.");
  EXPECT_TRUE(game.Find<UIDefaultNpcDialog>("DefaultNpcDialog").npcHolder.GetNode());
  // A mask of 0 would make the main camera draw nothing, and the city behind the dialog would be
  // gone.
  EXPECT_NE(engine::Camera::Main()->cullingMask, 0u) << "he speaks over the city";
}

TEST_F(NewPlayer, WaitsForTheBarracksAgainAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(BuildTheBarracks());
  // Unlike a restart at 0002, which goes back to 0001, one at 0005 takes up the same step and
  // still waits for the building.
  game.Restart();
  ASSERT_TRUE(TheGuide().IsOpen());
  EXPECT_EQ(TheGuide().CurrentGuideId(), "0005");
  game.Advance(40s);
  game.Wait(1);
  EXPECT_EQ(TheGuide().CurrentGuideId(), "0006");
}

TEST_F(NewPlayer, PointsAtTheAwardOfABarracksThatWasFinishedWhileTheGameWasAway) {
  ASSERT_NO_FATAL_FAILURE(BuildTheBarracks());
  // Time passes between Quit and Start, so the barracks is finished while no game is there to see
  // it. The guide must then open on 0006 straight away instead of waiting at 0005 for an end that
  // has already come.
  game.Quit();
  game.Advance(40s);
  game.Start();
  game.Wait(2);
  ASSERT_TRUE(TheGuide().IsOpen());
  EXPECT_EQ(TheGuide().CurrentGuideId(), "0006");
  EXPECT_TRUE(game.Find<UIGuideLayer>("GuideLayer").circle.IsShown());
  game.Tap("circle");
  game.Wait(2);
  EXPECT_EQ(TheGuide().CurrentGuideId(), "0010");
}

TEST_F(NewPlayer, ResumesTheFirstStepsAfterARestart) {
  TapDialogAway();
  TapDialogAway();
  game.Wait(2);
  // The saved step is already 0002, which makes the return to 0001 below a choice of the guide and
  // not a lack of progress.
  ASSERT_EQ(Saved(), "0002");
  game.Restart();
  ASSERT_TRUE(TheGuide().IsOpen());
  EXPECT_EQ(TheGuide().CurrentGuideId(), "0001");  // the first of its group
  game.See("Welcome, my lord!");
}

using EstablishedLord = test::GameTest;

TEST_F(EstablishedLord, OpensOnACalmCity) {
  EXPECT_FALSE(TheGuide().IsOpen());
  EXPECT_TRUE(TheGuide().InitTrigGuide());
  EXPECT_TRUE(TheGuide().IsTrigDone("800000"));
  // Guide 800000 is already done, so even a trigger that asks to start at once must leave the
  // guide closed.
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                   {{kGuideId, "800000"}, {kTrigImmediately, true}});
  game.Wait(0.5f);
  EXPECT_FALSE(TheGuide().IsOpen());
}

TEST_F(EstablishedLord, AChangeOfLanguageLeavesTheGuideAsNewUntilTheCityStartsItAgain) {
  ASSERT_TRUE(TheGuide().InitTrigGuide());
  // DisposeUI puts the guide back to its state before the start: the current id is "-1", and
  // InitTrigGuide and CheckArena answer false until InitGuide has run again.
  TheGuide().DisposeUI();
  EXPECT_EQ(TheGuide().CurrentGuideId(), "-1");
  EXPECT_FALSE(TheGuide().InitTrigGuide());
  EXPECT_FALSE(TheGuide().CheckArena());
  TheGuide().InitGuide();
  EXPECT_TRUE(TheGuide().InitTrigGuide());
  EXPECT_TRUE(TheGuide().IsTrigDone("800000"));
}

TEST_F(EstablishedLord, ATriggeredGuideNotYetSeenPlaysItsDialog) {
  game.server->Edit([](sandbox::Player& player) {
    // The sample player has this guide on record as done, and with the record in place the trigger
    // would open nothing.
    player.Remove(player.Get(&proto::Guide::guideId, std::string("900001")));
  });
  // Gives the client time to take in the server's change before InitGuide starts the guide again.
  game.Wait(0.5f);
  TheGuide().InitGuide();
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                   {{kGuideId, "900001"}, {kTrigImmediately, true}});
  game.Wait(0.5f);
  ASSERT_TRUE(TheGuide().IsOpen());
  EXPECT_EQ(TheGuide().CurrentGuideId(), "900001");
}

// "400004" points at the hero button with its line below; at the bottom of the screen the line
// goes above instead. Only a line below turns the arrow up under the target.
TEST_F(EstablishedLord, AStepsLineStandsBelowOrAboveItsTargetAndStaysOnTheScreen) {
  game.server->Edit([](sandbox::Player& player) {
    if (const auto done = player.Get(&proto::Guide::guideId, std::string("400004"))) {
      player.Remove(done);
    }
  });
  game.Wait(0.5f);
  TheGuide().InitGuide();
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                   {{kGuideId, "400004"}, {kTrigImmediately, true}});
  game.Wait(0.5f);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "400004");
  const auto& layer = game.Find<UIGuideLayer>("GuideLayer");
  const auto arrowPoints = [&] {
    // The direction in which the turned arrow's own up axis points: y is 1 when the arrow stands
    // as modelled and -1 when it is turned over.
    return layer.circleVorleHolder.GetNode()->LocalRotation().Apply(engine::kUp);
  };
  EXPECT_TRUE(layer.fingerTextGroup.IsShown());
  EXPECT_FALSE(layer.fingerTextDownGroup.IsShown());
  // Y grows downwards, so a line above the circle has the smaller Y, and one not below 0 has not
  // left the screen at the top.
  EXPECT_GE(layer.fingerTextGroup.Y(), 0);
  EXPECT_LT(layer.fingerTextGroup.Y(), layer.circle.Y());
  EXPECT_NEAR(arrowPoints().y, 1, 1e-4);  // modelled pointing down at the target

  // Were the button higher up, the line would stand below it.
  auto& button = game.Find("menu/heroBtn");
  button.SetY(button.Y() - 450);
  // The step has already given out its line, so it is rewound before the arrow and the line are
  // placed anew.
  Inst<GuideDataRepo>().Find("400004")->Reset();
  TheGuide().ResetArrowPosition();
  EXPECT_TRUE(layer.fingerTextDownGroup.IsShown());
  EXPECT_FALSE(layer.fingerTextGroup.IsShown());
  EXPECT_GT(layer.fingerTextDownGroup.Y(), layer.circle.Y());
  EXPECT_NEAR(arrowPoints().y, -1, 1e-4);
}

TEST_F(EstablishedLord, TheOfficerPostsGuideTheResourcePostFirstThenTheRecruitingOne) {
  game.server->Edit([](sandbox::Player& player) {
    for (const char* id : {"500000", "500103"}) {
      if (const auto done = player.Get(&proto::Guide::guideId, std::string(id))) {
        player.Remove(done);
      }
    }
    // With every officer gone both posts are vacant, which is the state in which the resource post
    // has to come first.
    for (const auto& officer : player.All<proto::CityOfficer>()) player.Remove(officer);
  });
  game.Wait(0.5f);
  TheGuide().InitGuide();
  const auto openPosts = [&] {
    game.TapBuilding("castle");
    game.TapText("Appoint");
    game.Wait(0.5f);
    ASSERT_TRUE(game.IsOpen(ViewId::AppointOfficerView));
  };
  openPosts();
  ASSERT_TRUE(TheGuide().IsOpen());
  EXPECT_EQ(TheGuide().CurrentGuideId(), "500000");

  // The guide and the open views are put away because openPosts starts from the castle in the
  // city.
  TheGuide().CloseGuide();
  CloseAll();
  game.server->Edit([](sandbox::Player& player) {
    const auto heroes = player.All<proto::Hero>();
    // Stands for a player who has finished the first guide and filled the resource post, so that
    // the recruiting post is the one left to point at.
    player.Add(proto::Guide{.guideId = "500000"});
    player.Add(
        proto::CityOfficer{.heroId = heroes.at(0)->id,
                           .index = 0,
                           .position = proto::CityOfficer::OfficerPosition::POSITION_RESOURCE});
  });
  game.Wait(0.5f);
  TheGuide().InitGuide();
  openPosts();
  ASSERT_TRUE(TheGuide().IsOpen());
  EXPECT_EQ(TheGuide().CurrentGuideId(), "500103");
}

TEST_F(EstablishedLord, TheAdvisorPointsAtTheStoreWhenHeHasToldOfAnOffer) {
  const auto store = Find<MainScreen>()->Control("shopTrigBtn");
  store->SetVisible(true);  // as an offer that the server opened shows it
  game.Open(ViewId::DefaultNpcDialogView, {{kDialog, "A merchant has come, my lord."},
                                           {kGuideAttachUI, NpcGuideAttachUI::STORE_NONIFY_TRIG}});
  game.See("A merchant has come");
  game.TapAt({640, 300});
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::DefaultNpcDialogView));
  // Stops the test here if no arrow came, before the lines below make use of it.
  ASSERT_FALSE(UIArrowTip::IsNull());
  const auto& arrow = UIArrowTip::Inst();
  EXPECT_TRUE(arrow.IsOnStage() && arrow.IsShown());
  // Both corners are taken in root coordinates, as the arrow and the button need not share a
  // parent. The arrow may lie up to 200 to either side.
  const Vector2 button = store->LocalToRoot({0, 0});
  EXPECT_NEAR(arrow.LocalToRoot({0, 0}).x, button.x, 200);
}

TEST_F(EstablishedLord, TheStoryIsToldByTheLordsOwnLeadingHero) {
  game.Open(ViewId::GameStroyLineView);
  const auto& story = game.Find<UIGameStoryLine>("GameStoryLine");
  EXPECT_NE(engine::Camera::Main()->cullingMask, 0u) << "it is told over the city";
  // The portrait is given the leader's picture even though the figure hides it, so both are
  // checked.
  EXPECT_EQ(story.heroFace.GetIcon(), IconUrls::HeroBody(Data::UserRole()->leader));
  // Every hero of the sample has a figure, which stands in place of the portrait.
  EXPECT_TRUE(story.hero.Model());
  EXPECT_FALSE(story.heroFace.IsShown());
}

// The guides whose every step is in the city, played through as a player would.
TEST_F(EstablishedLord, ATriggeredGuideInTheCityLeadsThroughEachOfItsSteps) {
  const std::vector<std::vector<std::string>> chains = {
      {"900031", "900032", "900033", "900034"},  // collecting stone and iron
      {"900061", "900062", "900063"},            // the barbarians' goods at the relic
      {"900051", "900052"},                      // the statues of the greatest lords
      {"900001", "900002"},                      // the second building queue
  };
  for (const auto& chain : chains) {
    game.server->Edit([&](sandbox::Player& player) {
      for (const auto& done : player.All<proto::Guide>()) {
        // Removes the records of this chain alone; the player's other guides stay done and cannot
        // open in between.
        if (std::ranges::find(chain, done->guideId) != chain.end()) player.Remove(done);
      }
    });
    game.Wait(0.3f);
    TheGuide().InitGuide();
    SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                     {{kGuideId, chain.front()}, {kTrigImmediately, true}});
    game.Wait(1.5f);
    std::vector<std::string> shown;
    // The bound on the count ends the loop if a guide does not close. Such a guide is then caught
    // by the check that it is shut after its last step.
    while (TheGuide().IsOpen() && shown.size() < chain.size()) {
      shown.push_back(TheGuide().CurrentGuideId());
      // A dialog step goes on at a tap on the screen, while the others want the tap on the circle
      // around their target.
      if (Inst<GuideDataRepo>().Find(shown.back())->type == GuideType::Dialog) {
        game.TapAt({640, 300});
      } else {
        game.Tap("circle");
      }
      game.Wait(1.5f);
    }
    EXPECT_EQ(shown, chain);
    EXPECT_FALSE(TheGuide().IsOpen()) << chain.front() << " ends with its last step";
    CloseAll();
    game.Wait(0.3f);
  }
}

// The layer that frames a building tells its texts one a tap, with the usual click, then goes.
TEST_F(EstablishedLord, TheFramedBuildingsTextsComeOneATapInTheirOrder) {
  auto& layer = Inst<IntroduceLayer>();
  layer.IntroduceBuild(Config::BuildingIds().DragonCaveId, {"One", "Two", "Three"});
  game.Wait(1);
  auto& said = game.Find<UIIntroduceLayer>("IntroduceLayer").meDialog;
  std::vector<std::string> heard{said.GetText()};
  // "One" is heard before any tap, so the first two taps bring "Two" and "Three" and the third
  // closes the layer. That makes three taps for three texts.
  for (int tap = 0; tap < 3; ++tap) {
    // The history also holds earlier clicks, so each tap is measured by the difference, which must
    // be exactly one.
    const size_t clicks = std::ranges::count(engine::Sound::History(), "Sound/button/default");
    game.TapAt({640, 300});
    game.Wait(0.3f);
    EXPECT_EQ(std::ranges::count(engine::Sound::History(), "Sound/button/default"), clicks + 1);
    // The text belongs to the layer, so it is read only while the layer is still there; after the
    // last tap it is gone.
    if (game.Has("IntroduceLayer")) heard.push_back(said.GetText());
  }
  EXPECT_THAT(heard, ElementsAre("One", "Two", "Three"));
  EXPECT_FALSE(game.Has("IntroduceLayer"));
}

TEST_F(EstablishedLord, TheStoryForgetsTheIntroductionsOfAnotherLanguage) {
  auto& story = Inst<StoryData>();
  story.loadI18N();
  EXPECT_THAT(story.IntroduceText("dragonEgg"), testing::HasSubstr("egg"));
  ASSERT_NE(story.StoryDialogs("dragonStroy"), nullptr);
  Inst<LocaleManager>().SetLanguage("de");  // no story in German
  // Loading in a language without a story must empty what the English load left behind, so the
  // text becomes "" and the dialogs null.
  story.loadI18N();
  EXPECT_EQ(story.IntroduceText("dragonEgg"), "");
  EXPECT_EQ(story.StoryDialogs("dragonStroy"), nullptr);
}

// An arrow that a view shows for one step dims what lies around its object, as a step's mask does,
// and never blacks the view out.
TEST_F(EstablishedLord, AnArrowShownForOneStepLeavesTheViewAroundItInSight) {
  const Ref<IView> view = OpenFull(ViewId::BagStoreView);
  game.Wait(0.5f);
  ASSERT_TRUE(view);
  auto& close = game.Find("closeButton");
  TheGuide().JustShowArrow(*view, close, "900094", 0, 0);
  game.Wait(0.1f);
  EXPECT_LT(game.Find("maskLayer").Alpha(), 0.5f);
}

// The recommended quest makes way for the circle only where the circle's own box meets it.
TEST_F(EstablishedLord, TheRecommendedQuestGivesWayOnlyToACircleOverIt) {
  const auto main = SceneMainView();
  ASSERT_TRUE(main);
  auto& bar = game.Find("recommendTask");
  auto& other = game.Find("challengeBtn");
  ASSERT_TRUE(bar.IsShown());
  const Vector2 barLeft = bar.LocalToRoot({0, bar.ActualSize().y / 2});
  const Vector2 otherCentre = other.LocalToRoot(other.ActualSize() / 2.f);
  // The circle's width is not known until it has been shown once. The lambda captures side by
  // reference and so sees the value that is set after the first JustShowArrow.
  float side = 0;
  const auto pointAt = [&](float gap) {
    // The gap is the space between the circle's right side and the bar's left edge. For a circle
    // 100 wide, a gap of 25 puts its centre 75 to the left of the bar, and a gap of -25 puts it 25
    // to the left, with 25 of the circle over the bar.
    const Vector2 at = barLeft - Vector2{side / 2 + gap, 0};
    // The arrow is placed by an offset from its target, so the wanted point is turned into a
    // distance from the other button's centre.
    TheGuide().JustShowArrow(*main, other, "900094", at.x - otherCentre.x, at.y - otherCentre.y);
    game.Wait(0.1f);
    return bar.Alpha();
  };
  TheGuide().JustShowArrow(*main, other, "900094", 0, 0);
  side = game.Find("circle").ActualSize().x;
  ASSERT_GT(side, 0);
  EXPECT_EQ(pointAt(side / 4), 1.f);   // beside the bar, clear of it
  EXPECT_EQ(pointAt(-side / 4), 0.f);  // over its edge
}

// The arena's arrow at its first fight goes when the arena is left before the fight, rather than
// pointing at nothing over the city.
TEST_F(EstablishedLord, TheArenasArrowGoesWithTheArena) {
  OpenFull(ViewId::ArenaMainView);
  game.WaitUntil([&] { return TheGuide().CurrentGuideId() == "900094"; }, "the arrow", 5);
  // A jump elsewhere closes it without a tap on the arrow or its close button.
  CloseAll();
  game.Wait(0.5f);
  ASSERT_FALSE(game.IsOpen(ViewId::ArenaMainView));
  EXPECT_FALSE(game.Has("maskLayer"));
  // The current step is checked besides the mask, since a guide that still held 900094 would not
  // be over although nothing is drawn.
  EXPECT_NE(TheGuide().CurrentGuideId(), "900094");
}

// The mask covers the arena's own close button, so the arrow brings the guide's: a tap puts the
// hint aside and leaves the arena, whose close button then closes it.
TEST_F(EstablishedLord, TheArenasArrowCanBePutAsideAndTheArenaClosed) {
  OpenFull(ViewId::ArenaMainView);
  game.WaitUntil([&] { return TheGuide().CurrentGuideId() == "900094"; }, "the arrow", 5);
  // Two buttons go by this name. While the hint is up the tap reaches the guide's, and the same
  // call further down reaches the arena's.
  game.Tap("closeButton");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Has("maskLayer"));
  EXPECT_NE(TheGuide().CurrentGuideId(), "900094");
  // The first tap must have closed the hint and nothing more, or the second would have no arena to
  // close.
  ASSERT_TRUE(game.IsOpen(ViewId::ArenaMainView));
  game.Tap("closeButton");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::ArenaMainView));
}

}  // namespace
}  // namespace torvane::guide
