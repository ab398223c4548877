/*
 * Opens probe views through the UI manager and checks how they stack, refresh, close, come back
 * from the cache and show bubbles, tips and badges. Changes and closings take effect as frames
 * pass, so most tests act, run Step or Wait, and then look. A Ref to a view turns false once that
 * view is gone, which is how the tests see that it closed. Where a test checks before stepping,
 * the state within the frame is the point.
 */
#include "data/data_notification.h"
#include "tests/support/test_main.h"
#include "tests/ui/ui_fixture.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "ui/bubbles.h"
#include "ui/ui_uitls.h"

namespace torvane::test {
namespace {

using Views = UiTest;

constexpr ParamKey<int64_t> kQueue{"queue"};
constexpr ParamKey<std::string> kLabel{"label"};

// A window that reads its arguments as a row, or hands its bag on.
template <bool kHandsOn>
class ArgsWindow : public ProbeView<true> {
 public:
  // The fields are filled by their own initializers, in the order they are declared, when the row
  // is built from the bag. A Read without a default logs an error if the key is missing and leaves
  // 0; one with a default falls back to it quietly.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int64_t queue = Read(kQueue);
    std::string label = Read(kLabel, "none");
  };
  struct Relay : Args {
    using Args::Args;
    // The base part is built first, so queue and label have been read by the time the bag is
    // handed on.
    Params rest = this->HandOn();
  };

  Args args;

 private:
  void BeforeData() override {
    if constexpr (kHandsOn) {
      // The assignment keeps only the Args part. The relay's bag is dropped, but making it has
      // already marked the remaining keys as read.
      args = ReadArgs<Relay>();
    } else {
      args = ReadArgs<Args>();
    }
  }
};

TEST_F(Views, ARowOfArgumentsReadsItsKeysAndLogsWhatDoesNotFit) {
  const auto& both = OpenWindow<ArgsWindow<false>>({{kQueue, 7}, {kLabel, "farm"}});
  EXPECT_EQ(both.args.queue, 7);
  EXPECT_EQ(both.args.label, "farm");
  EXPECT_EQ(OpenWindow<ArgsWindow<false>>({{kQueue, 8}}).args.label, "none");
  {
    const ExpectError error("without \"queue\"");
    EXPECT_EQ(OpenWindow<ArgsWindow<false>>({{kLabel, "farm"}}).args.queue, 0);
  }
  {
    const ExpectError error("with \"quuee\", which it does not read");
    OpenWindow<ArgsWindow<false>>({{kQueue, 7}, {ParamKey<int64_t>{"quuee"}, 7}});
  }
  // What a view hands on counts as read.
  OpenWindow<ArgsWindow<true>>({{kQueue, 7}, {ParamKey<int64_t>{"goodsId"}, 9}});
}

TEST_F(Views, WindowsStackOverAFullViewAndCloseByButtonOutsideTapAndEscape) {
  const Ref screen = &OpenFull<ProbeScreen>();
  const Ref first = &OpenWindow<ProbeWindow>();
  const Ref second = &OpenWindow<ProbeWindow>();
  Wait(0.3f);
  // A full view stays visible under a window and only loses its close button, while a window under
  // another window is hidden as a whole.
  EXPECT_TRUE(screen->UI->IsVisible());
  EXPECT_FALSE(screen->UI->GetChild(kCloseButton).IsVisible());
  EXPECT_FALSE(first->UI->IsVisible());

  Tap(*second->UI, kCloseButton);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first->UI->IsVisible());

  // This point lies outside the small window, so the tap closes it. With no window left, the full
  // view gets its close button back.
  TapAt({20, 700});
  EXPECT_FALSE(first);
  EXPECT_TRUE(screen->UI->GetChild(kCloseButton).IsVisible());

