// Ray, sphere and line casts against colliders: nearest hit, layer masks, shapes that follow their
// node's transform, rays that start inside a shape, and colliders leaving the world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/physics.h"
#include "support/ExpectNear.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Colliders are placed at simple distances along the axes, so each expected hit can be worked out
// by hand from positions, sizes and radii. An Engine is constructed first; Place then creates a
// node, sets its position and its layer by name, and returns the new collider with its default
// shape for the test to adjust. Casts follow at once, with no frame run in between, so changes to
// a shape or its node must count immediately. One RaycastHit is reused from cast to cast, so its
// fields are read only after a cast that is expected to hit.
template <class T>
T* Place(const char* name, Vector3 pos, const char* layer = "Default") {
  Node* n = Node::Create(name);
  n->SetPosition(pos);
  n->layer = Layers::NameToLayer(layer);
  return n->AddComponent<T>();
}

TEST(PhysicsTest, NearestHitOnTheMaskedLayers) {
  Engine engine{TestOptions(), nullptr, nullptr};
  auto* sphere = Place<SphereCollider>("Planet", {0, 0, 10});
  sphere->radius = 1;
  auto* plane = Place<PlaneCollider>("TapPlane", {0, 0, 5}, "TransparentFX");
  plane->GetNode()->SetEulerAngles({-90, 0, 0});  // normal +y turned to face -z
  auto* ignored = Place<BoxCollider>("Shield", {0, 0, 2}, "Ignore Raycast");
  const Ray ray({0, 0, 0}, {0, 0, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.node, plane->GetNode()) << "nearest wins; Ignore Raycast is out by default";
  EXPECT_EQ(hit.collider, plane);
  EXPECT_FLOAT_EQ(hit.distance, 5.0f);
  ExpectNear(hit.point, {0, 0, 5});
  ExpectNear(hit.normal, {0, 0, -1});

  // With the plane's layer masked out the ray goes on to the sphere: centre at 10, radius 1, so 9.
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Layers::GetMask({"Default"})));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_FLOAT_EQ(hit.distance, 9.0f);
  ExpectNear(hit.normal, {0, 0, -1});
  // kAll brings in the Ignore Raycast layer too, and the box at z 2 is now the nearest.
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Layers::kAll));
  EXPECT_EQ(hit.collider, ignored);
  // The plane is at 5, just past the limit of 4.9.
  EXPECT_FALSE(Physics::Raycast(ray, hit, 4.9f, Layers::GetMask({"TransparentFX"})))
      << "hits beyond maxDistance do not count";
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit)) << "nothing behind";

  std::vector<RaycastHit> all;
  // Results come sorted by distance, not by creation: box at 1.5, plane at 5, sphere at 9.
  ASSERT_EQ(Physics::RaycastAll(ray, all, 100, Layers::kAll), 3);
  EXPECT_EQ(all[0].collider, ignored);
  EXPECT_EQ(all[1].collider, plane);
  EXPECT_EQ(all[2].collider, sphere);

  LogCapture log;
  // An unknown name adds no bit and is only logged; the mask still holds TransparentFX, which is
  // layer 1.
  EXPECT_EQ(Layers::GetMask({"TransparentFX", "NoSuchLayer"}), 1 << 1);
  EXPECT_TRUE(log.Contains("no layer named 'NoSuchLayer'"));
}

TEST(PhysicsTest, OnlyEnabledCollidersOnActiveNodesOfThisGame) {
  {
    // This engine ends with the block, before the next one starts. Its sphere stands exactly where
    // A will, so a leftover would compete with A for the hit.
    Engine other{TestOptions(), nullptr, nullptr};
    Place<SphereCollider>("Elsewhere", {0, 0, 3});
  }
  Engine engine{TestOptions(), nullptr, nullptr};
  auto* a = Place<SphereCollider>("A", {0, 0, 3});
  // B stands behind A on the same line, so a hit on B shows that A was passed over, not that the
  // ray missed.
  auto* b = Place<SphereCollider>("B", {0, 0, 6});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, a) << "a collider of an engine that is gone must not be seen";

  a->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, b);
  a->SetEnabled(true);
  a->GetNode()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, b);
  a->GetNode()->SetActive(true);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, a);
  Destroy(a->GetNode());
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, b) << "destroyed at once, even before the frame frees it";
  engine.RunFrames(1);
  // Destroys the component alone and leaves its node: the collider must leave the world by itself.
  Destroy(b);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
}

