// Camera conventions (left-handed, y up, screen origin bottom-left, Euler z then x then y) against
// hand-computed projections, and round trips from world to screen and back through a ray.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/camera.h"
#include "platform/device.h"
#include "support/ExpectNear.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Screen points are hundreds of pixels: a thousandth of a unit is exact enough.
constexpr float kPixel = 1e-3f;

// A phone held upright: 1080 x 1920 pixels.
struct CameraTest : ::testing::Test {
  Engine engine{TestOptions(), nullptr, std::make_unique<FixedDevice>()};
  Camera* MakeCamera(Vector3 pos, Vector3 euler, const char* tag = "MainCamera") {
    Node* n = Node::Create("Camera");
    n->tag = tag;
    n->SetPosition(pos);
    n->SetEulerAngles(euler);
    return n->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, PerspectiveProjectionByHand) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  const float half = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);  // half height at depth 10
  const float aspect = 1080.0f / 1920.0f;
  EXPECT_FLOAT_EQ(cam->Aspect(), aspect);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, kPixel);
  ExpectNear(cam->WorldToScreenPoint({0, half, 10}), {540, 1920, 10},
             kPixel);  // y up, origin bottom
  ExpectNear(cam->WorldToScreenPoint({-half * aspect, -half, 10}), {0, 0, 10}, kPixel);
  ExpectNear(cam->WorldToViewportPoint({half * aspect * 0.5f, 0, 10}), {0.75f, 0.5f, 10}, kPixel);
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
  ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 10}), {half * aspect, half, 10}, kPixel);
}

TEST_F(CameraTest, EulerTurnsOfTheCameraFollowTheSceneConvention) {
  struct Case {
    Vector3 euler;
    Vector3 seenAtCentre;  // a world point the camera then looks straight at
    Vector3 seenAbove;     // a world point that shows above the centre
  } cases[] = {
      {{0, 90, 0}, {10, 0, 0}, {10, 1, 0}},      // a positive turn about y carries +z to +x
      {{90, 0, 0}, {0, -10, 0}, {0, -10, 1}},    // about x: +z to -y (looks down), up to +z
      {{0, 0, 90}, {0, 0, 10}, {-1, 0, 10}},     // about z: up (+y) turns to -x
      {{90, 90, 0}, {0, -10, 0}, {1, -10, 0}},   // x, then y: up goes +y, +z, +x
      {{0, 90, 90}, {10, 0, 0}, {10, 0, 1}},     // z, then y: up goes +y, -x, +z
      {{90, 0, 90}, {0, -10, 0}, {-1, -10, 0}},  // z, then x: up goes +y, -x, -x
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    Camera* cam = MakeCamera({0, 0, 0}, c.euler);
    ExpectNear(cam->WorldToScreenPoint(c.seenAtCentre), {540, 960, 10}, 1e-2f);
    Vector3 above = cam->WorldToScreenPoint(c.seenAbove);
    EXPECT_NEAR(above.x, 540, 1e-2f);
    EXPECT_GT(above.y, 960 + 100);
    Destroy(cam->GetNode());
  }
}

TEST_F(CameraTest, WorldToScreenToRayHitsThePoint) {
  struct Case {
    bool ortho;
    Vector3 pos, euler;
    ViewRect rect;
  } cases[] = {
      {false, {0, 2.079117f, 9.781478f}, {12, 180, 0}, {}},
      {false, {-3, -2, -6}, {-15, 25, 10}, {0.25f, 0, 0.5f, 0.5f}},
      {true, {1, 1, -20}, {5, 10, 0}, {}},
  };
  const Vector3 targets[] = {{0, 0, 0}, {0.7f, -0.3f, 0.2f}, {-1.5f, 0.5f, 1}};
  for (auto& c : cases) {
    Camera* cam = MakeCamera(c.pos, c.euler);
    cam->orthographic = c.ortho;
    cam->rect = c.rect;
    for (Vector3 world : targets) {
      Vector3 screen = cam->WorldToScreenPoint(world);
      ASSERT_GT(screen.z, 0.0f);
      ExpectNear(cam->ScreenToWorldPoint(screen), world, kPixel);
      Ray ray = cam->ScreenPointToRay(screen);
      EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
      // The ray passes through the point, in front of its origin.
      Vector3 toPoint = world - ray.origin;
      float along = Vector3::Dot(toPoint, ray.direction);
      EXPECT_GT(along, 0.0f);
      EXPECT_LT((toPoint - ray.direction * along).Magnitude(), 1e-3f);
      // And a collider there is what a tap at that screen point finds.
      Node* n = Node::Create("Target");
      n->SetPosition(world);
      n->AddComponent<SphereCollider>()->radius = 0.05f;
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(ray, hit, 1000));
      EXPECT_EQ(hit.node, n);
      EXPECT_LT(Vector3::Distance(hit.point, world), 0.051f);
      Destroy(n);
    }
    Destroy(cam->GetNode());
  }
}

TEST_F(CameraTest, OrthographicSizeAndViewportRect) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 4;
  ExpectNear(cam->WorldToScreenPoint({0, 4, 0}), {540, 1920, 10}, kPixel);
  ExpectNear(cam->WorldToScreenPoint({4 * 1080.0f / 1920.0f, 0, 5}), {1080, 960, 15}, kPixel);
  Ray a = cam->ScreenPointToRay({0, 0, 0}), b = cam->ScreenPointToRay({1080, 1920, 0});
  ExpectNear(a.direction, {0, 0, 1}, kPixel);
  ExpectNear(b.direction, {0, 0, 1}, kPixel);
  ExpectNear(b.origin - a.origin, {2 * 4 * 1080.0f / 1920.0f, 8, 0}, kPixel);
  // The right half of the screen: the same view squeezed into 540 pixels starting at x 540.
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_FLOAT_EQ(cam->PixelWidth(), 540);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {810, 960, 10}, kPixel);
  ExpectNear(cam->ScreenToViewportPoint({540, 0, 3}), {0, 0, 3}, kPixel);
  // The screen size is read at each call.
  Device::Current().SetScreenSize({1920, 1080});
  cam->rect = {};
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {960, 540, 10}, kPixel);
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraAndAllAreInDepthOrder) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* overlook = MakeCamera({}, {}, "Untagged");
  overlook->depth = 2;
  Camera* main = MakeCamera({}, {});
  main->depth = -1;
  EXPECT_EQ(Camera::Main(), main);
  std::vector<Camera*> all;
  Camera::AllCameras(all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], main);
  EXPECT_EQ(all[1], overlook);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  main->SetEnabled(true);
  main->GetNode()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  main->GetNode()->SetActive(true);
  EXPECT_EQ(Camera::Main(), main);
  Destroy(main->GetNode());
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace vel::test
