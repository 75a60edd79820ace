// An on-screen pointer for the object it sits on: a copy of `indicatorTemplate` under the canvas's
// "IndicatorView", showing the localized `cursorName` term, shown only while the object is off
// screen (with `ShowOffWhenSeen`) and kept `m_edgeBuffer` inside the screen's edge; a
// point behind the camera is pushed to the edge it lies towards. Its "Arrow" child turns to point
// from the screen's centre towards the object. Without "IndicatorView" it does nothing and says so
// once; the indicator goes with the component.
#pragma once

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/content.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class MyTargetIndicator : public Component {
  VEL_COMPONENT(MyTargetIndicator)
 public:
  std::string indicatorTemplate = "Views/Overlook/TargetIndicator";
  std::string cursorName = "CursorName";  // a term; shown as it is when it has no translation
  Color cursorColor = Color::White();     // what onStart's Init colours the icon and cursor
  bool ShowOffWhenSeen = true;
  // Distance kept from the screen's edges, in canvas units (pixels at the reference size);
  // `bottomBuffer` above 0 keeps the bottom edge further away (a panel there).
  float m_edgeBuffer = 60;
  float bottomBuffer = 0;
  Ref<Graphic> iconImage, cursorImage;  // in the indicator ("Icon", "Cursor") when unset

  bool initialized = false;
  Ref<Node> indicator;

  void Init(const std::string& name, Color color);
  void ChangeCursorColor(Color color);

  void onStart() override;
  void onFrame() override;
  void onTeardown() override;

  // The camera the player sees through: the main camera, else the frontmost enabled camera.
  // `scratch` holds the camera list (kept by the caller so no frame allocates).
  static Camera* ViewCamera(std::vector<Camera*>& scratch);

 private:
  inline static bool missingViewLogged_ = false;
  Ref<Text> text_;
  Ref<Node> arrow_;
  std::vector<Camera*> cameras_;
};

}  // namespace vel
