/*
 * Drives tweens by hand through the loop, so that times and values can be worked out beforehand.
 * The fixture's To runs a float into value, which starts at -1 to show that nothing was written
 * yet, and Note appends a letter to notes, so that one string tells which callbacks ran and in
 * what order. Tweens advance when the test steps the loop; the last tests turn a node and try the
 * ease curves alone.
 */
#include "engine/tween.h"

#include "base/registry.h"
#include "engine/node.h"
#include "tests/engine/matchers.h"

namespace torvane::engine {
namespace {

struct TweenTest : testing::Test, Object {
  ValueTween<float>& To(float from, float to, float seconds) {
    return TweenTo(from, to, seconds, {this, [this](float v) { value = v; }});
  }
  Action Note(char mark) {
    return {this, [this, mark] { notes += mark; }};
  }

  Loop& loop = Inst<Loop>();
  float value = -1;
  std::string notes;
};

TEST_F(TweenTest, EasesOutAfterItsDelayAndEndsExactly) {
  const Ref<Tween> tween = &To(0, 100, 1).SetDelay(1).OnStart(Note('s')).OnComplete(Note('c'));
  loop.Step(0.5f);
  EXPECT_EQ(value, -1);
  // At 1.5 s the tween is half way through its own second, and the default ease gives 1 - 0.5 *
  // 0.5 = 0.75 of 100.
  loop.Step(1);
  EXPECT_FLOAT_EQ(value, 75);
  loop.Step(7);
  EXPECT_EQ(value, 100);
  EXPECT_EQ(notes, "sc");
  EXPECT_FALSE(tween);
}

TEST_F(TweenTest, EveryLoopOfALongStepIsReported) {
  To(0, 10, 1).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo).OnStepComplete(Note('.'));
  // Three whole loops and a quarter of the fourth, which runs back from 10: 10 - 2.5 = 7.5.
  loop.Step(3.25f);
  EXPECT_EQ(notes, "...");
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTest, ZeroLengthAndRivalTweensAllCompleteEvenWhileTimeStands) {
  Time::SetTimeScale(0);
  To(0, 1, 0).OnComplete(Note('a'));
  To(0, 2, 1).SetClock(Clock::Unscaled).OnComplete(Note('b'));
  To(0, 3, 1).SetClock(Clock::Unscaled).OnComplete(Note('c'));
  To(0, 4, 1).OnComplete(Note('x'));
  Sequence(this).OnComplete(Note('d'));
  loop.Advance(2);
  // The zero-length tween and the empty sequence end first, then the two unscaled ones; x waits on
  // the stopped clock.
  EXPECT_EQ(notes, "adbc");
}

TEST_F(TweenTest, ASequenceRunsInOrderFromTheValuesItFinds) {
  Node& node = CreateNode("node");
  Sequence(this)
      .Append(TweenMove(node, {4, 0, 0}, 1))
      .Join(To(0, 1, 0.5f).OnComplete(Note('j')))
      .AppendCallback(Note('k'))
      .Append(TweenMove(node, {4, 8, 0}, 1).SetEase(Ease::Linear))
      .PrependInterval(1)
      .OnComplete(Note('c'));
  loop.Step(0.9f);
  EXPECT_THAT(node.Position(), IsAt(0, 0, 0));
  // At 2.5 s the second move is half done. It takes its start when its turn comes: taken at
  // building, x would be 2 here, not 4.
  loop.Step(1.6f);
  EXPECT_THAT(node.Position(), IsAt(4, 4, 0));
  loop.Step(9);
  EXPECT_EQ(notes, "jkc");
}

TEST_F(TweenTest, ASequenceLoopsAndRunsBack) {
  const auto linear = [&](float from, float to) -> Tween& {
    return To(from, to, 1).SetEase(Ease::Linear);
  };
  Sequence(this)
      .Append(linear(0, 10))
      .AppendCallback(Note('k'))
      .Append(linear(10, 30))
      .SetLoops(3, LoopType::Yoyo);
  // One loop lasts 2 s, so this is 0.5 s into the way back, at 1.5 s of the sequence: half way
  // between 10 and 30.
  loop.Step(2.5f);
  EXPECT_FLOAT_EQ(value, 20);
  loop.Step(1);
  EXPECT_FLOAT_EQ(value, 5);
  loop.Step(9);
  EXPECT_EQ(value, 30);
  // Three loops cross the callback, but the one that runs back does not call it.
  EXPECT_EQ(notes, "kk");
}

TEST_F(TweenTest, KillingCompletesOnlyOnRequestAndADeadTargetIsHarmless) {
  Node& node = CreateNode("node");
  To(0, 5, 1).SetTarget(&node).OnComplete(Note('a'));
  KillTweens(&node);
  To(0, 7, 1)
      .SetTarget(&node)
      .OnUpdate({this, [&] { KillTweens(&node, true); }})
      .OnComplete(Note('b'));
  loop.Step();
  EXPECT_EQ(value, 7);

  To(0, 9, 1).SetTarget(&node).OnComplete(Note('c'));
  // The sequence outlives the node of its jump and completes, while the single tweens on the dead
  // node end without their callbacks.
  Sequence(this).Append(TweenJump(node, {1, 0, 0}, 2, 1, 1)).OnComplete(Note('d'));
  node.Dispose();
  TweenScale(node, Vector3(2), 1).OnComplete(Note('e'));
  loop.Advance(2);
  EXPECT_EQ(notes, "bd");
}

TEST_F(TweenTest, AKeptTweenRestartsAndLargeNumbersStayExact) {
  // Doubles near 2^60 lie 256 apart, so a value passed through one would lose the 5 expected
  // below.
  constexpr int64_t kHuge = (int64_t{1} << 60) + 1;
  int64_t shown = 0;
  auto& tween = TweenTo(kHuge, kHuge + 10, 2, {this, [&](int64_t v) { shown = v; }});
  tween.SetEase(Ease::Linear).SetAutoKill(false).Complete();
  EXPECT_EQ(shown, kHuge + 10);
  tween.Restart();
  loop.Step(1);
  EXPECT_EQ(shown, kHuge + 5);
}

TEST_F(TweenTest, ARotationGoesTheShortWayOrThroughEveryDegreeAsked) {
  Node& node = CreateNode("node");
  const auto yawAfter = [&](RotateWay way, float to, float seconds) {
    node.SetEulerAngles({0, 0, 0});
    TweenRotate(node, {0, to, 0}, 1, way).SetEase(Ease::Linear);
    loop.Step(seconds);
    return std::remainder(node.EulerAngles().y, 360.f);
  };
  EXPECT_NEAR(yawAfter(RotateWay::Shortest, 270, 0.5f), -45, 0.1f);
  // Ends this turn first, or it would go on writing the angle that the next call resets.
  loop.Step(1);
  EXPECT_NEAR(yawAfter(RotateWay::AsWritten, 270, 0.5f), 135, 0.1f);
  loop.Step(1);
  EXPECT_NEAR(yawAfter(RotateWay::AsWritten, 720, 0.125f), 90, 0.1f);
  loop.Step(1);
  EXPECT_NEAR(std::remainder(node.EulerAngles().y, 360.f), 0, 0.1f);
}

TEST(Ease, EveryCurveJoinsItsEnds) {
  // A curve declared after InOutBounce would not be visited.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    EXPECT_NEAR(Eased(static_cast<Ease>(i), 1e-5f), 0, 0.01f) << i;
    EXPECT_NEAR(Eased(static_cast<Ease>(i), 1 - 1e-5f), 1, 0.01f) << i;
  }
  EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
}

}  // namespace
}  // namespace torvane::engine
