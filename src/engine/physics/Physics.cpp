// Scene queries over the live colliders: nearest hit, every hit, swept sphere and line casts.
#include "platform/physics.h"

#include <algorithm>

namespace vel {

namespace {
// Colliders on the mask's layers; reused between casts so a cast per frame does not allocate.
std::vector<Collider*>& Candidates(int layerMask) {
  // Runs each query by testing every active collider on the wanted layers with its own cast and
  // then keeping the nearest hit or sorting them all. Usable turns down bad input before the
  // colliders are gathered, and Fill adds the collider and node to a hit. The candidate list is
  // shared by all queries on a thread, so a collider's cast must not start another query while the
  // list is being walked.
  thread_local std::vector<Collider*> list;
  Physics::ActiveColliders(list);
  std::erase_if(
      list, [layerMask](Collider* c) { return !Layers::InMask(c->GetNode()->layer, layerMask); });
  return list;
}

bool Usable(const Ray& ray, float maxDistance) {
  // A unit direction passes and a zero one fails. A NaN in either value fails as well, since its
  // comparison is false.
  return maxDistance >= 0.0f && ray.direction.SqrMagnitude() > 0.5f;
}

void Fill(RaycastHit& h, Collider* c) {
  h.collider = c;
  h.node = c->GetNode();
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  if (!Usable(ray, maxDistance)) return false;
  bool found = false;
  RaycastHit h;
  // Each collider writes to h, so a farther hit never overwrites the nearest one, and hit stays
  // untouched when nothing is found. At equal distances the earlier candidate stays.
  for (Collider* c : Candidates(layerMask))
    if (c->Raycast(ray, maxDistance, h) && (!found || h.distance < hit.distance)) {
      Fill(h, c);
      hit = h;
      found = true;
    }
  return found;
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance,
                        int layerMask) {
  out.clear();
  if (!Usable(ray, maxDistance)) return 0;
  RaycastHit h;
  for (Collider* c : Candidates(layerMask))
    if (c->Raycast(ray, maxDistance, h)) {
      Fill(h, c);
      out.push_back(h);
    }
  // The stable sort keeps hits at equal distance in candidate order.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return static_cast<int>(out.size());
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask) {
  // Radius 0 is allowed; a negative one finds nothing.
  if (!Usable(ray, maxDistance) || radius < 0.0f) return false;
  bool found = false;
  RaycastHit h;
  for (Collider* c : Candidates(layerMask))
    if (c->SphereCast(ray, radius, maxDistance, h) && (!found || h.distance < hit.distance)) {
      Fill(h, c);
      hit = h;
      found = true;
    }
  return found;
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask) {
  Vector3 d = end - start;
  float length = d.Magnitude();
  // Points this close together give no usable direction, so the line hits nothing.
  if (length < 1e-6f) return false;
  // The segment's length is the limit, so colliders beyond end do not count: from z = 0 to z = 5
  // the cast stops at 5.
  return Raycast(Ray(start, d), hit, length, layerMask);
}

}  // namespace vel
