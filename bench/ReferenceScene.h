// The render benchmarks' reference scene: ten bodies of instanced 12-triangle pieces under the
// Sun's glow and fire, a sky and a full UI panel of rows; and the pieces' layout as plain data, so
// a bare instanced-draw program can draw exactly the same pieces.
#pragma once

#include <vector>

#include "platform/math.h"

namespace vel::bench {

// What of the scene is built: the whole game frame, or only its pieces under a camera that clears
// to the bare program's colour (no sky, glow, fire or UI), to measure the drawing of the pieces.
enum class ReferenceParts { Full, PiecesOnly };

// The colour the pieces-only camera and the bare program clear to.
inline constexpr Color kReferenceClear{0.02f, 0.03f, 0.08f, 1};

// Builds the scene in the running engine: camera "MainCamera" with its sky, light, glow, fire,
// `pieces` pieces sharing one cube mesh and one lit material, and the upgrade-list panel.
void BuildReferenceScene(int pieces, ReferenceParts parts = ReferenceParts::Full);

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
