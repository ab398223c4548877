// The tile menu of the world map: what it offers on a camp, the own city and open ground, and
// what its entries do, in English and in Arabic.
#include <chrono>
#include <functional>
#include <thread>

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/menus.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "proto/city_records.h"
#include "proto/map_elements.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "ui/base_scene_ui.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

class WorldMenuJourney : public test::WorldJourneyTest {
 protected:
  explicit WorldMenuJourney(test::GameSetup setup = {}) : WorldJourneyTest(std::move(setup)) {}

  // The camp nearest the city, which the map opens on, clear of the screen's buttons at its edges.
  int FindCamp(WorldSceneLogic& scene) {
    int nearest = 0;
    float best = 0;
    for (const auto& [xy, info] : scene.Infos()) {
      if (!world::As<proto::WorldBarbarian>(info)) continue;
      const float distance = GameUtils::CalcLineLength(xy, Data::City()->xy);
      if (nearest == 0 || distance < best) nearest = xy, best = distance;
    }
    return nearest;
  }

  // A camp dragged beside one of the main screen's controls down the side (the right in English,
  // the left in Arabic) and tapped: the map moves the menu until none of its actions lies over the
  // shop's button or its timer, or, with the camp just above it, over the troops' button, nor, with
  // the city beside the events at mid-height, over the bottom bar and the chat strip.
  void ExpectAMenuBesideTheSideButtonsClearOfThem() {
    auto& scene = EnterFromTheCity();
    ASSERT_TRUE(SceneMainView());
    auto& troops = *SceneMainView()->GetUI().FindChild("troopsButton");
    troops.SetVisible(true);  // as while troops are out
    game.Wait(0.1f);
    const auto& root = toolkit::GetRoot();
    const auto rootArea = [](const toolkit::Widget& widget) {
      const Vector2 from = widget.LocalToRoot({0, 0}), to = widget.LocalToRoot(widget.ActualSize());
      const Vector2 low = glm::min(from, to), high = glm::max(from, to);
      return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
      return a.x < b.Right() && a.Right() > b.x && a.y < b.Bottom() && a.Bottom() > b.y;
    };
    const engine::Rect shop = rootArea(game.Find("shopBtn"));
    const engine::Rect troop = rootArea(troops);
    const engine::Rect lord = rootArea(game.Find("headInfo"));
    const bool lordLeft = lord.x < root.Width() / 2;
    // Along the edge of the lord's side at mid-height, and in the top corner there or below it.
    const float lordEdge = lordLeft ? 160 : root.Width() - 160;
    const float lordCorner = lordLeft ? 250 : root.Width() - 250;
    // Towards the middle of the screen from the shop's button.
    const float inward = shop.x < root.Width() / 2 ? shop.Right() + 120 : shop.x - 120;
    const int camp = FindCamp(scene);
    ASSERT_NE(camp, 0);
    const Vector3 atCamp = WorldSceneLogic::Location2Point(camp);
    // The own city's menu has the widest row of actions.
    const Vector3 atCity = WorldSceneLogic::Location2CastlePoint(Data::City()->xy);
    const struct {
      const char* beside;
      Vector3 tapped;
      Vector2 at;
    } cases[] = {{"the shop", atCity, {inward, shop.y + shop.height / 2}},
                 {"the events", atCity, {inward, shop.y - 40}},
                 {"the events, lower", atCity, {inward, shop.y}},
                 {"the shop's timer", atCamp, {inward, shop.y - 100}},
                 {"the top corner", atCamp, {inward, 150}},
                 {"the troops", atCamp, {troop.x + troop.width / 2, troop.y - 60}},
                 {"the lord's edge", atCamp, {lordEdge, root.Height() * 0.59f}},
                 {"the lord's corner", atCity, {lordCorner, 150}},
                 {"below the lord", atCity, {lordCorner, 400}}};
    for (const auto& [beside, tapped, at] : cases) {
      SCOPED_TRACE(beside);
      // The map does not follow a finger one to one, so it is dragged by what is left, from the
      // middle of the screen, until the camp stands there.
      const Vector2 middle = root.Size() / 2.f;
      for (int drag = 0; drag < 6; ++drag) {
        const Vector2 left = at - root.GlobalToLocal(ScreenPoint(tapped));
        if (glm::length(left) < 8) break;
        game.Drag(root.LocalToGlobal(middle), root.LocalToGlobal(middle + left), 1);
        game.Wait(1);
      }
      TapWorld(tapped);
      ASSERT_TRUE(scene.IsMenuVisible());
      game.Wait(1);  // the map has moved
      int actions = 0;
      for (const char* name : {"menu1", "menu2", "menu3", "menu4", "menu5"}) {
        if (!game.Has(name)) continue;
        ++actions;
        const engine::Rect action = rootArea(game.Find(name));
        for (const char* control : {"shopBtn", "troopsButton", "thumbnailMap", "menuGp", "chatCom",
                                    "sceneSwitchButton"}) {
          EXPECT_FALSE(overlap(action, rootArea(game.Find(control))))
              << name << " over " << control << " at " << action.x << "," << action.y;
        }
      }
      EXPECT_GT(actions, 1);
      // The name plate and the coordinates above the actions keep below the bars along the top.
      for (const char* head : {"eleName", "location"}) {
        const engine::Rect area = rootArea(game.Find(head));
        for (const char* bar : {"headInfo", "resGroup", "staminaGroup", "diamondLabel",
                                "goldDiamondLabel", "thumbnailMap"}) {
          EXPECT_FALSE(overlap(area, rootArea(game.Find(bar))))
              << head << " over " << bar << " at " << area.x << "," << area.y;
        }
      }
      scene.HideMenu();
      game.Wait(0.5f);
    }
  }
};

