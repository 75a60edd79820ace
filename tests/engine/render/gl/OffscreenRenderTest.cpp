// The renderer on an offscreen context (EGL on Mesa; llvmpipe when there is no GPU): a scene with
// a camera, meshes and widgets is drawn and the picture is checked where each widget's
// rectangle says it is. Run for OpenGL 3.3 core and for OpenGL ES 3.0, so the shaders are
// proven in both languages. With VELUNARA_NO_GL=1 these tests skip (the sanitizer build, where
// the GL driver is not instrumented); otherwise a missing context is a failure, never a skip.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>

#include "engine/render/gl/OffscreenRenderer.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

constexpr int kW = 540, kH = 960;

struct Rgb {
  int r, g, b;
};

class OffscreenRenderTest : public ::testing::TestWithParam<gl::Profile> {
 protected:
  void SetUp() override {
    if (const char* no = std::getenv("VELUNARA_NO_GL"); no && std::string(no) == "1")
      GTEST_SKIP() << "VELUNARA_NO_GL=1: OpenGL tests are off for this build";
    auto device = std::make_unique<FixedDevice>();
    device->SetScreenSize({kW, kH});
    engine = std::make_unique<Engine>(TestOptions(), nullptr, std::move(device));
    std::string error;
    ASSERT_TRUE(renderer.Open(Engine::DefaultAssetsDir(), error, GetParam()))
        << error << "\nThe render tests need an OpenGL context: install Mesa (libegl-mesa0, "
        << "libgl1-mesa-dri) or set VELUNARA_NO_GL=1 to skip them deliberately.";
  }

  Node* Widget(const char* name, Node* parent, Vector2 anchor, Vector2 pos, Vector2 size,
               Color color) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetAnchors(anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    n->AddComponent<Image>()->color = color;
    return n;
  }

  void BuildScene() {
    Node* cam = Node::Create("MainCamera");
    cam->tag = "MainCamera";
    cam->SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->backgroundColor = {0.1f, 0.1f, 0.3f, 1};

    auto red = std::make_shared<Material>("Unlit");
    red->SetMainColor({1, 0, 0, 1});
    Node* cube = Node::Create("Cube");
    cube->SetLocalScale({2, 2, 2});
    auto* mr = cube->AddComponent<MeshRenderer>();
    mr->meshName = "Cube";
    mr->sharedMaterial = red;

    // A hundred pieces sharing one mesh and one material: one instanced draw.
    auto pieceMat = std::make_shared<Material>("Lit");
    for (int i = 0; i < 100; ++i) {
      Node* p = Node::Create("Piece");
      p->SetLocalPosition({-3.0f + 0.06f * static_cast<float>(i), -3.5f, 0});
      p->SetLocalScale({0.05f, 0.05f, 0.05f});
      auto* r = p->AddComponent<MeshRenderer>();
      r->meshName = "Icosphere";
      r->sharedMaterial = pieceMat;
    }

    // The canvas scales 1080 x 1920 reference units to 540 x 960 pixels: half a unit a pixel.
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Widget("Green", canvas, {0, 1}, {40, -40}, {400, 200}, {0, 1, 0, 1});
    Image* half =
        Widget("Half", canvas, {0, 0}, {40, 40}, {400, 200}, {0, 0, 1, 1})->GetComponent<Image>();
    half->fillMethod = Image::FillMethod::Horizontal;
    half->fillAmount = 0.5f;
    Widget("Grey", canvas, {1, 0}, {-40, 40}, {200, 200}, {1, 0, 0, 1})
        ->GetComponent<Image>()
        ->grey = 1;
    Node* mask = Node::Create("Mask", canvas);
    auto* mrt = mask->AddComponent<RectTransform>();
    mrt->SetAnchors({1, 1});
    mrt->SetPivot({1, 1});
    mrt->SetAnchoredPosition({-40, -40});
    mrt->SetSizeDelta({200, 200});
    mask->AddComponent<RectMask>();
    Widget("Big", mask, {0.5f, 0.5f}, {0, 0}, {600, 600}, {1, 1, 0, 1});
    Node* label = Node::Create("Label", canvas);
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->SetAnchors({0.5f, 0});
    lrt->SetPivot({0.5f, 0});
    lrt->SetAnchoredPosition({0, 300});
    lrt->SetSizeDelta({1000, 120});
    auto* text = label->AddComponent<Text>();
    text->text = "Velunara Привет <color=#FFFF00>مرحبا</color> 你好";
    text->fontSize = 60;
    text->color = Color::White();
  }

