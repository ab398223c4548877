/*
 * Puts single widgets on the stage and checks their measured sizes, their reaction to taps and
 * keys, and what they draw. Show builds a widget from XML, Send feeds input and runs a frame, and
 * Draw or loop.Capture gives the picture to inspect. Components from earlier Show calls in a test
 * are not taken off the stage, and the loop, the root and the raster cache are shared objects
 * outside the fixture.
 */
#include <gtest/gtest.h>

#include "base/registry.h"
#include "engine/draw/bitmap.h"
#include "engine/draw/canvas.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "tests/support/test_main.h"
#include "toolkit/packages.h"
#include "toolkit/paint/raster_cache.h"
#include "toolkit/toolkit.h"

namespace torvane::toolkit {
namespace {

using engine::Key;
using Kind = engine::InputEvent::Kind;

class LeafWidgets : public testing::Test {
 protected:
  // Puts one element on the stage and returns the widget named "it".
  template <class T>
  T& Show(const std::string& xml) {
    // Each call gets a package name of its own, leaf1, then leaf2, so that a second Show in a test
    // does not meet the layout loaded for the first.
    const std::string package = "leaf" + std::to_string(++shown);
    engine::Resources::AddText(
        "ui/" + package + "/a.xml",
        "<ui><component name='A' size='600 400'>" + xml + "</component></ui>");
    Component& component = Create(owner, {package, "A"});
    GetRoot().AddChild(component);
    return component.GetChild("it").As<T>();
  }

  // Every event gets a frame to itself, so its effects can be read as soon as this returns.
  void Send(engine::InputEvent event) {
    engine::Input::Send(std::move(event));
    loop.Step();
  }
  void Press(Key key, bool shift = false) {
    Send({.kind = Kind::KeyDown, .key = key, .shift = shift});
    Send({.kind = Kind::KeyUp, .key = key});
  }
  void Tap(const Widget& widget, Vector2 local) {
    const Vector2 global = widget.LocalToGlobal(local);
    for (const Kind kind : {Kind::Down, Kind::Up}) {
      // Widgets count y down from the top, input events up from the bottom. On a screen 640 high,
      // a point 20 below the top is sent as 620.
      Send({.kind = kind, .position = {global.x, loop.ScreenSize().y - global.y}});
    }
  }
  Canvas Draw() {
    Canvas canvas(loop.ScreenSize());
    loop.onOverlayDraw.Emit(canvas);
    return canvas;
  }

