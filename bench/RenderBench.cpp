// Renderer costs on the machine's OpenGL (Mesa's llvmpipe when there is no GPU): a whole frame
// (engine step, 3D scene, UI) of a system with 20,000 instanced planet pieces under a full UI
// panel, at phone sizes; and the time from launch to the first frame of the real binary.
//
//   velunara_bench --benchmark_filter=Render      (counters: fps, drawCalls, instances, ...)
//
// Pieces are 12-triangle blocks sharing one mesh and one lit material, laid on the shells of
// ten bodies, as the layered planet models place theirs. "points:0" draws every piece as its
// mesh; "points:1" lets the renderer draw pieces of a few pixels as points (its default).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameCounters.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

using namespace vel;

Node* Widget(const char* name, Node* parent, Vector2 aMin, Vector2 aMax, Vector2 pos,
             Vector2 size) {
  Node* n = Node::Create(name, parent);
  auto* rt = n->AddComponent<RectTransform>();
  rt->anchorMin = aMin;
  rt->anchorMax = aMax;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return n;
}

// The bench scene: camera and sky, the Sun's glow and fire, the pieces, a UI panel of rows.
void BuildSystem(int pieces) {
  Node* cam = Node::Create("MainCamera");
  cam->tag = "MainCamera";
  cam->SetLocalPosition({0, -2, -30});
  auto* c = cam->AddComponent<Camera>();
  c->clearFlags = Camera::ClearFlags::Skybox;
  c->fieldOfView = 50;
  cam->AddComponent<StarSky>();
  Node::Create("Sunlight")->AddComponent<Light>();

  Node* glow = Node::Create("Glow");
  glow->SetLocalScale({18, 18, 18});
  auto* g = glow->AddComponent<MeshRenderer>();
  g->meshName = "Quad";
  g->billboard = true;
  g->sharedMaterial = std::make_shared<Material>("Glow", BlendMode::Additive);
  g->sharedMaterial->SetColor("_TintColor", {1, 0.6f, 0.25f, 1});
  auto* fire = Node::Create("Corona")->AddComponent<ParticleSystem>();
  fire->emissionRate = 80;
  fire->startLifetime = 2;
  fire->startSpeed = 0.5f;
  fire->shapeRadius = 2.5f;

  auto block = std::shared_ptr<const Mesh>(Mesh::MakeCube());
  auto stone = std::make_shared<Material>("Lit");
  stone->SetMainColor({0.75f, 0.7f, 0.65f, 1});
  Random::InitState(5);
  // Ten bodies in two rows, all in view, so every piece is drawn.
  const int bodies = 10;
  for (int b = 0; b < bodies; ++b) {
    Node* body = Node::Create("Body" + std::to_string(b));
    body->SetLocalPosition({-7.0f + 3.5f * static_cast<float>(b % 5), b < 5 ? 4.0f : -1.0f, 6.0f});
    float radius = 0.8f + 0.15f * static_cast<float>(b % 4);
    for (int i = 0; i < pieces / bodies; ++i) {
      Node* p = Node::Create("Piece", body);
      p->SetLocalPosition(Random::OnUnitSphere() * radius);
      p->SetLocalScale({0.09f, 0.09f, 0.09f});
      auto* r = p->AddComponent<MeshRenderer>();
      r->mesh = block;
      r->sharedMaterial = stone;
    }
  }

  // The upgrade list: a panel over the lower half with rows of picture, name, bar and price.
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Node* panel = Widget("Panel", canvas, {0, 0}, {1, 0}, {0, 440}, {0, 880});
  panel->AddComponent<Image>()->color = {0.04f, 0.06f, 0.12f, 0.8f};
  for (int row = 0; row < 7; ++row) {
    Node* r = Widget("Row", panel, {0.5f, 1}, {0.5f, 1},
                     {0, -70.0f - 120.0f * static_cast<float>(row)}, {1000, 110});
    r->AddComponent<Image>()->color = {0.1f, 0.14f, 0.25f, 0.9f};
    Widget("Icon", r, {0, 0.5f}, {0, 0.5f}, {70, 0}, {90, 90})->AddComponent<Image>();
    auto* name =
        Widget("Name", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 20}, {400, 50})->AddComponent<Text>();
    name->text = "Jupiter  Lv. " + std::to_string(10 + row);
    name->fontSize = 40;
    auto* bar =
        Widget("Bar", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -25}, {400, 20})->AddComponent<Image>();
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.3f + 0.1f * static_cast<float>(row);
    auto* price =
        Widget("Price", r, {1, 0.5f}, {1, 0.5f}, {-150, 0}, {240, 80})->AddComponent<Text>();
    price->text = "<color=#FFF100>" + std::to_string(1250 * (row + 1)) + "K</color>";
    price->fontSize = 44;
  }
  auto* wallet =
      Widget("Wallet", canvas, {0.5f, 1}, {0.5f, 1}, {0, -120}, {900, 120})->AddComponent<Text>();
  wallet->text = "<b>1.52M</b> atoms  +12.4K/s";
  wallet->fontSize = 64;
}

void BM_RenderFrame(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto device = std::make_unique<FixedDevice>();
  device->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  Engine engine({}, nullptr, std::move(device));
  BuildSystem(static_cast<int>(state.range(2)));
  OffscreenRenderer renderer;
  std::string error;
  if (!renderer.Open(engine.AssetsDir(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The fourth argument: 1 draws pieces of a few pixels as points (the default), 0 as meshes.
  if (state.range(3) == 0) renderer.GetRenderer().Scene().SetPointRadius(0);
  engine.RunFrames(2);
  for (int i = 0; i < 3; ++i) renderer.Render(w, h, 0, error);  // glyphs, uploads
  renderer.Finish();
  for (auto _ : state) {
    engine.Frame(20'000);
    renderer.Render(w, h, 0, error);
    renderer.Finish();  // count the drawing, not only its queueing
  }
  bench::ReportFrames(state, renderer);
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"w", "h", "pieces", "points"})
    ->Args({540, 960, 20000, 0})
    ->Args({1080, 1920, 20000, 0})
    ->Args({540, 960, 20000, 1})
    ->Args({1080, 1920, 20000, 1})
    ->Args({540, 960, 2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Launch to first frame of `velunara --offscreen --frames 1` (540x960) on the game's first scene,
// as the binary reports it ("first frame N ms after launch", the first frame's drawing finished).
void BM_RenderTimeToFirstFrame(benchmark::State& state) {
  // The game binary is built beside this one; VELUNARA_BINARY names another.
  const char* binary = std::getenv("VELUNARA_BINARY");
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string exe = binary ? binary : (self.parent_path() / "velunara").string();
  std::vector<double> launches;
  for (auto _ : state) {
    double reported = -1;
    std::string cmd = "'" + exe + "' --offscreen --frames 1 --size 540x960 --memory-prefs 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
      state.SkipWithError(("cannot start " + exe + " (set VELUNARA_BINARY)").c_str());
      return;
    }
    char line[512];
    while (fgets(line, sizeof line, p))
      if (const char* at = std::strstr(line, "first frame ")) reported = std::atof(at + 12);
    pclose(p);
    if (reported < 0) {
      state.SkipWithError(("the binary reported no first frame: " + exe).c_str());
      return;
    }
    launches.push_back(reported);
  }
  // The median launch, and the slowest (a shared machine makes single launches noisy).
  std::sort(launches.begin(), launches.end());
  state.counters["firstFrameMs"] = launches[launches.size() / 2];
  state.counters["firstFrameMsMax"] = launches.back();
}
BENCHMARK(BM_RenderTimeToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
