// A big bang controller for a presentation scene (no touch input): the camera drifts, the key M
// starts the flight into the sphere, then the narration, a counter that climbs by one every
// second (plus a frame) while the sphere swells and atoms take random orbits, the collapse, the
// vortex, the flight back out, three closing lines and "MyGame".
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class CamBigbangMove0 : public Component {
  VEL_COMPONENT(CamBigbangMove0)
 public:
  Ref<Node> cameraTrans;
  Ref<Text> titleText;
  Ref<Text> yearsText;
  Ref<Text> tapText;
  Ref<Node> tapImgUI;
  Ref<Text> atomNumText;
  Ref<Node> firstPart;
  Ref<Node> secondPart;
  Ref<Node> atomGo;
  Ref<Node> bigbangParent;
  Ref<Node> bigbangSphere;
  Ref<Node> vortex;
  int atomNum = 1;

  void onStart() override;
  void onFrame() override;
  // The flight the key M starts (once).
  void StartFlight();
  bool HasHandedOver() const { return handedOver_; }

 private:
  Routine Flight();
  Routine Finish();
  bool flying_ = false;
  bool handedOver_ = false;
};

}  // namespace vel
