// The off-screen pointer: made from its template under the canvas, placed every frame.
#include "game/overlooks/MyTargetIndicator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/overlooks/OverlookLayout.h"
#include "game/settings/MyLanguageHelper.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

namespace {

// Depth-first search in child order that tests the node itself first, so the first match wins. A
// null start gives null, which lets a failed lookup be passed straight in.
Node* FindDescendant(Node* n, std::string_view name) {
  if (!n) return nullptr;
  if (n->name == name) return n;
  for (int i = 0; i < n->ChildCount(); ++i)
    if (Node* f = FindDescendant(n->Child(i), name)) return f;
  return nullptr;
}

}  // namespace

// Without a main camera the last one listed is used. The caller's vector is only scratch space,
// kept between frames so its capacity is reused.
Camera* MyTargetIndicator::ViewCamera(std::vector<Camera*>& cameras) {
  if (Camera* main = Camera::Main()) return main;
  cameras.clear();
  Camera::AllCameras(cameras);
  return cameras.empty() ? nullptr : cameras.back();
}

void MyTargetIndicator::onStart() { Init(cursorName, cursorColor); }

void MyTargetIndicator::Init(const std::string& name, Color color) {
  Node* parent = FindDescendant(SceneManager::Find("Canvas"), "IndicatorView");
  if (!parent) {
    // Logged once per component, however often Init runs; `initialized` is not set on this path.
    if (!missingViewLogged_)
      Log("MyTargetIndicator '" + GetNode()->Path() +
          "': no IndicatorView under Canvas; the target indicator is not shown.");
    missingViewLogged_ = true;
    return;
  }
  Node* made = Resources::Instantiate(indicatorTemplate, parent);
  if (!made) return;
  indicator = made;
  if (Node* n = FindDescendant(made, "Name")) text_ = n->GetComponent<Text>();
  if (!text_) text_ = made->GetComponentInChildren<Text>(true);
  if (text_) {
    // A name with no localized text is shown as it stands.
    std::string shown = MyLanguageHelper::GetLocalizedText(name);
    text_->text = shown.empty() ? name : shown;
  }
  arrow_ = FindDescendant(made, "Arrow");
  // A graphic that is already set is kept; the template's own is looked up only to fill a gap.
  if (!iconImage)
    if (Node* n = FindDescendant(made, "Icon")) iconImage = n->GetComponent<Graphic>();
  if (!cursorImage)
    if (Node* n = FindDescendant(made, "Cursor")) cursorImage = n->GetComponent<Graphic>();
  ChangeCursorColor(color);
  made->SetActive(true);
  initialized = true;
}

void MyTargetIndicator::ChangeCursorColor(Color color) {
  if (Graphic* i = iconImage.Get()) i->color = color;
  if (Graphic* c = cursorImage.Get()) c->color = color;
}

void MyTargetIndicator::onFrame() {
  if (!initialized) return;
  Node* shown = indicator.Get();
  Camera* cam = ViewCamera(cameras_);
  if (!shown || !cam) return;
  Vector3 v = cam->WorldToViewportPoint(GetNode()->Position());
  // The bounds are strict, so a target exactly on the view's edge counts as off screen.
  bool onScreen = v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
  bool show = !ShowOffWhenSeen || !onScreen;
  if (shown->ActiveSelf() != show) shown->SetActive(show);
  if (!show) return;
  // Behind the camera the projection is mirrored, so both coordinates are flipped about the view's
  // centre: (0.3, 0.4) goes in as (0.7, 0.6).
  if (v.z < 0) v = OverlookLayout::Vector3Maxamize({1 - v.x, 1 - v.y, 0});
  Vector2 screen = Device::Current().ScreenSize();
  Node* parent = shown->Parent();
  float scale = parent ? parent->LossyScale().x : 1.0f;
  // Written as a negation so that NaN is replaced too, along with zero and negative scales.
  if (!(scale > 0)) scale = 1;
  float b = m_edgeBuffer * scale;
  float low = (bottomBuffer > 0 ? bottomBuffer : m_edgeBuffer) * scale;
  const ViewRect& r = cam->rect;
  // With a full-width view, a 1000 wide screen and b = 50, v.x = 1.2 gives 1200 and is held at
  // 950. The max keeps the upper bound from falling below the lower one on a tiny screen, which
  // std::clamp does not allow.
  Vector2 p{std::clamp((r.x + v.x * r.width) * screen.x, b, std::max(b, screen.x - b)),
            std::clamp((r.y + v.y * r.height) * screen.y, low, std::max(low, screen.y - b))};
  shown->SetPosition({p.x, p.y, 0});
  if (Node* arrow = arrow_.Get()) {
    Vector2 d = p - screen * 0.5f;
    // atan2 measures from the right, and the 90 taken off makes straight up zero: a pointer right
    // of the centre gets -90.
    float degrees = std::atan2(d.y, d.x) * 57.29578f - 90.0f;
    arrow->SetLocalRotation(Quaternion::Euler(0, 0, degrees));
  }
}

void MyTargetIndicator::onTeardown() {
  // The indicator hangs under IndicatorView, not under this node, so it has to be destroyed here.
  if (Node* n = indicator.Get()) Destroy(n);
  indicator = nullptr;
}

VEL_REGISTER_COMPONENT(MyTargetIndicator, [](auto& f) {
  using M = MyTargetIndicator;
  f.Add("indicatorTemplate", &M::indicatorTemplate);
  f.Add("cursorName", &M::cursorName);
  f.Add("cursorColor", &M::cursorColor);
  f.Add("ShowOffWhenSeen", &M::ShowOffWhenSeen);
  f.Add("m_edgeBuffer", &M::m_edgeBuffer);
  f.Add("bottomBuffer", &M::bottomBuffer);
});

}  // namespace vel
