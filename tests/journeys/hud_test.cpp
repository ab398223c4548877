/*
 * Plays journeys on the city's main screen. A test edits the sandbox server's player or pushes it
 * a notification, lets game time pass, then finds widgets by their paths or looks for text. Edits
 * to a running game are followed by a wait, since the client needs time to receive the change and
 * redraw. Journeys on the shared fixture get one running game each, while those about text
 * direction build a game per language or take the language as a parameter. Where the screen is
 * mirrored, the checks compare places in root coordinates, so that one test serves both
 * directions.
 */
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "proto/chat.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/kingdom_records.h"
#include "proto/military_records.h"
#include "proto/shop.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/player.h"
#include "tests/support/game/game.h"
#include "toolkit/picture.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "ui/pointers.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/main_screen.h"
#include "ui/views.h"
#include "ui/widgets/activity_icon.h"
#include "ui/widgets/hud_items.h"

namespace torvane {
namespace {

using MainScreenJourney = test::GameTest;

// In seconds, to be added to the server's clock: long enough that nothing given this end time runs
// out during a journey.
constexpr int32_t kHour = 3600;

TEST_F(MainScreenJourney, TheEstablishedLordSeesACalmCityWithItsStock) {
  EXPECT_FALSE(HasOpenedView());
  game.See("2.4M");    // food
  game.See("50,000");  // diamonds
  game.See("VIP5");
  game.See("Brenna has summoned the hero Seraphine!");  // the news of the kingdom
  game.See("Sun Wardens are recruiting!");              // the world's chat, after the login
  // Sees only answers yes or no, so it can check that a text is absent.
  EXPECT_FALSE(game.Sees("The barbarians near the"));   // but none of Osric's, who is blocked
}

TEST_F(MainScreenJourney, TheTaskBarMakesWayForAMoveAndForTheGuidesPointerAndComesBack) {
  ASSERT_TRUE(game.Has("recommendTask"));
  const auto screen = Find<MainScreen>();
  ASSERT_TRUE(screen);
  // Taken while the bar is fully shown, as the place that the button must still have once the bar
  // is covered.
  const Vector2 challenge = game.Find("challengeBtn").LocalToRoot({0, 0});
  screen->EnterMoveState();
  game.Wait(0.1f);
  EXPECT_FALSE(game.Has("recommendTask"));
  game.See("Tap a free plot");
  // The cover is asked for while the move still hides the bar, so leaving the move must bring the
  // bar back covered, not in full.
  screen->CoverRecommendTask(true);
  screen->QuitMoveState();
  game.Wait(0.1f);
  // Under the pointer it only turns clear, so that the pointer's target above it stays put.
  toolkit::Widget& bar = game.Find("recommendTask");
  // The bar must still be found here: it keeps its room in the layout at zero alpha, and it stops
  // taking touches, so an unseen bar cannot swallow a tap.
  EXPECT_EQ(bar.Alpha(), 0);
  EXPECT_FALSE(bar.IsTouchable());
  EXPECT_EQ(game.Find("challengeBtn").LocalToRoot({0, 0}), challenge);
  // With the move already over, lifting the cover is all that is left to do, and it must restore
  // both the alpha and the touches.
  screen->CoverRecommendTask(false);
  game.Wait(0.1f);
  EXPECT_TRUE(game.Has("recommendTask"));
  EXPECT_EQ(bar.Alpha(), 1);
  EXPECT_TRUE(bar.IsTouchable());
}

TEST_F(MainScreenJourney, APushedAnnouncementScrollsAcross) {
  game.server->Edit([](sandbox::Player& player) {
    // The end lies an hour ahead so that the announcement is still valid when the one before it
    // has finished.
    player.Add(proto::GlobalMarquee{
        .mid = "temporary", .params = "The gates open at dawn", .endTime = player.Now() + kHour});
  });
  // The sandbox's own announcement has the bar first; this one follows it.
  game.Wait(1);
  EXPECT_TRUE(game.Sees("Brenna has summoned"));
  EXPECT_FALSE(game.Sees("The gates open at dawn"));
  // The limit is generous because the first announcement has to run its course before this one
  // gets the bar.
  game.WaitUntil([&] { return game.Sees("The gates open at dawn"); }, "the announcement", 40);
  auto& text = game.Find("gameNotice/noticeText");
  // A copy of the place, since the reference reads the moving widget anew at each call. The text
  // runs leftward, so a later X must be smaller.
  const float start = text.X();
  game.Wait(3);
  EXPECT_LT(text.X(), start);

  game.Tap("gameNotice/closeBtn");
  EXPECT_FALSE(game.Has("gameNotice"));
}

TEST_F(MainScreenJourney, APushedChatLineShowsInTheStripAsItWasTyped) {
  game.server->Edit([](sandbox::Player& player) {
    // Push delivers a message by its id, where Add and One change the player's records. The strip
    // is thus fed as it would be by another lord's words.
    player.Push(MsgId::ID_CHAT_NOTIFY,
                proto::ChatNotify{
                    .chatChannel = proto::ChatChannel::WORLD,
                    .chatMessage = MakePtr(proto::ChatMessage{
                        .chatType = proto::ChatType::MESSAGE,
                        .userInfo = MakePtr(proto::UserInfo{.uid = 900009, .userName = "Wulf"}),
                        .msg = "[b]Hi",
                        .time = player.Now()})});
  });
  game.Wait(0.5f);
  // The message carries the bare name; the strip adds the colon.
  game.See("Wulf:");
  game.See("[b]Hi");  // shown as typed, not as markup
}

// The strip keeps the two newest lines: a new one scrolls in, and the oldest goes half a second
// later, or at once when another comes sooner.
TEST_F(MainScreenJourney, ChatLinesScrollInAndTheTwoNewestStay) {
  // Sends one world chat line under the given name. It does not wait, so the caller decides how
  // soon the next line follows. The inner lambda copies the two pointers, which is enough because
  // the callers pass literals.
  const auto say = [this](const char* name, const char* text) {
    game.server->Edit([=](sandbox::Player& player) {
      player.Push(MsgId::ID_CHAT_NOTIFY,
                  proto::ChatNotify{
                      .chatChannel = proto::ChatChannel::WORLD,
                      .chatMessage = MakePtr(proto::ChatMessage{
                          .chatType = proto::ChatType::MESSAGE,
                          .userInfo = MakePtr(proto::UserInfo{.uid = 900010, .userName = name}),
                          .msg = text,
                          .time = player.Now()})});
    });
  };
  // The sender's name on a line of the strip, counted from the older one: 0 is the older and 1 the
  // newer once two lines remain. The name carries its colon.
  const auto line = [this](int index) {
    return game.Find("chatList/0/n0/" + std::to_string(index) + "/nameLabel")
        .As<toolkit::Text>()
        .GetText();
  };
  // Two lines must stand there already, or the next one would not make a third.
  ASSERT_TRUE(game.Has("chatList/0/n0/1"));
  say("Alda", "first");
  game.Wait(0.1f);
  EXPECT_TRUE(game.Has("chatList/0/n0/2"));  // three, while the newest scrolls in
  // Sent about a tenth of a second after the first, well inside the half second for which an
  // outgoing line may linger.
  say("Bert", "second");
  game.Wait(0.1f);
  // Two old lines and two new ones make four, yet only Alda and Bert may be left a tenth of a
  // second later: the old ones do not wait out their half second.
  EXPECT_FALSE(game.Has("chatList/0/n0/2"));
  EXPECT_EQ(line(0), "Alda:");
  EXPECT_EQ(line(1), "Bert:");
  // Long enough for a removal still pending from Alda's line to come due. Bert must stay at index
  // 1, so such a removal may not take one line too many.
  game.Wait(1);
  EXPECT_FALSE(game.Has("chatList/0/n0/2"));
  EXPECT_EQ(line(1), "Bert:");
}

TEST_F(MainScreenJourney, ARedPacketInTheChatIsMarkedOnTheStrip) {
  // The login's own chat must not raise the mark, or finding it later would prove nothing.
  EXPECT_FALSE(game.Has("chatCom/redPackTip"));
  game.server->Edit([](sandbox::Player& player) {
    player.Push(MsgId::ID_CHAT_NOTIFY,
                proto::ChatNotify{
                    .chatChannel = proto::ChatChannel::WORLD,
                    .chatMessage = MakePtr(proto::ChatMessage{
                        .chatType = proto::ChatType::RED_PACKET,
                        .userInfo = MakePtr(proto::UserInfo{.uid = 900011, .userName = "Gilda"}),
                        .time = player.Now()})});
  });
  game.Wait(0.5f);
  auto& mark = game.Find("chatCom/redPackTip");
  // One sample of the scale, compared with another a tenth of a second later: a difference shows
  // that the mark is animated and not merely visible.
  const float scale = mark.Scale().x;
  game.Wait(0.1f);
  EXPECT_NE(mark.Scale().x, scale);  // it asks to be opened
}

// The arena's and the power chest's hints stand over their buildings while those are in sight, and
// at the scene's edge with their arrows turned toward them while not; a drag carries them along,
// and they never lie on each other.
TEST_F(MainScreenJourney, TheSceneHintsFollowTheirBuildings) {
  game.Wait(35);
  const auto& kinds = Config::BuildingIds();
  auto& arena = game.Find<UIStatusIconqSquare>("arenaTip");
  auto& chest = game.Find<UIStatusIconqSquare>("powerChestTip");
  // Where the building stands on the interface, in root coordinates. The camera's y runs up and
  // the interface's runs down, so y is flipped against the screen's height: on a screen 720 high,
  // a point at 500 becomes 220.
  const auto footOf = [](const std::string& bid) {
    const auto node = engine::Scenes::Find(CityScene::StaticBuildingName(bid));
    const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(node->Position());
    return toolkit::GetRoot().GlobalToLocal(
        {screen.x, Inst<engine::Loop>().ScreenSize().y - screen.y});
  };
  // A widget's position is given in its parent's coordinates, so the middle is converted through
  // the parent and not through the widget itself.
  const auto middleOf = [](const toolkit::Widget& widget) {
    return widget.Parent()->LocalToRoot(widget.Position() + widget.Size() / 2.f);
  };
  const Vector2 root = toolkit::GetRoot().Size();
  // Count how often a hint stood over its building and how often it pointed. Both must end above
  // zero, or one branch of the loop would have passed without being tried.
  int over = 0, pointing = 0;
  std::vector<Vector2> arenaPlaces;
  // Up to the arena, which lies far below the castle, and on to the left and back.
  for (const Vector2 drag :
       {Vector2{0, 0}, Vector2{-500, 0}, Vector2{500, -300}, Vector2{0, -300}, Vector2{0, -300},
        Vector2{0, -150}, Vector2{-400, 0}, Vector2{600, 0}}) {
    // The first entry drags nothing, so the opening view is checked too. Each drag starts at the
    // middle of a 1280 by 720 screen: {-500, 0} runs from x 640 to x 140.
    if (drag != Vector2{0, 0}) game.Drag({640, 360}, Vector2{640, 360} + drag);
    game.Wait(0.5f);
    for (const auto& [tip, bid] :
         {std::pair{&arena, kinds.ArenaId}, std::pair{&chest, kinds.PowerChestId}}) {
      ASSERT_TRUE(tip->IsShown()) << bid;
      const Vector2 foot = footOf(bid);
      const Vector2 middle = middleOf(*tip);
      // Only the hint's middle has to lie on the screen, strictly within its edges.
      EXPECT_TRUE(middle.x > 0 && middle.x < root.x && middle.y > 0 && middle.y < root.y)
          << bid << " at " << middle.x << "," << middle.y;
      // A visible arrow means that the hint is at the edge; without one it must stand over its
      // building.
      if (tip->arrow.IsVisible()) {
        ++pointing;
        const Vector2 arrow =
            tip->LocalToRoot(tip->arrow.Position() + tip->arrow.Size() / 2.f) - tip->Offset();
        // The product of two unit vectors is the cosine of the angle between them, so above 0.99
        // the arrow is within about eight degrees of the building's direction.
        EXPECT_GT(glm::dot(glm::normalize(arrow - middle), glm::normalize(foot - middle)), 0.99f)
            << bid << " points toward its building";
      } else {
        ++over;
        EXPECT_NEAR(middle.x, foot.x, 1) << bid << " stands over its building";
        // A smaller y is higher up, so the hint's middle is above the building's point.
        EXPECT_LT(middle.y, foot.y) << bid;
      }
    }
    // Boxes of one size are clear of each other once their middles are a full width apart across
    // or a full height apart down. The arena's size is used for both hints.
    const Vector2 apart = glm::abs(middleOf(arena) - middleOf(chest));
    EXPECT_TRUE(apart.x >= arena.Width() || apart.y >= arena.Height()) << "the hints lie apart";
    arenaPlaces.push_back(middleOf(arena));
  }
  EXPECT_GT(over, 0);
  EXPECT_GT(pointing, 0);
  // The drags add up to 200 across and 1050 upward, so they do not lead back to the start, and a
  // hint that follows them should end elsewhere.
  EXPECT_NE(arenaPlaces.front(), arenaPlaces.back()) << "the arena's hint follows the drags";
}

TEST_F(MainScreenJourney, ReliefSuppliesShowUntilTheyAreCollected) {
  EXPECT_FALSE(game.Has("reliefSupply"));
  // The whole record is replaced, so the resources not named here fall back to their defaults and
  // food alone is offered.
  game.server->Edit([](sandbox::Player& player) {
    *player.One<proto::ReliefResource>() = {.food = 50'000, .reliefTime = player.Now()};
  });
  game.Wait(1.5f);
  // The guiding character says so once, and points at them.
  ASSERT_TRUE(game.IsOpen(ViewId::DefaultNpcDialogView));
  game.TapText("Tap to continue");
  game.Wait(0.5f);
  // Read just before the tap, so that the difference afterwards is what the collection gave.
  const auto food = Data::City()->food;
  game.Tap("reliefSupply");
  game.Wait(0.5f);
  EXPECT_FALSE(game.Has("reliefSupply"));
  EXPECT_EQ(Data::City()->food, food + 50'000);
}

TEST_F(MainScreenJourney, AnOfferOpenedByTheServerIsToldOfNowOrAfterTheCastlesUpgrade) {
  using Trigger = proto::StoreTriggerNotify::TriggerType;
  // Pushes the same store each time and varies only the trigger, so any difference in what the
  // client does comes from the trigger.
  const auto offer = [&](Trigger trigger) {
    game.server->Edit([&](sandbox::Player& player) {
      player.Push(
          MsgId::ID_STORE_TRIGGER_NOTIFY,
          proto::StoreTriggerNotify{.store = MakePtr(proto::Store{.purchaseGroupId = "52000001",
                                                                  .endTime = player.Now() + kHour}),
                                    .triggerTye = trigger});
    });
    game.Wait(0.5f);
  };

  offer(Trigger::CASTLE_UPGRADE);  // kept for when the castle's own screens have closed
  EXPECT_FALSE(game.IsOpen(ViewId::DefaultNpcDialogView));
  // No dialog opens, but the purchase group is remembered in the local cache, which is what lets
  // the offer be told of later.
  EXPECT_EQ(Inst<LocalCache>().StoreTrigGroupId, "52000001");

  // A trigger that has no castle screens to wait for brings up the dialog straight away.
  offer(Trigger::BATTLE_RECOVER);
  ASSERT_TRUE(game.IsOpen(ViewId::DefaultNpcDialogView));
  game.See("a bundle for builders");
}

TEST_F(MainScreenJourney, AnOpenedOfferCountsDownOnItsButton) {
  game.server->Edit([&](sandbox::Player& player) {
    player.Push(MsgId::ID_STORE_TRIGGER_NOTIFY,
                proto::StoreTriggerNotify{
                    .store = MakePtr(proto::Store{.purchaseGroupId = "52000001",
                                                  .endTime = player.Now() + kHour}),
                    .triggerTye = proto::StoreTriggerNotify::TriggerType::CASTLE_UPGRADE});
  });
  game.Wait(1.5f);
  auto& button = game.Find<UIActivityIcon>("shopTrigBtn");
  ASSERT_TRUE(button.IsShown());
  const std::string first = button.title.GetText();
  // An hour less about two seconds reads 59:58. Matching only "59:5" allows anything from 59:50 to
  // 59:59, so the exact moment of the redraw does not matter.
  EXPECT_TRUE(first.starts_with("59:5")) << first;
  // Two seconds are more than one step of the countdown, so the text must have changed.
  game.Wait(2);
  EXPECT_NE(button.title.GetText(), first);
}

// A button whose time was hidden shows its time again on the ground behind it, not bare.
TEST_F(MainScreenJourney, ATimeShownAgainComesBackOnItsGround) {
  auto& button = game.Find<UIActivityIcon>("activityBtn");
  // The widget is driven directly, with no server involved: hiding takes the ground away, and
  // setting a time must bring back both the text and the ground.
  button.HideTimeGroup();
  ASSERT_FALSE(button.titleBg.IsVisible());
  button.SetLeftTime("1:00");
  EXPECT_TRUE(button.title.IsVisible());
  EXPECT_TRUE(button.titleBg.IsVisible());
}

TEST_F(MainScreenJourney, ADestroyedCityClosesEverythingAndLeadsToTheWorld) {
  // Some view has to be open beforehand, or there would be nothing for the destruction to close.
  game.Open(ViewId::MainQuestView);
  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::WallState>()->state = proto::WallState::StateType::STATE_DESTROYED;
  });
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::MainQuestView));
  game.See("Your city was destroyed");
  EXPECT_FALSE(game.Has("closeButton")) << "the prompt can only be confirmed";
}