TEST(PhysicsTest, ShapesFollowTheirNodeTransform) {
  Engine engine{TestOptions(), nullptr, nullptr};
  RaycastHit hit;
  // A unit box turned 45 degrees about y and scaled 2: its corner points at the ray, sqrt(2)
  // from the centre.
  auto* box = Place<BoxCollider>("Box", {0, 0, 10});
  box->GetNode()->SetEulerAngles({0, 45, 0});
  box->GetNode()->SetLocalScale({2, 2, 2});
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);
  // The ray meets the edge between two faces, and either normal is right, so x is compared without
  // its sign.
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f) << "one of the two faces at the edge";
  EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-4f);
  Destroy(box->GetNode());

  // A sphere on a scaled parent takes the largest axis; its centre offset is scaled too.
  Node* parent = Node::Create("Parent");
  parent->SetLocalScale({1, 3, 2});
  Node* child = Node::Create("Child", parent);
  auto* sphere = child->AddComponent<SphereCollider>();
  // The default radius 0.5 times the largest scale 3 gives 1.5, while the offset 4 uses the z
  // scale 2 and lands at z 8. From z -10 that is 18 to the centre and 16.5 to the surface.
  sphere->center = {0, 0, 4};
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 18.0f - 1.5f, 1e-4f);
  Destroy(parent);

  // The plane is a 10 x 10 rectangle, hit from either side, missed outside and edge-on.
  auto* plane = Place<PlaneCollider>("Ground", {0, -2, 0});
  EXPECT_TRUE(Physics::Raycast(Ray({4, 5, 4}, {0, -1, 0}), hit));
  EXPECT_FLOAT_EQ(hit.distance, 7.0f);
  ExpectNear(hit.normal, {0, 1, 0});
  // Seen from below, the normal turns to face the ray's origin instead of keeping the plane's own
  // +y.
  EXPECT_TRUE(Physics::Raycast(Ray({4, -5, 4}, {0, 1, 0}), hit));
  ExpectNear(hit.normal, {0, -1, 0});
  // Half of the 10 unit side is 5, so x 5.5 is just outside. With size 20 below, the same ray
  // hits, so the size must be read at cast time.
  EXPECT_FALSE(Physics::Raycast(Ray({5.5f, 5, 0}, {0, -1, 0}), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({-20, -2, 0}, {1, 0, 0}), hit));
  plane->size = {20, 20};
  EXPECT_TRUE(Physics::Raycast(Ray({5.5f, 5, 0}, {0, -1, 0}), hit));
}

TEST(PhysicsTest, ARayFromInsideAShapeSeesWhatLiesBeyond) {
  Engine engine{TestOptions(), nullptr, nullptr};
  auto* planet = Place<SphereCollider>("Planet", {0, 0, 0});
  planet->radius = 2;
  auto* box = Place<BoxCollider>("Station", {0, 0, 0});
  box->size = {1, 1, 1};
  auto* far = Place<BoxCollider>("Moon", {0, 0, 8});
  RaycastHit hit;
  // The ray starts inside both Planet and Station. Their far walls at 2 and 0.5 must not count,
  // which leaves the Moon's near face at 8 - 0.5.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, far);
  EXPECT_FLOAT_EQ(hit.distance, 7.5f);
}

