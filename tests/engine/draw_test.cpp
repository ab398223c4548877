/*
 * Draws small scenes and canvases into bitmaps and judges them by their pixels, or reads a
 * DrawList's batches where the picture would not tell enough. DrawTest loads the test village or
 * sets an overlay over black; the tests then change one thing at a time and compare captures.
 * Captures do not move time on, so a difference comes from the change or from a step in between.
 * Bitmap rows count down from the top while screen points count up from the bottom, which is why
 * many lookups flip y.
 */
#include <cstdlib>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/draw/draw_list.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/visuals.h"
#include "engine/window/smoothing.h"
#include "engine/window/window.h"
#include "tests/engine/fixture.h"
#include "tests/support/test_main.h"

namespace torvane::engine {

// The test library finds this by the namespace of Pixel, so it has to stay outside the unnamed
// one. The unary plus makes an int of each channel, so that a byte prints as a number and not as a
// character.
void PrintTo(Pixel p, std::ostream* out) {
  *out << +p.r << ' ' << +p.g << ' ' << +p.b << ' ' << +p.a;
}

namespace {

// The three channels share one allowance and alpha is ignored: for (128, 0, 0) a pixel of (125, 2,
// 2) is off by 7 and passes, one of (120, 0, 0) is off by 8 and fails.
MATCHER_P3(IsRgb, r, g, b, "") {
  return std::abs(arg.r - r) + std::abs(arg.g - g) + std::abs(arg.b - b) < 8;
}

// Counts the pixels that are not exactly equal. The loop goes by the size of a, so b must have at
// least as many pixels.
int Differences(const Bitmap& a, const Bitmap& b) {
  int count = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i) count += a.Pixels()[i] != b.Pixels()[i];
  return count;
}

struct DrawTest : AssetTest {
  void LoadVillage() {
    // The size is set before the load and the step, as the tests' pixel positions count on 480 by
    // 270. The load takes effect in the step.
    loop.SetScreenSize({480, 270});
    Scenes::Load("TestVillage");
    loop.Step();
  }
  // Draws over a black screen of 100 by 100.
  template <class F>
  Bitmap Overlay(F draw) {
    loop.SetScreenSize({100, 100});
    Scenes::ActiveAtmosphere().sky = Color::Black();
    loop.onOverlayDraw.Set(this, draw);
    // The draw runs within this call, so it may refer to the caller's locals.
    return loop.Capture();
  }
};

TEST_F(DrawTest, ATapFindsTheNodeDrawnUnderIt) {
  LoadVillage();
  for (const char* name : {"small", "large"}) {
    const Ref<Node> hut = Scenes::Find(name);
    // Particles would be drawn in places where the hut itself is not hit. The black tint then
    // marks the hut's pixels, and it is taken back after the capture so that the next hut is the
    // only black one.
    StopParticles(*hut, /*clear=*/true);
    hut->SetTint(Color::Black());
    const Bitmap picture = loop.Capture();
    hut->SetTint(Color::White());

    int covered = 0, missed = 0;
    for (int y = 0; y < picture.Height(); y += 2) {
      for (int x = 0; x < picture.Width(); x += 2) {
        if (picture.At(x, y) != Pixel{0, 0, 0, 255}) continue;
        // The ray goes through the middle of the pixel: the top left one, (0, 0) in a picture 270
        // high, is the screen point (0.5, 269.5). A hit on another node counts as missed.
        const auto hit =
            Raycast(Camera::Main()->ScreenPointToRay({x + 0.5f, picture.Height() - y - 0.5f}));
        ++(hit && hit->node == hut ? covered : missed);
      }
    }
    EXPECT_GT(covered, 200) << name;
    EXPECT_LT(missed, 5) << name;  // the flag sways out of its box
  }
}

// Machines without a display skip it.
TEST_F(DrawTest, AVisibleWindowDrawsWhatAPictureShows) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // A display may be named and still give no window, which skips the test instead of failing it.
  try {
    loop.OpenWindow({.title = "draw test", .width = 640, .height = 360});
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << error.what();
  }
  ASSERT_EQ(loop.ScreenSize(), Vector2(640, 360));
  EXPECT_FALSE(Inst<Window>().IsOnScreen()) << "no black window before the first frame";
  Scenes::Load("TestVillage");
  loop.Step();
  const Bitmap shown = loop.Capture();
  Inst<Window>().Present(loop);
  EXPECT_TRUE(Inst<Window>().IsShown());
  EXPECT_TRUE(Inst<Window>().IsOnScreen()) << "the first frame shows it";
  EXPECT_EQ(Differences(shown, loop.Capture()), 0) << "presenting changes nothing";
  loop.Step();
  const Bitmap next = loop.Capture();
  ASSERT_EQ(next.Width(), 640);
  EXPECT_THAT(next.At(320, 20), testing::Not(IsRgb(0, 0, 0))) << "the sky is drawn";
  EXPECT_LT(Differences(shown, next), 640 * 360 / 4) << "one frame moves only particles";
}