TEST_F(WorldMenuJourney, ACampOffersARallyAndTheOwnCityLeadsBackIn) {
  auto& scene = EnterFromTheCity();
  const int camp = FindCamp(scene);
  ASSERT_NE(camp, 0);
  const int level = world::As<proto::WorldBarbarian>(*scene.InfoAt(camp))->level;
  TapWorld(WorldSceneLogic::Location2Point(camp));
  ASSERT_TRUE(scene.IsMenuVisible());
  game.See("Barbarian Camp Lv." + std::to_string(level));
  game.See("Rally");
  const Vector2 tile = GameUtils::DecodeLocation(camp);
  game.See(Format("X:{0} Y:{1}", static_cast<int>(tile.x), static_cast<int>(tile.y)));

  TapWorld(WorldSceneLogic::Location2CastlePoint(Data::City()->xy));
  game.See("My City");
  game.See("Profile");
  EXPECT_FALSE(game.Sees("Rally"));
  game.TapText("Enter");
  game.WaitForScene(kCityScene);
}

// The menu takes the place of the tapped thing's name on the map; however the menu closes, the
// name comes back.
TEST_F(WorldMenuJourney, ATappedThingsNameComesBackHoweverItsMenuCloses) {
  auto& scene = EnterFromTheCity();
  const int camp = FindCamp(scene);
  ASSERT_NE(camp, 0);
  const Vector2 home = GameUtils::DecodeLocation(Data::City()->xy);
  const int free =
      GameUtils::EncodeLocation(static_cast<int>(home.x) - 3, static_cast<int>(home.y) - 8);
  ASSERT_FALSE(scene.InfoAt(free));
  const struct {
    const char* thing;
    int xy;
    Vector3 tapped;
  } things[] = {
      {"the own city", Data::City()->xy, WorldSceneLogic::Location2CastlePoint(Data::City()->xy)},
      {"a camp", camp, WorldSceneLogic::Location2Point(camp)}};
  const struct {
    const char* how;
    std::function<void()> close;
  } closings[] = {
      {"the back key", [&] { game.Back(); }},
      {"a tap on open ground", [&] { TapWorld(WorldSceneLogic::Location2Point(free)); }}};
  for (const auto& [thing, xy, tapped] : things) {
    for (const auto& [how, close] : closings) {
      SCOPED_TRACE(std::string(thing) + ", closed by " + how);
      const auto label = [&] { return scene.ObjectAt(xy)->Find("levelInfo"); };
      ASSERT_TRUE(label());
      TapWorld(tapped);
      ASSERT_TRUE(scene.IsMenuVisible());
      game.Wait(0.5f);
      EXPECT_FALSE(label()->IsActiveSelf()) << "the name under the open menu";
      close();
      game.Wait(0.5f);
      EXPECT_FALSE(scene.IsMenuVisible());
      EXPECT_TRUE(label()->IsActiveSelf()) << "the name after the menu closed";
    }
  }
}

