// Logic cost of a frame with 20,000 static planet pieces (mesh renderers: no per-frame hook) and
// 100 components that do run every frame: the frame loop visits only the hooks a component has.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

class Turner : public vel::Component {
  VEL_COMPONENT(Turner)
 public:
  float angle = 0;
  void onFrame() override { angle += vel::Time::DeltaTime() * 90.0f; }
};

void BM_FrameTwentyThousandStaticPieces(benchmark::State& state) {
  vel::Engine engine({}, nullptr, nullptr);
  vel::Node* body = vel::Node::Create("Body");
  for (int i = 0; i < 20'000; ++i)
    vel::Node::Create("Piece", body)->AddComponent<vel::MeshRenderer>();
  for (int i = 0; i < 100; ++i) vel::Node::Create("T" + std::to_string(i))->AddComponent<Turner>();
  engine.RunFrames(2);
  for (auto _ : state) engine.Frame(20'000);
  state.counters["components"] = 20'100;
}
BENCHMARK(BM_FrameTwentyThousandStaticPieces)->Unit(benchmark::kMicrosecond);

}  // namespace