TEST_F(MainScreenJourney, ARallyOfTheKingdomRaisesTheAllianceAlertUntilItEnds) {
  // Kept outside the edit because a later edit needs it to remove the same rally.
  int64_t rally = 0;
  game.server->Edit([&](sandbox::Player& player) {
    // The lord and the union record get the same id, which makes the lord a member of that
    // alliance before the rally is added.
    player.One<proto::User>()->unionId = 77;
    player.One<proto::Union>()->unionId = 77;
    // The rally takes the kingdom of the lord's own city. Its id is read from the record that Add
    // returns, since none is given here.
    rally = player.Add(proto::RallyTask{.kingdom = player.One<proto::City>()->kingdom})->id;
  });
  game.Wait(0.5f);
  ASSERT_TRUE(game.Has("unionRallyAlert"));
  const auto& holder = game.Find<toolkit::Holder>("unionRallyAlert/holder");
  ASSERT_TRUE(holder.GetNode());
  EXPECT_EQ(holder.GetNode()->name, "allianceVorleAlert");
  // The trailing underscore is needed because union is a C++ keyword.
  auto& union_ = game.Find<UIButtonMainMenu>("menu/unionBtn");
  ASSERT_TRUE(union_.effectHolder.GetNode());
  EXPECT_TRUE(union_.effectHolder.IsVisible());

  game.server->Edit(
      [&](sandbox::Player& player) { player.Remove(player.Get<proto::RallyTask>(rally)); });
  game.Wait(0.5f);
  EXPECT_FALSE(game.Has("unionRallyAlert"));
  EXPECT_FALSE(union_.effectHolder.IsVisible());
  // The node is still held after the rally ends, so hiding the holder is not enough: the node must
  // be inactive as well.
  EXPECT_FALSE(union_.effectHolder.GetNode()->IsActiveSelf()) << "kept, but switched off";
}