TEST_F(DrawTest, LinesParticlesPosesAndShadowsAllShow) {
  LoadVillage();
  Bitmap before = loop.Capture();
  // Keeps the new picture as the next one to compare with, so each count shows only what changed
  // since the call before.
  const auto redraw = [&] {
    const Bitmap last = std::exchange(before, loop.Capture());
    return Differences(last, before);
  };
  EXPECT_EQ(redraw(), 0);

  const Ref<Node> path = Scenes::Find("path");
  path->GetComponent<Line>()->points = {{-8, 0.1f, -6}, {8, 0.1f, -6}};
  EXPECT_GT(redraw(), 200);
  path->SetTextureOffset({-0.5f, 0});
  EXPECT_GT(redraw(), 200);

  StopParticles(*Scenes::Find("small"), /*clear=*/true);
  EXPECT_GT(redraw(), 100);

  // With scaled time stopped, the step moves the soldier alone, whose animator runs on the
  // unscaled clock.
  Time::SetTimeScale(0);
  const Ref<Animator> animator = Scenes::Find("soldier")->GetComponent<Animator>();
  animator->clock = Clock::Unscaled;
  animator->Play("attack");
  loop.Step(0.3f);
  EXPECT_GT(redraw(), 10);

  Scenes::ActiveAtmosphere().shadow.a = 0;
  EXPECT_GT(redraw(), 1000);

  // A mask of 0 leaves no layer to draw, so the picture must be plain sky to the last pixel.
  Camera::Main()->cullingMask = 0;
  EXPECT_EQ(Differences(loop.Capture(), Bitmap(480, 270, Scenes::ActiveAtmosphere().sky)), 0);
}

TEST_F(DrawTest, WhatIsOutOfViewIsCulledAndCopiesShareABatch) {
  Node& eye = CreateNode("eye");
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>();
  // The first two crates are in view and share a batch. The others are behind the camera, far to
  // its side and at no valid place; NaN fails every ordered comparison, so the culling must not
  // take that for being inside.
  for (const Vector3 place :
       {Vector3(0, 0, 10), {2, 0, 10}, {0, 0, -10}, {50, 0, 10}, {NAN, 0, 10}}) {
    Instantiate("crate")->SetPosition(place);
  }
  DrawList list;
  list.CollectScene(1);
  ASSERT_EQ(list.solid.size(), 1u);
  EXPECT_EQ(list.solid[0].instanceCount, 2);
}

TEST_F(DrawTest, AFadeOverASubtreeLoopsAndVisualsSwitchOff) {
  Node& eye = CreateNode("eye");
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>();
  Node& group = CreateNode("group");
  group.SetPosition({0, 0, 10});
  for (const float x : {-1.f, 1.f}) Instantiate("crate", &group)->SetLocalPosition({x, 0, 0});
  TweenTint(group, Color::White().WithAlpha(0), 1)
      .SetEase(Ease::Linear)
      .SetLoops(kEndless, LoopType::Yoyo);
  // Collects the alpha of each see-through instance. A batch holds no instances itself but names a
  // run of them in the list's shared array, by first index and count.
  const auto alphas = [&] {
    DrawList list;
    list.CollectScene(1);
    std::vector<float> seen;
    for (const DrawList::MeshBatch& batch : list.seeThrough) {
      for (int i = 0; i < batch.instanceCount; ++i) {
        seen.push_back(list.instances[batch.firstInstance + i].tint.a);
      }
    }
    return seen;
  };
  // Alpha falls from 1 to 0 in a second and then climbs back: 0.75 after 0.25 s, 0.25 after 0.75
  // s, and 0.75 again after 1.75 s.
  loop.Step(0.25f);
  EXPECT_THAT(alphas(), testing::ElementsAre(testing::FloatNear(0.75f, 0.01f),
                                             testing::FloatNear(0.75f, 0.01f)));
  loop.Step(0.5f);
  EXPECT_THAT(alphas(), testing::Each(testing::FloatNear(0.25f, 0.01f)));
  loop.Step(1);  // on the way back
  EXPECT_THAT(alphas(), testing::Each(testing::FloatNear(0.75f, 0.01f)));
  group.Children()[0]->GetComponentInChildren<MeshVisual>()->SetEnabled(false);
  EXPECT_EQ(alphas().size(), 1u);
}

