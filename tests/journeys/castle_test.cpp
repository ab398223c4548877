// The city's own journeys: moving a building, seating an officer, dressing the castle, a menu
// beside the main screen's buttons.
#include "city/castle/castle_common.h"
#include "city/scene/building_models.h"
#include "city/scene/city_scene_logic.h"
#include "config/tables/city.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "engine/visuals.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/item_records.h"
#include "sandbox/feature.h"
#include "sandbox/player.h"
#include "tests/support/game/alliance.h"
#include "tests/support/game/game.h"
#include "tests/support/game/map_decorations.h"
#include "toolkit/list.h"
#include "toolkit/root.h"
#include "toolkit/root_area.h"
#include "ui/camera/camera_control.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"

namespace torvane::test {
namespace {

using sandbox::Player;
using Position = proto::CityOfficer::OfficerPosition;

class CityJourneys : public GameTest {
 protected:
  static city::CitySceneLogic& Logic() { return *Find<city::CitySceneLogic>(); }
};

TEST_F(CityJourneys, AFarmMovesToAFreePlotAndItsOldPlotIsFreeAgain) {
  const proto::Building farm = game.Building("farm");
  const std::string target = "10000046";
  ASSERT_FALSE(Data::BuildingByLand(target));

  Logic().MoveBuilding(farm.id);  // as the move button of the building's details does
  game.TapPlot(target);
  game.Tap("yesBtn");

  EXPECT_EQ(Data::BuildingById(farm.id)->land, target);
  EXPECT_FALSE(Logic().IsMoveBuilding());
  const auto model = Logic().ObjectOnLand(target);
  EXPECT_EQ(model->name, city::CitySceneLogic::BuildingName(farm.id));
  EXPECT_LT(glm::distance(model->Position(), city::LandPosition(target)), 0.01f);
  EXPECT_EQ(Logic().ObjectOnLand(farm.land)->name, "land_" + farm.land);

  // The move lasts: the scene built anew puts the farm where it went.
  LoadScene(kCityScene);
  game.Wait(1);
  EXPECT_EQ(Logic().ObjectOnLand(target)->name, city::CitySceneLogic::BuildingName(farm.id));
}

TEST_F(CityJourneys, AHeroIsAppointedToAPostAndDismissedFromIt) {
  game.TapBuilding("castle");
  game.TapText("Appoint");
  ASSERT_TRUE(game.IsOpen(ViewId::AppointOfficerView));
  // Anywhere on the empty seat, not only on its plus.
  const auto& seat = game.Find("postFirst/mainGroove");
  game.TapAt(seat.LocalToRoot({20, 10}));  // the seat's top left corner
  ASSERT_TRUE(game.IsOpen(ViewId::AppointHerosView));
  game.Tap("heroList/0");
  game.Tap("saveButton");

  EXPECT_FALSE(game.IsOpen(ViewId::AppointHerosView));
  const Position first = CastleCommon::SortedPositions().front();
  const auto officer = CastleCommon::GetSpecificOfficer(0, first);
  ASSERT_TRUE(officer);
  EXPECT_TRUE(Data::HeroById(officer->heroId));
  game.See("The hero takes up the post.");

  game.Tap("postFirst/mainGroove/removeButton");
  EXPECT_FALSE(CastleCommon::GetSpecificOfficer(0, first));
  EXPECT_TRUE(game.IsOpen(ViewId::AppointOfficerView));
}

TEST_F(CityJourneys, ALockedSeatOpensTheChoiceOfHeroesLikeAnEmptyOne) {
  game.TapBuilding("castle");
  game.TapText("Appoint");
  game.See("Castle Lv.16");  // the second seat of the third post
  game.Tap("postThird/viceGroove/plusLoader");
  EXPECT_TRUE(game.IsOpen(ViewId::AppointHerosView));
}

TEST_F(CityJourneys, AnOwnedAppearanceGoesOnTheCastleAndComesOffAgain) {
  game.TapBuilding("castle");
  game.TapText("Appearance");
  ASSERT_TRUE(game.IsOpen(ViewId::AppearanceNewView));
  game.Tap("bagTab");
  game.Tap("appearanceList/0");  // the rarest owned look
  game.Tap("useButton");
  const std::string look = Data::City()->castleAppearance;
  EXPECT_FALSE(look.empty());
  EXPECT_EQ(Data::CityAppearanceByAId(look)->appearance, look);
  game.See("In Use");

  // The plain castle, of no rarity, comes after the owned looks.
  const auto castleLooks = std::ranges::count_if(Data::CityAppearances(), [](const auto& owned) {
    return CastleCommon::FindConfigAppearance(owned->appearance)->UseType == "castle";
  });
  game.Tap("appearanceList/" + std::to_string(castleLooks));
  game.Tap("useButton");
  EXPECT_EQ(Data::City()->castleAppearance, "");
}

// The marches' effects take the castle's place in the world's preview; back from them, the looks
// preview their first entry again.
TEST_F(CityJourneys, BackFromTheMarchEffectsTheLooksPreviewAnew) {
  game.Tap("sceneSwitchButton");
  game.WaitForScene(kWorldScene);
  // The clouds cover the screen until the map's decoration files are read.
  WaitForMapDecorations(game);
  game.WaitUntil([this] { return !game.Has("CloudVorleLoad"); }, "the clouds to open");
  game.Open(ViewId::AppearanceNewView);
  game.Tap("appearanceList/2");
  auto& looks = game.Find<toolkit::List>("appearanceList");
  ASSERT_EQ(looks.SelectedIndex(), 2);
  game.Tap("effectBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::AppearanceTroopView));
  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::AppearanceNewView));
  EXPECT_EQ(looks.SelectedIndex(), 0);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.Right() && a.Right() > b.x && a.y < b.Bottom() && a.Bottom() > b.y;
}

// The names shown over the city's buildings, as the root has them.
std::vector<engine::Rect> ShownBuildingNames() {
  std::vector<engine::Rect> names;
  for (toolkit::Widget* child : toolkit::GetRoot().Children()) {
    if (child->Name() != "WorldUIPanel") continue;
    for (toolkit::Widget* mark : child->As<toolkit::Component>().Children()) {
      const Ref<toolkit::Widget> name =
          dynamic_cast<toolkit::Component*>(mark)
              ? mark->As<toolkit::Component>().FindChild("buildingName")
              : nullptr;
      if (name && name->IsShown() && mark->IsShown()) names.push_back(toolkit::RootArea(*name));
    }
  }
  return names;
}

// The Dragon's Perch dragged up against the main screen's left side and tapped: the map moves its
// menu clear of the building queues and the lord's panel there, the building's name with it.
TEST_F(CityJourneys, AMenuBesideTheLeftSideKeepsClearOfTheButtonsAndTheLordThere) {
  const Ref<engine::Node> perch = engine::Scenes::Find(CityScene::StaticBuildingName("11000003"));
  ASSERT_TRUE(perch);
  const auto onScreen = [&] {
    const Vector3 at = engine::Camera::Main()->WorldToScreenPoint(perch->Position());
    return Vector2(at.x, Inst<engine::Loop>().ScreenSize().y - at.y);
  };
  game.Drag(onScreen(), {250, 300}, 1);
  game.Wait(1);
  const toolkit::Widget& queue = game.Find("defaultBuildingQueue");
  const toolkit::Widget& lord = game.Find("headInfo/panel");
  // Four entries, each side of the building, would reach over the queue's button.
  ASSERT_LT(toolkit::GetRoot().GlobalToLocal(onScreen()).x - 4 * 70,
            toolkit::RootArea(queue).Right());
  game.TapNode(*perch);
  game.Wait(1);  // the map has moved
  ASSERT_TRUE(game.Has("menu1"));
  std::vector<engine::Rect> menu;
  for (const char* name : {"menu1", "menu2", "menu3", "menu4", "menu5"}) {
    if (game.Has(name)) menu.push_back(toolkit::RootArea(game.Find(name)));
  }
  for (const engine::Rect& name : ShownBuildingNames()) menu.push_back(name);
  ASSERT_GT(menu.size(), 4u) << "the entries and the building's name";
  const toolkit::Widget& extraQueue = game.Find("extraBuildingQueue");
  const toolkit::Widget& boost = game.Find("boostButton");
  for (const toolkit::Widget* control : {&queue, &extraQueue, &lord, &boost}) {
    for (const auto& part : menu) {
      EXPECT_FALSE(Overlap(part, toolkit::RootArea(*control)))
          << control->Name() << " under a part of the menu at " << part.x << "," << part.y;
    }
  }
}

// The city played in English and in Arabic, which lays the main screen out mirrored.
class CityJourneyEachLanguage : public GameTest, public testing::WithParamInterface<const char*> {
 protected:
  CityJourneyEachLanguage() : GameTest({.language = GetParam()}) {}
};

// Whether the level badge draws anything in this frame.
bool BadgeDrawn(engine::Node& badge) {
  engine::Canvas canvas(Inst<engine::Loop>().ScreenSize());
  badge.GetComponent<engine::Billboard>()->draw(canvas);
  return !canvas.Vertices().empty();
}

// The news that scrolls under the top bars is see-through like them: a building's level badge that
// the map brings under it while it shows is not drawn through it, and is once the map moves on.
TEST_P(CityJourneyEachLanguage, ALevelBadgeUnderTheScrollingNewsIsNotDrawnThroughIt) {
  game.server->Edit([](Player& player) {
    player.Add(proto::GlobalMarquee{
        .mid = "temporary", .params = "The gates open at dawn", .endTime = player.Now() + 3600});
  });
  game.WaitUntil([this] { return game.Has("gameNotice"); }, "the news to scroll", 40);
  // The badge nearest the middle of the screen.
  const auto camera = engine::Camera::Main();
  const Vector2 middle = Inst<engine::Loop>().ScreenSize() / 2.f;
  const auto offMiddle = [&](const engine::Node& node) {
    return glm::distance(Vector2(camera->WorldToScreenPoint(node.Position())), middle);
  };
  engine::Node* badge = nullptr;
  for (engine::Node* root : engine::Scenes::Roots()) {
    if (root->name == "jianzhudengji" && (!badge || offMiddle(*root) < offMiddle(*badge))) {
      badge = root;
    }
  }
  ASSERT_TRUE(badge);
  EXPECT_TRUE(BadgeDrawn(*badge)) << "in the open";

  const toolkit::Widget& notice = game.Find("gameNotice");
  const Vector2 from = notice.LocalToRoot({0, 0}), to = notice.LocalToRoot(notice.ActualSize());
  const Vector2 low = glm::min(from, to), high = glm::max(from, to);
  // Moves the camera so that the badge's shield, which stands 12 pixels above its node, lies a
  // quarter of the way along the banner and low on it, clear of the stock's bar above.
  const Vector2 shield =
      toolkit::GetRoot().LocalToGlobal({low.x + (high.x - low.x) / 4, high.y - 8});
  const float height = Inst<engine::Loop>().ScreenSize().y;
  const auto under =
      camera->ScreenPointToRay({shield.x, height - shield.y - 12}).HitGround(badge->Position().y);
  ASSERT_TRUE(under);
  auto& rig = Find<CameraControl>()->GetNode();
  const Vector3 home = rig.Position();
  rig.SetPosition(home +
                  Vector3(badge->Position().x - under->x, 0, badge->Position().z - under->z));
  game.Wait(0.1f);
  ASSERT_TRUE(game.Has("gameNotice"));
  EXPECT_FALSE(BadgeDrawn(*badge)) << "under the news";

  rig.SetPosition(home);
  game.Wait(0.1f);
  EXPECT_TRUE(BadgeDrawn(*badge)) << "back in the open";
}

// The castle dragged up under the bars along the top and tapped: the map moves it down until the
// name that shows over it with its menu is clear of the stock's bar and the lord's panel.
TEST_P(CityJourneyEachLanguage, TheCastlesNameNearTheTopComesOutFromUnderTheBars) {
  const Ref<engine::Node> castle =
      engine::Scenes::Find(city::CitySceneLogic::BuildingName(game.Building("castle").id));
  ASSERT_TRUE(castle);
  const auto onRoot = [&] {
    const Vector3 at = engine::Camera::Main()->WorldToScreenPoint(castle->Position());
    return toolkit::GetRoot().GlobalToLocal({at.x, Inst<engine::Loop>().ScreenSize().y - at.y});
  };
  const engine::Rect stock = toolkit::RootArea(game.Find("resGroup"));
  // Midway between the lord's panel and the currencies, whose sides the menu keeps clear of.
  const engine::Rect lord = toolkit::RootArea(game.Find("headInfo/panel"));
  const engine::Rect diamonds = toolkit::RootArea(game.Find("diamondLabel"));
  const bool lordLeft = lord.x < diamonds.x;
  const float lordInner = lordLeft ? lord.Right() : lord.x;
  const float diamondsInner = lordLeft ? diamonds.x : diamonds.Right();
  const auto shownName = []() -> std::optional<engine::Rect> {
    const auto names = ShownBuildingNames();
    if (names.empty()) return std::nullopt;
    return names.front();
  };
  // From just under the stock's bar to where the name would stand on it.
  for (const float below : {150.f, 110.f}) {
    SCOPED_TRACE(below);
    const Vector2 at{(lordInner + diamondsInner) / 2, stock.Bottom() + below};
    const Vector2 middle = toolkit::GetRoot().Size() / 2.f;
    for (int drag = 0; drag < 6; ++drag) {
      const Vector2 left = at - onRoot();
      if (glm::length(left) < 8) break;
      game.Drag(toolkit::GetRoot().LocalToGlobal(middle),
                toolkit::GetRoot().LocalToGlobal(middle + left), 1);
      game.Wait(1);
    }
    ASSERT_LT(glm::distance(onRoot(), at), 30.f) << "the castle dragged near the top";
    game.TapNode(*castle);
    game.Wait(1);  // the map has moved
    ASSERT_TRUE(game.Has("menu1"));
    const auto name = shownName();
    ASSERT_TRUE(name) << "the castle's name with its menu";
    for (const char* bar : {"resGroup", "headInfo/panel", "diamondLabel", "goldDiamondLabel"}) {
      EXPECT_FALSE(Overlap(*name, toolkit::RootArea(game.Find(bar))))
          << "the name under " << bar << " at " << name->x << "," << name->y;
    }
    Find<city::CitySceneLogic>()->HideMenu();
    game.Wait(0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CityJourneyEachLanguage, testing::Values("en", "ar"));

class GivingJourneys : public GameTest {
 protected:
  GivingJourneys()
      : GameTest({.server = {.extraFeature = [](sandbox::Feature& feature) {
                    feature.After(MsgId::ID_GIVE_CASTLE_APPEARANCE, [](Player& player) {
                      for (const auto& stack : player.All<proto::Goods>()) {
                        if (stack->number <= 0) player.Remove(stack);
                      }
                    });
                  }}}) {}
};

// The last appearance of its kind that a lord gives away leaves his bag before the reply comes, and
// the tip still names it.
TEST_F(GivingJourneys, AGivenAppearanceIsNamedInTheTipWhenItWasTheLastOne) {
  const std::string keep = "30700002";  // Dragonspire Keep, for ever
  game.server->EditAtLogin([&](Player& player) {
    JoinIronLegion(player);
    player.Ensure(&proto::Goods::gid, keep)->number = 1;  // the only one
  });
  game.Restart();
  const auto stack = Data::GoodsByGid(keep);
  ASSERT_TRUE(stack);
  game.Open(ViewId::MemberView, {{kType, "giveAppearance"}, {kGoodsId, stack->id}});
  game.WaitUntil([this] { return game.Sees("Brenna"); }, "the members");
  game.Tap("memberGroupList/0/memberList/0/operateButton");
  game.Wait(0.5f);
  EXPECT_FALSE(Data::GoodsByGid(keep));
  game.See("You gave the Dragonspire Keep.");
}

}  // namespace
}  // namespace torvane::test
