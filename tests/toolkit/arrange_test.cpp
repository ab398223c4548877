/*
 * Checks where markup puts widgets and what moves them afterwards: mirroring, longer text,
 * positions set by code, a new window size and ties. Each test shows a layout, finds widgets by
 * name and compares their bounds with numbers worked out by hand. Mirroring is switched by a
 * static call and would reach later layouts, so the tests that turn it on turn it off again. The
 * last test counts arrangements and rasterisations to show that unchanged parts are left alone.
 */
#include "engine/draw/canvas.h"
#include "tests/toolkit/stage_test.h"
#include "toolkit/paint/raster_cache.h"

namespace torvane::toolkit {
namespace {

using Arranging = StageTest;

const std::string kLongText = "A sentence that is much too long to stand on a single line here.";

TEST_F(Arranging, PlacesMembersWithoutCoordinates) {
  const std::string box = "<graph size='100 50'/>", it = "<graph name='it' size='100 50' ";
  // The screen is 600 by 400, so a lone box of 100 by 50 is centred at (600 - 100) / 2 = 250 and
  // (400 - 50) / 2 = 175. A margin of '10 20' is vertical first: 400 - 50 - 10 = 340 and 600 - 100
  // - 20 = 480. In the grid each column is (600 - 20) / 2 = 290 wide, so the fourth box is centred
  // at 310 + 95 = 405. A hidden member takes neither room nor gap unless it has keep='true'.
  const std::pair<std::string, Rect> cases[] = {
      {it + "/>", {250, 175, 100, 50}},
      {it + "dock='bottom-right' margin='10 20'/>", {480, 340, 100, 50}},
      {it + "at='30 40'/>", {30, 40, 100, 50}},
      {"<row gap='10' pad='5'>" + box + it + "/></row>", {115, 175, 100, 50}},
      {"<row align='end'>" + box + "<spacer/>" + it + "/></row>", {500, 350, 100, 50}},
      {"<row justify='center'>" + box + it + "self='start'/></row>", {300, 0, 100, 50}},
      {"<column justify='between' align='start'>" + box + it + "/></column>", {0, 350, 100, 50}},
      {"<column><graph size='9' visible='false'/>" + it + "/></column>", {250, 0, 100, 50}},
      {"<column><graph size='9' visible='false' keep='true'/>" + it + "/></column>",
       {250, 9, 100, 50}},
      {"<column gap='7'><row><graph size='9' visible='false'/></row>" + it + "/></column>",
       {250, 0, 100, 50}},
      {"<column pad='20'>" + box + it + "dock='top-left' outside='true'/></column>",
       {0, 0, 100, 50}},
      {"<grid columns='2' gap='20'>" + box + box + box + it + "/></grid>", {405, 70, 100, 50}},
      {"<wrap width='250'>" + box + box + it + "/></wrap>", {175, 50, 100, 50}},
      {"<column>" + box + "<graph name='it' grow='1'/></column>", {0, 50, 600, 350}},
      {"<row><graph grow='1'/><graph name='it' grow='2' height='25%'/></row>",
       {200, 150, 400, 100}},
      {"<row><graph grow='1' max='50 0'/><graph name='it' grow='1' height='fill'/></row>",
       {50, 0, 550, 400}},
  };
  for (const auto& [layout, expected] : cases) {
    Show(layout);
    EXPECT_EQ(Bounds("it"), expected) << layout;

    Packages::SetMirrored(true);
    Show(layout);
    // The distance to the right edge becomes the distance to the left one: a box from 480 to 580
    // moves to 600 - 580 = 20.
    EXPECT_EQ(Get("it").X(), 600 - expected.Right()) << "mirrored: " << layout;
    Packages::SetMirrored(false);
  }
}

TEST_F(Arranging, APartThatKeepsItsPlaceMirrorsOnlyWhatItHolds) {
  const std::string layout =
      "<row name='panel' mirror='inside' dock='top-left' margin='0 0 0 10' width='200'"
      " align='start'><graph name='icon' size='50'/><graph name='bar' size='100 20'/></row>";
  Packages::SetMirrored(true);
  Show(layout);
  // What is already shown stays mirrored; only the next Show is affected.
  Packages::SetMirrored(false);
  // The panel stands where it is written; its members are mirrored inside it.
  EXPECT_EQ(Bounds("panel"), (Rect{10, 0, 200, 50}));
  // The panel spans 10 to 210 and fills from the right: the icon starts at 210 - 50 = 160, the bar
  // at 160 - 100 = 60.
  EXPECT_EQ(Bounds("icon"), (Rect{160, 0, 50, 50}));
  EXPECT_EQ(Bounds("bar"), (Rect{60, 0, 100, 20}));
  EXPECT_TRUE(Get("bar").IsMirrored());

  Show(layout);
  EXPECT_EQ(Bounds("icon"), (Rect{10, 0, 50, 50}));
}

TEST_F(Arranging, AComponentGrowsWithItsTextWrappedAtTheWidthItGets) {
  Show("width='300' pad='10'",
       "<column><row><graph size='80 10'/><text name='text' text='Hi'/></row>"
       "<graph name='below' size='10'/></column>");
  const float line = Get("text").Height();
  // The 30 is the padding above and below, 10 each, and the 10 of the graph under the text.
  EXPECT_EQ(screen->Height(), line + 30);

  Get("text").SetText(kLongText);
  EXPECT_LE(Bounds("text").Right(), 290);
  EXPECT_GT(Get("text").Height(), 2 * line);
  EXPECT_EQ(Get("text").Height(), Get<Text>("text").TextHeight());
  EXPECT_NEAR(Get("below").Y(), Bounds("text").Bottom(), 0.5f);
  EXPECT_EQ(screen->Height(), Get("text").Height() + 30);
}

TEST_F(Arranging, AListGivesWayToTheButtonsUnderIt) {
  Show("size='300 200'",
       "<column><column><list name='list' item='Row' rows='9'/></column>"
       "<graph name='ok' size='50'/></column>",
       "<component name='Row' height='40'/>");
  // Nine rows of 40 would need 360, but the list gets only the 200 - 50 = 150 that the button
  // leaves.
  EXPECT_EQ(Bounds("list"), (Rect{0, 0, 300, 150}));
  EXPECT_EQ(Get("ok").Y(), 150);
}

TEST_F(Arranging, LeavesAloneWhatCodeHasSet) {
  Show("<row align='start'><graph name='a' size='50'/><graph name='b' size='50'/></row>");
  Get("b").SetY(77);
  Get("a").SetWidth(120);
  // The wider neighbour still pushes b along the row to 120, while the y set by code holds until
  // ResetPlacement.
  EXPECT_EQ(Bounds("b"), (Rect{120, 77, 50, 50}));
  EXPECT_EQ(Get("a").InitSize(), Vector2(50));
  Get("b").ResetPlacement();
  EXPECT_EQ(Get("b").Y(), 0);
}

TEST_F(Arranging, AGroupMovesAndHidesItsMembers) {
  Show("<row name='group' at='10 10'><graph name='a' size='50'/><graph name='b' size='50'/></row>");
  Get("b").SetX(200);
  Get("group").SetX(40);
  EXPECT_EQ(Get("a").X(), 40);
  // The group moved by 30 from 10 to 40, and b keeps its own shift: 200 + 30.
  EXPECT_EQ(Get("b").X(), 230);
  Get("group").SetVisible(false);
  // Hiding the group leaves the member's own flag alone; only IsShown takes the group into
  // account.
  EXPECT_TRUE(Get("a").IsVisible());
  EXPECT_FALSE(Get("a").IsShown());
  EXPECT_EQ(screen->GetChildIndex(Get("a")), 1);
}

TEST_F(Arranging, FollowsTheWindow) {
  Show("size='screen'", "<row name='side' dock='right' size='100 fill'/>");
  Component& window = GetRoot().Add<Component>();
  window.SetSize({200, 100});
  window.Center(true);
  // A panel that has slid in is docked again.
  const float x = Get("side").X();
  Get("side").SetX(2000);
  Get("side").SetX(x);

  loop.SetScreenSize({3200, 1440});
  // One unit of the root is two pixels here, so the window's local (10, 0) is at (710, 310) in the
  // root and (1420, 620) on the screen.
  EXPECT_EQ(GetRoot().Size(), Vector2(1600, 720));
  EXPECT_EQ(Bounds("side"), (Rect{1500, 0, 100, 720}));
  EXPECT_EQ(window.Position(), Vector2(700, 310));
  EXPECT_EQ(window.LocalToGlobal({10, 0}), Vector2(1420, 620));
}

TEST_F(Arranging, PivotsTurnAndAnchor) {
  Show("<graph name='it' at='100 100' size='40 20' pivot='0.5 0.5' anchor='true' rotation='450'/>");
  Widget& it = Get("it");
  EXPECT_EQ(it.Position(), Vector2(100));
  EXPECT_EQ(it.Rotation(), 450);
  // 450 degrees turns like 90. The point (40, 10) lies 20 to the right of the pivot, and so ends
  // 20 below it. A scale of -2 makes that 40 above, at y 60.
  EXPECT_LT(glm::distance(it.LocalToGlobal({40, 10}), Vector2(100, 120)), 0.01f);
  it.SetScale({-2, 1});
  EXPECT_LT(glm::distance(it.GlobalToLocal({100, 60}), Vector2(40, 10)), 0.01f);
}

TEST_F(Arranging, TiesFollowAtOnceUntilRemoved) {
  Show("size='200 100' tie='text:size'",
       "<graph name='text' at='10 10' size='100 20'/>"
       "<graph name='after' at='120 10' size='10' tie='text:left-right'/>");
  Get("text").SetSize({150, 50});
  // The text grew by 50 and 30, and the tied screen grows by as much from 200 by 100.
  EXPECT_EQ(screen->Size(), Vector2(250, 130));
  EXPECT_EQ(Get("after").X(), 170);
  Get("after").RemoveTie(Get("text"), Tie::LeftRight);
  Get("text").SetWidth(10);
  EXPECT_EQ(Get("after").X(), 170);
}

TEST_F(Arranging, SortingOrderOutranksTheOrderOfAdding) {
  Show("");
  auto &top = screen->Add<Graph>(), &first = screen->Add<Graph>();
  top.SetSortingOrder(5);
  auto& second = screen->Add<Graph>();
  // Adding a child again moves it behind its equals, past second, but not past top with its order
  // of 5.
  screen->AddChild(first);
  EXPECT_THAT(screen->Children(), ElementsAre(&second, &first, &top));
  EXPECT_THROW(screen->AddChild(GetRoot()), std::invalid_argument);
}

// Counts how often the component that the markup calls Counting is arranged.
struct Counting : Component {
  static constexpr Item kItem{"test", "Counting"};
  using Component::Component;

  void Arrange() override {
    ++arranged;
    Component::Arrange();
  }

  int arranged = 0;
};

TEST_F(Arranging, AnUnchangedScreenIsNeitherArrangedNorRasterisedAgain) {
  Show("style='window'", "<column><use name='it' of='Counting'/><text name='clock'/></column>",
       "<component name='Counting' size='200 90'><button style='primary' text='Go'/></component>");
  const auto draw = [&] {
    loop.Step();
    engine::Canvas canvas(loop.ScreenSize());
    GetRoot().Render(canvas);
    // If nothing were drawn, equal raster counts would prove nothing.
    EXPECT_FALSE(canvas.Vertices().empty());
  };
  draw();
  const int rasterised = Inst<RasterCache>().RasterCount();
  draw();
  EXPECT_EQ(Inst<RasterCache>().RasterCount(), rasterised);
  Get("clock").SetText("12:00");
  draw();
  // The 1 is the first arrangement; new text in the clock beside it must not cause another.
  EXPECT_EQ(Get<Counting>("it").arranged, 1);
}

}  // namespace
}  // namespace torvane::toolkit
