/*
 * Checks the steering rules of a single flock member with small vectors worked out by hand. A
 * Flock holds the member's own state and that of the others, each rule turns it into one steering
 * vector, and Flocking1 combines these by weight.
 */
#include <gmock/gmock.h>

#include "war/flocking/member_behavior.h"

namespace torvane::war::flocking {
namespace {

using Flock = MemberBehavior::Flock;

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_LT(glm::length(got - want), 1e-4f)
      << what << ": " << got.x << "," << got.y << "," << got.z;
}

TEST(FlockMember, EachRuleSteersAsItsGroupStands) {
  const Flock alone{.velocity = {1, 0, 0}, .memberCount = 1};
  // The full speed is 5: towards (3, 0, 4) that gives (3, 0, 4) itself, and taking off the own (1,
  // 0, 0) leaves (2, 0, 4).
  ExpectNear(MemberBehavior::Seek(alone, {3, 0, 4}), {2, 0, 4}, "seek: full speed, less the own");
  ExpectNear(MemberBehavior::Cohesion(alone), {0, 0, 0}, "no one to cohere with");
  ExpectNear(MemberBehavior::Alignment(alone), {0, 0, 0}, "no one to align with");

  // Two others, one of them where the member stands, which pushes nothing.
  const Flock three{.forward = {0, 0, 1},
                    .others = {{2, 0, 0}, {0, 0, 0}},
                    .othersForward = {{1, 0, 0}, {0, 0, 1}},
                    .memberCount = 3};
  ExpectNear(MemberBehavior::Separation(three), {-2.5f, 0, 0}, "away by the inverse square");
  ExpectNear(MemberBehavior::Cohesion(three), {5, 0, 0}, "towards the others' mean");
  ExpectNear(MemberBehavior::Alignment(three), {0.5f, 0, -0.5f},
             "their mean heading, less the own");
  ExpectNear(MemberBehavior::Flocking1(three, {.seek = 1, .separate = 2}, {0, 0, 10}),
             Vector3(0, 0, 5) + Vector3(-5, 0, 0), "the rules weighted and summed");
}

}  // namespace
}  // namespace torvane::war::flocking