  // Draws the scene; with VELUNARA_TEST_PICTURES=DIR the picture is also saved there.
  void Draw(const char* name) {
    std::string error;
    ASSERT_TRUE(renderer.Render(kW, kH, 0.0f, error)) << error;
    renderer.ReadPixels(pixels);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kW * kH * 4));
    EXPECT_EQ(gl::TakeError(), "")
        << "a call was refused by " << (GetParam() == gl::Profile::Es30 ? "GLES 3.0" : "GL 3.3");
    if (const char* dir = std::getenv("VELUNARA_TEST_PICTURES")) {
      std::string file =
          std::string(dir) + "/" + name + (GetParam() == gl::Profile::Es30 ? "-es.png" : ".png");
      EXPECT_TRUE(renderer.SavePng(file, error)) << error;
    }
  }

  // The pixel at screen point (x, y), origin bottom-left as the UI and cameras count.
  Rgb At(int x, int y) const {
    size_t i = (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }

  std::unique_ptr<Engine> engine;
  OffscreenRenderer renderer;
  std::vector<std::uint8_t> pixels;
};

TEST_P(OffscreenRenderTest, WidgetsAndMeshesAreWhereTheirRectanglesAndCamerasSay) {
  BuildScene();
  engine->RunFrames(1);
  Draw("widgets");
  const Rgb background{26, 26, 77}, red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255},
      yellow{255, 255, 0};
  std::set<int> colours;
  for (size_t i = 0; i < pixels.size(); i += 4)
    colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_GT(colours.size(), 20u) << "the picture is not blank";

  EXPECT_TRUE(Near(At(kW / 2, kH / 2), red)) << "the cube in front of the camera";
  EXPECT_TRUE(Near(At(5, kH / 2), background)) << "the camera's clear colour";

  // Green: 400 x 200 units, 40 in from the top-left corner: pixels 20..220 across, 20..120 down.
  EXPECT_TRUE(Near(At(120, kH - 70), green));
  EXPECT_TRUE(Near(At(21, kH - 21), green));
  EXPECT_TRUE(Near(At(230, kH - 70), background));
  EXPECT_TRUE(Near(At(120, kH - 130), background));

  // Half: filled from the left to half its width (pixels 20..120 of 20..220).
  EXPECT_TRUE(Near(At(70, 70), blue));
  EXPECT_TRUE(Near(At(170, 70), background));

  // Grey: red at full greyscale is its luminance, 0.299 x 255.
  EXPECT_TRUE(Near(At(470, 70), {76, 76, 76}, 2));

  // Big is 300 pixels wide but its mask shows only the mask's 100 x 100 pixels.
  EXPECT_TRUE(Near(At(470, kH - 70), yellow));
  EXPECT_TRUE(Near(At(380, kH - 70), background)) << "clipped by the mask";
  EXPECT_TRUE(Near(At(470, kH - 130), background)) << "clipped by the mask";

  // The label (pixels 20..520 across, 150..210 up) has white and yellow glyphs on it.
  int white = 0, yellowText = 0;
  for (int y = 150; y < 210; ++y)
    for (int x = 20; x < 520; ++x) {
      Rgb p = At(x, y);
      if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
      if (p.r > 230 && p.g > 230 && p.b < 60) ++yellowText;
    }
  EXPECT_GT(white, 300) << "Latin, Cyrillic and Chinese glyphs";
  EXPECT_GT(yellowText, 50) << "the <color> run";

  const RenderStats& s = renderer.GetRenderer().Stats();
  EXPECT_EQ(s.instances, 101) << "the cube and the hundred pieces";
  EXPECT_LE(s.drawCalls, 12) << "pieces share one draw, widgets batch";
}

