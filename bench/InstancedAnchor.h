// The anchor the renderer is measured against: a bare program that draws instanced 12-triangle
// pieces with a small lit shader into an offscreen target of its own, uploading the instance data
// every frame and waiting for the drawing (glFinish), and does nothing else. On its own context,
// so it shares no state with the game's renderer running beside it.
#pragma once

#include <string>
#include <vector>

#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "platform/math.h"

namespace vel::bench {

class InstancedAnchor {
 public:
  InstancedAnchor() = default;
  ~InstancedAnchor();
  InstancedAnchor(const InstancedAnchor&) = delete;
  InstancedAnchor& operator=(const InstancedAnchor&) = delete;

  // Creates the context, shader and cube (edge 1, as `Mesh::MakeCube`). false with the reason.
  bool Open(std::string& error);
  // Draws `models` (one piece each, tinted `color`) seen through `viewProj`, lit by a point light
  // at `lightPos`, into a width x height target, and waits until the drawing is finished.
  bool Frame(int width, int height, const std::vector<Matrix4x4>& models, const Matrix4x4& viewProj,
             Vector3 cameraPos, Vector3 lightPos, Color color, std::string& error);
  // Writes the last frame as a PNG (to compare it with the game's frame of the same pieces).
  bool SavePng(const std::string& path, std::string& error);

 private:
  OffscreenContext context_;
  FrameBuffer target_;
  unsigned program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  int indexCount_ = 0;
  int uViewProj_ = -1, uCameraPos_ = -1, uLightPos_ = -1, uColor_ = -1;
};

}  // namespace vel::bench