TEST_F(DrawTest, AShadowCameraKeepsItsPictureOfTheShadowsWhileItIsOff) {
  loop.SetScreenSize({200, 200});
  Node& eye = CreateNode("eye");
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>().fieldOfView = 40;
  eye.SetPosition({0, 20, -20});
  eye.LookAt(Vector3(0));
  Node& crate = *Instantiate("crate");
  crate.SetLocalScale(Vector3(5));
  Atmosphere& air = Scenes::ActiveAtmosphere();
  air.sky = Color::White();
  const Pixel sky = Pixel::From(air.sky);
  air.shadow.a = 0;
  const Bitmap unshadowed = loop.Capture();
  air.shadow.a = 0.5f;
  const Bitmap live = loop.Capture();
  std::vector<size_t> shade;  // the pixels of the shadow, clear of the crate
  // A pixel counts if it is sky without shadows and something else with them. The sky is white so
  // that the shadow can darken it.
  for (size_t i = 0; i < live.Pixels().size(); ++i) {
    if (unshadowed.Pixels()[i] == sky && live.Pixels()[i] != sky) shade.push_back(i);
  }
  ASSERT_GT(shade.size(), 300u);
  // Tells which share of the shadow's first pixels is darkened now. The ASSERT above keeps the
  // divisor from being zero.
  const auto shaded = [&](const Bitmap& picture) {
    return std::ranges::count_if(shade, [&](size_t i) { return picture.Pixels()[i] != sky; }) /
           static_cast<double>(shade.size());
  };

  Camera& shadows = CreateNode("shadows").AddComponent<Camera>();
  shadows.drawsShadows = true;
  EXPECT_EQ(Camera::Main().get(), eye.GetComponent<Camera>().get());
  const Bitmap fromPicture = loop.Capture();
  EXPECT_GT(shaded(fromPicture), 0.9);
  // The two ways of drawing the shadow may differ, but by fewer pixels than a third of its area.
  EXPECT_LT(Differences(fromPicture, live), static_cast<int>(shade.size() / 3));

  shadows.SetEnabled(false);
  crate.SetPosition({-14, 0, 4});
  EXPECT_GT(shaded(loop.Capture()), 0.9);  // the shadow stays where the crate stood
  shadows.SetEnabled(true);
  EXPECT_LT(shaded(loop.Capture()), 0.1);
  // With the shadow camera gone the shadows are live again, so the crate's return brings its
  // shadow back at once.
  shadows.GetNode().Dispose();
  crate.SetPosition(Vector3(0));
  EXPECT_GT(shaded(loop.Capture()), 0.9);
}

TEST_F(DrawTest, TheCanvasClipsBlendsGreysAndTiles) {
  Bitmap stripes(2, 1, Color::Red());
  stripes.At(1, 0) = Pixel::From(Color::Green());
  const Texture texture(stripes);
  // The tiles come first, untouched by the later state. Then the clip covers pixels 10 to 50 both
  // ways, and the fill reaches from beyond its left side to x = 30, red at half alpha over black,
  // which gives 128.
  const Bitmap picture = Overlay([&](Canvas& canvas) {
    canvas.DrawTiled(texture, {0, 90, 100, 10}, {2, 10});
    canvas.Translate({10, 10});
    canvas.Clip({0, 0, 40, 40});
    canvas.MultiplyAlpha(0.5f);
    canvas.FillRect({-50, -50, 70, 500}, Color::Red());
    canvas.SetGrayed(true);
    canvas.DrawImage(texture, {20, 0, 20, 20});
  });
  EXPECT_THAT(picture.At(15, 45), IsRgb(128, 0, 0));
  EXPECT_THAT(picture.At(15, 55), IsRgb(0, 0, 0));
  EXPECT_THAT(picture.At(5, 15), IsRgb(0, 0, 0));
  // This is the picture's green half: its grey is 0.587 of 255, about 150, and half alpha makes it
  // 75.
  EXPECT_THAT(picture.At(48, 15), IsRgb(75, 75, 75));
  EXPECT_THAT(picture.At(60, 95), IsRgb(255, 0, 0));
  EXPECT_THAT(picture.At(61, 95), IsRgb(0, 255, 0));

  const auto file = test::TempDir() / "picture.png";
  ASSERT_TRUE(picture.SavePng(file));
  EXPECT_EQ(Differences(Bitmap::LoadPng(file).value(), picture), 0);
}

