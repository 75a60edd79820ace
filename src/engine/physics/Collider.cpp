// The collider shapes: world-space placement from the node's transform and the per-shape ray and
// sphere casts. Boxes and planes are tested in the box's own rotated frame (distances keep their
// world length because that frame is not scaled).
#include <algorithm>
#include <cmath>

#include "engine/physics/LiveList.h"
#include "engine/physics/ShapeMath.h"
#include "platform/content.h"
#include "platform/physics.h"

namespace vel {

// Answers ray and swept-sphere casts for each collider shape, filling in the distance, point and
// normal of a hit and leaving its collider and node to Physics. Boxes and planes share PlaceBox,
// RayWorldBox and SphereWorldBox, a plane being a box without thickness, while spheres are tested
// directly in world space. Placement is computed anew on each cast, so a moved node needs no
// update. Active colliders register in a LiveList, from which ActiveColliders supplies the
// queries.
VEL_REGISTER_COMPONENT(SphereCollider, [](auto& f) {
  // center is declared in Collider, so its member pointer has the base type; the cast turns it
  // into a pointer to a member of the class being registered.
  f.Add("center", static_cast<Vector3 SphereCollider::*>(&Collider::center));
  f.Add("radius", &SphereCollider::radius);
});
VEL_REGISTER_COMPONENT(BoxCollider, [](auto& f) {
  f.Add("center", static_cast<Vector3 BoxCollider::*>(&Collider::center));
  f.Add("size", &BoxCollider::size);
});
VEL_REGISTER_COMPONENT(PlaneCollider, [](auto& f) {
  f.Add("center", static_cast<Vector3 PlaneCollider::*>(&Collider::center));
  f.Add("size", &PlaneCollider::size);
});

namespace {
using Colliders = LiveList<Collider>;

// A box in world space: centre, rotation and half extents along its own axes.
struct WorldBox {
  Vector3 c;
  Quaternion q;
  Vector3 h;
};

WorldBox PlaceBox(const Node& n, Vector3 center, Vector3 size) {
  // A mirrored node has negative scale, and RayBox needs half extents of at least 0, hence the
  // absolute values: size 2 at scale -3 gives 3.
  Vector3 s = n.LossyScale();
  return {n.TransformPoint(center),
          n.Rotation(),
          {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
           std::fabs(size.z * s.z) * 0.5f}};
}

bool RayWorldBox(const WorldBox& b, const Ray& ray, float maxDistance, RaycastHit& hit) {
  Quaternion inv = b.q.Inverse();
  // The origin is moved and rotated, the direction only rotated, so the t found here also holds
  // along the world ray.
  Vector3 o = inv * (ray.origin - b.c), d = inv * ray.direction;
  float t, sign;
  int axis;
  // A hit at exactly maxDistance counts. On a miss the caller's hit is left as it was.
  if (!shape::RayBox(o, d, b.h, t, axis, sign) || t > maxDistance) return false;
  // The normal points out of the entered face: a ray moving up the x axis enters with axis 0 and
  // sign -1, giving (-1, 0, 0) before it is rotated back to world space.
  Vector3 n{axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = b.q * n;
  return true;
}

bool SphereWorldBox(const WorldBox& b, const Ray& ray, float radius, float maxDistance,
                    RaycastHit& hit) {
  Quaternion inv = b.q.Inverse();
  Vector3 o = inv * (ray.origin - b.c), d = inv * ray.direction;
  float t;
  if (!shape::SphereBox(o, d, b.h, radius, t) || t > maxDistance) return false;
  // The swept sphere's centre at first touch; the box point nearest to it is the contact, and the
  // line between them gives the normal, also at edges and corners.
  Vector3 centre = o + d * t;
  Vector3 contact = shape::ClosestOnBox(centre, b.h);
  Vector3 n = (centre - contact).Normalized();
  // With radius 0 the centre can lie on the contact itself, leaving no direction, so the normal
  // faces against the motion.
  if (n.SqrMagnitude() == 0.0f) n = -d;
  hit.distance = t;
  hit.point = b.c + b.q * contact;
  hit.normal = b.q * n;
  return true;
}

// Gives spheres their scale: an unevenly scaled node does not make an ellipsoid but a sphere sized
// by the largest axis, so (1, -2, 0.5) scales the radius by 2.
float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

void Collider::onActivate() {
  if (Colliders* list = Colliders::Current()) list->Add(this);
}
void Collider::onDeactivate() {
  if (Colliders* list = Colliders::Current()) list->Remove(this);
}

void Physics::ActiveColliders(std::vector<Collider*>& out) {
  out.clear();
  if (Colliders* list = Colliders::Current()) list->Collect(out);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Node* n = GetNode();
  Vector3 c = n->TransformPoint(center);
  float r = radius * MaxAbs(n->LossyScale()), t;
  if (!shape::RaySphere(ray.origin, ray.direction, c, r, t) || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).Normalized();
  return true;
}

bool SphereCollider::SphereCast(const Ray& ray, float castRadius, float maxDistance,
                                RaycastHit& hit) const {
  const Node* n = GetNode();
  Vector3 c = n->TransformPoint(center);
  float r = radius * MaxAbs(n->LossyScale()), t;
  // Sweeping a sphere against a sphere equals casting a ray at one with the radii added: 1 and 0.5
  // are tested as 1.5.
  if (!shape::RaySphere(ray.origin, ray.direction, c, r + castRadius, t) || t > maxDistance)
    return false;
  hit.distance = t;
  hit.normal = (ray.GetPoint(t) - c).Normalized();
  // Uses r without castRadius, so the point lies on the collider's surface and not at the moving
  // sphere's centre.
  hit.point = c + hit.normal * r;
  return true;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  return RayWorldBox(PlaceBox(*GetNode(), center, size), ray, maxDistance, hit);
}

bool BoxCollider::SphereCast(const Ray& ray, float radius, float maxDistance,
                             RaycastHit& hit) const {
  return SphereWorldBox(PlaceBox(*GetNode(), center, size), ray, radius, maxDistance, hit);
}

// size.y is the extent along the node's local z axis. The rectangle can be hit from either side,
// with the normal towards the side the ray comes from.
bool PlaneCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  return RayWorldBox(PlaceBox(*GetNode(), center, {size.x, 0.0f, size.y}), ray, maxDistance, hit);
}

bool PlaneCollider::SphereCast(const Ray& ray, float radius, float maxDistance,
                               RaycastHit& hit) const {
  return SphereWorldBox(PlaceBox(*GetNode(), center, {size.x, 0.0f, size.y}), ray, radius,
                        maxDistance, hit);
}

}  // namespace vel
