/*
 * Steps the Loop by hand and checks what runs in which frame and in what order: behaviour
 * callbacks, timers, routines, posted work, scene loads and input. Recorder and the actions made
 * by LoopTest::Note write words into one shared list, which Take hands over and empties between
 * steps. Work asked for through an owner depends on that owner, here mostly the test itself.
 */
#include "engine/loop.h"

#include <gmock/gmock.h>

#include <thread>

#include "base/registry.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "tests/support/test_main.h"

namespace torvane::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

// Shares its list, since it may outlive the test's body.
struct Recorder : Behaviour {
  void Awake() override { calls->push_back("awake"); }
  void OnEnable() override { calls->push_back("enable"); }
  void Start() override { calls->push_back("start"); }
  void FixedUpdate() override { calls->push_back("fixed"); }
  void Update() override { calls->push_back("update"); }
  void LateUpdate() override { calls->push_back("late"); }
  void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { calls->push_back("quit"); }
  void OnDisable() override { calls->push_back("disable"); }
  void OnDestroy() override { calls->push_back("destroy"); }

  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

struct LoopTest : testing::Test, Object {
  // The list is looked up when the action runs, so a note made before Record still lands in the
  // list that is current then.
  Action Note(std::string text) {
    return {this, [this, text] { calls->push_back(text); }};
  }
  Calls Take() { return std::exchange(*calls, {}); }
  // Takes over the recorder's list instead of giving it another, because awake and enable are
  // written while the component is being added. From then on notes and callbacks stand in one
  // sequence.
  Recorder& Record(Node& node) {
    Recorder& recorder = node.AddComponent<Recorder>();
    calls = recorder.calls;
    return recorder;
  }

  // Runs up to its first wait as soon as it is started, then writes one word after each kind of
  // wait.
  Routine Count() {
    Note("begun")();
    co_await EndOfFrame();
    Note("end of frame")();
    co_await Seconds(1);
    Note("second")();
    co_await NextFrame();
    Note("next")();
  }

