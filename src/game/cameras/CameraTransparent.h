// Keeps the player visible: a wall on the layers "Building" or "Culling" between the player and
// the camera is drawn with `transparentMat` until it no longer stands in the way, then gets its
// own material back. One wall at a time.
#pragma once

#include <memory>

#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

class CameraTransparent : public Component {
  VEL_COMPONENT(CameraTransparent)
 public:
  Ref<Node> mainPlayer;
  std::shared_ptr<Material> transparentMat;
  int buildingLayer = 0;  // layer mask
  Ref<Node> last_obj;
  std::shared_ptr<Material> lastWallMat;

  void onStart() override;
  void onFrame() override;
  void onDeactivate() override;

 private:
  void RestoreLastWall();
};

}  // namespace vel
