/*
 * Steps a test soldier's Animator by chosen times and checks the states it enters, the events it
 * fires and the pose it draws. AnimatorTest's constructor hooks the animator before any step, so
 * notes and strikes gather from the first state on. The SkeletalPlayer tests do the same with
 * clips, their completions and what a handler starts next.
 */
#include "engine/animator.h"

#include "engine/draw/draw_list.h"
#include "engine/node.h"
#include "tests/engine/fixture.h"
#include "tests/engine/matchers.h"

namespace torvane::engine {
namespace {

struct AnimatorTest : AssetTest {
  AnimatorTest() {
    animator.onEnter.Add(this, [this](const std::string& state) { notes += "+" + state; });
    animator.onExit.Add(this, [this](const std::string& state) { notes += "-" + state; });
    animator.OnEvent("Attack", {this, [this] { ++strikes; }});
  }

  Node& soldier = *Instantiate("test-soldier");
  Animator& animator = *soldier.GetComponent<Animator>();
  std::string notes;
  int strikes = 0;
};

TEST_F(AnimatorTest, EventsFireOnEveryCycleOfALongStep) {
  animator.SetBool("hasTarget", true);
  animator.SetFloat("distance", -1);
  loop.Step(10.4f);
  EXPECT_EQ(notes, "+idle-idle+run-run+attack");
  EXPECT_EQ(strikes, 10);

  // Time scale and speed multiply: 1 second at 4 times 2 plays 8 seconds at one strike each, so 10
  // becomes 18.
  animator.speed = 2;
  Time::SetTimeScale(4);
  loop.Advance(1);
  EXPECT_EQ(strikes, 18);

  animator.fireEvents = false;
  loop.Step(1);
  EXPECT_EQ(strikes, 18);
}

TEST_F(AnimatorTest, AHandlerChangesWhatTheRestOfTheStepPlays) {
  animator.Play("attack");
  animator.SetBool("hasTarget", true);
  // The constructor's handler counts first, so this one sees the new number: at strike 1 it keeps
  // the target, at strike 2 it drops it, and the rest of the 9 seconds plays idle.
  animator.OnEvent("Attack", {this, [this] { animator.SetBool("hasTarget", strikes < 2); }});
  loop.Step(9);
  EXPECT_EQ(strikes, 2);
  EXPECT_EQ(animator.State(), "idle");

  animator.onEvent.Add(this, [this] { soldier.Dispose(); });
  animator.SetBool("hasTarget", true);
  animator.Play("attack");
  loop.Step(9);
  EXPECT_EQ(strikes, 3);
}

TEST_F(AnimatorTest, ATriggerIsUsedOnceAndPoolingStartsAfresh) {
  Time::SetTimeScale(0);
  animator.clock = Clock::Unscaled;
  // A trigger that stayed set would put a second show into notes within the 4 seconds.
  animator.SetTrigger("show");
  loop.Advance(4);
  EXPECT_EQ(notes, "+idle-idle+show-show+idle");

  animator.SetTrigger("die");
  animator.SetBool("hasTarget", true);
  loop.Advance(4);
  EXPECT_EQ(animator.State(), "die");
  // Off and on again is what a pool does to a node. It brings the soldier out of die, which the 4
  // seconds before did not.
  soldier.SetActive(false);
  soldier.SetActive(true);
  loop.Step();
  EXPECT_EQ(animator.State(), "idle");
}

// Records where it was drawn.
struct Probe : Visual {
  void Draw(DrawList&, const Placement& placement) override { seen = placement.matrix; }
  Matrix seen;
};

TEST_F(AnimatorTest, WhatHangsOnABoneFollowsItsPoseButKeepsItsOwnPlace) {
  Node& sword = CreateNode("sword");
  sword.SetParent(soldier.FindDeep("armR").get(), /*keepWorldPlace=*/false);
  sword.SetLocalPosition({0, -0.6f, 0});
  Probe& probe = sword.AddComponent<Probe>();
  const Vector3 rest = sword.Position();

  animator.Play("attack");
  loop.Step(0.3f);  // the arm is raised 150 degrees
  DrawList list;
  list.Begin(View{}, Atmosphere{});
  list.Add(soldier);
  const Vector3 drawn = probe.seen.Apply(Vector3(0));
  EXPECT_THAT(sword.Position(), IsAt(rest.x, rest.y, rest.z));
  // Turning an offset of -0.6 by 150 degrees gives about 0.52, a rise of 1.12, so 0.9 leaves some
  // room.
  EXPECT_GT(drawn.y, rest.y + 0.9f);
}

using SkeletalPlayerTest = AssetTest;

TEST_F(SkeletalPlayerTest, ACompletionCanBeForcedOnlyWhileSomethingPlays) {
  SkeletalPlayer& player = *Instantiate("Vorles/NotDrawnYet")->GetComponent<SkeletalPlayer>();
  std::string completed;
  player.onComplete.Add(this, [&](const std::string& clip) { completed += clip + ";"; });
  player.Complete();
  player.Play("open");
  loop.Step(0.1f);
  EXPECT_EQ(player.Playing(), "open");
  player.Complete();
  EXPECT_EQ(player.Playing(), "");
  player.Play("idle", /*loop=*/true);
  player.Complete();
  loop.Step(10);
  // The first Complete left no entry, and the looped idle, once forced to end, adds no more in 10
  // seconds.
  EXPECT_EQ(completed, "open;idle;");
}

TEST_F(SkeletalPlayerTest, CompletesWithOrWithoutArt) {
  for (const Ref<SkeletalPlayer>& player :
       {Instantiate("Vorles/NotDrawnYet")->GetComponent<SkeletalPlayer>(),
        Ref(&CreateNode("bare").AddComponent<SkeletalPlayer>())}) {
    std::string completed;
    // The text grows before it is compared: a starts the looped b, and the third b clears the
    // track. A track left running would let the first player add to a string that is gone by the
    // second pass.
    player->onComplete.Add(this, [&](const std::string& clip) {
      completed += clip;
      if (completed == "a") player->Play("b", /*loop=*/true);
      if (completed == "abbb") player->ClearTrack();
    });
    player->Play("a");
    loop.Step();
    EXPECT_EQ(completed, "");
    loop.Step(60);
    EXPECT_EQ(completed, "abbb");
  }
}

}  // namespace
}  // namespace torvane::engine
