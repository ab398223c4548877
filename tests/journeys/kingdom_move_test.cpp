// A city moves to the neighbour kingdom, which another server runs, and back: from the tile menu of
// the other kingdom's map, through the city's placement, to the new login there; and it immigrates
// to the far kingdom, outside the kingdom clash, through the teleport's information first; in
// English and in Arabic.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/format.h"
#include "config/tables/buildings.h"
#include "config/tables/menus.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "kingdom/kingdom_info_view.h"
#include "proto/city_records.h"
#include "proto/event_records.h"
#include "proto/kingdom.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/building_common.h"
#include "sandbox/features/events.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/connection.h"
#include "ui/views.h"
#include "ui/widgets/number_fields.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/teleport_info_view.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

constexpr const char* kKingdomTeleport = "30100026";

// The teleports that a move needs, as the teleport's button writes them after the ones held, or in
// Arabic before them.
int64_t NeededOf(std::string_view label, bool mirrored) {
  const size_t slash = mirrored ? label.find('/') : label.rfind('/');
  int64_t number = 0;
  for (const char c : mirrored ? label.substr(0, slash) : label.substr(slash + 1)) {
    if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
  }
  return number;
}

class KingdomMoveJourney : public test::WorldJourneyTest {
 protected:
  explicit KingdomMoveJourney(test::GameSetup setup = {}) : WorldJourneyTest(std::move(setup)) {}

  // Shows the kingdom's map by its number in the coordinates.
  WorldSceneLogic& ShowKingdom(int number, const std::string& kingdom) {
    // The position makes way for a tile menu's title that would cover it, so a menu left open
    // is closed first.
    if (const auto scene = Find<WorldSceneLogic>()) scene->HideMenu();
    game.Wait(0.1f);
    game.Tap("distanceXy");
    // The pad that a tap on the field opens types the same number.
    game.Find<UINumberInputLabel>("kInput").SetNumber(number);
    game.Tap("gotoButton");
    game.WaitUntil(
        [&] {
          const auto scene = Find<WorldSceneLogic>();
          return scene && scene->Kingdom() == kingdom && !scene->Infos().empty();
        },
        "the kingdom's map", 30);
    game.Wait(1);
    return *Find<WorldSceneLogic>();
  }

  void TapMenuEntry(const std::string& name) {
    for (int i = 1; i <= 5; ++i) {
      const std::string entry = Format("menu{0}", i);
      if (game.Has(entry) && game.Find<toolkit::Text>(entry + "/title").GetText() == name) {
        return game.Tap(entry);
      }
    }
    FAIL() << "the tile menu has no entry " << name;
  }

  // A free tile near the centre of the map shown.
  int FreeTileHere(WorldSceneLogic& scene) {
    int x = 0, y = 0;
    const std::string centre = game.Find<toolkit::Button>("distanceXy").GetText();
    EXPECT_EQ(std::sscanf(centre.c_str(), "X:%d Y:%d", &x, &y), 2);
    for (int dx = 0; dx < 6; ++dx) {
      for (int dy = 0; dy < 6; ++dy) {
        const int xy = GameUtils::EncodeLocation(x + dx + 2, y + dy + 2);
        if (!scene.InfoAt(xy) && !scene.InfoAt(xy - 1) && !scene.InfoAt(xy - 1000) &&
            !scene.InfoAt(xy - 1001)) {
          return xy;
        }
      }
    }
    return 0;
  }

  // Taps "Migrate" in the menu of a free tile of the map shown.
  void AskToMigrateHere(WorldSceneLogic& scene) {
    const int free = FreeTileHere(scene);
    ASSERT_NE(free, 0);
    scene.CameraPosition(free, true);
    game.Wait(0.5f);
    TapWorld(WorldSceneLogic::Location2Point(free));
    TapMenuEntry(LocaleText(LocaleKey::Menu_immigrant));
  }

  // Opens what an immigration to a free tile of the map shown takes, with the server's answer.
  void OpenTheImmigrationHere(WorldSceneLogic& scene) {
    AskToMigrateHere(scene);
    game.WaitUntil([this] { return game.IsOpen(ViewId::TeleportInfoView); }, "the teleport");
    game.Wait(0.5f);
  }