TEST_F(MainScreenJourney, TheBottomMenuOpensWhatExists) {
  const std::pair<const char*, ViewId> buttons[] = {{"menu/heroBtn", ViewId::HeroView},
                                                    {"menu/questButton", ViewId::MainQuestView},
                                                    {"menu/bagBtn", ViewId::BagStoreView},
                                                    {"menu/unionBtn", ViewId::UnionGuideView},
                                                    {"menu/mailBtn", ViewId::MailHomeView}};
  for (const auto& [path, view] : buttons) {
    game.Tap(path);
    // The expectation follows the registry: a button whose view is registered must open it, and
    // one whose view is not must open nothing.
    EXPECT_EQ(game.IsOpen(view), IsViewRegistered(view)) << path;
    // Goes back only from a view that did open, so that the next button is tapped on the main
    // screen again.
    if (game.IsOpen(view)) game.Back();
  }
}

TEST_F(MainScreenJourney, TheHeroButtonIsMarkedOnceAHeroCanBeSummoned) {
  auto& hero = game.Find<UIButtonMainMenu>("menu/heroBtn");
  EXPECT_EQ(hero.tipControl.SelectedPage(), "noTip");
  game.server->Edit([](sandbox::Player& player) {
    // Only fragments are added, no hero: the mark has to come from what they make possible.
    player.Add(proto::HeroFragment{.hid = "40000031", .number = 50});
  });
  game.Wait(0.5f);
  EXPECT_EQ(hero.tipControl.SelectedPage(), "mark");
}

