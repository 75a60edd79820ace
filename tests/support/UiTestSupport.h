// Shared helpers of the UI, content and input tests: a probe component the test views carry,
// and an engine on the test assets with the UI scene loaded.
#pragma once

#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/ui.h"
#include "support/TestSupport.h"

namespace vel::test {

// The component of the test pop-up (tests/assets/Views/Test/Popup.json).
class PopupProbe : public Component {
  VEL_COMPONENT(PopupProbe)
 public:
  Ref<Button> closeBtn;
  Ref<Text> title;
  Ref<Node> panel;
  int added = 0;
  int closes = 0;
  std::string said;

  void Add(int n) { added += n; }
  void Close() {
    ++closes;
    Destroy(GetNode());
  }
  void Say(const std::string& s) { said = s; }
};

// An engine on the test assets showing the scene "UiScene" (a "Canvas") at `screen` pixels.
struct UiWorld {
  explicit UiWorld(Vector2 screen = {1080, 1920}) {
    auto device = std::make_unique<FixedDevice>();
    device->SetScreenSize(screen);
    engine = std::make_unique<Engine>(TestOptions(), nullptr, std::move(device));
    engine->Scenes().LoadSceneNow("UiScene");
    canvas = SceneManager::Find("Canvas");
  }
  // A widget under `parent` with a rectangle and an Image.
  Node* Widget(const std::string& name, Node* parent, Vector2 anchorMin, Vector2 anchorMax,
               Vector2 pivot, Vector2 pos, Vector2 size, bool raycast = true) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    n->AddComponent<Image>()->raycastTarget = raycast;
    rt->Apply();
    return n;
  }
  std::unique_ptr<Engine> engine;
  Node* canvas = nullptr;
};

}  // namespace vel::test
