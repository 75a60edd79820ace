// WarpTunnelEffect: the tunnel's spin and its colour and refraction fades.
#include "game/galaxy/WarpTunnelEffect.h"

#include <algorithm>

#include "game/settings/AccessibilitySettings.h"
#include "platform/content.h"
#include "platform/time.h"

namespace vel {

// Spins the tunnel node every frame and, separately, runs a timed fade of a material colour and a
// refraction factor. Starting and ending the tunnel use the same Fade routine with its direction
// switched, and fade_ holds the one that is running. The spin does not depend on any fade.
VEL_REGISTER_COMPONENT(WarpTunnelEffect, [](auto& f) {
  f.Add("rotationSpeed", &WarpTunnelEffect::rotationSpeed);
  f.Add("startDuration", &WarpTunnelEffect::startDuration);
  f.Add("colorCurve", &WarpTunnelEffect::colorCurve);
  f.Add("refractionFactorCurve", &WarpTunnelEffect::refractionFactorCurve);
  f.Add("startColor", &WarpTunnelEffect::startColor);
  f.Add("durationColor", &WarpTunnelEffect::durationColor);
  f.Add("distortion", &WarpTunnelEffect::distortion);
  f.Add("startRefractionFactor", &WarpTunnelEffect::startRefractionFactor);
  f.Add("durationRefractionFactor", &WarpTunnelEffect::durationRefractionFactor);
  f.Add("playOnActivate", &WarpTunnelEffect::playOnActivate);
});

Material* WarpTunnelEffect::TunnelMaterial() {
  auto* r = GetComponent<MeshRenderer>();
  return r ? &r->OwnMaterial() : nullptr;
}

Material* WarpTunnelEffect::DistortionMaterial() {
  // Without a distortion renderer both fades write to the tunnel's material, under different
  // property names.
  if (MeshRenderer* d = distortion.Get()) return &d->OwnMaterial();
  return TunnelMaterial();
}

Color WarpTunnelEffect::CurrentColor() {
  Material* m = TunnelMaterial();
  return m ? m->GetColor(kColorProperty) : Color::White();
}

float WarpTunnelEffect::CurrentRefraction() {
  Material* m = DistortionMaterial();
  return m ? m->GetFloat(kRefractionProperty) : 0;
}

void WarpTunnelEffect::onActivate() {
  if (playOnActivate) StartWarpTunnel(AccessibilitySettings::FlightSeconds(startDuration));
}

void WarpTunnelEffect::onFrame() {
  Node* n = GetNode();
  Quaternion now = n->LocalRotation();
  Quaternion turned = now * Quaternion::Euler({rotationSpeed, 0, 0});
  // The frame time is the fraction taken of a one-second turn: at 90 degrees and 1/60 s the node
  // turns 1.5 degrees. The cap keeps a long frame from passing the target.
  n->SetLocalRotation(Quaternion::Slerp(now, turned, std::min(1.0f, Time::DeltaTime())));
}

void WarpTunnelEffect::StartWarpTunnel(float duration) {
  // The running fade is stopped first, since two at once would write the same properties in turn.
  fade_.Stop();
  fade_ = StartRoutine(Fade(duration, true));
}

void WarpTunnelEffect::EndWarpTunnel(float duration) {
  fade_.Stop();
  fade_ = StartRoutine(Fade(duration, false));
}

Routine WarpTunnelEffect::Fade(float duration, bool in) {
  Material* tunnel = TunnelMaterial();
  Material* dist = DistortionMaterial();
  if (!tunnel || !dist) co_return;
  // The end values are set at once, so a fade begun midway through another jumps there first. With
  // a duration of 0 the loop is skipped and these values stay.
  tunnel->SetColor(kColorProperty, in ? startColor : durationColor);
  dist->SetFloat(kRefractionProperty, in ? startRefractionFactor : durationRefractionFactor);
  for (float t = 0; t < duration; t += Time::DeltaTime()) {
    float f = t / duration;
    Color to = in ? durationColor : startColor;
    // The blend starts from the colour of the frame before, not from the first colour, so steps
    // add up: two frames at a curve value of 0.5 leave a quarter of the gap.
    tunnel->SetColor(kColorProperty,
                     Color::Lerp(tunnel->GetColor(kColorProperty), to, colorCurve.Evaluate(f)));
    float r = refractionFactorCurve.Evaluate(f);
    dist->SetFloat(kRefractionProperty, durationRefractionFactor * (in ? r : 1.0f - r));
    co_await NextFrame();
  }
}

}  // namespace vel