TEST_F(MainScreenJourney, AnIdleNoviceIsPointedAtTheTaskUntilATap) {
  // The castle's level is set for the login, so it takes effect with the restart below and the
  // client starts out as a novice's.
  game.server->EditAtLogin([](sandbox::Player& player) {
    const auto& ids = player.Table<config::BuildingIds>();
    player.Get(&proto::Building::bid, ids.CastleId)->level =
        player.Table<config::Constants>().NoviceCastleLevel;
  });
  game.Restart();
  // Looks the finger up afresh each time and allows for its absence, since it need not exist
  // before it is first shown.
  const auto shown = [] {
    const auto tip = toolkit::GetRoot().FindChild("fingerTip");
    return tip && tip->IsShown();
  };
  game.Wait(40);
  EXPECT_FALSE(shown());
  // Together with the wait before it, this places the finger's appearance between 40 and 55
  // seconds of idleness.
  game.WaitUntil(shown, "the idle finger", 15);
  game.See("Tap here to carry on!");
  const auto& go = game.Find("recommendTask/goBtn");
  // The finger is a child of the root, so its position can be compared directly with the button's
  // edge in root coordinates.
  const Vector2 tip = toolkit::GetRoot().FindChild("fingerTip")->Position();
  EXPECT_NEAR(tip.x, go.LocalToRoot({go.Width(), 0}).x, 1) << "at the button's right edge";

  game.Tap("recommendTask");
  EXPECT_FALSE(shown());
}

