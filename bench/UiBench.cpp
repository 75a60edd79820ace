// UI and input costs on a screen the size of the main HUD with an open list: 400 widgets
// (30 list rows of 10 widgets, 100 HUD widgets): layout with the draw list (a frame's UI work
// for the renderer, left to right and mirrored), a raycast (a touch) with the layout standing and
// after a change, an idle input step, and a list scrolling one row.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "platform/device.h"
#include "platform/ui.h"

namespace {

vel::Node* Widget(vel::Node* parent, const std::string& name, vel::Vector2 pos, vel::Vector2 size) {
  vel::Node* n = vel::Node::Create(name, parent);
  auto* rt = n->AddComponent<vel::RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  n->AddComponent<vel::Image>();
  return n;
}

struct Hud {
  Hud() : engine({}, nullptr, std::make_unique<vel::FixedDevice>()) {
    canvas = vel::Node::Create("Canvas");
    canvas->AddComponent<vel::Canvas>();
    for (int i = 0; i < 100; ++i)
      Widget(canvas, "W" + std::to_string(i), {float(i % 10) * 100 - 450, float(i / 10) * 80},
             {90, 70});
    vel::Node* listNode = Widget(canvas, "List", {0, -600}, {1000, 600});
    vel::Node* row = Widget(listNode, "Row", {0, 0}, {1000, 100});
    for (int i = 0; i < 9; ++i)
      Widget(row, "P" + std::to_string(i), {float(i) * 100 - 400, 0}, {80, 80});
    row->SetActive(false);
    list = listNode->AddComponent<vel::ScrollList>();
    list->rowTemplate = row;
    list->SetRowCount(200);
  }
  vel::Engine engine;
  vel::Node* canvas;
  vel::ScrollList* list;
};

void BM_UiLayoutAndDrawList(benchmark::State& state) {
  Hud hud;
  std::vector<vel::UIDrawItem> items;
  for (auto _ : state) {
    vel::UI::CollectDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiLayoutAndDrawList);

// The same screen laid out right to left (Arabic): every rectangle mirrored.
void BM_UiLayoutAndDrawListRightToLeft(benchmark::State& state) {
  Hud hud;
  vel::UI::SetRightToLeft(true);
  std::vector<vel::UIDrawItem> items;
  for (auto _ : state) {
    vel::UI::CollectDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiLayoutAndDrawListRightToLeft);

void BM_UiRaycast(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) benchmark::DoNotOptimize(vel::UI::Raycast({540, 400}));
}
BENCHMARK(BM_UiRaycast);

// A touch after a widget changed size: the full layout runs again before the hit test.
void BM_UiRaycastAfterAChange(benchmark::State& state) {
  Hud hud;
  auto* rt = hud.canvas->Find("W0")->GetComponent<vel::RectTransform>();
  float w = 90;
  for (auto _ : state) {
    w = w == 90 ? 91 : 90;
    rt->SetSizeDelta({w, 70});
    benchmark::DoNotOptimize(vel::UI::Raycast({540, 400}));
  }
}
BENCHMARK(BM_UiRaycastAfterAChange);

void BM_InputStepIdle(benchmark::State& state) {
  Hud hud;
  vel::InputSystem& in = vel::InputSystem::Of(hud.engine);
  for (auto _ : state) in.Apply();
}
BENCHMARK(BM_InputStepIdle);

void BM_ScrollListScrollOneRow(benchmark::State& state) {
  Hud hud;
  float y = 0;
  for (auto _ : state) {
    y = y >= 9000 ? 0 : y + 100;
    hud.list->ScrollTo(y);
  }
  state.counters["rowNodes"] = hud.list->CreatedRowNodes();
}
BENCHMARK(BM_ScrollListScrollOneRow);

}  // namespace