// A picture painted in the background keeps its image and its mesh out of live frames until it
// is ready, so neither shows blank or white; a complete frame (screenshots) waits for it.
TEST_P(OffscreenRenderTest, WhatWaitsForItsPictureIsHeldBackUntilItIsPainted) {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  auto release = [&] {
    {
      std::lock_guard lock(m);
      open = true;
    }
    cv.notify_all();
  };
  // Released however the test ends, so the background thread is never left waiting.
  struct Release {
    std::function<void()> run;
    ~Release() { run(); }
  } guard{release};
  int id = Resources::RegisterGenerator(
      "Painted/*", AssetKind::Picture,
      [&](const std::string& path) -> std::shared_ptr<Asset> {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return open; });
        std::vector<std::uint8_t> magenta{255, 0, 255, 255};
        return std::make_shared<Picture>(path, 1, 1, magenta);
      },
      GeneratorThread::Any);
  Node* cam = Node::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
  auto painted = std::make_shared<Material>("Unlit");
  painted->SetTexture("_MainTex", "Painted/Skin");
  Node* cube = Node::Create("Cube");
  cube->SetLocalScale({2, 2, 2});
  auto* mr = cube->AddComponent<MeshRenderer>();
  mr->meshName = "Cube";
  mr->sharedMaterial = painted;
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Widget("Icon", canvas, {0, 1}, {40, -40}, {400, 200}, Color::White())
      ->GetComponent<Image>()
      ->SetSprite("Painted/Icon");
  engine->RunFrames(1);

  const Rgb background{26, 26, 77}, magenta{255, 0, 255};
  renderer.SetLive(true);
  Draw("held-back");
  EXPECT_TRUE(Near(At(kW / 2, kH / 2), background)) << "the cube waits for its texture";
  EXPECT_TRUE(Near(At(120, kH - 70), background)) << "the icon waits for its picture";
  EXPECT_EQ(renderer.GetRenderer().Stats().heldBack, 2);
  EXPECT_FALSE(renderer.GetRenderer().Ready());
  release();
  renderer.SetLive(false);
  Draw("painted");
  EXPECT_TRUE(Near(At(kW / 2, kH / 2), magenta)) << "the cube with its painted texture";
  EXPECT_TRUE(Near(At(120, kH - 70), magenta)) << "the icon with its painted picture";
  EXPECT_TRUE(renderer.GetRenderer().Ready());
  Resources::RemoveGenerator(id);
}

TEST_P(OffscreenRenderTest, StarSkyGlowParticlesAndLinesDrawOverTheSky) {
  Node* cam = Node::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->AddComponent<Camera>();
  c->clearFlags = Camera::ClearFlags::Skybox;
  cam->AddComponent<StarSky>()->starCount = 4000;

  Node* glow = Node::Create("Glow");
  glow->SetLocalScale({6, 6, 6});
  auto* g = glow->AddComponent<MeshRenderer>();
  g->meshName = "Quad";
  g->billboard = true;
  g->sharedMaterial = std::make_shared<Material>("Glow", BlendMode::Additive);
  g->sharedMaterial->SetColor("_TintColor", {1.0f, 0.6f, 0.2f, 1});

  Node* fire = Node::Create("Fire");
  fire->SetLocalPosition({0, 3, 0});
  auto* ps = fire->AddComponent<ParticleSystem>();
  ps->emissionRate = 200;
  ps->startLifetime = 1;
  ps->startSpeed = 0.5f;
  ps->startSize = 0.4f;
  ps->startColor = {0.2f, 0.5f, 1.0f, 1};

  Node* orbit = Node::Create("Orbit");
  auto* line = orbit->AddComponent<LineRenderer>();
  line->positions = {{-4, -3, 0}, {4, -3, 0}};
  line->startWidth = line->endWidth = 0.2f;
  line->startColor = line->endColor = {0, 1, 0, 1};

  engine->Advance(0.5);
  Draw("sky");

  Rgb centre = At(kW / 2, kH / 2);
  EXPECT_GT(centre.r, 200) << "the glow is brightest at its middle";
  EXPECT_GT(centre.r, centre.b);
  Rgb edge = At(kW / 2 + 250, kH / 2);
  EXPECT_LT(edge.r, centre.r / 2) << "and fades outwards";

  // Stars: many small bright points on the dark sky away from the glow.
  int stars = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < kW; ++x)
      if (At(x, y).r + At(x, y).g + At(x, y).b > 200) ++stars;
  EXPECT_GT(stars, 10);

  // The line crosses the screen 3 units below the middle: a green band there.
  int lineY =
      kH / 2 - static_cast<int>(3.0f / (10.0f * std::tan(30.0f * Mathf::Deg2Rad)) * (kH / 2.0f));
  Rgb onLine = At(kW / 2, lineY);
  EXPECT_GT(onLine.g, 200);
  EXPECT_GT(renderer.GetRenderer().Stats().particles, 50);
}

