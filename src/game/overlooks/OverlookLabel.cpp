// Lays out an overlook label: lift, font size, the backing and the stem.
#include "game/overlooks/OverlookLabel.h"

#include <algorithm>

#include "platform/device.h"

namespace vel {

// Apply estimates the name's width, asks how far that width must shift to stay on screen, and
// sizes the backing and stem to match. The label must already stand at its screen point, since the
// shift is measured from there.
float OverlookLabel::EstimatedWidth(std::string_view s) {
  float w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    // The lead byte alone decides: "Io b" gives 0.56 + 0.56 + 0.3 + 0.56 = 1.98 font sizes.
    w += c >= 0xE3 && c <= 0xED ? 1.0f : (c >= 0x80 ? 0.6f : (c == ' ' ? 0.3f : 0.56f));
  }
  return w;
}

float OverlookLabel::InsideScreenShift(const Node& label, float width) {
  float scale = label.LossyScale().x;
  if (!(scale > 0)) return 0;
  float half = width * 0.5f * scale;
  float x = label.Position().x;
  float right = Device::Current().ScreenSize().x;
  if (half * 2 >= right) return (right * 0.5f - x) / scale;
  // Pixels over scale give label units: x 30, half 50 and scale 0.5 shift by 40.
  if (x - half < 0) return (half - x) / scale;
  if (x + half > right) return (right - half - x) / scale;
  return 0;
}

void OverlookLabel::Apply(Node& label, Text* name, const LabelLook& look) {
  if (label.ChildCount() == 0) return;
  Node* lift = label.Child(0);
  auto size = static_cast<float>(look.fontSize);
  float width = name ? (EstimatedWidth(name->text) + 1.2f) * size : 0.0f;
  float shift = InsideScreenShift(label, width);
  lift->SetLocalPosition({shift, look.lift, 0});
  if (name) {
    name->fontSize = look.fontSize;
    if (auto* rect = name->GetComponent<RectTransform>()) rect->SetSizeDelta({width, size * 1.5f});
  }
  for (int i = 0; i < lift->ChildCount(); ++i) {
    Node* child = lift->Child(i);
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    if (child->name == "Back") {
      rect->SetSizeDelta({width, std::max(size * 1.45f, 62.0f)});
    } else if (child->name == "Stem") {
      float top = size * 0.75f;
      // Undoing the shift keeps the stem over the body. At size 50 and lift 150 it starts 37.5
      // down and is 112.5 long.
      rect->SetAnchoredPosition({-shift, -top});
      rect->SetSizeDelta({rect->SizeDelta().x, std::max(0.0f, look.lift - top)});
    }
  }
}

}  // namespace vel
