/*
 * Plays lists on a staged screen and checks what they render, where their rows stand, and how they
 * scroll, select and report events. ShowList builds a list whose rows carry their index as text,
 * so TextAt can tell from a point in the view which item has come to stand there. The BothKinds
 * tests run once on a plain list and once on a virtual one and expect the same answers from both.
 * Glides, tweens and springs back take time, so a test lets the loop run before it reads where
 * they ended. Handlers write into the fixture's log, and TakeLog empties it so that the next check
 * sees only what is new.
 */
#include "base/random.h"
#include "tests/toolkit/stage_test.h"

namespace torvane::toolkit {
namespace {

// Lists of 200 by 200 whose rows are 50 long and show their index.
class Lists : public StageTest {
 protected:
  // The attributes are pasted into the list's markup, so a test picks its kind, flow or selection
  // mode with them. The reference lasts until the next Show, which disposes of the screen the list
  // is on.
  List& ShowList(const std::string& attributes, int count) {
    Show("size='600 400'", "<list name='list' item='Row' gap='0' size='200' " + attributes + "/>",
         "<component name='Row' kind='button' min='50'/>"
         "<component name='Tall' kind='button' height='120'/>");
    List& list = Get<List>("list");
    // Set before the count, because setting the count renders at once.
    list.SetRenderer(owner, [this](int index, Component& row) {
      row.SetText(std::to_string(index));
      rendered.push_back(index);
    });
    list.SetNumItems(count);
    return list;
  }

  // Of the row at that point of the list's view.
  std::string TextAt(Vector2 point) {
    // The point is in the view and not in the content: with the list scrolled to 1000, a y of 10
    // finds the row that lies at 1010.
    const Ref<Widget> row = GetRoot().HitTest(Get("list").LocalToGlobal(point));
    return row ? row->GetText() : "nothing";
  }

