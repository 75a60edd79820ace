// Content registration and the live list of 3D texts (see TextMesh in platform/render.h).
#include <cmath>

#include "engine/physics/LiveList.h"
#include "platform/content.h"
#include "platform/render.h"

namespace vel {

VEL_REGISTER_COMPONENT(TextMesh, [](auto& f) {
  f.Add("text", &TextMesh::text);
  f.Add("characterSize", &TextMesh::characterSize);
  f.Add("color", &TextMesh::color);
  f.Add("bold", &TextMesh::bold);
  f.Add("alignment", &TextMesh::alignment);
  f.Add("boxWidth", &TextMesh::boxWidth);
  f.Add("lineSpacing", &TextMesh::lineSpacing);
});

float TextMesh::SharpPixelSize(float pixels) {
  if (pixels <= 24.0f) return std::round(pixels);
  // 24 * 1.06^k, the nearest step.
  float k = std::round(std::log(pixels / 24.0f) / std::log(1.06f));
  return std::round(24.0f * std::pow(1.06f, k));
}

void TextMesh::onActivate() {
  if (auto* list = LiveList<TextMesh>::Current()) list->Add(this);
}

void TextMesh::onDeactivate() {
  if (auto* list = LiveList<TextMesh>::Current()) list->Remove(this);
}

}  // namespace vel