TEST_F(MainScreenJourney, ABuildingsPanelLeavesOnlyTheStockAboveTheCity) {
  // The parts that must go while the panel is open and return after it. The stock is not among
  // them, as the panel leaves it in view.
  const char* const hud[] = {"headInfo", "menu",        "recommendTask",
                             "chatCom",  "boostButton", "shopBtn"};
  game.TapBuilding("castle");
  game.TapText("Upgrade");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  game.See("2.4M");  // food, which the upgrade spends
  for (const char* path : hud) EXPECT_FALSE(game.Has(path)) << path;
  game.Back();
  for (const char* path : hud) EXPECT_TRUE(game.Has(path)) << path;
}

TEST_F(MainScreenJourney, AScreenThatHidesTheCityHidesTheMainScreenToo) {
  // Set directly, without opening a view, so that the effect of the background alone is seen.
  SetBackground(BackgroundOption::NONE);  // what a view over the whole screen asks for
  game.Wait(0.1f);
  for (const char* path : {"headInfo", "diamondLabel", "gameNotice", "menu"}) {
    EXPECT_FALSE(game.Has(path)) << path;
  }
  SetBackground(BackgroundOption::NORMAL);
  game.Wait(0.1f);
  for (const char* path : {"headInfo", "diamondLabel", "menu"}) EXPECT_TRUE(game.Has(path)) << path;
}

