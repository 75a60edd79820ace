// Follows one object: after every frame hook the camera glides toward the object's position
// plus `offset` (closing frame time x 3 of the gap) and then looks at the object.
#pragma once

#include "platform/scene.h"

namespace vel {

class CameraFollowScript : public Component {
  VEL_COMPONENT(CameraFollowScript)
 public:
  Ref<Node> playerTrans;
  Vector3 offset;
  Vector3 angles{60, 0, 0};  // kept for scenes that read it; not used for placement
  float speed = 4.0f;        // likewise
  Vector3 targetPos;

  void SetOffsetY(float y) { offset.y = y; }
  void SetOffsetZ(float z) { offset.z = z; }
  void SetAngleX(float x) { angles.x = x; }

  void onLateFrame() override;
};

}  // namespace vel
