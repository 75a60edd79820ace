// The renderer's fill savers on an offscreen context, for OpenGL 3.3 core and ES 3.0: glows and
// large soft particles drawn at half size look as they do at full size (bodies still hide them,
// small particles stay sharp, nothing outside them changes), and the sky's cached picture is drawn
// again exactly when the camera turns, its copy at full size the same pixels as its stretch. With
// VELUNARA_NO_GL=1 these tests skip.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Renders small scenes offscreen and compares pixels, draw calls and sky redraws between drawing
// modes. A test places a camera and objects with the helpers, runs the engine so that particles
// exist, then calls Draw, which sets the mode, renders and reads the pixels back. Draw never
// advances the engine, so pictures taken in a row show the same moment and differ by mode alone.
// Renderer and engine are shared by all steps of one test, which is why Clear empties the scene
// between cases.
constexpr int kFillW = 270, kFillH = 480;

class ReducedFillTest : public ::testing::TestWithParam<gl::Profile> {
 protected:
  void SetUp() override {
    if (const char* no = std::getenv("VELUNARA_NO_GL"); no && std::string(no) == "1")
      GTEST_SKIP() << "VELUNARA_NO_GL=1: OpenGL tests are off for this build";
    auto device = std::make_unique<FixedDevice>();
    // Set before the device is moved into the engine, and equal to the size Draw renders at.
    device->SetScreenSize({kFillW, kFillH});
    engine = std::make_unique<Engine>(TestOptions(), nullptr, std::move(device));
    std::string error;
    ASSERT_TRUE(renderer.Open(Engine::DefaultAssetsDir(), error, GetParam())) << error;
  }

  // The children are gathered first so that destroying them can't disturb the index loop. The
  // frame that follows lets the destruction finish; without it, objects of the previous case could
  // still be drawn in the next one.
  void Clear() {
    Node* root = SceneManager::SceneRoot();
    std::vector<Node*> all;
    for (int i = 0; i < root->ChildCount(); ++i) all.push_back(root->Child(i));
    for (Node* n : all) Destroy(n);
    engine->RunFrames(1);
    ASSERT_EQ(root->ChildCount(), 0);
  }
  // The camera sits at z = -10 and looks along +z, so in these scenes a larger z is farther away
  // and a smaller one is in front.
  Camera* MakeCamera(Camera::ClearFlags clear) {
    Node* cam = Node::Create("MainCamera");
    cam->tag = "MainCamera";
    cam->SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = clear;
    c->backgroundColor = {0.15f, 0.2f, 0.35f, 1};
    return c;
  }
  // The quad is one unit wide, so size is the glow's width in units, and as a billboard it stays
  // turned to the camera.
  static void AddGlow(Vector3 at, float size, Color tint, BlendMode blend) {
    Node* glow = Node::Create("Glow");
    glow->SetLocalPosition(at);
    glow->SetLocalScale({size, size, size});
    auto* g = glow->AddComponent<MeshRenderer>();
    g->meshName = "Quad";
    g->billboard = true;
    g->sharedMaterial = std::make_shared<Material>("Glow", blend);
    g->sharedMaterial->SetColor("_TintColor", tint);
  }
  // A fixed seed makes the cloud the same on each run. At 60 a second, half a second of engine
  // time gives about 30 particles, and the two-second lifetime means none of them has died by
  // then.
  static ParticleSystem* AddParticles(Vector3 at, float size, Color color, bool additive) {
    Node* n = Node::Create("Particles");
    n->SetLocalPosition(at);
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->emissionRate = 60;
    ps->startLifetime = 2;
    ps->startSpeed = 0.3f;
    ps->startSize = size;
    ps->startColor = color;
    ps->additive = additive;
    ps->shapeRadius = 1.0f;
    ps->seed = 4;
    return ps;
  }
  static void AddCube(Vector3 at, float size, Color color) {
    Node* cube = Node::Create("Cube");
    cube->SetLocalPosition(at);
    cube->SetLocalScale({size, size, size});
    auto* mr = cube->AddComponent<MeshRenderer>();
    mr->meshName = "Cube";
    mr->sharedMaterial = std::make_shared<Material>("Unlit");
    mr->sharedMaterial->SetMainColor(color);
  }