TEST_P(OffscreenRenderTest, PiecesOfAFewPixelsAreDrawnAsPointsOfTheirColour) {
  Node* cam = Node::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  auto green = std::make_shared<Material>("Unlit");
  green->SetMainColor({0, 1, 0, 1});
  for (int i = 0; i < 50; ++i) {
    Node* p = Node::Create("Speck");
    p->SetLocalPosition({-2.5f + 0.1f * static_cast<float>(i), 0, 0});
    p->SetLocalScale({0.03f, 0.03f, 0.03f});
    auto* r = p->AddComponent<MeshRenderer>();
    r->meshName = "Cube";
    r->sharedMaterial = green;
  }
  engine->RunFrames(1);
  Draw("points");
  const RenderStats& s = renderer.GetRenderer().Stats();
  EXPECT_EQ(s.points, 50);
  EXPECT_EQ(s.instances, 0);
  EXPECT_TRUE(Near(At(kW / 2, kH / 2), {0, 255, 0})) << "the speck in the middle, as a point";

  renderer.GetRenderer().Scene().SetPointRadius(0);
  Draw("points-off");
  EXPECT_EQ(renderer.GetRenderer().Stats().points, 0);
  EXPECT_EQ(renderer.GetRenderer().Stats().instances, 50) << "every speck as its mesh";
  EXPECT_TRUE(Near(At(kW / 2, kH / 2), {0, 255, 0}));
}

TEST_P(OffscreenRenderTest, InterleavedMaterialsDrawAsOneBatchEachWithEveryPieceInItsPlace) {
  Node* cam = Node::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  auto red = std::make_shared<Material>("Unlit"), green = std::make_shared<Material>("Unlit");
  red->SetMainColor({1, 0, 0, 1});
  green->SetMainColor({0, 1, 0, 1});
  // Gathered red, red, green, red, green, green, ...: runs of either in turn.
  const bool isRed[] = {true, true, false, true, false, false, true, false};
  for (int i = 0; i < 8; ++i) {
    Node* p = Node::Create("Piece");
    p->SetLocalPosition({0.7f * (static_cast<float>(i) - 3.5f), 0, 0});
    p->SetLocalScale({0.4f, 0.4f, 0.4f});
    auto* r = p->AddComponent<MeshRenderer>();
    r->meshName = "Cube";
    r->sharedMaterial = isRed[i] ? red : green;
  }
  engine->RunFrames(1);
  Draw("interleaved");
  const RenderStats& s = renderer.GetRenderer().Stats();
  EXPECT_EQ(s.instances, 8);
  EXPECT_EQ(s.drawCalls, 2) << "one draw a material";
  // Piece i is centred 0.7 (i - 3.5) units across, at 10 units: kH / 2 / tan(30 deg) / 10 px a
  // unit.
  const float pxPerUnit = static_cast<float>(kH) / 2 / std::tan(30.0f * Mathf::Deg2Rad) / 10;
  for (int i = 0; i < 8; ++i) {
    int x = kW / 2 + static_cast<int>(0.7f * (static_cast<float>(i) - 3.5f) * pxPerUnit);
    EXPECT_TRUE(Near(At(x, kH / 2), isRed[i] ? Rgb{255, 0, 0} : Rgb{0, 255, 0}))
        << "piece " << i << " in its own colour at its own place";
  }
}

