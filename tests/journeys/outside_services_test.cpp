/*
 * Checks what the game hands to services outside it: reminders left on the device, push tokens,
 * and login reports to the attribution, analytics, social and install services. The platform
 * objects record what they are given, and the tests read those records. Settings and service
 * states that matter at start-up are set before the game starts, and a restart shows what is
 * remembered from one run to the next.
 */
#include "base/format.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "data/data.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "platform/analytics.h"
#include "platform/local_notifications.h"
#include "proto/account.h"
#include "proto/login.h"
#include "tests/loading/loading_fixture.h"

namespace torvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Not;

constexpr char kMilitia[] = "13000001";

class OutsideServices : public test::LoadingTest {
 protected:
  static const std::vector<platform::LocalNotifications::Reminder>& Scheduled() {
    return Inst<platform::LocalNotifications>().Scheduled();
  }

  // What the device holds while the game is away.
  std::map<std::string, platform::LocalNotifications::Reminder> WhileAway() {
    // Pausing the loop stands for leaving the game, which is when the reminders are scheduled.
    // They must be copied before the loop resumes, because resuming withdraws them.
    Inst<engine::Loop>().SetPaused(true);
    std::map<std::string, platform::LocalNotifications::Reminder> byId;
    for (const auto& reminder : Scheduled()) byId[reminder.id] = reminder;
    Inst<engine::Loop>().SetPaused(false);
    return byId;
  }

  static std::vector<std::string> AttributionEvents() {
    std::vector<std::string> names;
    for (const auto& event : Inst<platform::Attribution>().Events()) names.push_back(event.name);
    return names;
  }
};

TEST_F(OutsideServices, RemindersAreLeftForTheTimeAwayAndWithdrawnOnReturn) {
  game.Start();
  // A second passes before the game goes away.
  game.server->Edit([](sandbox::Player& player) {
    // The end times here lie one second beyond the expected delay, to make up for the second
    // waited below: 301 becomes 300 and 701 becomes 700.
    for (const int64_t building : {7, 9}) {
      player.Add(proto::SoldierRecruit{
          .buildingId = building, .sid = kMilitia, .count = 5, .stateEndTime = player.Now() + 301});
    }
    player.One<proto::City>()->protectEndTime = player.Now() + 701;
    player.One<proto::Shelter>()->endTime = player.Now() + 501;
    player.One<proto::UserPersonalData>()->onlineReceiveTime = player.Now() + 7 * 24 * 3600 + 1;
  });
  game.Wait(1);

  auto away = WhileAway();
  // Indexing the map adds an empty entry for a missing id, so a missing reminder fails on its
  // value. Ids that must be absent are tested with contains instead.
  EXPECT_EQ(away["Train_7"].content, "Your Militia are trained.");
  EXPECT_EQ(away["Train_9"].seconds, 300);
  EXPECT_EQ(away["Shield"].seconds, 700);
  // This reminder comes 600 seconds before the shield ends, so 700 leaves 100. The shelter has 500
  // seconds left, and the same lead would give minus 100, so none is made.
  EXPECT_EQ(away["Shield_A10"].seconds, 100);
  EXPECT_FALSE(away.contains("Shelter_Back")) << "ten minutes before it is already past";
  EXPECT_FALSE(away.contains("Online")) << "exactly a week away";
  EXPECT_THAT(Scheduled(), IsEmpty()) << "back in the game";

  // Turning off this one kind removes both shield reminders and leaves the training ones.
  game.server->Edit(
      [](sandbox::Player& player) { player.Add(proto::NotificationDisabled{.nid = "war"}); });
  game.Wait(1);
  away = WhileAway();
  EXPECT_FALSE(away.contains("Shield"));
  EXPECT_FALSE(away.contains("Shield_A10"));
  EXPECT_TRUE(away.contains("Train_7"));
}

TEST_F(OutsideServices, AStartWithdrawsTheRemindersAndTheLoadingScreenLeavesNone) {
  // Planted before the launch, so an empty list afterwards shows that starting up withdrew it.
  Inst<platform::LocalNotifications>().Create("Train_7", 60, "left by an earlier run");
  game.Launch();
  EXPECT_THAT(Scheduled(), IsEmpty());
  EXPECT_THAT(WhileAway(), IsEmpty());
}

