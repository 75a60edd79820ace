// Camera projection and the world / viewport / screen conversions (conventions in camera.h).
#include "platform/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/LiveList.h"
#include "platform/content.h"
#include "platform/device.h"

namespace vel {

// Converts points between world, viewport and screen space and keeps track of the active cameras.
// Going out, a world point passes through the view and projection matrices to the viewport, then
// through rect and the screen size to pixels. Coming back, no matrix is inverted: the point is
// rebuilt from the half extents at its depth and carried out by the node's position and rotation.
// Cameras join the current live list on activation and leave it on deactivation; Main and
// AllCameras read that list.
void ViewRect::ContentFields(FieldList<ViewRect>& f) {
  f.Add("x", &ViewRect::x).Add("y", &ViewRect::y);
  f.Add("width", &ViewRect::width).Add("height", &ViewRect::height);
}

VEL_REGISTER_COMPONENT(Camera, [](auto& f) {
  f.Add("orthographic", &Camera::orthographic);
  f.Add("fieldOfView", &Camera::fieldOfView);
  f.Add("orthographicSize", &Camera::orthographicSize);
  f.Add("nearClipPlane", &Camera::nearClipPlane);
  f.Add("farClipPlane", &Camera::farClipPlane);
  f.Add("clearFlags", &Camera::clearFlags);
  f.Add("backgroundColor", &Camera::backgroundColor);
  f.Add("depth", &Camera::depth);
  f.Add("cullingMask", &Camera::cullingMask);
  f.Add("rect", &Camera::rect);
});

namespace {
using Cameras = LiveList<Camera>;

// Camera space point of a viewport point at depth z.
Vector3 ViewportToCamera(const Camera& cam, Vector3 v) {
  // Moves the viewport's 0 to 1 range to -1 to 1, with 0.5 landing on the camera's axis.
  float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  // In perspective the half height grows with depth: a 60 degree view at z 10 gives 10 * tan(30°),
  // about 5.77. In orthographic mode it is the same at every depth.
  float halfH = cam.orthographic ? cam.orthographicSize
                                 : v.z * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
  return {nx * halfH * cam.Aspect(), ny * halfH, v.z};
}
}  // namespace

void Camera::onActivate() {
  if (Cameras* list = Cameras::Current()) list->Add(this);
}
void Camera::onDeactivate() {
  if (Cameras* list = Cameras::Current()) list->Remove(this);
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  // Cleared before the list is looked up, so with no current list the caller gets an empty result,
  // not stale pointers.
  out.clear();
  if (Cameras* list = Cameras::Current()) list->Collect(out);
  // By depth, keeping creation order among equals: an insertion sort, as there are a handful
  // and std::stable_sort would take a buffer from the heap every frame.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
      std::swap(out[j], out[j - 1]);
}

Camera* Camera::Main() {
  thread_local std::vector<Camera*> all;  // reused: the main camera is asked for often
  all.clear();
  if (Cameras* list = Cameras::Current()) list->Collect(all);
  // Depth plays no part here: the first tagged camera in the list's order wins.
  for (Camera* c : all)
    if (c->GetNode()->tag == "MainCamera") return c;
  return nullptr;
}

float Camera::PixelWidth() const {
  // The floor of one pixel keeps Aspect and ScreenToViewportPoint from dividing by zero when the
  // rect or the screen has no size.
  return std::max(1.0f, rect.width * Device::Current().ScreenSize().x);
}
float Camera::PixelHeight() const {
  return std::max(1.0f, rect.height * Device::Current().ScreenSize().y);
}
float Camera::Aspect() const { return PixelWidth() / PixelHeight(); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Node* n = GetNode();
  if (!n) return {};
  Vector3 position = n->Position();
  Quaternion rotation = n->Rotation();
  // The view matrix is rebuilt only when the node's position or rotation has changed since the
  // last call. Scale is left out, so a scaled node does not distort the view.
  if (!viewKnown_ || !(position == viewPosition_) || !(rotation == viewRotation_)) {
    // The inverse of a turn and a move, written out: the turn's transpose, then the position
    // carried back through it (the orbit camera moves every frame, so this runs every frame).
    Matrix4x4 world = Matrix4x4::TRS(position, rotation, Vector3::One());
    Matrix4x4 view;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) view.At(r, c) = world.At(c, r);
      // Uses the three cells of this row, so it must follow the inner loop. For an unturned camera
      // at (0, 0, -10), row 2 gets -(1 * -10) = 10, which puts the world origin 10 units in front.
      view.At(r, 3) =
          -(view.At(r, 0) * position.x + view.At(r, 1) * position.y + view.At(r, 2) * position.z);
    }
    view_ = view;
    viewPosition_ = position;
    viewRotation_ = rotation;
    viewKnown_ = true;
  }
  return view_;
}

Matrix4x4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the visible height: size 5 at aspect 2 shows an area 20 wide and 10
    // high.
    float h = orthographicSize, w = h * Aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = WorldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = ProjectionMatrix() * Vector4{v.x, v.y, v.z, 1.0f};
  float w = clip.w;
  // Keeps the sign while moving w away from zero, so the divisions below stay finite.
  if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;  // on the camera's own plane
  // The z returned is camera space depth, not projected depth, which is what ViewportToWorldPoint
  // expects when converting back.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Vector2 screen = Device::Current().ScreenSize();
  // The rect is in fractions of the screen: on a screen 1000 wide, with rect.x and rect.width both
  // 0.5, viewport x 0.5 becomes 500 + 250 = 750.
  return {rect.x * screen.x + v.x * PixelWidth(), rect.y * screen.y + v.y * PixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Vector2 screen = Device::Current().ScreenSize();
  // Divides by the same floored pixel sizes that ViewportToScreenPoint multiplies by, so the two
  // undo each other.
  return {(s.x - rect.x * screen.x) / PixelWidth(), (s.y - rect.y * screen.y) / PixelHeight(), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Node* n = GetNode();
  Vector3 local = ViewportToCamera(*this, v);
  // Without a node the result stays in camera space.
  return n ? n->Position() + n->Rotation() * local : local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
  const Node* n = GetNode();
  // The ray starts on the near plane, not at the camera's position.
  Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are parallel, so the viewport point moves only their origin.
  if (orthographic || !n) return Ray(origin, n ? n->Forward() : Vector3::Forward());
  // The direction runs from the camera's position through the viewport point at depth 1. The near
  // plane origin lies on that same line, so the depth chosen does not change the ray's course.
  return Ray(origin, n->Rotation() * ViewportToCamera(*this, {v.x, v.y, 1.0f}));
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
  return ViewportPointToRay(ScreenToViewportPoint(s));
}

}  // namespace vel