  Loop& loop = Inst<Loop>();
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

TEST_F(LoopTest, CallsABehaviourInOrderThroughItsLife) {
  Node& parent = CreateNode("parent");
  Record(parent.AddChild("child"));
  EXPECT_THAT(Take(), ElementsAre("awake", "enable"));

  AtEndOfFrame(Note("end"));
  InNextFrame(Note("put off"));
  // Long enough for two fixed updates, which both come before the single update. Work put off to
  // the next frame runs between update and late.
  loop.Step(0.04f);
  EXPECT_THAT(Take(), ElementsAre("start", "fixed", "fixed", "update", "put off", "late", "end"));

  parent.SetActive(false);
  loop.Step();
  parent.SetActive(true);
  loop.SetPaused(true);
  EXPECT_THAT(Take(), ElementsAre("disable", "enable", "pause"));

  // At scale 0 the fixed updates stop while update and late go on. Quit is told at the end of the
  // first step, and the destroyed parent goes only at the end of the second, after one more
  // update.
  Time::SetTimeScale(0);
  loop.Quit();
  loop.Step();
  parent.Destroy();
  loop.Step();
  EXPECT_THAT(Take(),
              ElementsAre("update", "late", "quit", "update", "late", "disable", "destroy"));
}

TEST_F(LoopTest, WorkAskedForInAFrameWaitsForItsTurn) {
  MainQueue::Current().Post(
      Action{this, [this] {
               MainQueue::Current().Post(Note("posted"));
               InNextFrame(Note("next frame"));
               After(0, Note("timer"));
               // What is asked for at the end of a frame still runs in that frame, behind the work
               // already waiting. The other three kinds wait for the next step, even the timer of
               // 0 seconds.
               AtEndOfFrame({this, [this] { AtEndOfFrame(Note("asked at the end")); }});
               AtEndOfFrame(Note("end"));
             }});
  loop.Step();
  EXPECT_THAT(Take(), ElementsAre("end", "asked at the end"));
  loop.Step();
  EXPECT_THAT(Take(), ElementsAre("posted", "next frame", "timer"));
}

TEST_F(LoopTest, RoutinesWaitOnScaledTimeAndDieWithTheirOwner) {
  StartRoutine(Count());
  EXPECT_THAT(Take(), ElementsAre("begun"));
  Time::SetTimeScale(0);
  After(2, Note("unscaled"), Clock::Unscaled);
  const int64_t before = Time::WallClockMs();
  // Frozen time lets the end of the frame pass but not the routine's second. The wall clock
  // follows the loop, so it moves by exactly 3000 ms however fast the test runs.
  loop.Advance(3);
  EXPECT_THAT(Take(), ElementsAre("end of frame", "unscaled"));
  EXPECT_EQ(Time::WallClockMs() - before, 3000);

  Time::SetTimeScale(2);
  // Half a second at scale 2 is the full second the routine waits for. Its last wait is still open
  // when the test disposes of itself as owner, so "next" never comes.
  loop.Advance(0.5f);
  EXPECT_THAT(Take(), ElementsAre("second"));
  Dispose();
  loop.Step();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LoopTest, AStepWaitsForOtherThreadsAndSurvivesAThrow) {
  const test::ExpectError error("broken");
  MainQueue::Current().Post(Action{this, [] { throw std::runtime_error("broken"); }});
  // The pending work is taken here, before the thread starts, and let go only after the thread has
  // posted. Otherwise the step could end without "done".
  const std::jthread worker(
      [work = PendingWork(), queue = MainQueue::Current(), done = Note("done")] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        queue.Post(done);
      });
  loop.Step();
  EXPECT_THAT(Take(), ElementsAre("done"));
}

// A test whose servers cannot catch up ends there: nothing catches what the hook throws, and no
// frame runs behind it.
TEST_F(LoopTest, WhatTheHookBeforeAStepThrowsEndsTheStepBeforeItsFrame) {
  loop.onBeforeStep.Add(this, [] { throw std::runtime_error("the servers gave up"); });
  const int64_t frames = Time::FrameCount();
  EXPECT_THROW(loop.Step(), std::runtime_error);
  EXPECT_EQ(Time::FrameCount(), frames);
}

TEST_F(LoopTest, AHeldSceneLoadWaitsAndThenReplacesAllButKeptNodes) {
  Scenes::SetUp("Arena", {this, [] { CreateNode("gate"); }});
  // These are Refs because they turn empty when their node is destroyed, which the checks below
  // rely on.
  const Ref<Node> old = &CreateNode("old"), kept = &CreateNode("kept"), held = &CreateNode("held");
  Scenes::KeepOnLoad(*kept);
  held->LeaveScene(*this);

  const Ref<SceneLoad> load = Scenes::LoadAsync("Arena");
  // A held load stops at 0.9 and leaves the old scene in place. Once allowed, the change happens
  // within one step.
  load->allowSceneActivation = false;
  loop.Advance(1);
  EXPECT_EQ(load->progress, 0.9f);
  EXPECT_TRUE(old);

  load->allowSceneActivation = true;
  loop.Step();
  EXPECT_TRUE(load->isDone && !old && kept && held);
  EXPECT_EQ(Scenes::ActiveName(), "Arena");
  EXPECT_FALSE(Scenes::Find("held"));

  const Ref<Node> gate = Scenes::Find("gate");
  ASSERT_TRUE(gate);
  // Loading the active scene again still builds it anew: the old gate is gone and another has its
  // name.
  Scenes::Load("Arena");
  loop.Step();
  EXPECT_TRUE(!gate && Scenes::Find("gate"));
}

TEST_F(LoopTest, AClickWithinOneFrameIsSeenAsAPressAndThenARelease) {
  // Both events arrive before one step, so the release is kept back for the next. Without that,
  // code that asks once a frame would miss the press.
  Input::Send({.kind = InputEvent::Kind::Down, .position = {5, 6}});
  Input::Send({.kind = InputEvent::Kind::Up, .position = {5, 6}});
  loop.Step();
  EXPECT_TRUE(Input::MouseButtonDown() && Input::MouseButton() && !Input::MouseButtonUp());
  EXPECT_THAT(Input::Touches(), IsEmpty());
  loop.Step();
  EXPECT_TRUE(!Input::MouseButtonDown() && !Input::MouseButton() && Input::MouseButtonUp());
}

TEST_F(LoopTest, FingersHavePhasesAndASecondNeedsMultiTouch) {
  const auto finger = [](InputEvent::Kind kind, int id, float x) {
    Input::Send({.kind = kind, .position = {x, 0}, .isFinger = true, .touchId = id});
  };
  // With multi-touch off, the second finger is dropped from the events as well as from the
  // touches.
  Input::SetMultiTouchEnabled(false);
  finger(InputEvent::Kind::Down, 0, 10);
  finger(InputEvent::Kind::Down, 1, 50);
  loop.Step();
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Events().size(), 1u);

  Input::SetMultiTouchEnabled(true);
  // The moves of one frame add up to a single touch: from 10 by way of 14 to 17 gives a delta of
  // 7.
  finger(InputEvent::Kind::Move, 0, 14);
  finger(InputEvent::Kind::Move, 0, 17);
  finger(InputEvent::Kind::Down, 2, 50);
  loop.Step();
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Input::Touches()[0].deltaPosition.x, 7);

  // A lifted finger stays in the list for one frame as Ended and is gone in the next.
  finger(InputEvent::Kind::Up, 0, 17);
  loop.Step();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Stationary);
  loop.Step();
  EXPECT_EQ(Input::Touches().size(), 1u);
}

}  // namespace
}  // namespace torvane::engine