  engine::Loop& loop = Inst<engine::Loop>();
  Object* owner = RunOwner();
  int shown = 0;
};

TEST_F(LeafWidgets, ALongTextWrapsShrinksOrIsCutAtOnce) {
  Text& text = Show<Text>("<text name='it' width='150' text='Short'/>");
  const float oneLine = text.Height();
  text.SetText("A name that is much too long for its field");
  EXPECT_GT(text.LineCount(), 2);
  EXPECT_EQ(text.Height(), oneLine * text.LineCount());

  for (const auto mode : {Text::AutoSize::Shrink, Text::AutoSize::Ellipsis}) {
    text.SetAutoSize(mode);
    EXPECT_EQ(text.Height(), oneLine);
    // The limits leave some slack: a fifth of a line in height, and 2 beyond the field's width of
    // 150.
    EXPECT_LE(text.TextHeight(), oneLine * 1.2f);
    EXPECT_LE(text.TextWidth(), 152);
  }
  text.SetAutoSize(Text::AutoSize::Both);
  EXPECT_GT(text.TextWidth(), 300);

  Text& price = Show<Text>("<text name='it' style='fit' size='60 60' text='1,250,000'/>");
  EXPECT_EQ(price.LineCount(), 1);
  EXPECT_LE(price.TextWidth(), 62);
}

TEST_F(LeafWidgets, ATextTooLongForItsFieldShowsHowItBeginsInEitherDirection) {
  const std::string field = "<text name='it' size='100 30' wrap='false' text='";
  const std::string english = "A line much too long for it", arabic = "سطر أطول بكثير من مكانه";
  for (const bool mirrored : {false, true}) {
    Packages::SetMirrored(mirrored);
    const Text& left = Show<Text>(field + english + "'/>");
    // A text that is too long is held at the edge where reading begins, whatever the layout's
    // direction: English at 0, Arabic with its right end at 100.
    EXPECT_EQ(left.TextOrigin().x, 0) << mirrored;
    const Text& right = Show<Text>(field + arabic + "'/>");
    EXPECT_EQ(right.TextOrigin().x + right.TextWidth(), 100) << mirrored;
    // One that fits stands at the start of the layout.
    const Text& fits = Show<Text>(field + "Fits'/>");
    EXPECT_EQ(fits.TextOrigin().x > 50, mirrored);
  }
  Packages::SetMirrored(false);
}

TEST_F(LeafWidgets, ABarThatRunsRightToLeftGivesItsMaximumFirst) {
  for (const bool mirrored : {false, true}) {
    Packages::SetMirrored(mirrored);
    ProgressBar& bar = Show<ProgressBar>("<progress name='it' max='10' title='fraction'/>");
    bar.SetProgress(3, 10);
    EXPECT_EQ(bar.GetText(), mirrored ? "10/3" : "3/10");
  }
  Packages::SetMirrored(false);
}

TEST_F(LeafWidgets, ATextFillsItsVariablesAndTakesItsColourFromItsSurface) {
  Text& onSlate = Show<Text>("<text name='it' text='Lv.{level=1} {0}'/>");
  // Braces are plain text until a variable is set or vars is switched on. After that {level=1}
  // takes the set value or else its default of 1, while {0}, which has neither, stays as written.
  EXPECT_EQ(onSlate.PlainText(), "Lv.{level=1} {0}");
  onSlate.SetVar("level", "7");
  EXPECT_EQ(onSlate.PlainText(), "Lv.7 {0}");
  EXPECT_EQ(Show<Text>("<text name='it' vars='true' text='Lv.{level=1}'/>").PlainText(), "Lv.1");
  Text& onCard = Show<Text>("<column style='card'><row><text name='it'/></row></column>");
  // The text takes its colour from the surface around it, light on the stage and dark on a card,
  // and the row in between does not hide the card from it.
  EXPECT_GT(onSlate.GetColor().r, 0.8f);
  EXPECT_LT(onCard.GetColor().r, 0.4f);
}

TEST_F(LeafWidgets, MarkupIsReadWhereItIsSwitchedOn) {
  const Button& claim =
      Show<Button>("<button name='it' markup='true' text='Claim [color=heading]x2[/color]'/>");
  EXPECT_EQ(claim.TitleField()->PlainText(), "Claim x2");
  Label& plain = Show<Label>("<label name='it' text='[b]Aldric[/b]'/>");
  EXPECT_EQ(plain.TitleField()->PlainText(), "[b]Aldric[/b]");
  // Switching markup on reads the text already set once more; it need not be set again.
  plain.TitleField()->SetMarkup(true);
  EXPECT_EQ(plain.TitleField()->PlainText(), "Aldric");
}

TEST_F(LeafWidgets, OnlyATapOnALinkRaisesItsEvent) {
  RichText& text = Show<RichText>("<rich name='it'/>");
  text.SetText("Meet me at <a href='5,7'>the temple</a>");
  std::string links;
  text.onClickLink.Set(owner, [&](EventContext& event) { links += event.link; });
  Tap(text, {5, 10});
  // The link ends the text, so a point just inside the right edge hits it, while the tap before
  // landed on plain words.
  Tap(text, {text.Width() - 5, 10});
  EXPECT_EQ(links, "5,7");
}

TEST_F(LeafWidgets, AnInputEditsWholeCharactersWithinItsLimits) {
  Input& input = Show<Input>("<input name='it' max-length='5' restrict='[^0-9]'/>");
  int changes = 0, submits = 0;
  input.onChanged.Set(owner, [&] { ++changes; });
  input.onSubmit.Set(owner, [&] { ++submits; });
  input.SetText("a");
  Tap(input, {200, 20});
  ASSERT_TRUE(input.IsFocused());

  // The digit is refused and the line break dropped. With an emoji counted as two, a, b and one
  // emoji make 4; a second would make 6, over the limit of 5, so it is left out whole, and so is
  // the c after it.
  Send({.kind = Kind::Text, .text = "1b\n😀😀c"});
  EXPECT_EQ(input.GetText(), "ab😀");
  // The whole insertion is one change, and the earlier SetText from code raised none.
  EXPECT_EQ(changes, 1);
  // Backspace leaves \"ab\", Shift+Left selects the b and Cut takes it. Backspace at the start
  // does nothing, then Paste puts the b before the a. That makes three more changes, four in all.
  Press(Key::Backspace);
  Press(Key::Left, true);
  Press(Key::Cut);
  Press(Key::Home);
  Press(Key::Backspace);
  Press(Key::Paste);
  Press(Key::Enter);
  EXPECT_EQ(input.GetText(), "ba");
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(submits, 1);

  // Deleting and drawing must also work with no text at all. The tap elsewhere then takes the
  // focus away, so the typed x is not entered.
  input.SetText("");
  Press(Key::Delete);
  Draw();
  Tap(input, {900, 600});
  Send({.kind = Kind::Text, .text = "x"});
  EXPECT_EQ(input.GetText(), "");
}

TEST_F(LeafWidgets, APictureIsFilledTurnedAndMirroredWhereItIsDrawn) {
  ASSERT_TRUE(engine::Bitmap(8, 8, Color::Red()).SavePng(test::TempDir() / "leaf_red.png"));
  engine::Resources::AddRoot(test::TempDir());
  Image& image = Show<Image>(
      "<image name='it' icon='leaf_red' fit='stretch' size='100' at='100 100' pivot='0.5 0.5'/>");
  // Which quarters of its place on the screen (top left, top right, bottom left, bottom right)
  // are red.
  std::vector<Vector2> quarters;
  // The points are fixed before the image is scaled or turned, since LocalToGlobal would otherwise
  // follow it and always find the same part of the picture.
  for (const Vector2 local : {Vector2(25, 25), Vector2(75, 25), Vector2(25, 75), Vector2(75, 75)}) {
    quarters.push_back(image.LocalToGlobal(local));
  }
  const auto redQuarters = [&] {
    const engine::Bitmap shot = loop.Capture();
    std::string red;
    for (const Vector2 at : quarters) {
      const engine::Pixel pixel = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
      red += pixel.r > 200 && pixel.g < 80 ? 'x' : '.';
    }
    return red;
  };
  EXPECT_EQ(redQuarters(), "xxxx");
  image.SetFill(Image::Fill::Right);
  image.SetFillAmount(0.5f);
  EXPECT_EQ(redQuarters(), "x.x.");
  // Mirroring about the pivot in the middle moves the filled left half to the right. Half a turn
  // about the upright axis looks the same, and at a quarter turn the image is seen edge-on and
  // vanishes.
  image.SetScale({-1, 1});
  EXPECT_EQ(redQuarters(), ".x.x");
  image.SetScale(1);
  image.SetRotationY(180);
  EXPECT_EQ(redQuarters(), ".x.x");
  image.SetRotationY(90);
  EXPECT_EQ(redQuarters(), "....");
  image.SetRotationY(0);
  image.SetFill(Image::Fill::Radial);
  image.SetFillAmount(0.25f);
  EXPECT_EQ(redQuarters(), ".x..");
}

TEST_F(LeafWidgets, ALoaderDropsALateAnswerForAFormerPath) {
  Loader& loader = Show<Loader>("<loader name='it' size='50'/>");
  Inst<Loader::Settings>().external = {owner, [](Loader&, const std::string&) { return true; }};
  loader.SetIcon("first");
  loader.SetIcon("second");
  // The path is \"second\" by now, so a picture for \"first\" is ignored. An empty answer for the
  // current path counts as a failure.
  loader.Loaded("first", FindPicture("star"));
  EXPECT_FALSE(loader.GetPicture());
  loader.Loaded("second", {});
  EXPECT_TRUE(loader.HasFailed());
  EXPECT_TRUE(loader.GetPicture()) << "the error sign";
}

TEST_F(LeafWidgets, AClipEndsOnceOnItsLastFrame) {
  MovieClip& clip = Show<MovieClip>("<clip name='it' frames='up right down' interval='0.1'/>");
  int ends = 0;
  clip.onPlayEnd.Set(owner, [&] { ++ends; });
  clip.Play(2);
  // Three frames of 0.1 seconds played twice take 0.6, so the clip is still running at 0.5. The
  // long wait after that must not raise the event again.
  loop.Advance(0.5f);
  EXPECT_EQ(ends, 0);
  loop.Advance(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clip.GetIcon(), "down");
}

TEST_F(LeafWidgets, AHolderDrawsAndOwnsItsNode) {
  Holder& holder = Show<Holder>("<holder name='it' size='50'/>");
  // These references turn empty when their node is destroyed, which shows that the holder destroys
  // a node on replacing it and the last one on its own disposal.
  const Ref<engine::Node> first = &engine::CreateNode("a"), second = &engine::CreateNode("b");
  holder.SetNode(first.get());
  holder.SetNode(second.get());
  EXPECT_FALSE(first);
  EXPECT_EQ(Draw().Batches().back().view.value().node, second.get());
  holder.Dispose();
  EXPECT_FALSE(second);
}

TEST_F(LeafWidgets, AnUnchangedScreenIsNotRasterisedAgain) {
  for (const char* name : {"Controls", "Screen", "SidePanel"}) {
    GetRoot().AddChild(Create(owner, {"sampler", name}));
  }
  Draw();
  // The count is a running total. If the second drawing painted even one picture afresh instead of
  // taking it from the cache, the total would rise.
  const int painted = Inst<RasterCache>().RasterCount();
  EXPECT_GT(painted, 40);
  loop.Advance(1);
  Draw();
  EXPECT_EQ(Inst<RasterCache>().RasterCount(), painted);
}

}  // namespace
}  // namespace torvane::toolkit