  // Draws a frame; `reduced` takes the half-size way for anything soft (not only where it pays).
  std::vector<std::uint8_t> Draw(bool reduced) {
    renderer.GetRenderer().Scene().SetReducedGlows(reduced, 0.0f);
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(renderer.Render(kFillW, kFillH, 0.0f, error)) << error;
    std::vector<std::uint8_t> rgba;
    renderer.ReadPixels(rgba);
    EXPECT_EQ(gl::TakeError(), "");
    return rgba;
  }
  // y counts from the bottom while the buffer starts with the top row, hence the flip. Point (2,
  // 2) is in row 480 - 1 - 2 = 477, so its red byte is at (477 x 270 + 2) x 4 = 515168. Points
  // must lie inside the picture; nothing here checks them.
  static int Channel(const std::vector<std::uint8_t>& p, int x, int y, int c) {
    return p[(static_cast<size_t>(kFillH - 1 - y) * kFillW + static_cast<size_t>(x)) * 4 +
             static_cast<size_t>(c)];
  }

  std::unique_ptr<Engine> engine;
  OffscreenRenderer renderer;
};

// A plain function pointer is enough because the lambdas capture nothing: the helpers they call
// are static and add to the current scene.
struct SoftCase {
  const char* name;
  void (*build)();
};

TEST_P(ReducedFillTest, SoftThingsAtHalfSizeLookAsAtFullSize) {
  const SoftCase cases[] = {
      {"an additive glow",
       [] {
         AddGlow({0, 0, 0}, 6, {1, 0.6f, 0.2f, 1}, BlendMode::Additive);
       }},
      {"an alpha-blended glow over a cube",
       [] {
         AddCube({0, 0, 2}, 2, {0.2f, 0.8f, 0.3f, 1});
         AddGlow({0, 0, 0}, 5, {0.9f, 0.3f, 0.9f, 0.8f}, BlendMode::Transparent);
       }},
      {"a glow half behind a cube",
       [] {
         // The cube spans x from -3 to 0 in front of the glow, so it covers the glow's left half
         // and its right edge cuts through the brightest part, where a depth mistake at half size
         // would show most.
         AddGlow({0, 0, 2}, 7, {1, 0.8f, 0.4f, 1}, BlendMode::Additive);
         AddCube({-1.5f, 0, 0}, 3, {0.6f, 0.1f, 0.1f, 1});
       }},
      {"large additive and blended particles with small ones", [] {
         AddParticles({0, 1, 0}, 2.5f, {1, 0.5f, 0.2f, 0.7f}, true);
         AddParticles({0, -1, 0}, 2.0f, {0.3f, 0.5f, 1, 0.6f}, false);
         // At this distance a unit is about 42 pixels, so these are some 4 pixels wide, against
         // roughly 100 for the large ones.
         AddParticles({0, 0, 0}, 0.1f, {1, 1, 1, 1}, true);
       }}};
  for (const SoftCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    MakeCamera(Camera::ClearFlags::SolidColor);
    c.build();
    engine->Advance(0.5);
    // Initialised left to right: the full-size picture first, then the half-size one of the same
    // moment.
    std::vector<std::uint8_t> full = Draw(false), half = Draw(true);
    ASSERT_EQ(full.size(), half.size());
    // Edges of bodies may differ by a pixel of the half-size depth and stacks of many blended
    // particles by their rounding; the rest is within a few levels of eight bits.
    size_t off = 0, lit = 0;
    for (size_t i = 0; i < full.size(); i += 4) {
      int d = 0;
      // The largest difference among red, green and blue decides for the pixel; alpha is left out.
      for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(full[i + k] - half[i + k]));
      if (d > 10) ++off;
      if (full[i] + full[i + 1] + full[i + 2] > 150) ++lit;
    }
    EXPECT_GT(lit, 2000u) << "the soft things are on screen";
    EXPECT_EQ(renderer.GetRenderer().Scene().SoftParticleScale(), 1.0f) << "within the budget";
    // The picture has 270 x 480 = 129600 pixels, so fewer than 2592 may differ by more than 10
    // levels.
    EXPECT_LT(off, full.size() / 4 / 50) << "more than 2 % of the pixels look different";
    // The corners are far from everything: exactly the clear colour in both.
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Channel(half, 2, 2, k), Channel(full, 2, 2, k));
      EXPECT_EQ(Channel(half, kFillW - 3, kFillH - 3, k), Channel(full, kFillW - 3, kFillH - 3, k));
    }
  }
}