  // Moves the city to a free tile near the centre of the map shown.
  void MoveHere(WorldSceneLogic& scene, std::string_view shot = "") {
    const std::string teleportWord = Config::MenuHash()["transfer"]->Name;
    const std::string migrateWord = LocaleText(LocaleKey::Menu_immigrant);
    const std::string confirmWord = Config::MenuHash()["confirm"]->Name;
    const int free = FreeTileHere(scene);
    ASSERT_NE(free, 0);
    scene.CameraPosition(free, true);
    game.Wait(0.5f);
    TapWorld(WorldSceneLogic::Location2Point(free));
    // While a kingdom clash joins the two, the clash's teleport moves the city at once; otherwise
    // the kingdom teleport first tells what the move takes.
    const bool clash = game.Has("menu2") && [&] {
      for (int i = 1; i <= 5; ++i) {
        const std::string entry = Format("menu{0}", i);
        if (game.Has(entry) && game.Find<toolkit::Text>(entry + "/title").GetText() == teleportWord)
          return true;
      }
      return false;
    }();
    TapMenuEntry(clash ? teleportWord : migrateWord);
    if (!clash) {
      game.WaitUntil([this] { return game.IsOpen(ViewId::TeleportInfoView); }, "the teleport");
      game.Wait(0.5f);
      // Where the journeys may leave their pictures, for a developer to look at.
      if (const char* folder = std::getenv("TORVANE_SHOTS"); folder && !shot.empty()) {
        game.Shot(Format("{0}/{1}.png", folder, shot));
      }
      game.Tap("confirmButton");
    }
    game.WaitUntil([&] { return scene.GetPlaceMode() == world::PlaceMode::TRANSFER; },
                   "placement to begin");
    game.Wait(0.3f);
    game.TapText(confirmWord);
    game.Tap("yesBtn");
  }

  void WaitForTheMove(const std::string& kingdom) {
    game.WaitUntil([this] { return game.IsOpen(ViewId::TeleportOtherHostProcessView); },
                   "the move's progress");
    game.WaitUntil(
        [&] {
          const auto scene = Find<WorldSceneLogic>();
          return Data::City()->kingdom == kingdom && scene && scene->Kingdom() == kingdom &&
                 !game.IsOpen(ViewId::TeleportOtherHostProcessView);
        },
        "the city in its new kingdom", 60);
  }

  // Visits the far kingdom from the kingdoms' list, by a tap on its row's icon.
  WorldSceneLogic& VisitTheFarKingdom() {
    game.Tap("thumbnailMap");
    game.Tap("kingdomButton");
    EXPECT_TRUE(game.IsOpen(ViewId::KingdomInfoView));
    auto& list = *GetCurrentView<kingdom::KingdomInfoView>();
    game.WaitUntil([&] { return !list.Kingdoms().empty(); }, "the kingdoms");
    const auto& kingdoms = list.Kingdoms();
    const auto far =
        std::ranges::find(kingdoms, std::string(sandbox::kFarKingdom), &proto::Kingdom::kingdom);
    EXPECT_NE(far, kingdoms.end());
    const auto row = Format("kingdomList/{0}", far - kingdoms.begin());
    // Outside the clash, the row offers no random move there.
    EXPECT_FALSE(game.Find<kingdom::UIKingdomItem>(row).goMapButton.IsVisible());
    farPortalListed = game.Find<kingdom::UIKingdomItem>(row).portalIcon.IsVisible();
    game.Tap(row + "/serverIcon");
    game.WaitUntil(
        [&] {
          const auto scene = Find<WorldSceneLogic>();
          return scene && scene->Kingdom() == sandbox::kFarKingdom && !scene->Infos().empty();
        },
        "the far kingdom's map", 30);
    game.Wait(1);
    // Off the capital temple's grounds, where no city may stand.
    auto& scene = *Find<WorldSceneLogic>();
    int x = 0, y = 0;
    const std::string temple = game.Find<toolkit::Button>("distanceXy").GetText();
    EXPECT_EQ(std::sscanf(temple.c_str(), "X:%d Y:%d", &x, &y), 2);
    scene.CameraPosition(GameUtils::EncodeLocation(x - 30, y + 30), true);
    game.Wait(2);
    return scene;
  }

  // Whether the kingdoms' list showed the far kingdom's portal open at the last visit.
  bool farPortalListed = false;

  // The kingdoms' duel comes to its end.
  void EndTheClash() {
    game.server->Edit([](sandbox::Player& player) {
      for (const auto& event : player.All<proto::CommonEvent>()) {
        if (event->eid == "80000009") event->state = proto::CommonEvent::EventState::STATE_END;
      }
    });
    game.Wait(0.5f);
    EXPECT_FALSE(ActivityCommon::KingdomClashIsOpen());
  }