// The map moves a menu only as far as the screen's edges and corners ask, so one may stand where
// the main screen has a button: the menu is drawn over the main screen, and its entry takes the
// tap.
TEST_F(WorldMenuJourney, AMenuStandsOverTheMainScreensButtons) {
  auto& scene = EnterFromTheCity();
  const int camp = FindCamp(scene);
  ASSERT_NE(camp, 0);
  TapWorld(WorldSceneLogic::Location2Point(camp));
  ASSERT_TRUE(scene.IsMenuVisible());
  game.Wait(1);
  auto& entry = game.Find<toolkit::Widget>("menu1");
  const auto& button = game.Find<toolkit::Widget>("uiSearchBtn");
  // The whole menu moves over the button, as the map could have left it.
  Ref<toolkit::Widget> menu = &entry;
  while (menu->Parent() && menu->Parent()->Parent() != &toolkit::GetRoot()) menu = menu->Parent();
  menu->SetPosition(menu->Position() + button.LocalToRoot(button.Size() / 2.f) -
                    entry.LocalToRoot(entry.Size() / 2.f));
  Ref<toolkit::Widget> hit = toolkit::GetRoot().HitTest(entry.LocalToGlobal(entry.Size() / 2.f));
  ASSERT_TRUE(hit);
  while (hit && hit != &entry) hit = hit->Parent();
  EXPECT_TRUE(hit) << "the main screen's button took the tap";
}

// A rival's castle tapped near the bottom right: the map moves the menu up until its row of actions
// is clear of the main screen's buttons over the bottom bar, the troops' among them.
TEST_F(WorldMenuJourney, AMenuNearTheBottomKeepsItsActionsClearOfTheButtonsThere) {
  auto& scene = EnterFromTheCity();
  int rival = 0;
  float best = 0;
  for (const auto& [xy, info] : scene.Infos()) {
    const auto castle = world::As<proto::WorldCastle>(info);
    if (!castle || castle->uid == Data::User()->uid) continue;
    if (Data::User()->unionId > 0 && castle->unionId == Data::User()->unionId) continue;
    const float distance = GameUtils::CalcLineLength(xy, Data::City()->xy);
    if (rival == 0 || distance < best) rival = xy, best = distance;
  }
  ASSERT_NE(rival, 0) << "a rival's castle near the city";
  ASSERT_TRUE(SceneMainView());
  auto& troops = *SceneMainView()->GetUI().FindChild("troopsButton");
  troops.SetVisible(true);  // as while troops are out
  const Vector2 root = toolkit::GetRoot().Size();
  const Vector2 corner{root.x - 130, root.y - 250};
  game.Drag(ScreenPoint(WorldSceneLogic::Location2CastlePoint(rival)), corner, 0.6f);
  game.Wait(1);
  TapWorld(WorldSceneLogic::Location2CastlePoint(rival));
  ASSERT_TRUE(scene.IsMenuVisible());
  game.See("Rally");
  game.Wait(1);  // the map has moved
  const float buttonsTop = troops.LocalToRoot({0, 0}).y;
  for (const char* name : {"menu1", "menu2", "menu3", "menu4", "menu5"}) {
    if (!game.Has(name)) continue;
    const auto& entry = game.Find<toolkit::Widget>(name);
    EXPECT_LE(entry.LocalToRoot(entry.Size()).y, buttonsTop)
        << name << " reaches down to the troops' button";
  }
}

TEST_F(WorldMenuJourney, AMenuBesideTheRightSideKeepsItsActionsClearOfTheButtonsThere) {
  ExpectAMenuBesideTheSideButtonsClearOfThem();
}

TEST_F(WorldMenuJourney, OpenGroundTeleportsTheCityThroughPlacementAndCancelEndsIt) {
  auto& scene = EnterFromTheCity();
  const Vector2 home = GameUtils::DecodeLocation(Data::City()->xy);
  const int free =
      GameUtils::EncodeLocation(static_cast<int>(home.x) - 3, static_cast<int>(home.y) - 8);
  ASSERT_FALSE(scene.InfoAt(free));
  TapWorld(WorldSceneLogic::Location2Point(free));
  game.See("Empty Land");
  game.TapText("Teleport");
  game.WaitUntil([&] { return scene.GetPlaceMode() == world::PlaceMode::TRANSFER; },
                 "placement to begin");
  game.Wait(0.3f);
  game.See("Confirm");
  game.TapText("Cancel");
  game.WaitUntil([&] { return scene.GetPlaceMode() == world::PlaceMode::NONE; },
                 "placement to end");
  EXPECT_FALSE(scene.IsMenuVisible());
}