  // One entry for each call of ShowList's own renderer, repeats included. A test that sets another
  // renderer adds nothing here, and one that wants only later calls clears it first.
  std::vector<int> rendered;
};

// The parameter is the attribute text that makes the list plain or virtual.
class BothKinds : public Lists, public testing::WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(Lists, BothKinds, testing::Values("", "virtual='true'"),
                         [](const auto& info) { return info.index == 0 ? "Plain" : "Virtual"; });

TEST_P(BothKinds, SettingTheCountRendersAtOnceIntoTheSameRows) {
  List& list = ShowList(GetParam(), 3);
  const std::vector<Widget*> rows = list.Children();
  list.SetNumItems(3);
  list.SetNumItems(1);
  list.SetNumItems(3);
  // The four counts 3, 3, 1, 3 in turn: an unchanged count renders its rows again too.
  EXPECT_THAT(rendered, ElementsAre(0, 1, 2, 0, 1, 2, 0, 0, 1, 2));
  EXPECT_EQ(list.Children(), rows);
  EXPECT_EQ(BoundsOf(*rows[2]), (Rect{0, 100, 200, 50}));
  // A negative count empties the list as zero does.
  list.SetNumItems(-4);
  EXPECT_EQ(list.NumChildren(), 0);
}

TEST_P(BothKinds, FlowsAndTheirMirrors) {
  // The item expected at (175, 75), plain and then mirrored. With flow='wrap' four items of 50
  // fill a line, so the second line holds 4 to 7: x 175 falls on 7, and on 4 once the line runs
  // from the right.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"", "1", "1"},
      {"flow='row'", "3", "0"},
      {"columns='2'", "3", "2"},
      {"flow='wrap'", "7", "4"},
  };
  for (const auto& [flow, plain, mirrored] : cases) {
    for (const bool mirror : {false, true}) {
      Packages::SetMirrored(mirror);
      ShowList(GetParam() + " " + flow, 40);
      EXPECT_EQ(TextAt({175, 75}), mirror ? mirrored : plain) << flow << mirror;
    }
  }
}

TEST_P(BothKinds, ScrollsByCodeDragAndWheel) {
  List& list = ShowList(GetParam(), 100);
  ScrollPane& pane = list.GetScrollPane();
  Record(list.onClickItem, "click");
  list.ScrollToView(20);
  // Scrolls no further than it must: row 20 ends at 1050, so the view of 200 stops at 850, where
  // row 17 begins.
  EXPECT_EQ(list.GetFirstChildInView(), 17);
  // The second argument animates the scroll, hence the wait, and the third puts the row at the top
  // of the view, here at 1000.
  list.ScrollToView(20, true, true);
  game.Wait(1);
  EXPECT_EQ(TextAt({100, 10}), "20");

  game.Drag("list", {0, -100});
  EXPECT_NEAR(pane.Position().y, 1100, 1);
  game.Wheel("list", 1);
  EXPECT_NEAR(pane.Position().y, 1020, 1);
  // The drag began on a row, yet it must not count as a click on it.
  EXPECT_THAT(log, IsEmpty());

  pane.ScrollToEnd();
  EXPECT_TRUE(pane.IsAtEnd());
  EXPECT_EQ(TextAt({100, 190}), "99");
  // Two rows are shorter than the view, so the position has to come back from the far end to 0.
  list.SetNumItems(2);
  EXPECT_EQ(TextAt({100, 10}), "0");
}

TEST_P(BothKinds, AFlickGlidesOnAndAPullPastTheEndIsReported) {
  List& list = ShowList(GetParam(), 100);
  ScrollPane& pane = list.GetScrollPane();
  Record(pane.onPullDownRelease, "down");
  Record(pane.onPullUpRelease, "up");
  Record(pane.onScrollEnd, "end");
  // Pulls the list down while it already stands at its top. The release is reported first, and the
  // end of scrolling once it has sprung back to 0.
  game.Drag("list", {0, 90});
  game.Wait(1);
  EXPECT_EQ(pane.Position().y, 0);
  EXPECT_THAT(TakeLog(), ElementsAre("down", "end"));

  using Kind = engine::InputEvent::Kind;
  float y = 430;  // from the bottom
  // The finger goes from 460 up to 580, which is 120 in all. A position beyond 250 can therefore
  // only come from the glide after the release.
  for (const Kind kind : {Kind::Down, Kind::Move, Kind::Move, Kind::Move, Kind::Up}) {
    engine::Input::Send({.kind = kind, .position = {300, y += 30}});
    loop.Step();
  }
  game.Wait(3);
  EXPECT_GT(pane.Position().y, 250);
  EXPECT_THAT(TakeLog(), ElementsAre("end"));

  pane.ScrollToEnd();
  game.Drag("list", {0, -90});
  // No time is given for the spring back, so the check asks only for the release and leaves open
  // what else was logged.
  EXPECT_THAT(log, testing::Contains("up"));
}

TEST_P(BothKinds, ScrollEndFollowsEveryTappedRowEvenWhileTheListIsLocked) {
  List& list = ShowList(GetParam() + " select='single'", 10);
  // Locks the list as a screen may do until its scrolling is over. Without an end event the list
  // would stay locked, even after a tap on a row that needs no scrolling. The log also shows that
  // the selection is already made when the handler runs.
  list.OnClickItem(owner, [&](int index, Component&) {
    log.push_back(std::to_string(index) + "=" + std::to_string(list.SelectedIndex()));
    list.SetTouchable(false);
  });
  list.GetScrollPane().onScrollEnd.Set(owner, [&] {
    log.push_back("end");
    list.SetTouchable(true);
  });
  game.Tap("list/1");
  EXPECT_THAT(TakeLog(), ElementsAre("1=1", "end"));
  list.ClickItem(8);
  game.Wait(1);
  EXPECT_THAT(TakeLog(), ElementsAre("8=8", "end"));
  // Row 8 spans 400 to 450, so the click by code scrolled to 250 to show it, and y 190 falls on
  // 440.
  EXPECT_EQ(TextAt({100, 190}), "8");
  // An index beyond the last row must still raise the end event, or whoever waits for it would
  // wait on.
  list.ScrollToView(77);
  loop.Step();
  EXPECT_THAT(log, ElementsAre("end"));
}

// A row's handler may read its click as a button's handler does: which finger tapped it.
TEST_F(Lists, ARowsClickTellsWhichFingerMadeIt) {
  List& list = ShowList("", 4);
  list.OnClickItem(owner, [&](int index, Component&, EventContext& event) {
    log.push_back(std::to_string(index) + (event.isByCode ? " by code" : "") + " finger " +
                  std::to_string(event.touchId));
  });
  engine::Input::SetMultiTouchEnabled(true);
  using Kind = engine::InputEvent::Kind;
  const Vector2 row = Get("list").LocalToGlobal({100, 75});
  // Input counts y from the bottom of the screen and the toolkit from the top, so y is turned
  // over.
  const Vector2 screen{row.x, loop.ScreenSize().y - row.y};
  for (const int finger : {0, 1}) {
    for (const Kind kind : {Kind::Down, Kind::Up}) {
      engine::Input::Send({.kind = kind, .position = screen, .isFinger = true, .touchId = finger});
      loop.Step();
    }
  }
  // A click by code reports finger 0 as well, so only isByCode tells it from a tap of the first
  // finger.
  list.ClickItem(3);
  // The switch is static and not part of the stage, so it is turned off again here.
  engine::Input::SetMultiTouchEnabled(false);
  EXPECT_THAT(TakeLog(), ElementsAre("1 finger 0", "1 finger 1", "3 by code finger 0"));
}

TEST_F(Lists, ARowThatDrawsNothingIsClickedOnceTheListTakesClicks) {
  Show("size='600 400'", "<list name='list' item='Bare' gap='0' size='200'/>",
       "<component name='Bare' min='50'/>");
  List& list = Get<List>("list");
  list.SetNumItems(3);
  const auto hit = [&] { return GetRoot().HitTest(list.LocalToGlobal({100, 75})).get(); };
  // Bare has no kind and draws nothing, so the point goes past the row until a click handler makes
  // the row a target.
  EXPECT_NE(hit(), &list.GetChildAt(1));
  list.OnClickItem(owner, [&](int index, Component&) { log.push_back(std::to_string(index)); });
  EXPECT_EQ(hit(), &list.GetChildAt(1));
  game.Tap("list/1");
  EXPECT_THAT(TakeLog(), ElementsAre("1"));
}

TEST_P(BothKinds, APullPastAnEndIsReportedOnAShortListToo) {
  List& list = ShowList(GetParam(), 2);
  ScrollPane& pane = list.GetScrollPane();
  Record(pane.onPullDownRelease, "refresh");
  Record(pane.onPullUpRelease, "more");
  // Two rows fill 100 of the 200 units, so there is nowhere to scroll, yet both pulls must be
  // reported and the list must return to 0.
  game.Drag("list", {0, 90});
  game.Drag("list", {0, -90});
  game.Wait(1);
  EXPECT_THAT(log, ElementsAre("refresh", "more"));
  EXPECT_EQ(pane.Position().y, 0);
}

TEST_P(BothKinds, GoesToTheBottomRightAfterTheCountGrows) {
  List& list = ShowList(GetParam(), 0);
  ScrollPane& pane = list.GetScrollPane();
  // Heights run 50, 80, 110, 140 and repeat. They are set only while a row is rendered, so a
  // virtual list cannot know the height of rows it has yet to render, and its end moves as they
  // come in.
  list.SetRenderer(owner, [](int index, Component& row) {
    row.SetText(std::to_string(index));
    row.SetHeight(50 + index % 4 * 30);
  });
  list.SetNumItems(2);
  EXPECT_TRUE(pane.IsAtEnd()) << "nothing to scroll";
  EXPECT_EQ(list.GetFirstChildInView(), 0);
  for (const int count : {30, 31, 60}) {
    list.SetNumItems(count);
    EXPECT_FALSE(pane.IsAtEnd());
    // The last round animates the scroll, so the end has to be hit by a jump and by a glide alike.
    pane.ScrollToEnd(count == 60);
    game.Wait(1);
    EXPECT_TRUE(pane.IsAtEnd()) << count;
    EXPECT_EQ(TextAt({100, 199}), std::to_string(count - 1));
  }
  pane.SetPosition({0, pane.Position().y - 1});
  EXPECT_FALSE(pane.IsAtEnd()) << "one unit short of it";
}

TEST_P(BothKinds, RowsBelowFollowARowWhoseHeightIsAnimated) {
  List& list = ShowList(GetParam(), 5);
  Widget& first = list.GetChildAt(0);
  first.TweenResize({first.Width(), 150}, 1);
  game.Wait(0.5f);
  // Wide bounds around the halfway height of 100, so that the tween's easing does not matter.
  EXPECT_GT(list.GetChildAt(1).Y(), 60);
  EXPECT_LT(list.GetChildAt(1).Y(), 140);
  game.Wait(1);
  EXPECT_EQ(list.GetChildAt(1).Y(), 150);
  EXPECT_EQ(TextAt({100, 160}), "1");
}

TEST_P(BothKinds, SelectionBelongsToIndexesNotToWidgets) {
  List& list = ShowList(GetParam() + " select='multiple'", 100);
  // The second tap on row 2 takes its selection back.
  for (const char* row : {"list/1", "list/2", "list/60", "list/2"}) game.Tap(row);
  EXPECT_THAT(list.GetSelection(), ElementsAre(1, 60));
  // A widget that now shows another item must not carry over the selection of the item it showed
  // before.
  for (const Button* row : list.Rows<Button>()) {
    EXPECT_EQ(row->IsSelected(), row->GetText() == "1" || row->GetText() == "60");
  }
  // Shrinking to 10 drops the selection of 60, and growing again does not bring it back.
  list.SetNumItems(10);
  list.SetNumItems(100);
  EXPECT_THAT(list.GetSelection(), ElementsAre(1));
}

TEST_P(BothKinds, RowsMayDifferInItemAndHeight) {
  List& list = ShowList(GetParam(), 0);
  list.SetItemProvider({owner, [](int index) { return Item{"test", index % 3 ? "Row" : "Tall"}; }});
  list.SetRenderer(owner, [](int index, Component& row) {
    row.SetText(std::to_string(index));
    if (index % 3) row.SetHeight(50 + index);
  });
  list.SetNumItems(60);
  list.ResizeToFit(2);
  // Row 0 is a Tall of 120 and row 1 is 50 + 1, together 171.
  EXPECT_EQ(list.Height(), 171);
  list.GetScrollPane().ScrollToEnd();
  EXPECT_EQ(TextAt({100, 170}), "59");
  // Row 59 is 109 high and fills the view from 62 to 171, so y 61 is the last unit of row 58.
  EXPECT_EQ(TextAt({100, 171 - 110}), "58");
  list.ScrollToView(30, false, true);
  EXPECT_EQ(TextAt({100, 1}), "30");
  EXPECT_EQ(TextAt({100, 121}), "31");
}

TEST_P(BothKinds, ARendererMayChangeTheCountOrCloseTheScreen) {
  List& list = ShowList(GetParam(), 0);
  list.SetRenderer(owner, [&](int index, Component&) {
    // Calls SetNumItems from inside SetNumItems. The inner call renders index 0 alone, so it does
    // not recurse, and the outer one must stop at the new count instead of going on to 9.
    if (index == 2) list.SetNumItems(1);
  });
  list.SetNumItems(9);
  EXPECT_EQ(list.NumChildren(), 1);
  // Disposes of the list's own screen while the list is still rendering, so the list is not
  // touched again after this call.
  list.SetRenderer(owner, [&](int, Component&) { screen.Dispose(); });
  list.SetNumItems(9);
  loop.Step();
  EXPECT_EQ(GetRoot().NumChildren(), 0);
}

TEST_F(Lists, AVirtualListRendersOnlyWhatComesIntoView) {
  List& list = ShowList("virtual='true'", 10'000);
  rendered.clear();
  list.GetScrollPane().SetPosition({0, 60});
  // The view now covers 60 to 260, rows 1 to 5. Rows 1 to 3 were on show already and are not
  // rendered again.
  EXPECT_THAT(rendered, ElementsAre(4, 5));
  EXPECT_EQ(list.NumChildren(), 5);
  EXPECT_EQ(list.ChildIndexToItemIndex(0), 1);
}

TEST_F(Lists, ALoopingListHasNoEnds) {
  ShowList("virtual='loop'", 5);
  EXPECT_EQ(TextAt({100, 10}), "0");
  for (int turn = 1; turn <= 20; ++turn) {
    game.Drag("list", {0, 100});
    // Each drag goes back by two rows. The 100 is a multiple of 5 that keeps the dividend
    // positive: turn 1 gives 98 % 5 = 3.
    ASSERT_EQ(TextAt({100, 10}), std::to_string((100 - 2 * turn) % 5));
  }
}

TEST_F(Lists, APlainListTakesPooledRowsBackInTheOrderTheyLeft) {
  List& list = ShowList("", 0);
  Component &a = list.AddItemFromPool(), &b = list.AddItemFromPool();
  list.RemoveChildToPool(a);
  list.RemoveChildToPool(b);
  // The pool hands out first the row that came in first.
  EXPECT_EQ(&list.AddItemFromPool(), &a);
  EXPECT_EQ(&list.AddItemFromPool(), &b);
  list.RemoveChildrenToPool();
  EXPECT_EQ(list.GetFirstChildInView(), -1);
}

// A strip of badge parts or soldiers: it loops, steps a row at a time, glides on, and its rows
// shrink with their distance from its middle.
TEST_F(Lists, ACarouselLoopsStepsByRowsAndScalesItsRows) {
  Show("size='800 400'",
       "<list name='strip' item='Cell' flow='row' virtual='loop' gap='10' size='490 120'/>",
       "<component name='Cell' kind='button' size='90 100' pivot='0.5 0.5'/>");
  List& strip = Get<List>("strip");
  ScrollPane& pane = strip.GetScrollPane();
  strip.SetRenderer(owner, [](int index, Component& row) { row.SetText(std::to_string(index)); });
  strip.SetNumItems(7);
  // The row whose box holds the centre of the view, or null when the centre lies over a gap.
  const auto middle = [&]() -> Widget* {
    const float centre = pane.Position().x + strip.Width() / 2;
    for (Widget* row : strip.Children()) {
      if (std::abs(centre - row->X() - row->Width() / 2) <= row->Width() / 2) return row;
    }
    return nullptr;
  };
  pane.onScroll.Set(owner, [&] {
    const float centre = pane.Position().x + strip.Width() / 2;
    for (Widget* row : strip.Children()) {
      const float away = std::abs(centre - row->X() - row->Width() / 2);
      // At rest the outer cells of five are 200 from the centre: 1 - 200 / 690 is about 0.71,
      // under the 0.8 checked below.
      row->SetScale(away <= row->Width() / 2 ? 1 : 1 - away / (away + strip.Width()));
    }
  });
  // A cell of 90 and the gap of 10. Five cells and four gaps fill the strip's 490 exactly, so the
  // middle item is two after the first.
  EXPECT_EQ(pane.Step(), 100);

  // One lap further is the same item, wherever the strip stands.
  strip.ScrollToView(7 + 3, false, true);
  EXPECT_EQ(strip.GetFirstChildInView(), 3);
  EXPECT_EQ(middle()->GetText(), "5");
  pane.ScrollBy(2, true);
  game.Wait(1);
  // Two steps on from 3 the strip shows 5, 6, 0, 1, 2, so the middle has passed the seam.
  EXPECT_EQ(strip.GetFirstChildInView(), 5);
  EXPECT_EQ(middle()->GetText(), "0");
  EXPECT_EQ(middle()->Scale(), Vector2(1));
  EXPECT_LT(strip.GetChildAt(0).Scale().x, 0.8f);
  pane.ScrollBy(-6, true);
  game.Wait(1);
  EXPECT_EQ(middle()->GetText(), "1");
  strip.ScrollToView(-1, false, true);
  // One before the first item is the last one, 6.
  EXPECT_EQ(strip.GetFirstChildInView(), 6);

  // A strip that keeps more of its speed runs further after the same flick.
  const auto flick = [&](float rate) {
    // Flicks leftwards, 120 units from press to release, waits for the glide to die down and
    // returns how far the strip ran.
    pane.SetDecelerationRate(rate);
    const float from = pane.Position().x;
    using Kind = engine::InputEvent::Kind;
    const Vector2 start = strip.LocalToGlobal({450, 60});
    float x = start.x;
    for (const Kind kind : {Kind::Down, Kind::Move, Kind::Move, Kind::Move, Kind::Up}) {
      engine::Input::Send({.kind = kind, .position = {x -= 30, loop.ScreenSize().y - start.y}});
      loop.Step();
    }
    game.Wait(5);
    return pane.Position().x - from;
  };
  const float usual = flick(0.95f), runsOn = flick(0.98f);
  EXPECT_GT(usual, 150);
  EXPECT_GT(runsOn, usual * 2);
  ASSERT_TRUE(middle());

  // One that snaps comes to rest with a row at its middle.
  pane.SetSnapToSteps(true);
  Record(pane.onScrollEnd, "end");
  flick(0.98f);
  // The remainder is the signed distance to the nearest multiple, so 299.8 gives -0.2 and passes,
  // as it should.
  EXPECT_NEAR(std::remainder(pane.Position().x, 100), 0, 0.5f);
  EXPECT_NEAR(middle()->X() + 45, pane.Position().x + 245, 0.5f);
  EXPECT_THAT(log, ElementsAre("end"));
}

TEST_F(Lists, AVirtualListStaysWholeWhateverHappensToIt) {
  for (const std::string kind : {"virtual='true'", "virtual='loop'"}) {
    for (const std::string flow : {"", " columns='3'", " flow='wrap'"}) {
      List& list = ShowList(kind + flow, 0);
      ScrollPane& pane = list.GetScrollPane();
      // A fixed seed makes a failure come back at the same turn, which the trace below names.
      Random random(1);
      list.SetRenderer(owner, [](int index, Component& row) {
        row.SetText(std::to_string(index));
        row.SetHeight(50 + index * 37 % 90);
      });
      for (int turn = 0; turn < 400; ++turn) {
        // Counts and indexes run below zero and past the end, and the height may shrink to
        // nothing, so the invariants below are tried at the edges too.
        switch (random.Range(0, 6)) {
          case 0:
            list.SetNumItems(random.Range(-2, 90));
            break;
          case 1:
            list.ScrollToView(random.Range(-2, 90), random.Chance(0.5f));
            break;
          case 2:
            pane.ScrollBy(random.Range(-9.f, 9.f), random.Chance(0.5f));
            break;
          case 3:
            list.SetSize({random.Range(60.f, 400.f), random.Range(0.f, 400.f)});
            break;
          case 4:
            list.ClickItem(random.Range(-2, 90));
            break;
          default:
            loop.Step();
        }
        SCOPED_TRACE(kind + flow + " at turn " + std::to_string(turn));
        // Rows exist exactly when items do, even in a view with hardly any height.
        ASSERT_EQ(list.NumChildren() > 0, list.NumItems() > 0);
        if (list.NumItems() == 0) continue;
        for (int child = 0; child < list.NumChildren(); ++child) {
          ASSERT_EQ(list.GetChildAt(child).GetText(),
                    std::to_string(list.ChildIndexToItemIndex(child)));
        }
        // They cover the view. Beside others, a row may be up to 90 shorter than its line.
        const float top = pane.Position().y, bottom = top + list.Height();
        const Widget& last = *list.Children().back();
        ASSERT_LE(list.GetChildAt(0).Y(), top + 1);
        // Rows may stop short of the bottom only when the last one shown is the last item.
        if (list.ChildIndexToItemIndex(list.NumChildren() - 1) + 1 < list.NumItems()) {
          ASSERT_GE(last.Y() + last.Height() + (flow.empty() ? 1 : 90), bottom);
        }
      }
    }
  }
}

TEST_F(Lists, TheInnermostListThatRunsTheFingersWayScrolls) {
  Show("size='600 400'", "<list name='outer' item='Shelf' rows='9' size='200'/>",
       "<component name='Shelf'><list name='inner' flow='row' item='Cell' rows='9'/></component>"
       "<component name='Cell' kind='button' size='90'/>");
  List &outer = Get<List>("outer"), &inner = game.Find<List>("outer/0/inner");
  game.Drag("outer/0/inner", {-80, 0});
  game.Drag("outer/0/inner", {0, -30});
  // The distance takes in both axes: the sideways drag must move the inner list alone and the
  // upward one the outer list alone, though both begin on the same cell.
  EXPECT_LT(glm::distance(inner.GetScrollPane().Position(), Vector2(80, 0)), 1);
  EXPECT_LT(glm::distance(outer.GetScrollPane().Position(), Vector2(0, 30)), 1);
}

}  // namespace
}  // namespace torvane::toolkit