TEST_P(ReducedFillTest, TheHalfSizeWayIsTakenOnlyWhereSoftThingsOverlapEnoughToPay) {
  MakeCamera(Camera::ClearFlags::SolidColor);
  AddGlow({0, 0, 0}, 6, {1, 0.6f, 0.2f, 1}, BlendMode::Additive);
  engine->RunFrames(1);
  SceneRenderer& scene = renderer.GetRenderer().Scene();
  // Renders the current scene and returns its draw calls. Here the overlap threshold keeps its
  // default, unlike in Draw, which passes 0 to force the half-size way. Each call sets the mode
  // itself, so the order in which the two are evaluated doesn't matter.
  auto calls = [&](bool on) {
    scene.SetReducedGlows(on);
    std::string error;
    EXPECT_TRUE(renderer.Render(kFillW, kFillH, 0.0f, error)) << error;
    return renderer.GetRenderer().Stats().drawCalls;
  };
  EXPECT_EQ(calls(true), calls(false)) << "one glow is drawn at full size";
  AddParticles({0, 0, 0}, 2.5f, {1, 0.5f, 0.2f, 0.7f}, true);
  // Gives the new emitter time to fill its cloud; just after it is added there is nothing to
  // overlap the glow.
  engine->Advance(0.5);
  EXPECT_EQ(calls(true), calls(false) + 1) << "a cloud over it: the pass over the scene";
}

TEST_P(ReducedFillTest, SoftParticlesOverTheAreaBudgetAreDrawnSmaller) {
  MakeCamera(Camera::ClearFlags::SolidColor);
  ParticleSystem* ps = AddParticles({0, 0, 0}, 4, {1, 0.5f, 0.2f, 0.3f}, true);
  ps->maxParticles = 400;
  ps->emissionRate = 400;
  // 600 particles would be emitted in this time, but the cap holds them at 400, and none has
  // reached its two-second lifetime.
  engine->Advance(1.5);
  ASSERT_GT(ps->ParticleCount(), 300);
  // About 400 particles some 165 pixels across: over 80 times the screen, budget 6 times.
  std::vector<std::uint8_t> first = Draw(true);
  float scale = renderer.GetRenderer().Scene().SoftParticleScale();
  // Area shrinks with the square of the scale. 400 squares of 165 pixels cover about 84 screens,
  // and bringing that down to 6 takes a scale near the root of 6 / 84, about 0.27, which lies
  // between the two bounds.
  EXPECT_LT(scale, 0.35f);
  EXPECT_GT(scale, 0.2f);
  // The scale must depend on the frame's content alone: if it were adjusted from one render to the
  // next, the second picture would differ.
  EXPECT_EQ(Draw(true), first) << "the same frame draws the same picture";
  EXPECT_GT(Channel(first, kFillW / 2, kFillH / 2, 0), 200) << "the cloud still shows";
}

// A flight through a burst: particles left behind the camera cover nothing of the view and must
// not shrink the soft particles in front of it.
TEST_P(ReducedFillTest, ParticlesBehindTheCameraDoNotShrinkTheOnesInView) {
  MakeCamera(Camera::ClearFlags::SolidColor);
  AddParticles({0, 0, 0}, 2.5f, {1, 0.5f, 0.2f, 0.7f}, true);
  ParticleSystem* behind = AddParticles({0, 0, -13}, 3, {1, 1, 1, 1}, true);
  behind->maxParticles = 300;
  behind->emissionRate = 300;
  behind->shapeRadius = 0.3f;
  engine->Advance(1.0);
  ASSERT_GT(behind->ParticleCount(), 200);
  Draw(true);
  EXPECT_EQ(renderer.GetRenderer().Scene().SoftParticleScale(), 1.0f);
}