TEST_F(OutsideServices, APushTokenIsKeptRegisteredAndSentAtTheNextLogin) {
  game.Start();
  // The empty token must be ignored: the server may receive one registration, for the second
  // token.
  Inst<platform::LocalNotifications>().onToken("");
  Inst<platform::LocalNotifications>().onToken("token-1");
  game.Wait(1);
  EXPECT_THAT(game.server->Received<proto::RegisteredTokenReq>(MsgId::ID_REGISTERED_TOKEN),
              ElementsAre(Field(&proto::RegisteredTokenReq::token, "token-1")));

  game.Restart();
  EXPECT_EQ(Logins().back().deviceToken, "token-1");
}

TEST_F(OutsideServices, TheLoginIsReportedToEachServiceThatStarted) {
  // Set before the start, because without a key the attribution service gets no events, as the
  // last test shows.
  Inst<Settings>().ATTRIBUTION_KEY = "k4TqZ8wL2nR7vB1xC9mD3s";
  game.Start();
  const auto& attribution = Inst<platform::Attribution>();
  EXPECT_TRUE(attribution.IsStarted());
  // The customer id is a fixed prefix, a comma and the player's uid, so uid 42 gives "001,42".
  EXPECT_EQ(attribution.CustomerUserId(), Format("001,{0}", Data::User()->uid));
  // The list must match in order and in number. One login passes the thresholds 3, 5 and 10
  // together, and each gets its own event.
  EXPECT_THAT(AttributionEvents(),
              ElementsAre("af_login", "LoginCompleted", "mb_level_up", "turret_level_upto_3",
                          "turret_level_upto_5", "turret_level_upto_10"));
  EXPECT_EQ(attribution.Events().at(1).values.at("paidTotal"), "0");
  EXPECT_THAT(Inst<platform::AnalyticsPlatform>().Events(), ElementsAre("login"));
  EXPECT_EQ(Inst<platform::SocialKit>().Activations(), 2) << "at the start and in the city";

  // Hide(false) must stop the game's time and Hide(true) must set it running again.
  Inst<platform::SocialKit>().Hide(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  Inst<platform::SocialKit>().Hide(true);
  EXPECT_EQ(engine::Time::TimeScale(), 1);

  game.Restart();
  EXPECT_THAT(AttributionEvents(), ElementsAre("af_login", "LoginCompleted"))
      << "the city's levels were reported before";
}

TEST_F(OutsideServices, WithoutTheAnalyticsPlatformTheOthersAreStillTold) {
  Inst<Settings>().ATTRIBUTION_KEY = "k4TqZ8wL2nR7vB1xC9mD3s";
  // With this status at the start the analytics platform records no events, and a push token
  // arriving later is not stored.
  Inst<platform::AnalyticsPlatform>().dependencyStatus = 2;
  game.Start();
  EXPECT_THAT(Inst<platform::AnalyticsPlatform>().Events(), IsEmpty());
  EXPECT_THAT(AttributionEvents(), Contains("af_login"));
  Inst<platform::LocalNotifications>().onToken("token-1");
  EXPECT_EQ(engine::Prefs::GetString(PlayerPrefKey::DEVICE_TOKEN), "") << "no push service";
}

// Builds its own game rather than using the fixture, as it needs a new player.
TEST(OutsideServicesOfANewPlayer, ANewGameIsReportedAndNoKeyReportsNothing) {
  test::Game game({.newPlayer = true});
  Inst<Settings>().ATTRIBUTION_KEY = "k4TqZ8wL2nR7vB1xC9mD3s";
  game.Start();
  EXPECT_THAT(Inst<platform::Attribution>().Events(),
              Contains(Field(&platform::Attribution::Event::name, "NewGame")));
  const std::string uid = ToText(Data::User()->uid);
  using Install = platform::InstallTracker;
  // The registration is reported before the login, both with the player's uid. After the restart
  // below, the same player yields a login alone.
  EXPECT_THAT(Inst<Install>().Events(), ElementsAre(FieldsAre(Install::Kind::Registration, uid),
                                                    FieldsAre(Install::Kind::Login, uid)));

  // Clearing the key silences the attribution service alone; the analytics and install services
  // must still get their events.
  Inst<Settings>().ATTRIBUTION_KEY.clear();
  game.Restart();
  EXPECT_THAT(Inst<platform::Attribution>().Events(), IsEmpty());
  EXPECT_THAT(Inst<platform::AnalyticsPlatform>().Events(), Not(IsEmpty()));
  EXPECT_THAT(Inst<platform::InstallTracker>().Events(),
              ElementsAre(Field(&platform::InstallTracker::Event::kind,
                                platform::InstallTracker::Kind::Login)));
}

}  // namespace
}  // namespace torvane