TEST(MainScreenInEachDirection, AChatLineIsCutToTheRoomBesideItsSender) {
  for (const char* language : {"en", "ar"}) {
    // Each language gets a game of its own, which has to be started by hand because no fixture
    // does it here.
    test::Game game({.language = language});
    game.Start();
    for (const char* row : {"chatCom/chatList/0/n0/0/", "chatCom/chatList/0/n0/1/"}) {
      const auto& sender = game.Find<toolkit::Text>(std::string(row) + "nameLabel");
      const auto& words = game.Find<toolkit::Text>(std::string(row) + "msgLabel");
      // A line that was not cut would say nothing about the room it is given, so both must end in
      // dots before their places are compared.
      ASSERT_TRUE(words.GetText().ends_with("...")) << language;
      // Measures the drawn words, not their box: the origin is where the text begins inside the
      // widget. An Arabic line may leave its box's left part empty.
      const float from = words.X() + words.TextOrigin().x, to = from + words.TextWidth();
      // The words stand clear of the sender, on whichever side it is.
      EXPECT_TRUE(to <= sender.X() || from >= sender.X() + sender.Width()) << language << row;
    }
  }
}

// Lords of long names speak, as they do over an hour of play; the server's clock in the strip's top
// corner stays clear of the first line's words, at a phone's size and a monitor's, in either
// direction.
TEST(MainScreenInEachDirection, TheStripsClockStandsClearOfTheFirstLinesWords) {
  for (const char* language : {"en", "ar"}) {
    test::Game game({.language = language});
    game.Start();
    for (const char* lord : {"Lisbet of the Vale", "Wren the Elder"}) {
      // Read hands back what the callback returns, so a lord who could not speak stops the test
      // here instead of leaving the strip with shorter names.
      ASSERT_TRUE(game.server->Read([&](sandbox::Player& player) {
        return player.ActNow(lord, "chat");
      })) << lord;
      game.Wait(0.5f);
    }
    for (const Vector2 screen : {Vector2{1280, 720}, Vector2{1920, 1080}}) {
      // The same running game is resized, and the wait lets the strip be laid out anew before
      // anything is measured.
      Inst<engine::Loop>().SetScreenSize(screen);
      game.Wait(1.5f);
      const auto& clock = game.Find<toolkit::Text>("chatCom/severTimeLabel");
      // The clock and the words have different parents, so both are measured in root coordinates,
      // again by their drawn text.
      const float clockFrom = clock.LocalToRoot(clock.TextOrigin()).x;
      const float clockTo = clockFrom + clock.TextWidth();
      const float clockBottom = clock.LocalToRoot({0, clock.TextOrigin().y + clock.TextHeight()}).y;
      const auto& words = game.Find<toolkit::Text>("chatCom/chatList/0/n0/0/msgLabel");
      ASSERT_FALSE(words.GetText().empty()) << language;
      const float from = words.LocalToRoot(words.TextOrigin()).x, to = from + words.TextWidth();
      const float top = words.LocalToRoot(words.TextOrigin()).y;
      // Standing clear sideways only matters if the two share a height, so the first line must
      // begin above the clock's lower edge.
      ASSERT_LT(top, clockBottom) << "the first line stands beside the clock";
      // A few pixels apart, on whichever side the clock is.
      EXPECT_TRUE(to + 4 <= clockFrom || from >= clockTo + 4)
          << language << " " << screen.x << ": words " << from << "-" << to << ", clock "
          << clockFrom << "-" << clockTo;
    }
  }
}