  // The teleport's window tells what the target's portal does: a closed one nothing; an open one
  // carries a lord who needs several teleports across for one, until he has passed it and its
  // cool-down runs; for a lord who needs one anyway it makes no difference.
  void PlayThePortals(std::string_view language) {
    const auto castleAt = [this](int level) {
      game.server->Edit([level](sandbox::Player& player) {
        player.Find(&proto::Building::bid, player.Table<config::BuildingIds>().CastleId)->level =
            level;
      });
      game.Wait(0.5f);
    };
    const auto expect = [&](const char* page, int64_t needs) {
      EXPECT_TRUE(game.Find<world::UITeleportInfo>("TeleportInfo").portalTxtState.Is(page)) << page;
      EXPECT_EQ(
          NeededOf(game.Find<toolkit::Text>("confirmButton/label").GetText(), language == "ar"),
          needs);
      if (const char* folder = std::getenv("TORVANE_SHOTS")) {
        game.Shot(Format("{0}/portal-{1}-{2}.png", folder, page, language));
      }
      game.Tap("closeButton");
      game.Wait(0.3f);
    };
    EnterFromTheCity();
    game.server->Edit([](sandbox::Player& player) { player.Give(kKingdomTeleport, 10); });
    castleAt(21);
    EndTheClash();
    // On the first day the neighbour's portal is open and the far kingdom's shut.
    auto& far = VisitTheFarKingdom();
    OpenTheImmigrationHere(far);
    expect("none", 3);
    auto& neighbours = ShowKingdom(2, sandbox::kNeighbourKingdom);
    OpenTheImmigrationHere(neighbours);
    expect("using", 1);
    const int64_t held = KingdomTeleports();
    MoveHere(neighbours);
    WaitForTheMove(sandbox::kNeighbourKingdom);
    EXPECT_EQ(KingdomTeleports(), held - 1);
    EXPECT_GT(Data::UserPersonalData()->portalCoolDownEndTime, GameUtils::NowUTC());

    // A day on, the far kingdom's portal is open, but not for him for a while.
    game.Advance(std::chrono::hours(24));
    EndTheClash();
    auto& farAgain = VisitTheFarKingdom();
    OpenTheImmigrationHere(farAgain);
    expect("cooldown", 3);
    castleAt(15);
    OpenTheImmigrationHere(farAgain);
    expect("lowneed", 1);
  }

  using Stocks = std::array<int64_t, 5>;
  static Stocks CityStocks() {
    const auto city = Data::City();
    return {city->food, city->wood, city->rock, city->iron, city->crystal};
  }

  // The window warns that what the warehouse does not protect stays behind: so it does, and what it
  // protects comes along.
  static void ExpectOnlyTheProtectedCame(const Stocks& before, int64_t protection) {
    const Stocks after = CityStocks();
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i], std::min(before[i], protection)) << "resource " << i;
    }
  }

  int64_t KingdomTeleports() {
    return game.server->Read(
        [](sandbox::Player& player) { return player.Owned(kKingdomTeleport); });
  }
};

// The home kingdom in its duel with the neighbours, and in its fight.
class KingdomMoveJourneyInTheClash : public KingdomMoveJourney {
 protected:
  explicit KingdomMoveJourneyInTheClash(test::GameSetup setup = {})
      : KingdomMoveJourney(std::move(setup)) {
    game.server->EditAtLogin(&sandbox::OpenTheClash);
  }
};

// No duel holds the kingdom now: from the kingdoms' list a lord visits the far kingdom and his tap
// on its land offers the immigration, whose window tells of the portal as the list showed it, on a
// day when it is shut and on one when it is open.
TEST_F(KingdomMoveJourney, TheKingdomsListLeadsToTheImmigrationWindow) {
  EnterFromTheCity();
  EXPECT_FALSE(ActivityCommon::KingdomClashIsOpen());
  for (int day = 0; day < 2; ++day) {
    auto& far = VisitTheFarKingdom();
    OpenTheImmigrationHere(far);
    ASSERT_TRUE(game.IsOpen(ViewId::TeleportInfoView)) << "day " << day;
    const bool portal = !game.Find<world::UITeleportInfo>("TeleportInfo").portalTxtState.Is("none");
    EXPECT_EQ(portal, farPortalListed) << "day " << day;
    EXPECT_EQ(portal, day == 1) << "the far kingdom's portal opens on odd days";
    game.Tap("closeButton");
    game.Wait(0.3f);
    game.Advance(std::chrono::hours(24));
  }
}