TEST_F(DrawTest, AHeldNodeIsDrawnInItsHoldersPixelsEvenMirrored) {
  Resources::AddText("models/inline.xml", R"(<models><model name="m">
      <box glow="1" color="#f00" size="20 30 2" at="20 -40 1000"/>
      <box glow="1" color="#0f0" size="20 30 2" at="30 -40 1010"/></model></models>)");
  Node& node = *Instantiate("m");
  // Out of the scene, the node shows only where DrawNode puts it.
  node.LeaveScene(*this);
  // A unit of the node is a pixel, with y turned over. Red covers columns 10 to 30 and green 20 to
  // 40, both in rows 10 to 40, so at column 25 the nearer red must win. Row 5 is above the boxes
  // and row 35 is cut by the clip. Mirroring must change neither the order in depth nor which
  // faces show.
  for (const float flip : {1, -1}) {
    const Bitmap picture = Overlay([&](Canvas& canvas) {
      canvas.Translate({50, 0});
      canvas.Scale({flip, 1});
      canvas.Clip({0, 0, 50, 30});
      canvas.DrawNode(node);
    });
    const auto at = [&](int x, int y) { return picture.At(50 + flip * x, y); };
    EXPECT_THAT(at(25, 20), IsRgb(255, 0, 0));
    EXPECT_THAT(at(35, 20), IsRgb(0, 255, 0));
    EXPECT_THAT(at(25, 5), IsRgb(0, 0, 0));
    EXPECT_THAT(at(25, 35), IsRgb(0, 0, 0));
  }

  Camera& camera = CreateNode("eye").AddComponent<Camera>();
  // The camera looks at the middle of the red box, which therefore fills the middle of the target,
  // (75, 25). Column 55 lies left of the target.
  camera.GetNode().SetPosition({20, -25, 990});
  const Bitmap picture =
      Overlay([&](Canvas& canvas) { canvas.DrawNode(node, camera, {60, 10, 30, 30}); });
  EXPECT_THAT(picture.At(75, 25), IsRgb(255, 0, 0));
  EXPECT_THAT(picture.At(55, 25), IsRgb(0, 0, 0));
}

TEST_F(DrawTest, ABillboardStandsAtItsNodeAndNothingHidesIt) {
  LoadVillage();
  Node& label = Scenes::Find("large")->AddChild("label");
  label.AddComponent<Billboard>().draw = {
      this, [](Canvas& canvas) { canvas.FillRect({0, -100, 100, 100}, Color::Red()); }};
  // The rectangle reaches right and up from the node, so 5 pixels up and right of this point is
  // red and 5 below is not. The node stands at the hut, which must not cover it.
  const Vector3 at = Camera::Main()->WorldToScreenPoint(label.Position());
  const Bitmap picture = loop.Capture();
  EXPECT_THAT(picture.At(at.x + 5, 270 - at.y - 5), IsRgb(255, 0, 0));
  EXPECT_THAT(picture.At(at.x + 5, 270 - at.y + 5), testing::Not(IsRgb(255, 0, 0)));
}

TEST_F(DrawTest, ABillboardHiddenByModelsShowsWhereItStandsClearOfThem) {
  LoadVillage();
  // Its node is amid the hut, whose walls hide it unless it is tested as nearer the camera.
  Node& label = Scenes::Find("large")->AddChild("label");
  auto& billboard = label.AddComponent<Billboard>();
  billboard.draw = {this, [](Canvas& canvas) { canvas.FillRect({-4, -4, 8, 8}, Color::Red()); }};
  const Vector3 at = Camera::Main()->WorldToScreenPoint(label.Position());
  // The middle and a corner of the square, and a pixel beside it.
  const auto pixels = [&] {
    const Bitmap picture = loop.Capture();
    return std::vector{picture.At(at.x, 270 - at.y), picture.At(at.x + 3, 270 - at.y + 3),
                       picture.At(at.x + 6, 270 - at.y + 6)};
  };
  const auto overAll = pixels();
  billboard.hiddenByModels = true;
  // The wall now covers the middle of the square. Testing it as 5 nearer brings back all three
  // pixels.
  EXPECT_NE(pixels()[0], overAll[0]);
  billboard.nearer = 5;
  EXPECT_EQ(pixels(), overAll) << "drawn smaller as much nearer, it covers the same pixels";
}

TEST(Smoothing, GivesWayToTheFrameRateButNotToOneSlowFrame) {
  Smoothing smoothing;
  const auto isOnAfter = [&](int frames, float load) {
    for (int i = 0; i < frames; ++i) smoothing.Record(load);
    return smoothing.IsOn();
  };
  // The state carries over from line to line. One frame at 5 is forgiven and 30 frames at 1.2 are
  // not; once off, it stays off however long the load is 0.4 and comes back only at 0.1.
  EXPECT_TRUE(isOnAfter(1, 5));
  EXPECT_FALSE(isOnAfter(30, 1.2f));
  EXPECT_FALSE(isOnAfter(1000, 0.4f));
  EXPECT_TRUE(isOnAfter(1000, 0.1f));
}

}  // namespace
}  // namespace torvane::engine