  Escape();
  EXPECT_FALSE(screen);
  // Nothing is open any more, so Escape now asks whether to quit. The next Escape dismisses that
  // question, and a third brings it back for the tap on yes.
  Escape();
  EXPECT_TRUE(IsQuitConfirm());
  Escape();
  EXPECT_FALSE(IsQuitConfirm());
  Escape();
  Tap(*TopDialog(), "yesBtn");
  EXPECT_TRUE(Inst<engine::Loop>().IsQuitting());
}

TEST_F(Views, TenChangesRefreshAViewOnceAndOnlyWhenItIsVisible) {
  const ProbeScreen& below = OpenFull<ProbeScreen>();
  const ProbeScreen& top = OpenFull<ProbeScreen>();
  Step();
  for (int i = 0; i < 10; ++i) Inst<DataNotification>().SendDataChange(DataType::CITY);
  Step(3);
  // One refresh came from opening and one from the ten changes together. The covered view stays at
  // its first and gets its second only after the top one has closed.
  EXPECT_EQ(top.refreshes, 2);
  EXPECT_EQ(below.refreshes, 1);

  CloseCurrent();
  Step();
  EXPECT_EQ(below.refreshes, 2);
}

// Until the frame ends, a view that has closed itself is still in the stack; a reply that lands
// then can tell it from the view beneath, which stays.
TEST_F(Views, AViewThatClosedItselfIsGoingUntilTheFrameEnds) {
  const ProbeScreen& below = OpenFull<ProbeScreen>();
  const ProbeScreen& top = OpenFull<ProbeScreen>();
  Step();
  CloseCurrent();
  EXPECT_TRUE(IsClosingView(top));
  EXPECT_FALSE(IsClosingView(below));
  // The lookup still finds the closing view within this frame, so a caller that cares has to ask
  // IsClosingView as well.
  EXPECT_EQ(GetOpenedView<ProbeScreen>().get(), &top);
  Step();
  EXPECT_FALSE(IsClosingView(below));
  EXPECT_EQ(GetOpenedView<ProbeScreen>().get(), &below);
}

// A view under another that closes itself leaves the one on top open.
TEST_F(Views, AViewUnderAnotherClosesItselfAndNotTheTopOne) {
  const Ref screen = &OpenFull<ProbeScreen>();
  const Ref below = &OpenWindow<ProbeWindow>();
  const Ref top = &OpenWindow<ProbeWindow>();
  Wait(0.3f);
  below->CloseMySelf();
  // No step runs in between: the covered window is gone at once, unlike a current view closed with
  // CloseCurrent, which stays in the stack until the frame ends.
  EXPECT_FALSE(below);
  EXPECT_TRUE(top);
  EXPECT_TRUE(screen);
  EXPECT_EQ(GetCurrentViewBase().get(), top.get());
  Tap(*top->UI, kCloseButton);
  EXPECT_FALSE(top);
  EXPECT_EQ(GetCurrentViewBase().get(), screen.get());
}

// A window that watches two kinds with one method each.
class WatchingWindow : public ProbeView<true> {
 public:
  int cities = 0;
  int goods = 0;

 private:
  // Both kinds in the first list lead to the same method, so changes of either within one frame
  // share a single call.
  void Handle() override {
    Watch({DataType::CITY, DataType::BUILDINGS}, &WatchingWindow::CityChanged);
    Watch({DataType::GOODSS}, &WatchingWindow::GoodsChanged);
  }
  void CityChanged() { ++cities; }
  void GoodsChanged() { ++goods; }
};

