/*
 * Runs scene changes, gestures and the model cache against the UI fixture, where Wait and Step let
 * frames pass. A switch is requested, time passes, and then the active scene, the overlays or the
 * bundle's models are checked. Timing matters: a look too early sees the old scene still active.
 */
#include "base/files.h"
#include "core/download_mgr.h"
#include "services/prefab_manager.h"
#include "tests/ui/ui_fixture.h"
#include "ui/scene_overlays.h"
#include "ui/scene_switch.h"

namespace torvane::test {
namespace {

using Scene = UiTest;
using Kind = engine::InputEvent::Kind;

TEST_F(Scene, ASwitchHappensBehindItsOverlayAndIgnoresASecondRequest) {
  engine::Scenes::SetUp(std::string(kWarScene),
                        {RunOwner(), [] { UILightScreenLoad::Inst().Close(); }});
  engine::Scenes::SetUp(std::string(kCityScene),
                        {RunOwner(), [] { UICloudVorleLoad::Inst().Open({}); }});
  UICommon::GotoWar(true);
  // After 0.1 seconds the city is still the active scene; the change itself comes within the next
  // two seconds.
  Wait(0.1f);
  EXPECT_EQ(engine::Scenes::ActiveName(), kCityScene);
  Wait(2);
  EXPECT_EQ(engine::Scenes::ActiveName(), kWarScene);

  int arrivals = 0;
  // Both requests fall in the same frame, before the first could finish, so the second and its
  // callback are dropped.
  for (int i = 0; i < 2; ++i) UICommon::GotoCity({RunOwner(), [&] { ++arrivals; }});
  Wait(2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(UICloudVorleLoad::Exist() || UILightScreenLoad::Exist());
}

TEST_F(Scene, OnlyAnotherSceneDropsTheModelsReadFromBundles) {
  engine::Scenes::SetUp(std::string(kWarScene), {RunOwner(), [] {}});
  const auto install = [](std::string_view part) {
    ASSERT_TRUE(WriteFileAtomic(DownloadMgr::UnzipDstPath() / "prefab/buildings.torvane",
                                Format("<models><model name='lock'><box size='1'/>"
                                       "<box name='{0}' size='0.5'/></model></models>",
                                       part)));
  };
  const auto lockHas = [](std::string_view part) {
    return static_cast<bool>(PrefabManager::GetBuilding("lock")->Find(part));
  };
  install("first");
  EXPECT_TRUE(lockHas("first"));
  install("second");

  LoadScene(kCityScene);
  Wait(0.1f);
  // Loading the city keeps the bundle read earlier, so the second text goes unseen until the war
  // scene loads.
  EXPECT_TRUE(lockHas("first"));
  LoadScene(kWarScene);
  Wait(0.1f);
  EXPECT_TRUE(lockHas("second"));
}

TEST_F(Scene, OneThatIsNotBuiltLeavesEverythingAsItIs) {
  OpenFull<ProbeScreen>();
  UICommon::GotoHeroWar(true);
  UICommon::GotoMap("1");
  Wait(0.2f);
  EXPECT_TRUE(HasOpenedView());
  EXPECT_FALSE(UICloudVorleLoad::Exist() || UILightScreenLoad::Exist());
}

TEST_F(Scene, AShakyClickIsATapAndADragFlicksOnlyWhileItMoves) {
  int taps = 0;
  Vector2 dragged{0};
  Vector2 velocity{0};
  Inst<GestureManager>().TapCallback(
      {RunOwner(), [&](const TapGesture& tap) { taps += tap.State == GestureState::ENDED; }});
  Inst<GestureManager>().PanCallback({RunOwner(), [&](const PanGesture& pan) {
                                        dragged += pan.DeltaPosition;
                                        velocity = pan.Velocity;
                                      }});
  const auto drag = [&](float distance, int restingFrames) {
    Mouse(Kind::Down, {100, 100});
    Mouse(Kind::Move, {100 + distance, 100});
    Step(restingFrames);
    Mouse(Kind::Up, {100 + distance, 100});
  };
  drag(2, 0);
  EXPECT_EQ(taps, 1);
  drag(50, 0);
  EXPECT_GT(velocity.x, 0);
  // Five frames at rest before the release bring the velocity to 0.
  drag(50, 5);
  EXPECT_EQ(velocity.x, 0);
  // The drag of 2 counted as a tap and moved nothing, so the sum is 50 + 50.
  EXPECT_EQ(dragged, Vector2(100, 0));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace torvane::test
