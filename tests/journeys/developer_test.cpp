/*
 * Drives the developer panel from the city screen: giving items, setting the campaign's stage,
 * starting a guide step, playing a hero war and signing in to the social network. The fixture
 * turns the developer setting on before it launches the game, then gets past the choice of servers
 * into the city, where the button that opens the panel is. The tests type into the panel and check
 * the outcome in the player's data, the requests the server received, the scene or the log. The
 * last test starts a game without the setting and finds no button.
 */
#include "proto/developer.h"
#include "base/log.h"
#include "config/tables/items.h"
#include "core/settings.h"
#include "data/data.h"
#include "platform/analytics.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "tests/support/game/game.h"
#include "ui/ports/guide.h"
#include "ui/scene_names.h"
#include "war/challenge/hero_war_scene.h"

namespace torvane::test {
namespace {

// The developer panel, in English and in Arabic, for a lord started with --developer.
class DeveloperPanel : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Set before the launch, since it changes how the loading itself goes.
    Inst<Settings>().DEVELOPER = true;
    game.Launch();
    // A developer's loading stops at the choice of servers.
    game.WaitUntil(
        [&] {
          // The condition acts as well as checks: whenever it runs and finds the choice of
          // servers, it taps login, and it ends only once the city is the scene.
          if (game.Has("pointHost")) game.Tap("login");
          return game.IsInScene(kCityScene);
        },
        "the city");
    game.Wait(1);
  }

  // A missing stack counts as none owned, so callers can compare amounts before and after a gift.
  int64_t Owned(const std::string& gid) {
    const auto stack = Data::GoodsByGid(gid);
    return stack ? stack->number : 0;
  }

  Game game{{.language = GetParam()}};
};

TEST_P(DeveloperPanel, GivesAnItemThatLandsInTheBagAndSendsNothingForANumberThatIsNone) {
  const std::string gid = Config::ShopHash()["32010001"]->GoodsId;
  game.Tap("testButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TestWinView));
  game.See("1001000001");

  game.Fill("thingId", gid);
  game.Fill("number", "three");
  game.Tap("confirmBtn");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Sees("\"three\"")) << "the command refuses it quietly";
  // The refusal happens in the client: no request reaches the server.
  EXPECT_TRUE(game.server->Received<proto::GiveThingReq>(MsgId::ID_TEST_GIVETHING).empty());

  // Counted first, so the check holds even if the lord already owns some. The item's id is still
  // in its field from the attempt above.
  const int64_t owned = Owned(gid);
  game.Fill("number", "3");
  game.Tap("confirmBtn");
  game.WaitUntil([&] { return Owned(gid) == owned + 3; }, "the three goods");

  game.Back();
  game.Tap("menu/bagBtn");
  game.Tap("bagTab");
  game.Tap("type1");
  game.See(Config::GoodsHash()[gid]->Name);
}

TEST_P(DeveloperPanel, SetsTheCampaignsStage) {
  game.Tap("testButton");
  game.Fill("resetChallengeTxt", "33010008");
  game.Tap("resetChallenge");
  game.WaitUntil([] { return Data::UserChallengeLog()->stage == "33010008"; }, "the stage");
}

TEST_P(DeveloperPanel, StartsTheGuideStepTypedIn) {
  game.Tap("testButton");
  // The spaces around the id must not matter: the guide reports plain "400004" below.
  game.Fill("guideId", " 400004 ");
  game.Tap("testGuide");
  EXPECT_FALSE(game.IsOpen(ViewId::TestWinView));
  const auto guide = Find<GuidePort>();
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->CurrentGuideId(), "400004");
  EXPECT_TRUE(guide->IsOpen());
}

TEST_P(DeveloperPanel, PlaysTheHeroWarToItsEndAndLeavesForTheCity) {
  game.Tap("testButton");
  game.Tap("heroWarButton");
  game.WaitForScene(kHeroWarScene);
  // The logic can be absent while the scene is being set up, so it is looked for before it is
  // asked.
  game.WaitUntil(
      [] { return Find<war::HeroWarSceneLogic>() && Find<war::HeroWarSceneLogic>()->isRunning(); },
      "the battle");
  const auto logic = Find<war::HeroWarSceneLogic>();
  ASSERT_EQ(logic->selfHeroList().size(), 3u);
  ASSERT_EQ(logic->enemyHeroList().size(), 3u);
  game.See(GetParam() == std::string("ar") ? "أبطالك" : "Your heroes");

  // Somebody is hit within the first seconds, and the 2000 frames after the first take 40.
  game.Wait(12);
  bool hurt = false;
  for (const auto& hero : logic->enemyHeroList()) hurt = hurt || hero->blood()->Value() < 100;
  EXPECT_TRUE(hurt);
  game.WaitUntil([&] { return !logic->isRunning(); }, "the end of the hero war", 60);
  // The first frame and the 2000 after it.
  EXPECT_EQ(logic->frameIndex(), 2001);

  // The replay plays the same record again from its first frame, and leaving still goes back to
  // where the panel was.
  game.Tap("testReplayButton");
  game.WaitUntil(
      [] {
        // Looked up afresh rather than through the earlier pointer. A frame index below 100 tells
        // the restarted battle from the finished one, which stood at 2001.
        const auto again = Find<war::HeroWarSceneLogic>();
        return again && again->isRunning() && again->frameIndex() < 100;
      },
      "the replay");
  game.Tap("exitButton");
  game.WaitForScene(kCityScene);
}

TEST_P(DeveloperPanel, SignsInToTheSocialNetworkOnceAndLogsHowItEnded) {
  std::vector<std::string> lines;
  // The listener writes into lines, so it is declared after it and destroyed before it.
  const LogListener listener([&](LogLevel, std::string_view line) {
    if (line.starts_with("FB ")) lines.emplace_back(line);
  });
  auto& kit = Inst<platform::SocialKit>();
  ASSERT_TRUE(kit.IsInitialized());
  game.Tap("testButton");

  // Without an account on the device the sign-in fails at once.
  game.Tap("FBLogin");
  EXPECT_EQ(lines, std::vector<std::string>{"FB has logged fail"});
  EXPECT_EQ(kit.Permissions(), std::vector<std::string>{"public_profile"});

  // From here a sign-in stays pending until the test answers it, which lets the test choose the
  // outcome and the moment.
  kit.StandInForNetwork();
  lines.clear();
  game.Tap("FBLogin");
  ASSERT_TRUE(kit.IsLoggingIn());
  // A cancelled sign-in logs the same single line as a failed one.
  kit.AnswerLogIn("", std::nullopt, {.cancelled = true});
  EXPECT_EQ(lines, std::vector<std::string>{"FB has logged fail"});

  lines.clear();
  game.Tap("FBLogin");
  // The answer comes after the panel is gone, and is still told.
  game.Tap("closeButton");
  kit.AnswerLogIn("10001", "Ada Lovelace");
  EXPECT_EQ(lines, (std::vector<std::string>{"FB has logged in su", "FB =====>10001"}));

  // Signed in already, the button asks nothing.
  lines.clear();
  game.Tap("testButton");
  game.Tap("FBLogin");
  EXPECT_FALSE(kit.IsLoggingIn());
  EXPECT_TRUE(lines.empty());
}

TEST(DeveloperPanelHidden, TheTestButtonShowsOnlyForDevelopers) {
  Game game;
  game.Start();
  EXPECT_FALSE(game.Has("testButton"));
}

INSTANTIATE_TEST_SUITE_P(Languages, DeveloperPanel, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane::test
