// A big bang controller for a scene of its own (the game's flow opens CamBigbangMove's): it
// makes the player a first player again, creates "Ring Nebula" as its cloud and reports no
// analytics. Narration, then +1 every second (plus a frame), each step an atom on a random
// orbit, taps +1..3; at 100 the sphere collapses, the galaxy effect and the vortex grow, the
// camera backs out of the vortex, two closing lines, and "MyGame" opens.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class CamBigbangMove1 : public Component {
  VEL_COMPONENT(CamBigbangMove1)
 public:
  Ref<Node> cameraTrans;
  Ref<Text> titleText;
  Ref<Text> yearsText;
  Ref<Text> tapText;
  Ref<Text> atomNumText;
  std::string cloudPath = "Ring Nebula";
  Ref<Node> atomGo;  // the atom template, copied onto a random orbit each step
  Ref<Node> bigbangParent;
  Ref<Node> bigbangSphere;
  Ref<Node> galaxyEffect;
  Ref<Node> vortex;
  Ref<Node> secondPart;
  int atomNum = 1;

  void onStart() override;
  void onTeardown() override;
  void TouchDownAddAtom(Vector3 screenPosition);
  bool HasHandedOver() const { return handedOver_; }

  // A copy of `atomGo` under `parent` on a random orbit: the orbit angle and each tilt axis a
  // random multiple of 30 degrees from 0 to 330.
  static Node* CreateOrbitAtom(Node* atomGo, Node* parent);

 private:
  Routine Show();
  Routine Finish();
  bool handedOver_ = false;
};

}  // namespace vel