TEST(PhysicsTest, SphereCastTouchesFacesEdgesAndSpheres) {
  Engine engine{TestOptions(), nullptr, nullptr};
  RaycastHit hit;
  auto* ball = Place<SphereCollider>("Ball", {0, 0, 10});
  ball->radius = 1;
  ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f, hit));
  // The distance is how far the moving sphere's centre travels: contact comes when the centres are
  // 0.5 + 1 apart, at 10 - 1.5. The point lies on the ball's surface, at z 9.
  EXPECT_FLOAT_EQ(hit.distance, 8.5f);
  ExpectNear(hit.point, {0, 0, 9});
  // Passing 1.2 to the side: contact where the centres are 1.5 apart.
  ASSERT_TRUE(Physics::SphereCast(Ray({1.2f, 0, 0}, {0, 0, 1}), 0.5f, hit));
  // The root of 2.25 - 1.44 is 0.9, so contact comes at 9.1. At 1.6 to the side, below, the gap
  // exceeds 1.5 and the sphere passes.
  EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(1.5f * 1.5f - 1.2f * 1.2f), 1e-4f);
  EXPECT_FALSE(Physics::SphereCast(Ray({1.6f, 0, 0}, {0, 0, 1}), 0.5f, hit));
  Destroy(ball->GetNode());

  auto* box = Place<BoxCollider>("Box", {0, 0, 10});  // unit box: faces at 9.5, edges at x 0.5
  ASSERT_TRUE(Physics::SphereCast(Ray({0.3f, 0, 0}, {0, 0, 1}), 0.5f, hit));
  EXPECT_FLOAT_EQ(hit.distance, 9.0f) << "face";
  ExpectNear(hit.point, {0.3f, 0, 9.5f});
  // Off the x edge by 0.3 (and inside in y): the rounded edge meets it at depth sqrt(.25-.09).
  ASSERT_TRUE(Physics::SphereCast(Ray({0.8f, 0, 0}, {0, 0, 1}), 0.5f, hit));
  EXPECT_NEAR(hit.distance, 9.5f - 0.4f, 1e-4f) << "edge";
  ExpectNear(hit.point, {0.5f, 0, 9.5f});
  // Off the corner by (0.2, 0.2): the corner sphere, depth sqrt(.25-.08).
  ASSERT_TRUE(Physics::SphereCast(Ray({0.7f, 0.7f, 0}, {0, 0, 1}), 0.5f, hit));
  // The root of 0.17 is about 0.412, so the sphere stops near 9.088, a little later than at the
  // edge.
  EXPECT_NEAR(hit.distance, 9.5f - std::sqrt(0.25f - 0.08f), 1e-4f) << "corner";
  // 0.4 past the corner on both axes: each is under the radius 0.5, but 0.16 + 0.16 = 0.32 is more
  // than 0.25.
  EXPECT_FALSE(Physics::SphereCast(Ray({0.9f, 0.9f, 0}, {0, 0, 1}), 0.5f, hit))
      << "inside the grown box but clear of the rounded corner";
  // The centre starts 0.3 before the face at 9.5, less than the radius 0.5.
  EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 9.2f}, {0, 0, 1}), 0.5f, hit))
      << "overlapping at the start is no hit";
  Destroy(box->GetNode());

  // The orbit camera's probe: from inside the target body towards the camera; the body itself
  // is left out, an obstacle in between is found.
  auto* body = Place<SphereCollider>("Body", {0, 0, 0});
  body->radius = 1;
  auto* rock = Place<SphereCollider>("Rock", {0, 0, -5});
  rock->radius = 0.5f;
  ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, -1}), 0.25f, hit, 10));
  EXPECT_EQ(hit.collider, rock);
  // 5 to the rock's centre, less its radius 0.5 and the probe's 0.25.
  EXPECT_FLOAT_EQ(hit.distance, 4.25f);
}

TEST(PhysicsTest, LinecastStopsAtTheEnd) {
  Engine engine{TestOptions(), nullptr, nullptr};
  Place<BoxCollider>("Wall", {0, 0, 5}, "Water");
  RaycastHit hit;
  // The wall's near face is at 4.5, so a segment ending at 4 stops short and one ending at 6
  // crosses it.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}, hit));
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit, Layers::GetMask({"UI"})));
  // Equal ends give no direction to cast along, so this case must simply return false.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}, hit)) << "an empty segment hits nothing";
}

TEST(PhysicsTest, CollidersLoadFromSceneFiles) {
  auto dir = std::filesystem::temp_directory_path() / "velunara_physics_test";
  std::filesystem::create_directories(dir / "Scenes");
  std::ofstream(dir / "Scenes" / "Tap.json") << R"({"nodes": [
    {"name": "TapPlane", "layer": "TransparentFX", "rotation": [-90, 0, 0],
     "components": [{"type": "PlaneCollider", "size": [40, 80], "center": [0, 0, 0]}]},
    {"name": "Sun", "tag": "Planet", "position": [0, 0, 20],
     "components": [{"type": "SphereCollider", "radius": 3}]}]})";
  Engine::Options o;
  o.assetsDir = dir.string();
  Engine engine{o, nullptr, nullptr};
  // Loads at once, so the casts below need no frame first.
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Tap"));
  RaycastHit hit;
  // The turn about x lays the plane's 80 units along world y, so (15, 30) is within 20 by 40. It
  // would miss the default 10 x 10, which proves the size came from the file. The plane is 10
  // away, inside the 10.5 limit.
  ASSERT_TRUE(Physics::Raycast(Ray({15, 30, -10}, {0, 0, 1}), hit, 10.5f,
                               Layers::GetMask({"TransparentFX"})));
  EXPECT_EQ(hit.node->name, "TapPlane");
  // The Sun names no layer and must land on Default. The mask also keeps out TapPlane, which
  // passes through the ray's origin.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, Layers::GetMask({"Default"})));
  EXPECT_EQ(hit.node->tag, "Planet");
  EXPECT_FLOAT_EQ(hit.distance, 17.0f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vel::test