TEST_F(Views, AWatchedMethodRunsOnceAFrameAndWaitsWhileARequestHoldsTheView) {
  WatchingWindow& view = OpenWindow<WatchingWindow>();
  Step();
  auto& hub = Inst<DataNotification>();
  for (const auto kind : {DataType::CITY, DataType::BUILDINGS, DataType::CITY}) {
    hub.SendDataChange(kind);
  }
  Step();
  EXPECT_EQ(view.cities, 1);
  EXPECT_EQ(view.goods, 0);

  // The hold is released through its copy while the original is still in scope, which shows that
  // they share one state. The GOODSS change sent meanwhile is kept, not lost, and arrives in the
  // frame after the release.
  const RefreshHold hold = view.HoldRefreshes();
  const RefreshHold copy = hold;
  hub.SendDataChange(DataType::GOODSS);
  Step(2);
  EXPECT_EQ(view.goods, 0) << "held while the request is on the way";
  copy.Release();
  Step();
  EXPECT_EQ(view.goods, 1) << "one release lets every copy go";
  EXPECT_EQ(view.cities, 1);
}

TEST_F(Views, ARowTicksOnItsOwnOnceASecondWhileItShows) {
  ProbeWindow& view = OpenWindow<ProbeWindow>();
  Wait(0.5f);
  int ticks = 0;
  toolkit::Widget& row = view.UI->GetChild("info");
  const Action tick{&row, [&] { ++ticks; }};
  TickEverySecond(row, tick);
  TickEverySecond(row, tick);  // a row bound again still ticks once
  // The extra 0.05 s puts the check just past the second tick, clear of the exact moment. The
  // later waits do the same.
  Wait(2.05f);
  EXPECT_EQ(ticks, 2);
  view.UI->SetVisible(false);
  Wait(1.05f);
  EXPECT_EQ(ticks, 2) << "a hidden row does not tick";
  view.UI->SetVisible(true);
  CloseAll();
  Wait(1.5f);
  EXPECT_EQ(ticks, 2) << "none once its view has closed";
}

TEST_F(Views, WhatArrivesAfterAViewHasClosedIsDropped) {
  ProbeWindow& view = OpenWindow<ProbeWindow>();
  const auto late = [] { ADD_FAILURE() << "Ran after its view had closed"; };
  server->Delay(MsgId::ID_HEART_BEAT, std::chrono::seconds(1));
  // Three callbacks fall due about 1 s from now: a delayed reply, a timer owned by the view and
  // the end of a fade. The fade's callback belongs to the test's owner, so it must be dropped
  // because the widget is gone, not because its owner is.
  view.HandleProcess<proto::HeartbeatResp>(MsgId::ID_HEART_BEAT, proto::HeartbeatReq{}, late);
  toolkit::Timers::Add(1, 1, {&view, late});
  view.UI->TweenFade(0, 1).OnComplete({RunOwner(), late});
  CloseAll();
  Wait(2);
  EXPECT_FALSE(HasOpenedView());
}

TEST_F(Views, CachedViewsComeBackInTheirOrder) {
  const Ref screen = &OpenFull<ProbeScreen>();
  const Ref window = &OpenWindow<ProbeWindow>();
  CacheAllUI();
  Step();
  DestroyAllUI();
  // The cached window is off the stage yet still alive, since its Ref can be followed here even
  // after DestroyAllUI.
  EXPECT_FALSE(window->UI->IsOnStage());

  RestoreAllUI();
  Wait(0.3f);
  // Closing the window has to uncover the screen, which proves that the two came back in their old
  // order.
  Tap(*window->UI, kCloseButton);
  EXPECT_EQ(GetCurrentView<ProbeScreen>(), screen);
}

TEST_F(Views, AnIdThatNobodyRegisteredOpensNothing) {
  // The id was not given to RegisterViews, so the call returns nothing and no view is left on the
  // stack.
  EXPECT_FALSE(OpenFull(ViewId::ArenaMainView));
  Step();
  EXPECT_FALSE(HasOpenedView());
}

TEST_F(Views, ASecondTapOnAControlPutsItsBubbleAway) {
  const ProbeWindow& view = OpenWindow<ProbeWindow>();
  toolkit::Widget& info = view.UI->GetChild("info");
  // The handler asks for the bubble on both taps, so the second request must not bring it straight
  // back.
  info.onClick.Set(&info, [&] { PlainPopupV("Help", info); });
  Wait(0.3f);
  Tap(*view.UI, "info");
  EXPECT_TRUE(CheckPopupVisible(info));
  Tap(*view.UI, "info");
  EXPECT_FALSE(CheckPopupVisible(info));
}

