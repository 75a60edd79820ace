// The small camera behaviours: field of view by screen shape, following, scrolling with the
// background, see-through walls and the fly camera's radius.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/cameras/CameraFollowScript.h"
#include "game/cameras/CameraMovement.h"
#include "game/cameras/CameraTransparent.h"
#include "game/cameras/CameraViewAdapter.h"
#include "game/cameras/RadialFlyCam.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "support/UiTestSupport.h"

namespace vel::test {
namespace {

// Runs small camera components in headless worlds and checks the values they leave on their nodes.
// Apart from the direct field-of-view lookups, each test builds its nodes, attaches the behaviour,
// steps the engine if the behaviour works per frame, and then reads back a position, direction or
// material. Each test owns its world, so no nodes are shared between them.
TEST(SmallCamerasTest, FieldOfViewByScreenShape) {
  CameraViewAdapter a;
  struct Case {
    float ratio, fov;
  } cases[] = {{1920.0f / 1080, 60},
               {2048.0f / 1536, 70},
               {2436.0f / 1125, 50},
               {1.0f, 45},
               {1080.0f / 1920, 45}};
  // The second argument is the fallback: 1.0 and 1080/1920 (0.5625) match no listed shape, so the
  // 45 passed in comes back.
  for (const Case& c : cases) EXPECT_EQ(a.ViewFor(c.ratio, 45), c.fov) << c.ratio;

  // 2048 / 1536 is 1.33, the shape that maps to 70. No frame runs before the check, so the adapter
  // must set the camera while it is being attached.
  UiWorld w({2048, 1536});
  Node* n = Node::Create("Cam");
  n->AddComponent<Camera>()->fieldOfView = 45;
  n->AddComponent<CameraViewAdapter>();
  EXPECT_EQ(n->GetComponent<Camera>()->fieldOfView, 70);
}

TEST(SmallCamerasTest, FollowGlidesTowardTheOffsetAndLooksAtThePlayer) {
  UiWorld w;
  Node* player = Node::Create("Player");
  player->SetPosition({10, 0, 0});
  auto* follow = Node::Create("Cam")->AddComponent<CameraFollowScript>();
  follow->playerTrans = player;
  follow->offset = {0, 5, -10};
  w.engine->RunFrames(1);
  Vector3 p = follow->GetNode()->Position();
  // The camera starts at the origin and its goal is (10, 5, -10). One 0.02 s frame covers 0.02 x 3
  // = 0.06 of the gap, giving x = 0.6 and z = -0.6.
  EXPECT_NEAR(p.x, 10 * 0.06f, 1e-4f) << "frame time x 3 of the gap";
  EXPECT_NEAR(p.z, -10 * 0.06f, 1e-4f);
  // Measured from the position after the glide; a dot product of 0.9999 allows under one degree of
  // error.
  Vector3 toPlayer = (player->Position() - p).Normalized();
  EXPECT_GT(Vector3::Dot(follow->GetNode()->Forward(), toPlayer), 0.9999f);
}

class Background : public Component, public ISpaceBackground {
  VEL_COMPONENT(Background)
 public:
  SpaceScrollDirection dir = SpaceScrollDirection::RightToLeft;
  SpaceScrollDirection GetScrollDirection() const override { return dir; }
};
VEL_REGISTER_COMPONENT(Background, [](auto&) {});

TEST(SmallCamerasTest, MovementScrollsWithTheBackground) {
  UiWorld w;
  // The background is never handed to the camera, which has to find it in the scene by itself.
  Node::Create("Space")->AddComponent<Background>();
  Node* cam = Node::Create("Cam");
  cam->SetPosition({0, 3, 0});
  cam->AddComponent<CameraMovement>();
  w.engine->Advance(5);
  EXPECT_LT(cam->Position().x, -1.0f) << "right to left";
  EXPECT_EQ(cam->Position().y, 3.0f);
}

TEST(SmallCamerasTest, AWallBetweenPlayerAndCameraTurnsSeeThroughUntilItIsClear) {
  UiWorld w;
  Node* player = Node::Create("Player");
  Node* wall = Node::Create("Wall");
  wall->layer = Layers::NameToLayer("Building");
  ASSERT_GE(wall->layer, 0) << "the layer table names Building";
  ASSERT_GE(Layers::NameToLayer("Culling"), 0);
  wall->SetPosition({0, 0, -5});
  wall->AddComponent<BoxCollider>()->size = {4, 4, 1};
  auto own = std::make_shared<Material>("Lit");
  wall->AddComponent<MeshRenderer>()->sharedMaterial = own;
  Node* cam = Node::Create("Cam");
  cam->SetPosition({0, 0, -10});
  auto* see = cam->AddComponent<CameraTransparent>();
  see->mainPlayer = player;
  see->transparentMat = std::make_shared<Material>("Unlit", BlendMode::Transparent);
  w.engine->RunFrames(1);
  EXPECT_EQ(wall->GetComponent<MeshRenderer>()->sharedMaterial, see->transparentMat);
  // The sight line now runs from (0, 0, -10) to (10, 0, 0) and reaches the wall's near face, z =
  // -5.5, at x = 4.5, beyond its edge at x = 2.
  player->SetPosition({10, 0, 0});
  w.engine->RunFrames(1);
  // Compares pointers, so the wall must get back the same material object, not an equal copy.
  EXPECT_EQ(wall->GetComponent<MeshRenderer>()->sharedMaterial, own);
}

TEST(SmallCamerasTest, FlyCameraStaysWithinItsRadius) {
  UiWorld w;
  auto* fly = Node::Create("Cam")->AddComponent<RadialFlyCam>();
  // The key is never released, so the camera pushes outward for all ten seconds and ends at the
  // limit.
  InputSystem::Of(*w.engine).PushKey(KeyCode::W, true);
  w.engine->Advance(10);
  Vector3 p = fly->GetNode()->Position();
  EXPECT_NEAR(Vector2(p.x, p.z).Magnitude(), 30, 1e-3f);
  EXPECT_GT(p.z, 29.0f) << "flew along its view";
}

}  // namespace
}  // namespace vel::test
