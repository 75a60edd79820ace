// The render benchmarks' reference scene: ten bodies of instanced 12-triangle pieces under the
// Sun's glow and fire, a sky and a full UI panel of rows; and the pieces' layout as plain data, so
// a bare instanced-draw program can draw exactly the same pieces.
#pragma once

#include <vector>

#include "platform/math.h"

namespace vel::bench {

// Builds the scene in the running engine: camera "MainCamera" with its sky, light, glow, fire,
// `pieces` pieces sharing one cube mesh and one lit material, and the upgrade-list panel.
void BuildReferenceScene(int pieces);

// What the bare program needs of a built reference scene: every piece's model matrix (in the
// scene's order), the main camera's view-projection at the device's screen size and its place,
// and the light's place (a point light).
struct ReferencePieces {
  std::vector<Matrix4x4> models;
  Matrix4x4 viewProj;
  Vector3 cameraPos;
  Vector3 lightPos;
};
ReferencePieces CollectReferencePieces();

}  // namespace vel::bench