TEST_P(ReducedFillTest, ABodyInFrontHidesTheGlowBehindIt) {
  MakeCamera(Camera::ClearFlags::SolidColor);
  AddGlow({0, 0, 3}, 8, {1, 1, 1, 1}, BlendMode::Additive);
  AddCube({0, 0, 0}, 2, {0.1f, 0.1f, 0.6f, 1});
  engine->RunFrames(1);
  std::vector<std::uint8_t> full = Draw(false), half = Draw(true);
  // The cube's red of 0.1 is 25.5 of 255, and its blue of 0.6 is 153. An additive white glow
  // leaking through would raise both.
  EXPECT_NEAR(Channel(half, kFillW / 2, kFillH / 2, 0), 26, 1)
      << "the cube's own colour, no glow on it";
  EXPECT_NEAR(Channel(half, kFillW / 2, kFillH / 2, 2), 153, 1);
  // Above the cube (46 pixels high each side of the middle) the glow shows as at full size.
  int above = Channel(half, kFillW / 2, kFillH / 2 + 70, 0);
  // 70 pixels up is clear of the cube but still inside the glow, which reaches about 128 pixels
  // from the middle. The corner supplies the clear colour to compare with.
  EXPECT_GT(above, Channel(half, 2, 2, 0) + 60) << "the glow around it";
  EXPECT_NEAR(above, Channel(full, kFillW / 2, kFillH / 2 + 70, 0), 3);
}

// A framebuffer of the scene's own, as a window's default one may be: colour and a depth (or
// depth and stencil) renderbuffer of one format, multisampled or not.
struct SceneBuffers {
  GLuint fbo = 0, color = 0, depth = 0;
  SceneBuffers(GLenum format, int samples) {
    bool stencil = format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kFillW, kFillH);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, kFillW, kFillH);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth);
  }
  ~SceneBuffers() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
  SceneBuffers(const SceneBuffers&) = delete;
  SceneBuffers& operator=(const SceneBuffers&) = delete;
};

// Whatever depth format the framebuffer the scene is drawn into has, the glow target copies its
// depth (taking that format), so a body still hides the glow behind it; a multisampled one,
// whose depth no driver copies at another size, has the scene drawn into a target of ours.
TEST_P(ReducedFillTest, ABodyHidesTheGlowWhateverTheFramebuffersDepthFormat) {
  using Path = ReducedTarget::DepthPath;
  struct Case {
    const char* name;
    GLenum format;
    int samples;
    Path path;
  };
  // The multisampled case goes last: from it on, the renderer draws its scenes itself.
  const Case cases[] = {
      {"16-bit depth", GL_DEPTH_COMPONENT16, 0, Path::Copied},
      {"24-bit depth", GL_DEPTH_COMPONENT24, 0, Path::Copied},
      {"24-bit depth and stencil", GL_DEPTH24_STENCIL8, 0, Path::Copied},
      {"float depth", GL_DEPTH_COMPONENT32F, 0, Path::Copied},
      {"float depth and stencil", GL_DEPTH32F_STENCIL8, 0, Path::Copied},
      {"multisampled depth and stencil", GL_DEPTH24_STENCIL8, 4, Path::OwnScene},
  };
  MakeCamera(Camera::ClearFlags::SolidColor);
  AddGlow({0, 0, 3}, 8, {1, 1, 1, 1}, BlendMode::Additive);
  AddCube({0, 0, 0}, 2, {0.1f, 0.1f, 0.6f, 1});
  engine->RunFrames(1);
  Renderer& r = renderer.GetRenderer();
  r.Scene().SetReducedGlows(true, 0.0f);
  std::string error;
  ASSERT_TRUE(renderer.Render(kFillW, kFillH, 0.0f, error)) << error;
  EXPECT_EQ(r.Scene().GlowDepthPath(), Path::Copied) << "the offscreen target's own depth";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneBuffers scene(c.format, c.samples);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);
    Viewport vp{0, 0, kFillW, kFillH};
    // Two frames: a refused copy leaves its own frame at full size.
    for (int frame = 0; frame < 2; ++frame) {
      glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
      r.RenderFrame(vp, 0.0f);
    }
    EXPECT_EQ(r.Scene().GlowDepthPath(), c.path);
    // Read the picture back through a plain framebuffer (a multisampled one is resolved).
    FrameBuffer plain;
    ASSERT_TRUE(plain.Resize(kFillW, kFillH));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain.Id());
    glBlitFramebuffer(0, 0, kFillW, kFillH, 0, 0, kFillW, kFillH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    plain.Bind();
    std::vector<std::uint8_t> rows(static_cast<size_t>(kFillW) * kFillH * 4);
    glReadPixels(0, 0, kFillW, kFillH, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    EXPECT_EQ(gl::TakeError(), "");
    auto at = [&](int x, int y, int k) {
      return static_cast<int>(rows[(static_cast<size_t>(y) * kFillW + static_cast<size_t>(x)) * 4 +
                                   static_cast<size_t>(k)]);
    };
    EXPECT_NEAR(at(kFillW / 2, kFillH / 2, 0), 26, 2) << "the cube's own colour, no glow on it";
    EXPECT_NEAR(at(kFillW / 2, kFillH / 2, 2), 153, 2);
    EXPECT_GT(at(kFillW / 2, kFillH / 2 + 70, 0), at(2, 2, 0) + 60) << "the glow around it";
  }
  FrameBuffer::BindDefault();
}