// The guide's arrow over the relief supplies passes a tap on itself to them, but its words, which
// stand wholly on the screen beside it and lie over the castle where the screen is mirrored, let
// taps through to the city.
class GuidesArrow : public test::GameTest, public testing::WithParamInterface<const char*> {
 protected:
  // The parameter is already set when the fixture is constructed, so the game can be built in the
  // right language from the start.
  GuidesArrow() : GameTest({.language = GetParam()}) {}
};

TEST_P(GuidesArrow, TakesTapsOnlyOnItself) {
  game.server->Edit([](sandbox::Player& player) {
    *player.One<proto::ReliefResource>() = {.food = 50'000, .reliefTime = player.Now()};
  });
  game.Wait(1.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::DefaultNpcDialogView));
  // Tapped by place, not by text as elsewhere, because the words differ between the languages.
  game.TapAt({640, 360});  // the guiding character's words go on
  game.Wait(0.5f);
  ASSERT_TRUE(game.Has("arrowTip"));
  auto& arrow = game.Find<UIArrowTip>("arrowTip");
  // The arrow has a text group for either side; the one that is visible is the one to measure and
  // tap.
  const bool left = arrow.textGroupLeft.IsVisible();
  const auto& words = left ? arrow.textGroupLeft : arrow.textGroupRight;
  ASSERT_TRUE(words.IsVisible());
  const float start = words.LocalToRoot({0, 0}).x;
  EXPECT_GE(start, 0);
  EXPECT_LE(start + words.ActualSize().x, toolkit::GetRoot().Width());
  // The middle of the words: the tap must neither open the supplies nor dismiss the arrow.
  game.TapAt(words.LocalToRoot(words.ActualSize() / 2.f));
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::RescueThingView));
  EXPECT_TRUE(game.Has("arrowTip"));
  // The tap that went through may have opened something in the city, which must be closed before
  // the arrow itself is tapped.
  CloseAll();
  game.Wait(0.5f);
  game.Tap("arrowTip");
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::RescueThingView));
  EXPECT_FALSE(game.Has("arrowTip"));
}