TEST_P(OffscreenRenderTest, TintedPiecesLookTheSameWithoutTextureOrColoursAsWithWhiteOnes) {
  Node* cam = Node::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  Node* light = Node::Create("Light");
  light->SetLocalPosition({-6, 5, -8});
  light->AddComponent<Light>();
  auto lit = std::make_shared<Material>("Lit");
  lit->SetMainColor({0.9f, 0.8f, 0.7f, 1});
  auto unlit = std::make_shared<Material>("Unlit");
  // Left: lit pieces turned to show three faces each; right: an unlit one, its tint as it is.
  auto cube = std::shared_ptr<const Mesh>(Mesh::MakeCube());
  const Color tints[] = {{1, 0.5f, 0.25f, 1}, {0.3f, 0.9f, 0.6f, 1}, {1, 1, 1, 1}};
  std::vector<MeshRenderer*> pieces;
  for (int i = 0; i < 3; ++i) {
    Node* p = Node::Create("Piece");
    p->SetLocalPosition({-2.5f, 2.5f - 2.5f * static_cast<float>(i), 0});
    p->SetLocalRotation(Quaternion::Euler(30, 40 + 25 * static_cast<float>(i), 10));
    p->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* r = p->AddComponent<MeshRenderer>();
    r->mesh = cube;
    r->sharedMaterial = lit;
    r->color = tints[i];
    pieces.push_back(r);
  }
  Node* flat = Node::Create("Flat");
  flat->SetLocalPosition({2.5f, 0, 0});
  flat->SetLocalScale({2, 2, 2});
  auto* fr = flat->AddComponent<MeshRenderer>();
  fr->mesh = cube;
  fr->sharedMaterial = unlit;
  fr->color = {1, 0.5f, 0, 1};
  pieces.push_back(fr);
  engine->RunFrames(1);
  Draw("tints-plain");
  EXPECT_TRUE(Near(At(kW / 2 + 125, kH / 2), {255, 128, 0}, 2))
      << "each channel of the tint reaches the picture";
  int lit0 = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW / 2; ++x) lit0 += At(x, y).r > 40 ? 1 : 0;
  EXPECT_GT(lit0, 5000) << "the lit pieces are drawn";
  const std::vector<std::uint8_t> plain = pixels;

  // The same cube with white vertex colours takes the full shader: the picture must not change.
  auto coloured = Mesh::MakeCube();
  coloured->colors.assign(coloured->vertices.size(), Color::White());
  coloured->MarkChanged();
  std::shared_ptr<const Mesh> white = coloured;
  for (MeshRenderer* r : pieces) r->mesh = white;
  Draw("tints-coloured");
  int worst = 0;
  for (size_t i = 0; i < pixels.size(); ++i)
    worst = std::max(worst, std::abs(pixels[i] - plain[i]));
  EXPECT_LE(worst, 2) << "plain and full shaders draw the same pieces alike";
}