TEST_F(WorldMenuJourney, TheOwnCitysProfileOpensTheLordsCardWithOnlyTheLord) {
  EnterFromTheCity();
  TapWorld(WorldSceneLogic::Location2CastlePoint(Data::City()->xy));
  game.TapText("Profile");
  EXPECT_TRUE(game.IsOpen(ViewId::RoleInfoView));
}

TEST_F(WorldMenuJourney, AnEntryThatFailsItsCheckStillClosesTheMenu) {
  auto& scene = EnterFromTheCity();
  const int camp = FindCamp(scene);
  ASSERT_NE(camp, 0);
  TapWorld(WorldSceneLogic::Location2Point(camp));
  // The sandbox's lord has no alliance: a rally leads to joining one instead.
  ASSERT_LT(Data::User()->unionId, 1);
  game.TapText("Rally");
  game.Wait(0.3f);
  EXPECT_FALSE(scene.IsMenuVisible());
  EXPECT_FALSE(game.Sees("Barbarian Camp Lv."));
}

TEST_F(WorldMenuJourney, AMineNamesItselfCountsItsReserveAndOffersTheGathering) {
  auto& scene = EnterFromTheCity();
  Ptr<proto::WorldMine> mine;
  for (const auto& [xy, info] : scene.Infos()) {
    if (const auto found = world::As<proto::WorldMine>(info); found && found->collectingUid == 0) {
      mine = found;
      break;
    }
  }
  ASSERT_TRUE(mine);
  TapWorld(WorldSceneLogic::Location2Point(mine->xy));
  ASSERT_TRUE(scene.IsMenuVisible());
  const auto& name = Config::WorldResourceNameHash()[mine->resourceId]->Name;
  game.See(name + " Lv." + std::to_string(mine->level));
  const int reserve = Config::WorldResourceHashList()[mine->resourceId][mine->level - 1]->Number -
                      mine->collectedNumber;
  game.See(GameUtils::FormatThousandNumber(reserve));
  game.See("Collect");
  game.See("Scout");
}

// While a troop gathers, the reserve falls with every frame, not once a second.
TEST_F(WorldMenuJourney, AGatheredMinesReserveFallsEveryFrame) {
  auto& scene = EnterFromTheCity();
  Ptr<proto::WorldMine> mine;
  for (const auto& [xy, info] : scene.Infos()) {
    if (const auto found = world::As<proto::WorldMine>(info); found && found->collectingUid == 0) {
      mine = found;
      break;
    }
  }
  ASSERT_TRUE(mine);
  // A diamond is carried as so many units.
  const int speed = 100 * (mine && mine->resourceId == Config::ResourceIds().DiamondId
                               ? std::max(1, Config::Constants().DiamondCarryRate)
                               : 1);
  const auto gather = [speed](proto::WorldMine& gathered) {
    gathered.collectingUid = Data::User()->uid;
    gathered.collectSpeed = speed;
    gathered.carry = speed * 1000;
    gathered.startTime = GameUtils::NowUTC();
  };
  game.server->Edit([&, xy = mine->xy](sandbox::Player& player) {
    for (const auto& gathered : sandbox::Kingdom(player).All<proto::WorldMine>()) {
      if (gathered->xy == xy) gather(*gathered);
    }
  });
  gather(*mine);
  TapWorld(WorldSceneLogic::Location2Point(mine->xy));
  ASSERT_TRUE(scene.IsMenuVisible());
  EXPECT_GE(TextsShownInASecond("resNumber"), 8u) << "in a second of tenths";
}

TEST_F(WorldMenuJourney, AwayFromHomeAnArrowCountsTheWayAndATapOnItGoesBack) {
  EnterFromTheCity();
  EXPECT_FALSE(game.Has("distanceArrow") && game.Sees(" KM"));
  for (int i = 0; i < 3; ++i) game.Drag({1000, 600}, {200, 150}, 0.3f);
  game.WaitUntil([this] { return game.Sees(" KM"); }, "the distance home");
  game.Tap("distanceArrow");
  game.WaitUntil([this] { return !game.Sees(" KM"); }, "the map back at home");
  const Vector2 home = GameUtils::DecodeLocation(Data::City()->xy);
  game.See(Format("X:{0}", static_cast<int>(home.x)));
}

class WorldMenuJourneyInArabic : public WorldMenuJourney {
 protected:
  WorldMenuJourneyInArabic() : WorldMenuJourney({.language = "ar"}) {}
};

