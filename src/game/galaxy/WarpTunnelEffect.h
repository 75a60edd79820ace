// The warp tunnel: spins about its local x axis, and on StartWarpTunnel fades its colour
// ("_node_6523" of its own material) from startColor toward durationColor and its distortion's
// refraction ("_RefractionFactor") up to durationRefractionFactor along two curves; EndWarpTunnel
// fades both back. With playOnActivate the start runs each time the tunnel is shown (shorter with
// reduced motion).
#pragma once

#include <string>

#include "game/startup/EaseCurve.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

class WarpTunnelEffect : public Component {
  VEL_COMPONENT(WarpTunnelEffect)
 public:
  static constexpr const char* kColorProperty = "_node_6523";
  static constexpr const char* kRefractionProperty = "_RefractionFactor";

  float rotationSpeed = 90;
  float startDuration = 3;
  EaseCurve colorCurve = EaseCurve::SmoothStep();
  EaseCurve refractionFactorCurve = EaseCurve::SmoothStep();
  Color startColor{0, 0, 0, 0};
  Color durationColor{0.45f, 0.6f, 1, 1};
  Ref<MeshRenderer> distortion;  // null: the tunnel's own renderer
  float startRefractionFactor = 0;
  float durationRefractionFactor = 0.05f;
  bool playOnActivate = false;

  void StartWarpTunnel(float duration);
  void EndWarpTunnel(float duration);
  Color CurrentColor();
  float CurrentRefraction();

  void onActivate() override;
  void onFrame() override;

 private:
  Material* TunnelMaterial();
  Material* DistortionMaterial();
  Routine Fade(float duration, bool in);
  RoutineHandle fade_;
};

}  // namespace vel