TEST_P(OffscreenRenderTest, NineSliceBordersKeepTheirSizeAndRadialFillsSweep) {
  // A 32 x 32 picture: an 8-pixel red frame around green.
  std::vector<std::uint8_t> px(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool frame = x < 8 || y < 8 || x >= 24 || y >= 24;
      std::uint8_t* p = &px[static_cast<size_t>((y * 32 + x) * 4)];
      p[0] = frame ? 255 : 0;
      p[1] = frame ? 0 : 255;
      p[2] = 0;
      p[3] = 255;
    }
  int gen = Resources::RegisterGenerator(
      "Test/Frame", AssetKind::Picture,
      [&](const std::string& path) { return std::make_shared<Picture>(path, 32, 32, px); });
  Node* cam = Node::Create("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // 800 x 400 units at half a pixel per unit: 400 x 200 pixels from (70, 700) up.
  Image* sliced = Widget("Sliced", canvas, {0, 0}, {140, 1400}, {800, 400}, Color::White())
                      ->GetComponent<Image>();
  sliced->sprite = "Test/Frame";
  sliced->border = {8, 8, 8, 8};
  Image* stretched = Widget("Stretched", canvas, {0, 0}, {140, 800}, {800, 400}, Color::White())
                         ->GetComponent<Image>();
  stretched->sprite = "Test/Frame";
  // A quarter sweep from the top, clockwise: the top-right quarter of its square.
  Image* dial =
      Widget("Dial", canvas, {0, 0}, {140, 100}, {400, 400}, {0, 0, 1, 1})->GetComponent<Image>();
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->fillOrigin = 2;
  dial->fillAmount = 0.25f;
  engine->RunFrames(1);
  Draw("slices");
  Resources::RemoveGenerator(gen);

  // Sliced: the frame stays 8 units (4 pixels) thick; stretched, it grows with the picture.
  EXPECT_TRUE(Near(At(72, 800), {255, 0, 0}));
  EXPECT_TRUE(Near(At(270, 898), {255, 0, 0})) << "the top border";
  EXPECT_TRUE(Near(At(100, 800), {0, 255, 0})) << "past the kept border";
  EXPECT_TRUE(Near(At(270, 800), {0, 255, 0})) << "the middle stretches";
  EXPECT_TRUE(Near(At(100, 500), {255, 0, 0})) << "stretched: a quarter of the width is frame";
  EXPECT_TRUE(Near(At(270, 500), {0, 255, 0}));

  // The dial covers pixels 70..270 x 50..250; its centre is (170, 150).
  EXPECT_TRUE(Near(At(220, 200), {0, 0, 255})) << "top right: swept";
  EXPECT_TRUE(Near(At(120, 200), {0, 0, 0})) << "top left: not yet";
  EXPECT_TRUE(Near(At(220, 100), {0, 0, 0})) << "bottom right: not yet";
}

TEST_P(OffscreenRenderTest, TheOverlayWritesItsLinesOverTheTopLeft) {
  Node* cam = Node::Create("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  engine->RunFrames(1);
  std::string error;
  ASSERT_TRUE(renderer.Render(kW, kH, 0.0f, error)) << error;
  renderer.GetRenderer().DrawOverlay({0, 0, kW, kH}, {"frame 16.7 ms (60 fps)", "draw calls 6"});
  renderer.ReadPixels(pixels);
  int lit = 0, elsewhere = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (At(x, y).g > 128) ++(x < 300 && y > kH - 60 ? lit : elsewhere);
  EXPECT_GT(lit, 100) << "two lines of text at the top left";
  EXPECT_EQ(elsewhere, 0);
}

TEST_P(OffscreenRenderTest, WorldTextsFaceTheCameraScaleWithDistanceAndAlignOnTheirNode) {
  // No main camera: the frontmost camera sees the 3D texts (a telescope's own camera).
  Node* cam = Node::Create("Telescope");
  cam->SetLocalPosition({0, 0, -20});
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  Node* sheet = Node::Create("Sheet");
  auto* text = sheet->AddComponent<TextMesh>();
  text->text = "Saturn 土星\nDiameter\nMass";
  text->characterSize = 1;
  text->alignment = Text::Alignment::MiddleLeft;
  text->boxWidth = 12;
  text->color = Color::White();
  auto litRows = [&](int& left, int& right, int& top, int& bottom) {
    left = kW, right = -1, top = -1, bottom = kH;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (At(x, y).g > 128) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::max(top, y), bottom = std::min(bottom, y);
        }
  };
  engine->RunFrames(1);
  Draw("world-text-far");
  int l = 0, r = 0, t = 0, b = 0;
  litRows(l, r, t, b);
  ASSERT_GE(r, 0) << "the text is drawn with no main camera";
  EXPECT_GE(l, kW / 2 - 2) << "MiddleLeft: the text starts at its node and runs right";
  EXPECT_GT(t, kH / 2) << "three lines around the node";
  EXPECT_LT(b, kH / 2);
  int farHeight = t - b;

  cam->SetLocalPosition({0, 0, -10});
  engine->RunFrames(1);
  Draw("world-text-near");
  litRows(l, r, t, b);
  EXPECT_NEAR(static_cast<float>(t - b) / static_cast<float>(farHeight), 2.0f, 0.25f)
      << "twice as near, twice as tall";
}

INSTANTIATE_TEST_SUITE_P(Profiles, OffscreenRenderTest,
                         ::testing::Values(gl::Profile::Core33, gl::Profile::Es30),
                         [](const auto& info) {
                           return info.param == gl::Profile::Core33 ? "GL33" : "GLES30";
                         });

}  // namespace
}  // namespace vel::test