TEST_F(WorldMenuJourneyInArabic, AMenuBesideTheLeftSideKeepsItsActionsClearOfTheButtonsThere) {
  ExpectAMenuBesideTheSideButtonsClearOfThem();
}

TEST_F(WorldMenuJourneyInArabic, TheTitlesPutTheLevelFirst) {
  auto& scene = EnterFromTheCity();
  const int camp = FindCamp(scene);
  ASSERT_NE(camp, 0);
  const int level = world::As<proto::WorldBarbarian>(*scene.InfoAt(camp))->level;
  TapWorld(WorldSceneLogic::Location2Point(camp));
  ASSERT_TRUE(scene.IsMenuVisible());
  game.See(GameUtils::FormatLevel(level) + " ");
  TapWorld(WorldSceneLogic::Location2CastlePoint(Data::City()->xy));
  game.See("مدينتي");
  game.TapText("دخول");
  game.WaitForScene(kCityScene);
}

// A lord's tag and name, written left to right, stand whole in an isolate of their own after the
// level, so that the tag is not carried to the name's far end among the Arabic words.
TEST_F(WorldMenuJourneyInArabic, ALordsTagStaysBeforeHisName) {
  auto& scene = EnterFromTheCity();
  int rival = 0;
  std::string lord;
  for (const auto& [xy, info] : scene.Infos()) {
    const auto castle = world::As<proto::WorldCastle>(info);
    if (!castle || castle->uid == Data::User()->uid || castle->tag.empty()) continue;
    rival = xy;
    lord = "[" + castle->tag + "]" + castle->name;
    break;
  }
  ASSERT_NE(rival, 0) << "a tagged lord's castle near the city";
  TapWorld(WorldSceneLogic::Location2CastlePoint(rival));
  ASSERT_TRUE(scene.IsMenuVisible());
  const std::string title = game.Find<toolkit::Text>("eleName").GetText();
  EXPECT_NE(title.find("\u2068" + lord + "\u2069"), std::string::npos) << title;
}

// A free mine that the map shows, or null.
Ptr<proto::WorldMine> AFreeMine(WorldSceneLogic& scene) {
  for (const auto& [xy, info] : scene.Infos()) {
    if (const auto found = world::As<proto::WorldMine>(info); found && found->collectingUid == 0) {
      return found;
    }
  }
  return nullptr;
}

// An officer of the alliance clears a mine off the map with the alliance's shovel; a lord
// whose rank may not is told so, and the mine stays.
class MineRemoval : public WorldMenuJourney {
 protected:
  MineRemoval() { game.server->EditAtLogin(&test::JoinIronLegion); }
  int64_t Shovels() {
    return game.server->Read([](sandbox::Player& player) {
      return player.Owned(player.Table<config::GoodsIds>().UnionShovelId);
    });
  }
};

TEST_F(MineRemoval, AnOfficersShovelClearsTheMineAndALowRankIsToldWhyNot) {
  auto& scene = EnterFromTheCity();
  const auto mine = AFreeMine(scene);
  ASSERT_TRUE(mine);
  const int64_t shovels = Shovels();
  ASSERT_GE(shovels, 1);
  const auto removeTheMine = [&] {
    // An earlier menu moved the map to keep its actions clear of the bars: bring the mine back.
    scene.CameraPosition(mine->xy, true);
    game.Wait(0.5f);
    TapWorld(WorldSceneLogic::Location2Point(mine->xy));
    ASSERT_TRUE(scene.IsMenuVisible());
    game.TapText(Config::MenuHash()[Config::MenuIds().EradicateId]->Name);
  };

  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::User>()->unionPos = proto::User::UnionPos::UNION_POS_R1;
  });
  game.WaitUntil([] { return Data::User()->unionPos == proto::User::UnionPos::UNION_POS_R1; },
                 "the lower rank");
  removeTheMine();
  game.See("Your alliance rank does not allow this.");
  EXPECT_EQ(Shovels(), shovels);
  game.Wait(2.5f);

  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::User>()->unionPos = proto::User::UnionPos::UNION_POS_R4;
  });
  game.WaitUntil([] { return Data::User()->unionPos == proto::User::UnionPos::UNION_POS_R4; },
                 "the officer's rank");
  removeTheMine();
  game.WaitUntil([&] { return Shovels() == shovels - 1; }, "the shovel spent");
  game.See("The mine is removed.");
  game.WaitUntil([&] { return !scene.Infos().contains(mine->xy); }, "the mine gone from the map");
}

}  // namespace
}  // namespace torvane
