// Cameras: a component that looks down its node's +z (forward) axis, with perspective or
// orthographic projection, and the conversions between world, viewport and screen points that
// taps, labels and rays use.
//
// Conventions (the scene is left-handed with y up):
//   screen points   pixels, origin at the bottom-left corner of the screen, x right, y up; z is
//                   the depth in world units in front of the camera (along its forward axis)
//   viewport points 0..1 across the camera's viewport rectangle, origin bottom-left, z as above
//   screen size     Device::Current().ScreenSize() at the moment of the call
// A point behind the camera gets a negative z, and its x, y are mirrored (as the projection
// gives them); callers that place labels test z first.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace vel {

template <class Owner>
class FieldList;

// Viewport rectangle in 0..1 screen fractions.
struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;
  static void ContentFields(FieldList<ViewRect>& f);
};

class Camera : public Component {
  VEL_COMPONENT(Camera)
 public:
  enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  float depth = 0.0f;  // cameras draw in rising depth order
  int cullingMask = ~0;
  ViewRect rect;

  // The enabled camera on an active node tagged "MainCamera"; null when there is none.
  static Camera* Main();
  // Enabled cameras on active nodes of the running game, in rising depth order.
  static void AllCameras(std::vector<Camera*>& out);

  // Pixel size of the viewport and its aspect ratio (width / height).
  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;

  // World to view space (camera at the origin looking down +z, no scale) and view to clip space
  // (OpenGL clip space, depth -1..1).
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // A ray from the near plane through the point (z is ignored).
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  void onActivate() override;
  void onDeactivate() override;

 private:
  // The last view matrix and the pose it was made for: a frame asks for it many times (every
  // marker placed on the screen) from a camera that has not moved.
  mutable Vector3 viewPosition_;
  mutable Quaternion viewRotation_;
  mutable Matrix4x4 view_;
  mutable bool viewKnown_ = false;
};

}  // namespace vel
