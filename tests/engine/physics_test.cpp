/*
 * Checks forces, gravity and sphere triggers by stepping the loop for chosen times and comparing
 * velocities, places and notes. The fixture sets gravity to 10 downwards, and the spheres it makes
 * write their meetings into one shared string, so the notes show who met whom and in what order.
 */
#include "engine/physics.h"

#include "base/registry.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "tests/engine/matchers.h"

namespace torvane::engine {
namespace {

// Being an Object lets the fixture own the handlers it adds to the spheres.
struct PhysicsTest : testing::Test, Object {
  PhysicsTest() { Physics::SetGravity({0, -10, 0}); }

  SphereTrigger& Sphere(const char* name, Vector3 at, float radius) {
    Node& node = CreateNode(name);
    node.SetPosition(at);
    SphereTrigger& sphere = node.AddComponent<SphereTrigger>();
    sphere.radius = radius;
    sphere.onEnter.Add(this, [this, name](SphereTrigger& other) {
      notes += std::string(name) + ">" + other.GetNode().name + " ";
    });
    return sphere;
  }

  Loop& loop = Inst<Loop>();
  std::string notes;
};

TEST_F(PhysicsTest, AForcePushesForOneStepAndThenGravityAloneBendsThePath) {
  Node& arrow = CreateNode("arrow");
  Body& body = arrow.AddComponent<Body>();
  body.facesVelocity = true;
  body.mass = 2;
  body.AddForce({1000, 1000, 0});
  Time::SetTimeScale(4);  // eight fixed steps in a frame of a thirtieth, as at speed 4
  loop.Step(0.04f);
  // 500 a second a second for one step gives 10 a second; gravity then takes 0.2 a step.
  EXPECT_NEAR(body.velocity.x, 10, 1e-3f);
  EXPECT_NEAR(body.velocity.y, 10 - 0.2f * 8, 1e-3f);
  const Vector3 along = glm::normalize(body.velocity);
  EXPECT_THAT(arrow.Forward(), IsAt(along.x, along.y, along.z));

  body.frozen = true;
  const Vector3 held = arrow.Position();
  loop.Step(1);
  EXPECT_THAT(arrow.Position(), IsAt(held.x, held.y, held.z));
  body.frozen = false;
  body.useGravity = false;
  // Without gravity, leftover velocity could still move the arrow, so Stop must leave none.
  body.Stop();
  loop.Step(1);
  EXPECT_THAT(arrow.Position(), IsAt(held.x, held.y, held.z));
}

TEST_F(PhysicsTest, TriggersMeetOncePerOverlapAndNotWhileSwitchedOff) {
  SphereTrigger& dragon = Sphere("dragon", {0, 0, 0}, 1);
  Sphere("far", {10, 0, 0}, 1);
  SphereTrigger& arrow = Sphere("arrow", {-3, 0, 0}, 0.5f);
  arrow.GetNode().SetLocalScale(Vector3(2));  // reaches 1
  Body& body = arrow.GetNode().AddComponent<Body>();
  body.useGravity = false;
  // The two reaches add up to 2, so the overlap lasts from x = -2 to 2 on the way from -3 to 5;
  // the sphere at 10 stays out of it.
  body.velocity = {8, 0, 0};  // through the dragon and out of its reach in a second
  loop.Step(1);
  EXPECT_EQ(notes, "dragon>arrow arrow>dragon ");

  notes.clear();
  body.velocity = {-8, 0, 0};  // back through it again
  loop.Step(1);
  EXPECT_EQ(notes, "dragon>arrow arrow>dragon ");

  notes.clear();
  dragon.SetEnabled(false);
  body.velocity = {8, 0, 0};
  loop.Step(1);
  EXPECT_EQ(notes, "");
}

TEST_F(PhysicsTest, AHandlerMayDisposeWhatItMet) {
  SphereTrigger& dragon = Sphere("dragon", {0, 0, 0}, 1);
  Sphere("arrow", {0.5f, 0, 0}, 1);
  Sphere("second", {-0.5f, 0, 0}, 1);
  // The arrow also overlaps the second sphere, 1 apart with a joint reach of 2, yet once disposed
  // it must neither report nor be reported again.
  dragon.onEnter.Add(this, [](SphereTrigger& other) { other.GetNode().Dispose(); });
  loop.Step();
  loop.Step();
  EXPECT_EQ(notes, "dragon>arrow dragon>second ");
}

}  // namespace
}  // namespace torvane::engine
