// Content registration and the live list of 3D texts (see TextMesh in platform/render.h).
#include "engine/physics/LiveList.h"
#include "platform/content.h"
#include "platform/render.h"

namespace vel {

VEL_REGISTER_COMPONENT(TextMesh, [](auto& f) {
  f.Add("text", &TextMesh::text);
  f.Add("characterSize", &TextMesh::characterSize);
  f.Add("color", &TextMesh::color);
  f.Add("bold", &TextMesh::bold);
});

void TextMesh::onActivate() {
  if (auto* list = LiveList<TextMesh>::Current()) list->Add(this);
}

void TextMesh::onDeactivate() {
  if (auto* list = LiveList<TextMesh>::Current()) list->Remove(this);
}

}  // namespace vel
