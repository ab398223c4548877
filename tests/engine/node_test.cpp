/*
 * Checks how nodes turn, nest and die, how a camera maps between world and screen, which colliders
 * a ray meets, and in what order components are gathered. The tests build small trees, change them
 * and read the result back. Where time or drawing matters they drive the shared Loop themselves,
 * so that delays and drawn frames can be counted.
 */
#include "engine/node.h"

#include "base/registry.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "tests/engine/matchers.h"

namespace torvane::engine {
namespace {

TEST(Node, SpaceIsLeftHandedAndPitchLooksDown) {
  Node& node = CreateNode("node");
  node.SetEulerAngles({0, 90, 0});
  EXPECT_THAT(node.Forward(), IsAt(1, 0, 0));
  node.SetEulerAngles({90, 0, 0});
  EXPECT_THAT(node.Forward(), IsAt(0, -1, 0));
  // Angles read back between 0 and 360, so a pitch of -20 returns as 340.
  node.SetEulerAngles({-20, 200, 35});
  EXPECT_THAT(node.EulerAngles(), IsAt(340, 200, 35));
  node.LookAt({-1, -1, 0});
  EXPECT_THAT(node.EulerAngles(), IsAt(45, 270, 0));
}

TEST(Node, ReparentingKeepsTheWorldPlaceAndChildrenFollow) {
  Node& cart = CreateNode("cart");
  cart.SetPosition({10, 0, 0});
  cart.SetEulerAngles({0, 90, 0});
  cart.SetLocalScale(Vector3(2));
  Node& load = CreateNode("load");
  load.SetPosition({14, 0, 0});

  // The load lies 4 along world x, which is the cart's forward axis after its turn; at scale 2
  // that is 2 along local z.
  load.SetParent(&cart);
  EXPECT_THAT(load.Position(), IsAt(14, 0, 0));
  EXPECT_THAT(load.LocalPosition(), IsAt(0, 0, 2));
  EXPECT_THAT(load.LocalScale(), IsAt(0.5, 0.5, 0.5));
  EXPECT_THAT(load.Forward(), IsAt(0, 0, 1));

  cart.SetPosition({0, 1, 0});
  EXPECT_THAT(load.Position(), IsAt(4, 1, 0));
  EXPECT_THROW(cart.SetParent(&load), std::logic_error);
  EXPECT_EQ(Scenes::Find("cart/load").get(), &load);
  cart.SetActive(false);
  EXPECT_FALSE(Scenes::Find("load"));

  const Ref<Node> loadRef = &load;
  // The child goes with its parent, and not before the full second has passed.
  cart.Destroy(1);
  Inst<Loop>().Advance(0.9f);
  EXPECT_TRUE(loadRef);
  Inst<Loop>().Advance(0.1f);
  EXPECT_FALSE(loadRef);
}

TEST(Camera, ProjectsBothWaysWithScreenYFromTheBottom) {
  Node& node = CreateNode("camera");
  Camera& camera = node.AddComponent<Camera>();
  camera.fieldOfView = 90;
  // At 90 degrees the view reaches 10 up at depth 10, so y = 10 is the top edge, 720. One unit
  // there is 36 pixels, so x is 640 + 5 * 36 = 820; z is the depth.
  EXPECT_THAT(camera.WorldToScreenPoint({5, 10, 10}), IsAt(820, 720, 10));

  node.SetPosition({3, 40, -7});
  node.SetEulerAngles({45, 23, 0});
  const Vector3 onScreen = camera.WorldToScreenPoint({12, 0, 30});
  EXPECT_THAT(camera.ScreenToWorldPoint(onScreen), IsAt(12, 0, 30));
  EXPECT_THAT(camera.ScreenPointToRay(onScreen).HitGround().value(), IsAt(12, 0, 30));
}

TEST(Raycast, GivesTheNearestActiveColliderOfTheMask) {
  Node& ground = CreateNode("ground");
  ground.SetCollider(Box{.size = {100, 0, 100}});
  Node& house = CreateNode("house");
  house.SetCollider(Box{.center = {0, 1, 0}, .size = {2, 2, 2}});
  house.SetLocalScale(Vector3(2));
  house.SetLayer(8);
  // Scaled by 2, the house spans -2 to 2 in x and 0 to 4 in y. Without the scale x = 1.5 would
  // miss it. The hit at y = 4 is 6 below the start, so a reach of 5 finds nothing.
  const Ray down{{1.5f, 10, 0}, -kUp};

  EXPECT_EQ(Raycast(down).value().node.get(), &house);
  EXPECT_THAT(Raycast(down).value().point, IsAt(1.5, 4, 0));
  EXPECT_EQ(Raycast(down, 100, ~(1u << 8)).value().node.get(), &ground);
  EXPECT_FALSE(Raycast(down, 5));
  house.SetActive(false);
  EXPECT_EQ(Raycast(down).value().node.get(), &ground);

  // A collider counts even when nothing of it is drawn, and all on the way come nearest first.
  house.SetActive(true);
  house.SetLayer(0);
  Node& roof = house.AddChild("roof");
  roof.tag = "Building";
  // With the scale of the house this spans 4 to 6 in y, right on top of it.
  roof.SetCollider(Box{.center = {0, 2.5f, 0}, .size = {2, 1, 2}});
  std::vector<std::string> names;
  for (const RaycastHit& hit : RaycastAll(down)) names.push_back(hit.node->name);
  EXPECT_THAT(names, testing::ElementsAre("roof", "house", "ground"));
  EXPECT_EQ(Raycast(down).value().node->tag, "Building");
}

struct Marker : Behaviour {
  explicit Marker(std::string mark) : mark(std::move(mark)) {}
  std::string mark;
};

// A node's own components come before those of its children, hence d before c. Switching off a
// component does not hide it, as e shows; an inactive node hides f.
TEST(Node, GivesTheComponentsBelowItDepthFirstAndThoseOfInactiveNodesOnRequest) {
  Node& root = CreateNode("root");
  root.AddComponent<Marker>("a");
  Node& left = root.AddChild("left");
  left.AddComponent<Marker>("b");
  left.AddChild("deep").AddComponent<Marker>("c");
  left.AddComponent<Marker>("d");
  Node& right = root.AddChild("right");
  right.AddComponent<Marker>("e").SetEnabled(false);
  right.AddChild("off").AddComponent<Marker>("f");
  right.Find("off")->SetActive(false);
  const auto marks = [&](bool withInactive) {
    std::string text;
    for (const Ref<Marker>& marker : root.GetComponentsInChildren<Marker>(withInactive)) {
      text += marker->mark;
    }
    return text;
  };
  EXPECT_EQ(marks(false), "abdce");
  EXPECT_EQ(marks(true), "abdcef");
}

TEST(Camera, ASecondCameraReportsEachFrameItDrawsUntilItIsSwitchedOff) {
  Loop& loop = Inst<Loop>();
  Camera& shadows = CreateNode("shadows").AddComponent<Camera>();
  Object owner;
  int drawn = 0;
  shadows.onDrawn.Add(&owner, [&] {
    ++drawn;
    shadows.SetEnabled(false);
  });
  loop.Step();
  loop.Step();
  EXPECT_EQ(drawn, 1);
  shadows.SetEnabled(true);
  // Switching on what is already on must not report the frame twice.
  shadows.SetEnabled(true);
  loop.Step();
  EXPECT_EQ(drawn, 2);
  shadows.GetNode().SetActive(false);
  shadows.SetEnabled(true);
  loop.Step();
  EXPECT_EQ(drawn, 2);
}

}  // namespace
}  // namespace torvane::engine
