// A camera that follows one object.
#include "game/cameras/CameraFollowScript.h"

#include "platform/content.h"
#include "platform/time.h"

namespace vel {

// Eases a camera toward a followed node in the late-frame hook and keeps it aimed there.
VEL_REGISTER_COMPONENT(CameraFollowScript, [](auto& f) {
  f.Add("playerTrans", &CameraFollowScript::playerTrans);
  f.Add("offset", &CameraFollowScript::offset);
  f.Add("angles", &CameraFollowScript::angles);
  f.Add("speed", &CameraFollowScript::speed);
});

void CameraFollowScript::onLateFrame() {
  Node* player = playerTrans.Get();
  if (!player) return;
  targetPos = player->Position() + offset;
  Node* cam = GetNode();
  // A 0.02 s frame gives a factor of 0.06, so a gap of 10 shrinks to 9.4. Moving comes before
  // LookAt so the aim fits the new position.
  cam->SetPosition(Vector3::Lerp(cam->Position(), targetPos, Time::DeltaTime() * 3.0f));
  cam->LookAt(player->Position());
}

}  // namespace vel
