/*
 * Drives the camera of the city scene as a player would, by sending mouse input and stepping the
 * loop, and then compares where the camera stands. Drags, flicks and the wheel move it within its
 * bounds, while a focus takes it to a close-up and an unfocus must bring it back to the same place
 * and zoom. Most effects take time, so a test has to wait or step before it looks. The last test
 * needs no scene and checks the shift of a menu as plain arithmetic.
 */
#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "engine/loop.h"
#include "tests/city/scene_support.h"
#include "toolkit/packages.h"
#include "ui/camera/camera_control.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "ui/view_stack.h"
#include "ui/views.h"

namespace torvane::test {
namespace {

using Kind = engine::InputEvent::Kind;

class CityCamera : public GameTest {
 protected:
  // Looked up on each call, because loading the scene again may replace the control.
  static CameraControl& Control() { return *Find<CameraControl>(); }

  // Each event gets a step of its own, so that the moves of a flick are spread over frames.
  static void Mouse(Kind kind, Vector2 position, float wheel = 0) {
    engine::Input::Send({.kind = kind, .position = position, .wheel = wheel});
    Inst<engine::Loop>().Step();
  }

  // In the street, clear of the overlays and of the buildings' panels.
  static constexpr Vector2 kOnTheMap{500, 200};
};

TEST_F(CityCamera, TheGroundFollowsADragAndTheCameraIsThereAgainAfterAReload) {
  int shadows = 0;
  Inst<GameNotification>().AddObserver(NotificationType::REFRESH_STATIC_SHADOW,
                                       {RunOwner(), [&](const Params&) { ++shadows; }});
  // How far the ground moves for a given drag depends on the zoom, so it is fixed before the
  // distance is measured.
  Control().SetFieldOfView(18);
  const Vector3 before = CameraPlace();
  game.Drag({500, 520}, {700, 420});
  EXPECT_THAT(CameraPlace() - before, IsAt(Vector3(12.949f, 0, 23.315f)));
  EXPECT_TRUE(WorldParent().IsVisible());
  EXPECT_GE(shadows, 1) << "the shadows follow the moved camera";
  // Cleared so that the drag's own notifications cannot satisfy the check of the zoom.
  shadows = 0;
  game.WheelAt(kOnTheMap, -3);
  EXPECT_GE(shadows, 1) << "and a zoom";

  const Vector3 place = CameraPlace();
  LoadScene(kCityScene);
  game.Wait(1);
  EXPECT_THAT(CameraPlace(), IsAt(place));
}

TEST_F(CityCamera, AFlickGlidesWithoutOverlaysAndStopsAtTheBounds) {
  Mouse(Kind::Down, kOnTheMap);
  Mouse(Kind::Move, kOnTheMap + Vector2(60, 0));
  Mouse(Kind::Move, kOnTheMap + Vector2(160, 0));
  Mouse(Kind::Up, kOnTheMap + Vector2(260, 0));
  // At the release the camera is still short of the bound, so the rest of the way is the glide's
  // doing.
  EXPECT_LT(CameraPlace().x, Control().maxPosition.x);
  EXPECT_FALSE(WorldParent().IsVisible());
  game.Wait(3);
  EXPECT_EQ(CameraPlace().x, Control().maxPosition.x);
  EXPECT_TRUE(WorldParent().IsVisible());
}

TEST_F(CityCamera, TheWheelZoomsWithinItsLimits) {
  Mouse(Kind::Move, kOnTheMap);
  // Thirty notches go far past either limit, and the field of view stops at 25 on one side and 10
  // on the other.
  Mouse(Kind::Wheel, kOnTheMap, -30);
  EXPECT_EQ(MainCamera().fieldOfView, 25);
  Mouse(Kind::Wheel, kOnTheMap, 30);
  EXPECT_EQ(Control().NormalFov(), 10);
}

TEST_F(CityCamera, ACloseUpIsFramedForItsKindAndLeavesNoTrace) {
  const Vector3 place = CameraPlace();
  const float fieldOfView = MainCamera().fieldOfView;
  int returns = 0;
  const Action count{RunOwner(), [&] { ++returns; }};

  // The target is not at the origin, so the expected place is the target plus an offset for its
  // kind: (-21.3, 149.847, -136.3) for the castle. The focus without an id further down uses (-75,
  // 116, 111).
  Control().FocusCamera({1, 2, 3}, Config::BuildingIds().CastleId);
  game.Wait(1);
  EXPECT_THAT(CameraPlace(), IsAt(Vector3(-20.3f, 151.847f, -133.3f)));
  EXPECT_EQ(MainCamera().fieldOfView, 19);
  Control().UnFocusCamera(false, count);
  // Leaving twice must run the callback once, whether or not the first return is still under way.
  Control().UnFocusCamera(false, count);
  game.Wait(1);
  EXPECT_EQ(returns, 1);

  // Left at once, while it is still zooming in.
  Control().FocusCamera({1, 2, 3});
  EXPECT_THAT(CameraPlace(), IsAt(Vector3(-74, 118, 114)));
  // With true the camera leaves at once and the callback is not run, so returns stays at 1.
  Control().UnFocusCamera(true, count);
  game.Wait(1);
  EXPECT_EQ(returns, 1);
  EXPECT_THAT(CameraPlace(), IsAt(place));
  EXPECT_EQ(MainCamera().fieldOfView, fieldOfView);
}

TEST_F(CityCamera, AFreePlotIsShownCloseWhileItsViewIsOpenAndNotWithoutIt) {
  const std::string land = "10000046";  // a free plot for farms only
  game.TapPlot(land);
  // The rest relies on this view being open, since Back is meant to close it and end the close-up.
  ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  EXPECT_TRUE(Control().IsFocus());
  game.Back();
  game.Wait(1);
  EXPECT_FALSE(Control().IsFocus());
  const Vector3 place = CameraPlace();

  // Without the view, nothing would take the camera back or the farm's preview away.
  Inst<ViewStack>().Unregister(ViewId::BuildUpgradeView);
  game.TapPlot(land);
  game.Wait(1);
  EXPECT_FALSE(Control().IsFocus());
  EXPECT_THAT(CameraPlace(), IsAt(place));
  // The land must still hold its own empty plot, not a preview of the farm.
  EXPECT_EQ(Logic().ObjectOnLand(land)->name, "land_" + land);
  EXPECT_TRUE(Logic().ObjectOnLand(land)->IsActiveSelf());
  EXPECT_FALSE(Logic().ClickInterval);
}

TEST_F(CityCamera, AMirroredCloseUpShowsItsPointOnTheOtherSide) {
  const Vector3 castle{57.77f, 40.84f, -230.37f};
  const float width = Inst<engine::Loop>().ScreenSize().x;
  // Measures where the castle appears on screen during the close-up, then leaves at once so that
  // the next call starts from the same state.
  const auto screenAfterFocus = [&](bool mirrored) {
    toolkit::Packages::SetMirrored(mirrored);
    Control().FocusCamera(castle, Config::BuildingIds().CastleId);
    game.Wait(1);
    const Vector3 point = MainCamera().WorldToScreenPoint(castle);
    Control().UnFocusCamera(true, {});
    return point;
  };
  const Vector3 plain = screenAfterFocus(false);
  const Vector3 mirrored = screenAfterFocus(true);
  // The setting is static and would otherwise carry over into later tests.
  toolkit::Packages::SetMirrored(false);
  // The castle stands clear of the views, on the left; mirrored, as far to the right.
  EXPECT_LT(plain.x, width * 0.4f);
  // The same distance from the opposite edge: on a screen 1280 wide, a point at 400 would move to
  // 880.
  EXPECT_NEAR(mirrored.x, width - plain.x, 1);
  EXPECT_NEAR(mirrored.y, plain.y, 1);
  EXPECT_NEAR(MainCamera().fieldOfView, Control().NormalFov(), 0.01f);
}

TEST_F(CityCamera, EveryLandCanBeBroughtToTheMiddleWithinTheBounds) {
  const Vector2 middle = Inst<engine::Loop>().ScreenSize() / 2.f;
  // Runs through the whole land table, so a row placed too far out fails here under its own id.
  for (const auto& land : Config::LandHash().Values()) {
    const Vector3 place{land->X, land->Y, land->Z};
    Control().GotoPosition(place);
    Inst<engine::Loop>().Step(1);
    Inst<engine::Loop>().Step(1);
    EXPECT_LT(glm::distance(Vector2(MainCamera().WorldToScreenPoint(place)), middle), 50)
        << land->Id;
    // The check returns a place moved into the bounds, so getting the same place back means that
    // it was already inside.
    EXPECT_THAT(Control().CheckCameraPosRange(CameraPlace()), IsAt(CameraPlace())) << land->Id;
  }
}

// A menu that reaches into a corner moves 80 from its side and 200 from the top or 300 from the
// bottom; one past a plain edge comes 30 inside it, or 100 below the top; else it stays.
TEST(MenuShift, KeepsAMenuOnScreenAndFurtherFromTheCorners) {
  // The second case ends at 1250, 30 from the right, and starts 40 from the top; it moves to 1200
  // and 200, a shift of -50 and 160. A menu near the bottom alone also comes up to 300 from it:
  // 560 becomes 420, a shift of -140. One that starts at 10 but touches no corner has not passed
  // the edge and stays.
  const struct {
    Vector2 min, max, shift;
  } cases[] = {
      {{20, 40}, {300, 300}, {60, 160}},       {{1000, 40}, {1250, 300}, {-50, 160}},
      {{1000, 300}, {1250, 560}, {-50, -140}}, {{20, 300}, {300, 560}, {60, -140}},
      {{-10, 150}, {300, 410}, {40, 0}},       {{1000, 150}, {1290, 410}, {-40, 0}},
      {{400, -20}, {700, 240}, {0, 120}},      {{400, 300}, {700, 560}, {0, -140}},
      {{10, 150}, {200, 400}, {0, 0}},         {{1100, 150}, {1270, 410}, {0, 0}},
      {{400, 42}, {700, 440}, {0, 0}},
  };
  for (const auto& [min, max, shift] : cases) {
    EXPECT_EQ(MenuShift(min, max, {1280, 720}), shift) << min.x << ", " << min.y;
  }
}

}  // namespace
}  // namespace torvane::test