INSTANTIATE_TEST_SUITE_P(Languages, GuidesArrow, testing::Values("en", "ar"));

// A count stands at its button's top corner, mostly over the button: at the right in English and
// at the left in Arabic, as far out in either, as the talents' points on the lord's page.
class MarksMirrored : public test::GameTest, public testing::WithParamInterface<const char*> {
 protected:
  MarksMirrored() : GameTest({.language = GetParam()}) {}
};

TEST_P(MarksMirrored, StandOverTheirButtonsCornerMostlyInside) {
  const bool mirrored = std::string_view(GetParam()) == "ar";
  game.Tap("userIcon");
  const auto& button = game.Find("talentButton");
  ASSERT_TRUE(game.Has("talentButton/badge")) << "the lord has talent points to spend";
  const auto& badge = game.Find("talentButton/badge");
  // Under mirroring a widget's local origin may land on its right, so the edges are sorted:
  // corners at 300 and 200 give left 200 and right 300.
  const float left = std::min(button.LocalToRoot({0, 0}).x, button.LocalToRoot(button.Size()).x);
  const float right = std::max(button.LocalToRoot({0, 0}).x, button.LocalToRoot(button.Size()).x);
  const float from = std::min(badge.LocalToRoot({0, 0}).x, badge.LocalToRoot(badge.Size()).x);
  const float to = std::max(badge.LocalToRoot({0, 0}).x, badge.LocalToRoot(badge.Size()).x);
  // How far the badge sticks out past the button's corner, and below how far it reaches in. With a
  // button from 200 to 300, an English badge from 285 to 305 gives 5 out and 15 in; an Arabic one
  // from 195 to 215 gives the same.
  const float out = mirrored ? left - from : to - right;
  const float in = mirrored ? to - left : right - from;
  EXPECT_GT(in, out) << "more over the button than off it";
  // Zero is allowed: a badge flush with the button's edge is still at the corner.
  EXPECT_GE(out, 0) << "at the corner";
  // The badge's middle may be at most half its height from the button's top, so that edge runs
  // through the badge or touches it.
  EXPECT_NEAR(badge.LocalToRoot({0, badge.Height() / 2}).y, button.LocalToRoot({0, 0}).y,
              badge.Height() / 2)
      << "at the top";
}

INSTANTIATE_TEST_SUITE_P(Languages, MarksMirrored, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