TEST_P(ReducedFillTest, TheSkyPictureIsDrawnAgainOnlyWhenTheCameraTurns) {
  Camera* cam = MakeCamera(Camera::ClearFlags::Skybox);
  cam->GetNode()->AddComponent<StarSky>()->starCount = 0;
  engine->RunFrames(1);
  const SkyCache& sky = renderer.GetRenderer().Scene().SkyPicture();
  std::vector<std::uint8_t> first = Draw(true);
  int redraws = sky.Redraws(), copies = sky.Copies();
  EXPECT_EQ(Draw(true), first) << "a sky held still is copied as it was stretched";
  EXPECT_EQ(sky.Copies(), copies + 1);
  cam->GetNode()->SetLocalPosition({3, 1, -12});  // moving does not turn the sky
  EXPECT_EQ(Draw(true), first);
  EXPECT_EQ(sky.Redraws(), redraws) << "a still or moving camera reuses the picture";

  cam->GetNode()->SetLocalRotation(Quaternion::Euler(0, 40, 0));
  std::vector<std::uint8_t> turned = Draw(true);
  EXPECT_EQ(sky.Redraws(), redraws + 1);
  EXPECT_NE(turned, first) << "the nebula turned with the camera";
  EXPECT_EQ(sky.Copies(), copies + 2) << "a turning sky is stretched, not copied";
  cam->GetNode()->SetLocalRotation(Quaternion::Identity());
  EXPECT_EQ(Draw(true), first) << "turning back shows the first picture again";
  EXPECT_EQ(Draw(true), first) << "the copy kept is of the sky now, not of the turned one";

  cam->GetNode()->GetComponent<StarSky>()->nebulaColor = {0.9f, 0.1f, 0.1f, 1};
  std::vector<std::uint8_t> red = Draw(true);
  EXPECT_EQ(sky.Redraws(), redraws + 3) << "a new colour draws it again";
  EXPECT_NE(red, first);
  EXPECT_EQ(Draw(true), red) << "and the copy kept follows it";
}

TEST_P(ReducedFillTest, TheFrameIsClearedWhereTheFirstCameraDoesNotFillIt) {
  // The frame's own clear is left out only under a camera that writes every pixel itself; a
  // camera over part of the screen leaves the rest black, not the last frame's picture.
  Camera* cam = MakeCamera(Camera::ClearFlags::SolidColor);
  engine->RunFrames(1);
  std::vector<std::uint8_t> full = Draw(true);
  EXPECT_NEAR(Channel(full, kFillW - 4, 4, 2), 89, 2) << "the camera's colour everywhere";
  cam->rect = {0, 0, 0.5f, 1};
  std::vector<std::uint8_t> half = Draw(true);
  EXPECT_NEAR(Channel(half, 4, 4, 2), 89, 2);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Channel(half, kFillW - 4, 4, c), 0) << "channel " << c;
}

// Runs every test above once per profile. The generator supplies readable suffixes, and gtest
// accepts only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Profiles, ReducedFillTest,
                         ::testing::Values(gl::Profile::Core33, gl::Profile::Es30),
                         [](const auto& info) {
                           return info.param == gl::Profile::Core33 ? "GL33" : "GLES30";
                         });

}  // namespace
}  // namespace vel::test
