// The desktop tooltips of the HUD's round buttons.
#include "game/hud/HudTooltips.h"

#include <algorithm>

#include "game/settings/MyLanguageHelper.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace vel {

VEL_REGISTER_COMPONENT(HudTooltips, [](auto& f) {
  f.Add("canvas", &HudTooltips::canvas);
  f.Add("tips", &HudTooltips::tips);
  f.Add("delay", &HudTooltips::delay);
});

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

float HudTooltips::WidthFor(const std::string& text, int fontSize) {
  float ems = 0;
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    int n = SequenceLength(lead);
    unsigned cp = lead;
    if (n > 1 && i + static_cast<size_t>(n) <= text.size()) {
      cp = lead & (0xFFu >> (n + 1));
      for (int k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    i += static_cast<size_t>(n);
    bool wide = (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
                (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60);
    ems += wide ? 1.0f : (cp == ' ' ? 0.3f : 0.56f);
  }
  return ems * static_cast<float>(fontSize) + 1.4f * static_cast<float>(fontSize);
}

Vector2 HudTooltips::PlaceFor(const Rect& button, Vector2 size, Vector2 screen) {
  float gap = size.y * 0.2f;
  Vector2 c = button.Center();
  Vector2 at;
  if (button.yMax() > screen.y * 0.85f) {
    at = {c.x - size.x * 0.5f, button.yMin() - gap - size.y};  // the top bar: below
  } else if (c.x < screen.x * 0.25f) {
    at = {button.xMax() + gap, c.y - size.y * 0.5f};  // the left column: to its right
  } else if (c.x > screen.x * 0.75f) {
    at = {button.xMin() - gap - size.x, c.y - size.y * 0.5f};  // the right column: to its left
  } else {
    at = {c.x - size.x * 0.5f, button.yMax() + gap};  // between the columns: above
  }
  float margin = gap;
  at.x = std::clamp(at.x, margin, std::max(margin, screen.x - size.x - margin));
  at.y = std::clamp(at.y, margin, std::max(margin, screen.y - size.y - margin));
  return at;
}

const HudTip* HudTooltips::TipAt(Vector2 screenPoint) const {
  Button* button = UI::ButtonAt(screenPoint);
  if (!button) return nullptr;
  for (const HudTip& t : tips)
    if (t.button.Get() == button->GetNode()) return &t;
  return nullptr;
}

void HudTooltips::onStart() {
  firstMouse_ = lastMouse_ = Input::mousePosition();
  // A phone has no pointer that rests; its touches must never raise a tip.
  if (Device::Current().Platform() == "Android") SetEnabled(false);
}

void HudTooltips::Hide() {
  if (shownTerm_.empty()) return;
  shownTerm_.clear();
  if (pill_) pill_->SetActive(false);
}

void HudTooltips::Show(const HudTip& at) {
  Node* over = canvas.Get();
  auto* screen = over ? over->GetComponent<Canvas>() : nullptr;
  Node* buttonNode = at.button.Get();
  auto* buttonRect = buttonNode ? buttonNode->GetComponent<RectTransform>() : nullptr;
  if (!screen || !buttonRect || at.term.empty()) return;
  if (!pill_ && !pillMissing_) {
    pill_ = Resources::InstantiateView(kView, over);  // Resources names a missing view
    pillMissing_ = !pill_;
  }
  Node* pill = pill_.Get();
  auto* rect = pill ? pill->GetComponent<RectTransform>() : nullptr;
  Text* label = pill ? pill->GetComponentInChildren<Text>(true) : nullptr;
  float scale = screen->ScaleFactorNow();
  if (!rect || !label || scale <= 0) return;
  label->text = MyLanguageHelper::GetLocalizedText(at.term);
  Vector2 size{WidthFor(label->text, label->fontSize), rect->Size().y};
  rect->SetAnchors({0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta(size);
  Vector2 corner = PlaceFor(buttonRect->ScreenRect(), size * scale, screen->Size() * scale);
  rect->SetAnchoredPosition(corner / scale);
  pill->SetActive(true);
  pill->SetAsLastSibling();
  shownTerm_ = at.term;
}

void HudTooltips::onFrame() {
  Vector2 mouse = Input::mousePosition();
  if (!mouseSeen_) {
    if (mouse == firstMouse_) return;
    mouseSeen_ = true;
  }
  bool moved = mouse != lastMouse_;
  lastMouse_ = mouse;
  float now = Time::RealTime();
  bool pressing = Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButton(1) ||
                  Input::GetMouseButton(2);
  if (pressing) {
    // A press hides the tip; it stays hidden until the pointer comes to another button.
    Hide();
    hovered_ = TipAt(mouse);
    blocked_ = true;
    return;
  }
  // The scene is walked only when the pointer moved or a tip is pending or shown (a pop-up may
  // have opened over its button).
  if (!moved && !hovered_) return;
  const HudTip* at = TipAt(mouse);
  if (at != hovered_) {
    Hide();
    hovered_ = at;
    hoverSince_ = now;
    blocked_ = false;
  }
  if (!at || blocked_ || !shownTerm_.empty()) return;
  if (now - hoverSince_ >= delay) Show(*at);
}

}  // namespace vel
