/*
 * Checks the flocking rules on their own and the two passes that apply them to a list of boids. A
 * rule's getResult reads the whole list for one boid's index, whereas FlockPass and TargetPass
 * change the boids in place, so the order in which they visit the boids affects the outcome.
 */
#include "war/flocking/flocking.h"

#include <gmock/gmock.h>

namespace torvane::war::flocking {
namespace {

std::vector<BoidState> At(std::initializer_list<Vector3> positions) {
  std::vector<BoidState> boids;
  for (const Vector3 position : positions)
    boids.push_back({.position = position, .velocity = {1, 0, 0}});
  return boids;
}

template <class Rule>
Rule Make(int minDist, int maxDist, int scalar) {
  Rule rule;
  rule.minDist = minDist;
  rule.maxDist = maxDist;
  rule.scalar = scalar;
  return rule;
}

TEST(Flocking, NeighboursCountFromTheirMinimumToTheirMaximumDistanceInclusive) {
  struct Case {
    float distance;
    bool counts;
  };
  for (const Case c :
       {Case{1.9f, false}, Case{2, true}, Case{2.5f, true}, Case{3, true}, Case{3.1f, false}}) {
    const auto boids = At({{0, 0, 0}, {c.distance, 0, 0}});
    // The results have the length of the scalar, not of the distance: at 2 and at 3 cohesion gives
    // (4, 0, 0) alike. Separation is its opposite, and alignment follows the neighbour's heading
    // of (1, 0, 0).
    const Vector3 cohesion = Make<Cohesion>(2, 3, 4).getResult(boids, 0);
    const Vector3 separation = Make<Separation>(2, 3, 4).getResult(boids, 0);
    const Vector3 alignment = Make<Alignment>(2, 3, 4).getResult(boids, 0);
    EXPECT_EQ(cohesion, c.counts ? Vector3(4, 0, 0) : Vector3(0)) << c.distance;
    EXPECT_EQ(separation, c.counts ? Vector3(-4, 0, 0) : Vector3(0)) << c.distance;
    EXPECT_EQ(alignment, c.counts ? Vector3(4, 0, 0) : Vector3(0)) << c.distance;
  }
}

TEST(Flocking, ALoneBoidKeepsItsHeadingAndAPassRunsFromTheLastBoid) {
  FlockRules rules;
  rules.alignment = Make<Alignment>(0, 10, 1);
  auto lone = At({{0, 0, 0}});
  lone[0].velocity = {0, 0, 3};
  FlockPass(rules, lone);
  EXPECT_EQ(lone[0].velocity, Vector3(0, 0, 1));
  EXPECT_EQ(lone[0].lookat, Vector3(0, 0, 1));

  // The first boid aligns with the second's new heading, which the pass has already set.
  auto pair = At({{0, 0, 0}, {1, 0, 0}});
  pair[1].velocity = {0, 0, -1};
  // The second boid goes first: (0, 0, -1) + (1, 0, 0) normalised is (0.7071, 0, -0.7071). The
  // first then adds that to its own (1, 0, 0), and (1.7071, 0, -0.7071) normalised has z =
  // -0.3827.
  FlockPass(rules, pair);
  EXPECT_NEAR(pair[1].velocity.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(pair[0].velocity.z, -0.3827f, 1e-3f) << "not -0.7071, as the old heading gives";
}

TEST(Flocking, ABoidAtItsTargetStandsUntilItIsPushed) {
  FlockRules rules;
  auto boids = At({{0, 0, 0}});
  boids[0].targetPos = {0.2f, 0, 0};
  TargetPass(rules, 0.3f, boids);
  EXPECT_EQ(boids[0].velocity, Vector3(0));
  boids[0].targetPos = {5, 0, 0};
  // The boid now has no velocity, so its new heading has to come from the direction to the target
  // alone.
  TargetPass(rules, 0.3f, boids);
  EXPECT_EQ(boids[0].velocity, Vector3(1, 0, 0));
}

}  // namespace
}  // namespace torvane::war::flocking