// While the duel is on, the list shows no portal open into the far kingdom, which takes no part in
// it, and the tile menu turns a move there away.
TEST_F(KingdomMoveJourneyInTheClash, TheFarKingdomShowsNoOpenPortalWhileItsMoveIsRefused) {
  EnterFromTheCity();
  ASSERT_TRUE(ActivityCommon::KingdomClashIsOpen());
  game.Advance(std::chrono::hours(24));
  auto& far = VisitTheFarKingdom();
  EXPECT_FALSE(farPortalListed);
  AskToMigrateHere(far);
  game.See(MessageText(MessageKey::WorldScene_transferInClash));
  EXPECT_FALSE(game.IsOpen(ViewId::TeleportInfoView));
}

TEST_F(KingdomMoveJourney, TheTeleportTellsWhatTheKingdomsPortalDoesForTheMove) {
  PlayThePortals("en");
}

TEST_F(KingdomMoveJourneyInTheClash, TheCityMovesToTheNeighboursServerAndBack) {
  EnterFromTheCity();
  game.server->Edit([](sandbox::Player& player) { player.Give(kKingdomTeleport, 2); });
  const std::string home = Inst<HostLoginData>().CurrentHost();

  auto& neighbours = ShowKingdom(2, sandbox::kNeighbourKingdom);
  MoveHere(neighbours);
  WaitForTheMove(sandbox::kNeighbourKingdom);
  EXPECT_NE(Inst<HostLoginData>().CurrentHost(), home);
  // The kingdoms' duel is in its fight: a window warns that this is the enemy's kingdom.
  game.WaitUntil([this] { return game.IsOpen(ViewId::KingdomWarAlertView); }, "the war's alert");
  game.Tap("okBtn");

  auto& back = ShowKingdom(1, sandbox::kKingdom);
  MoveHere(back);
  WaitForTheMove(sandbox::kKingdom);
  EXPECT_EQ(Inst<HostLoginData>().CurrentHost(), home);
}

// While a kingdom clash is open the tile menu turns a move into the far kingdom away; once it has
// ended, the move is an immigration, which takes one of the lord's kingdom teleports.
TEST_F(KingdomMoveJourney, TheCityImmigratesToTheFarKingdomFromTheKingdomsList) {
  EnterFromTheCity();
  const int64_t held = KingdomTeleports();
  const int64_t protection = BuildingCommon::TotalResourceProtection();
  // Iron within what the warehouse protects, the rest beyond it.
  game.server->Edit(
      [protection](sandbox::Player& player) { player.One<proto::City>()->iron = protection - 1; });
  game.Wait(0.5f);
  const Stocks before = CityStocks();
  ASSERT_GT(before[0], protection);
  EndTheClash();
  auto& far = VisitTheFarKingdom();
  OpenTheImmigrationHere(far);
  EXPECT_EQ(game.Find<toolkit::List>("resList").NumItems(), 4) << "all but the iron are at risk";
  game.Tap("closeButton");
  game.Wait(0.3f);
  MoveHere(far, "immigration-en");
  WaitForTheMove(sandbox::kFarKingdom);
  EXPECT_EQ(KingdomTeleports(), held - 1);
  ExpectOnlyTheProtectedCame(before, protection);
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::KingdomWarAlertView));

  // Home again, into the clash, by the clash's teleport.
  auto& back = ShowKingdom(1, sandbox::kKingdom);
  MoveHere(back);
  WaitForTheMove(sandbox::kKingdom);
}

// A bookmark saved on the neighbours' map takes the camera back to that map, not to the same tile
// of the map shown.
// A lord who plays on past the kingdoms' duel sees it end, and the far kingdom's tiles then offer
// the immigration, whose window tells what it takes.
TEST_F(KingdomMoveJourneyInTheClash, OnceTheDuelsDaysHavePassedTheFarKingdomOffersTheImmigration) {
  EnterFromTheCity();
  ASSERT_TRUE(ActivityCommon::KingdomClashIsOpen());
  game.Advance(std::chrono::hours(3 * 24 + 1));
  EXPECT_FALSE(ActivityCommon::KingdomClashIsOpen());
  auto& far = VisitTheFarKingdom();
  OpenTheImmigrationHere(far);
  EXPECT_TRUE(game.IsOpen(ViewId::TeleportInfoView));
}

