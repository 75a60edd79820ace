// The per-pass measurement on an offscreen context: the pixels a frame writes are charged to the
// pass that wrote them (a body's to the opaque pass, none to the clears or to a copied sky), and
// nothing is counted while it is off. With VELUNARA_NO_GL=1 these tests skip.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/gl/OffscreenRenderer.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

constexpr int kTimedW = 270, kTimedH = 480;

class PassTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* no = std::getenv("VELUNARA_NO_GL"); no && std::string(no) == "1")
      GTEST_SKIP() << "VELUNARA_NO_GL=1: OpenGL tests are off for this build";
    auto device = std::make_unique<FixedDevice>();
    device->SetScreenSize({kTimedW, kTimedH});
    engine = std::make_unique<Engine>(TestOptions(), nullptr, std::move(device));
    std::string error;
    ASSERT_TRUE(renderer.Open(Engine::DefaultAssetsDir(), error)) << error;
  }
  void Draw() {
    std::string error;
    ASSERT_TRUE(renderer.Render(kTimedW, kTimedH, 0.0f, error)) << error;
  }

  std::unique_ptr<Engine> engine;
  OffscreenRenderer renderer;
};

TEST_F(PassTimerTest, EachPassIsChargedThePixelsItWrote) {
  Node* camNode = Node::Create("MainCamera");
  camNode->SetLocalPosition({0, 0, -10});
  auto* cam = camNode->AddComponent<Camera>();
  cam->clearFlags = Camera::ClearFlags::Skybox;
  camNode->AddComponent<StarSky>()->starCount = 0;
  Node* cube = Node::Create("Cube");
  cube->SetLocalScale({2, 2, 2});
  auto* mr = cube->AddComponent<MeshRenderer>();
  mr->meshName = "Cube";
  mr->sharedMaterial = std::make_shared<Material>("Unlit");
  mr->sharedMaterial->SetMainColor({1, 0, 0, 1});
  engine->RunFrames(1);

  PassTimer& timer = renderer.GetRenderer().Passes();
  Draw();  // uploads, the sky picture drawn
  Draw();
  EXPECT_EQ(timer.Frames(), 0) << "off: nothing is counted";

  timer.Enable(true, true);
  Draw();
  Draw();
  ASSERT_EQ(timer.Frames(), 2);
  std::vector<std::uint8_t> rgba;
  renderer.ReadPixels(rgba);
  double red = 0;
  for (size_t i = 0; i < rgba.size(); i += 4)
    if (rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 0) ++red;
  ASSERT_GT(red, 1000);
  // Only the cube's face toward the camera passes the depth test, once a pixel.
  EXPECT_EQ(timer.Total(PassTimer::Opaque).pixels / 2, red);
  for (PassTimer::Pass p :
       {PassTimer::Clear, PassTimer::Sky, PassTimer::Transparent, PassTimer::GlowComposite})
    EXPECT_EQ(timer.Total(p).pixels, 0) << PassTimer::Name(p) << ": clears and copies count none";
  for (int p = 0; p < PassTimer::kPasses; ++p)
    EXPECT_GE(timer.Total(static_cast<PassTimer::Pass>(p)).wallMillis, 0);
  EXPECT_GT(timer.Total(PassTimer::Opaque).wallMillis, 0);

  timer.Enable(false);
  Draw();
  EXPECT_EQ(timer.Frames(), 0);
  EXPECT_EQ(timer.Total(PassTimer::Opaque).pixels, 0);
}

}  // namespace
}  // namespace vel::test
