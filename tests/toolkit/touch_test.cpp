/*
 * Drives small screens through simulated taps, holds, drags and typed text, and checks which
 * handlers run and in what order. A test shows markup or creates widgets, lets handlers write
 * words into a shared log, acts through `game`, then compares the log with the expected sequence.
 * TakeLog also empties the log, so a test with several steps uses it between them, while a test
 * that reads `log` directly sees everything since its start. Since order is what counts, handlers
 * must be attached before the action that should trigger them.
 */
#include "engine/camera.h"
#include "engine/sound.h"
#include "tests/toolkit/stage_test.h"

namespace torvane::toolkit {
namespace {

using Touching = StageTest;

// The size and place matter to the tests below: (50, 25) is its centre, (300, 300) lies outside
// it, and a popup under it starts at y = 50.
const std::string kButton = "<button name='button' size='100 50' at='0 0'/>";

TEST_F(Touching, EventsAreCapturedDownwardsAndBubbleUpwards) {
  Show(kButton);
  Record(screen->onClickCapture, "capture");
  Record(screen->onClick, "outer");
  Record(Get("button").onTouchBegin, "begin");
  Record(Get("button").onTouchEnd, "end");
  Record(Get("button").onClick, "click");
  // A grayed button still reports its touches and clicks, so the log below is complete.
  Get("button").SetGrayed(true);
  game.Tap("button");
  EXPECT_THAT(TakeLog(), ElementsAre("begin", "end", "capture", "click", "outer"));

  // Set replaces the recorder of "click", so that word is missing from the second log; "outer" is
  // missing because the event no longer bubbles.
  Get("button").onClick.Set(owner, [](EventContext& event) { event.StopPropagation(); });
  game.Tap("button");
  EXPECT_THAT(TakeLog(), ElementsAre("begin", "end", "capture"));
}

TEST_F(Touching, AScreenMayCloseItselfInItsHandler) {
  Show(kButton);
  Record(Get("button").onRemovedFromStage, "removed");
  Record(screen->onClick, "outer");
  // The handler destroys the button it is running on. The click must then end there, without
  // reaching the screen's "outer".
  Get("button").onClick.Set(owner, [this] { screen.Dispose(); });
  game.Tap("button");
  EXPECT_THAT(log, ElementsAre("removed"));
  EXPECT_EQ(GetRoot().NumChildren(), 0);
}

TEST_F(Touching, EmptyPartsAndHolesLetTouchesThrough) {
  Show(kButton);
  EXPECT_FALSE(GetRoot().HitTest({300, 300}));
  screen->SetOpaque(true);
  EXPECT_TRUE(GetRoot().HitTest({300, 300}));
  screen->SetHole(&Get("button"));
  EXPECT_FALSE(GetRoot().HitTest({50, 25}));
}

TEST_F(Touching, ChecksAndTabsSwitchBeforeTheirHandlersAndCodeIsSilent) {
  Show(R"(<controller name='tabs' pages='a b'/><row><button name='check' style='check'/>
      <button name='a' style='tab' page='tabs:a'/><button name='b' style='tab' page='tabs:b'/></row>)");
  Button &check = Get<Button>("check"), &b = Get<Button>("b");
  Record(check.onChanged, "changed");
  for (Button* button : {&check, &b}) {
    // The button pointer is copied because the loop variable is gone by the time a tap runs the
    // handler. Reading IsSelected here proves that the state switches before onClick.
    button->onClick.Set(owner, [=, this] { log.push_back(button->IsSelected() ? "on" : "off"); });
  }
  GetRoot().SetButtonSound("Sound/button/default");
  game.Tap("check");
  check.Click();
  check.SetSelected(true);
  game.Tap("b");
  // A second tap on the chosen tab leaves it on, where a check would switch off; hence the log
  // ends with "on" twice.
  game.Tap("b");
  EXPECT_THAT(log, ElementsAre("changed", "on", "changed", "off", "on", "on"));
  EXPECT_TRUE(screen->GetController("tabs").Is("b"));
  EXPECT_FALSE(Get<Button>("a").IsSelected());
  // The three taps account for the three sounds; Click() and SetSelected() add none.
  EXPECT_EQ(engine::Sound::History().size(), 3u);
}

TEST_F(Touching, FocusOutComesBeforeTheClickThatTookIt) {
  Show(kButton + "<input name='field' width='200'/>");
  Record(Get<Input>("field").onFocusIn, "in");
  Record(Get<Input>("field").onChanged, "changed");
  Record(Get<Input>("field").onFocusOut, "out");
  Record(Get("button").onClick, "click");
  game.Fill("field", "Aldric");
  game.Tap("button");
  EXPECT_EQ(Get("field").GetText(), "Aldric");
  EXPECT_THAT(log, ElementsAre("in", "changed", "out", "click"));
}

TEST_F(Touching, ALongPressRepeatsAndIsStillFollowedByItsClick) {
  Widget& button = Show(kButton).GetChild("button");
  auto& press =
      button.Make<LongPress>(button, LongPress::Timing{.trigger = 0.5f, .interval = 0.4f});
  Record(press.onBegin, "begin");
  Record(press.onAction, "action");
  Record(press.onEnd, "end");
  Record(button.onClick, "click");
  // Actions come at 0.5 s and at 0.5 + 0.4 = 0.9 s; the next would be at 1.3 s, after the release
  // at 1.1 s.
  game.Hold("button", 1.1f);
  EXPECT_THAT(TakeLog(), ElementsAre("begin", "action", "action", "end", "click"));
  game.Tap("button");
  // Waiting beyond the 0.5 s trigger shows that a released press does not fire late.
  game.Wait(1);
  EXPECT_THAT(log, ElementsAre("click"));
}

TEST_F(Touching, ALongPressThatStopsTheTouchKeepsItFromTheParents) {
  Widget& button = Show(kButton).GetChild("button");
  auto& press = button.Make<LongPress>(
      button, LongPress::Timing{.trigger = 0.2f, .once = true, .stopsTouch = true});
  Record(press.onAction, "action");
  Record(screen->onTouchBegin, "outer begin");
  Record(screen->onTouchEnd, "outer end");
  Record(screen->onClick, "outer click");
  Record(button.onClick, "click");
  game.Hold("button", 0.5f);
  EXPECT_THAT(TakeLog(), ElementsAre("action", "click"));
  // A tap that is no long press keeps its click for the parents; the next touch is free again.
  game.Tap("button");
  EXPECT_THAT(TakeLog(), ElementsAre("click", "outer click"));
  game.Tap(*screen);
  EXPECT_THAT(TakeLog(), ElementsAre("outer begin", "outer end", "outer click"));
}

TEST_F(Touching, APopUpClosesOnAnOutsideTouchWithoutReopening) {
  Show(kButton);
  Component& popup = Create<Component>(owner);
  popup.SetSize({80, 80});
  popup.SetOpaque(true);
  Get("button").onClick.Set(owner, [&] { GetRoot().TogglePopup(popup, &Get("button")); });
  game.Tap("button");
  EXPECT_EQ(popup.Position(), Vector2(0, 50));
  game.Tap(popup);
  EXPECT_TRUE(GetRoot().HasAnyPopup());
  // The touch closes the popup before the click calls TogglePopup, which must not open it again.
  // Only the next tap does.
  game.Tap("button");
  EXPECT_FALSE(GetRoot().HasAnyPopup());
  game.Tap("button");
  EXPECT_TRUE(popup.IsOnStage());
}

TEST_F(Touching, APopUpIsHiddenByWhatItHolds) {
  Component& popup = Create<Component>(owner);
  Component& inside = Create<Component>(owner);
  popup.AddChild(inside);
  Component& other = Create<Component>(owner);
  GetRoot().ShowPopup(popup);
  GetRoot().HidePopup(&other);
  EXPECT_TRUE(popup.IsOnStage());
  GetRoot().HidePopup(&inside);
  EXPECT_FALSE(popup.IsOnStage());
  EXPECT_FALSE(GetRoot().HasAnyPopup());
}

TEST_F(Touching, ProgressBarsAndSlidersShowTheirValue) {
  Show(R"(<column><progress name='bar' width='204' title='fraction'/>
      <slider name='slider' width='204' max='10' whole='true'/></column>)");
  auto& bar = Get<ProgressBar>("bar");
  // A maximum of zero must give an empty bar, not a division by zero.
  bar.SetProgress(5, 0);
  EXPECT_EQ(bar.GetChild("bar").Width(), 0);
  bar.SetProgress(0, 40);
  bar.TweenValue(10, 1).OnComplete({owner, [&] { log.push_back(bar.GetText()); }});
  game.Wait(1.1f);
  // 10/40 is a quarter, and a quarter of a 200 wide track is 50.
  EXPECT_EQ(bar.GetChild("bar").Width(), 50);

  auto& slider = Get<Slider>("slider");
  slider.onChanged.Set(owner,
                       [&] { log.push_back(std::to_string(static_cast<int>(slider.Value()))); });
  slider.SetValue(2);
  // The drag moves the value two whole steps, from 2 to 4, reporting 3 on the way. SetValue(2)
  // left no "2" in the log.
  game.Drag("slider/grip", {42, 0});
  EXPECT_THAT(log, ElementsAre("10/40", "3", "4"));
}

TEST_F(Touching, ADropDownReportsOnlyThePlayersChoice) {
  auto& order = Show("<dropdown name='order'/>").GetChild("order").As<DropDown>();
  Record(order.onChanged, "changed");
  order.SetItems({"Power", "Level", "Name"}, {"p", "l", "n"});
  order.SetValue("l");
  game.Tap("order");
  game.TapText("Name");
  EXPECT_EQ(order.Value(), "n");
  EXPECT_THAT(log, ElementsAre("changed"));
  EXPECT_FALSE(GetRoot().HasAnyPopup());
}

TEST_F(Touching, AWorldPanelStandsAtItsNodeAndTakesTaps) {
  engine::Node &eye = engine::CreateNode("eye"), &post = engine::CreateNode("post");
  eye.tag = "MainCamera";
  eye.AddComponent<engine::Camera>();
  post.SetPosition({0, 0, 10});
  auto& sign = post.AddComponent<WorldPanel>().Show<Button>();
  sign.SetName("sign");
  sign.SetSize({200, 100});
  Record(sign.onClick, "click");
  game.Tap("sign");
  EXPECT_THAT(log, ElementsAre("click"));
  // The node stands straight ahead of the camera, so the centre of the 200 by 100 sign falls on
  // the middle of the screen.
  EXPECT_LT(glm::distance(sign.LocalToGlobal({100, 50}), loop.ScreenSize() / 2.f), 0.1f);
  post.SetActive(false);
  EXPECT_FALSE(game.Has("sign"));
}

}  // namespace
}  // namespace torvane::toolkit