TEST_F(KingdomMoveJourney, ABookmarkInTheNeighbourKingdomGoesBackToItsMap) {
  EnterFromTheCity();
  auto& neighbours = ShowKingdom(2, sandbox::kNeighbourKingdom);
  const std::string centre = game.Find<toolkit::Button>("distanceXy").GetText();
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(centre.c_str(), "X:%d Y:%d", &x, &y), 2);
  int tile = 0;
  for (int dx = 0; dx < 6 && tile == 0; ++dx) {
    const int xy = GameUtils::EncodeLocation(x + dx + 1, y + 1);
    if (!neighbours.InfoAt(xy)) tile = xy;
  }
  ASSERT_NE(tile, 0);
  TapWorld(WorldSceneLogic::Location2Point(tile));
  game.Tap("location");
  game.Fill("titleInput", "Over the border");
  game.Tap("confirmButton");
  game.WaitUntil([] { return !Data::Bookmarks().empty(); }, "the bookmark");
  EXPECT_EQ(Data::Bookmarks().front()->kingdom, sandbox::kNeighbourKingdom);

  ShowKingdom(1, sandbox::kKingdom);
  game.Tap("favouriteMark");
  game.See("Over the border");
  game.Tap("bookmarkList/0/gotoButton");
  game.WaitUntil(
      [&] {
        const auto scene = Find<WorldSceneLogic>();
        return scene && scene->Kingdom() == sandbox::kNeighbourKingdom &&
               game.Find<toolkit::Button>("distanceXy").GetText() == GameUtils::xy2String(tile);
      },
      "the neighbours' map at the bookmark", 30);
}

// A refused login on the new server ends the move as a lost connection does.
TEST_F(KingdomMoveJourney, ARefusedLoginThereEndsTheMoveWithTheReconnectPrompt) {
  EnterFromTheCity();
  auto& neighbours = ShowKingdom(2, sandbox::kNeighbourKingdom);
  game.server->Refuse(MsgId::ID_LOGIN, RetCode::FAIL);
  MoveHere(neighbours);
  game.WaitUntil([this] { return game.IsOpen(ViewId::TeleportOtherHostProcessView); },
                 "the move's progress");
  game.WaitUntil([this] { return game.Sees("Error:"); }, "the reconnect prompt", 60);
  EXPECT_FALSE(Inst<Connection>().IsLoadingingOrTeleporting);
  EXPECT_FALSE(game.IsOpen(ViewId::TeleportOtherHostProcessView));
}

// The home server that never says where the city now stands: the move gives up after a while and
// ends as a lost connection does.
TEST_F(KingdomMoveJourney, ASilentHomeServerEndsTheMoveWithTheReconnectPrompt) {
  EnterFromTheCity();
  auto& neighbours = ShowKingdom(2, sandbox::kNeighbourKingdom);
  game.server->Drop(MsgId::ID_LOGIN_FOR_CONNECT);
  MoveHere(neighbours);
  game.WaitUntil([this] { return game.IsOpen(ViewId::TeleportOtherHostProcessView); },
                 "the move's progress");
  game.WaitUntil([this] { return game.Sees("Error:"); }, "the reconnect prompt", 60);
  EXPECT_FALSE(Inst<Connection>().IsLoadingingOrTeleporting);
  EXPECT_FALSE(game.IsOpen(ViewId::TeleportOtherHostProcessView));
}

class KingdomMoveJourneyInArabic : public KingdomMoveJourney {
 protected:
  KingdomMoveJourneyInArabic() : KingdomMoveJourney({.language = "ar"}) {}
};

class KingdomMoveJourneyInTheClashInArabic : public KingdomMoveJourneyInTheClash {
 protected:
  KingdomMoveJourneyInTheClashInArabic() : KingdomMoveJourneyInTheClash({.language = "ar"}) {}
};

TEST_F(KingdomMoveJourneyInArabic, TheKingdomsListLeadsToTheImmigrationWindow) {
  EnterFromTheCity();
  auto& far = VisitTheFarKingdom();
  OpenTheImmigrationHere(far);
  EXPECT_TRUE(game.IsOpen(ViewId::TeleportInfoView));
}

TEST_F(KingdomMoveJourneyInArabic, TheTeleportTellsWhatThePortalDoes) { PlayThePortals("ar"); }

TEST_F(KingdomMoveJourneyInArabic, TheCityImmigratesToTheFarKingdom) {
  EnterFromTheCity();
  const Stocks before = CityStocks();
  EndTheClash();
  auto& far = VisitTheFarKingdom();
  MoveHere(far, "immigration-ar");
  WaitForTheMove(sandbox::kFarKingdom);
  ExpectOnlyTheProtectedCame(before, BuildingCommon::TotalResourceProtection());
}

TEST_F(KingdomMoveJourneyInTheClashInArabic, TheCityMovesToTheNeighbours) {
  EnterFromTheCity();
  auto& neighbours = ShowKingdom(2, sandbox::kNeighbourKingdom);
  MoveHere(neighbours);
  game.WaitUntil([this] { return game.IsOpen(ViewId::TeleportOtherHostProcessView); },
                 "the move's progress");
  WaitForTheMove(sandbox::kNeighbourKingdom);
}

}  // namespace
}  // namespace torvane