// A tall bubble beside a control at the foot of the screen rises to stay on it, its arrow still on
// the control.
TEST_F(Views, ABubbleBesideAControlAtTheFootOfTheScreenStaysOnIt) {
  toolkit::Root& root = toolkit::GetRoot();
  auto& target = toolkit::Create<toolkit::Component>(RunOwner());
  target.SetSize({40, 40});
  root.AddChild(target);
  // The control's middle is at root height - 44 + 20, or 24 above the foot. A bubble of 300
  // centred there would reach 126 past the edge, so it has to move up while its arrow stays at 24.
  target.SetPosition({100, root.Height() - 44});
  auto& tall = toolkit::Create<toolkit::Component>(RunOwner());
  tall.SetSize({200, 300});
  Popup(tall, target);
  Wait(0.5f);
  // Popup places the content inside a bubble of its own, so the bubble is reached as the content's
  // parent.
  toolkit::Widget& bubble = *tall.Parent();
  EXPECT_LE(bubble.LocalToRoot({0, bubble.Height()}).y, root.Height() + 0.5f);
  const toolkit::Widget& arrow = bubble.As<toolkit::Component>().GetChild("arrow");
  EXPECT_NEAR(arrow.LocalToRoot({0, arrow.Height() / 2}).y, root.Height() - 24, 1);
  target.Dispose();
}

TEST_F(Views, ARepeatedTipPulsesAndOthersStackUntilAllFade) {
  for (const char* text : {"One", "One", "Two"}) PlainTips(text);
  Wait(0.3f);
  const auto tips = OnRoot("Tips");
  // The repeated "One" adds no tip of its own. The bottom edge of the older tip meets the top edge
  // of the newer one.
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_FLOAT_EQ(tips[0]->Y() + tips[0]->Height(), tips[1]->Y());
  Wait(3);
  EXPECT_TRUE(OnRoot("Tips").empty());
}

TEST_F(Views, AWidgetKeepsOneBadge) {
  const ProbeWindow& view = OpenWindow<ProbeWindow>();
  toolkit::Button& info = view.UI->Child("info");
  Badge(info, 7);
  const int children = info.NumChildren();
  Badge(info, 100);
  // The first call added the badge as a child; later calls reuse it. A count of 0 hides it but
  // does not remove it.
  EXPECT_EQ(info.NumChildren(), children);
  EXPECT_EQ(info.GetChild("badge").GetText(), "99+");
  Badge(info, 0);
  EXPECT_FALSE(info.GetChild("badge").IsVisible());
}

TEST(TimeLeft, FillsTheBarAsFarAsTheJobHasComeAndShowsTheRest) {
  toolkit::ProgressBar bar;
  toolkit::Text label;
  struct Case {
    int64_t left, total;
    double least, value;
    const char* text;
  };
  // With 90 of 360 left, 270 are done, which is 75 percent. 1 of 3600 done is under the least
  // value, so the bar shows 2. A total of 0 counts as finished, and more time left than the total
  // gives 0 instead of a negative value, while the label still shows the true rest.
  for (const Case& c : {Case{90, 360, 0, 75, "01:30"}, Case{3599, 3600, 2, 2, "59:59"},
                        Case{5, 0, 2, 100, "00:05"}, Case{400, 360, 0, 0, "06:40"}}) {
    UIUitls::SetTimeLeft(bar, label, c.left, c.total, c.least);
    EXPECT_DOUBLE_EQ(bar.Value(), c.value) << c.left << " of " << c.total;
    EXPECT_EQ(label.GetText(), c.text);
  }
}

}  // namespace
}  // namespace torvane::test
