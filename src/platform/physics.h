// Colliders and scene queries: sphere, box and plane colliders as components, layers by name, and
// ray, sphere and line casts against the enabled colliders on active nodes of the running game.
//
// Layer masks have bit (1 << layer) set for every layer they take in; a collider belongs to the
// layer of its node. Casts ignore colliders that already contain the start of the ray (or overlap
// the cast sphere at its start), so a ray fired from inside a planet sees what lies beyond it.
#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace vel {

// A half-line: every point origin + direction * d for d >= 0. The direction is kept unit length.
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Layer numbers by name ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5,
// then the game's own layers from assets/Layers.json), the same table scene files use.
class Layers {
 public:
  static constexpr int kAll = ~0;
  // Everything but "Ignore Raycast": what a cast takes in unless told otherwise.
  static constexpr int kDefaultRaycast = ~(1 << 2);
  // -1 for a name that is not a layer.
  static int NameToLayer(std::string_view name);
  // The layer's name, or its number as text when it has none.
  static std::string LayerToName(int layer);
  // A mask of the named layers; unknown names add nothing (with a log line).
  static int GetMask(std::initializer_list<std::string_view> names);
  static bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
  }
};

class Collider;

struct RaycastHit {
  Vector3 point;          // where the ray (or the cast sphere) touches the collider
  Vector3 normal;         // surface normal there, facing the ray
  float distance = 0.0f;  // along the ray from its origin (the sphere centre's travel for casts)
  Collider* collider = nullptr;
  Node* node = nullptr;  // the collider's node
};

// Base of the collider shapes. Shapes are given in the node's local space and follow its world
// transform (scale included). Only enabled colliders on nodes active in the hierarchy take part.
class Collider : public Component {
 public:
  Vector3 center;  // local offset of the shape

  // Nearest entry of the ray into this shape within maxDistance; false on a miss or when the
  // shape contains the ray's origin.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  // Nearest contact of a sphere of `radius` swept along the ray; false on a miss or when the
  // sphere already overlaps the shape at the start.
  virtual bool SphereCast(const Ray& ray, float radius, float maxDistance,
                          RaycastHit& hit) const = 0;

  void onActivate() override;
  void onDeactivate() override;
};

// A sphere of `radius` (scaled by the largest axis of the node's world scale).
class SphereCollider : public Collider {
  VEL_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
};

// A box of `size` along the node's local axes.
class BoxCollider : public Collider {
  VEL_COMPONENT(BoxCollider)
 public:
  Vector3 size{1, 1, 1};
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
};

// A flat rectangle in the node's local x-z plane (normal +y), `size` wide along x and z, hit from
// either side. The default matches a 10 x 10 ground plane; the invisible tap plane is one.
class PlaneCollider : public Collider {
  VEL_COMPONENT(PlaneCollider)
 public:
  Vector2 size{10, 10};
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance on the layers of the mask.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = Layers::kDefaultRaycast);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = Layers::kDefaultRaycast) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
  }
  // Every hit, nearest first, one per collider. Returns the count; `out` is replaced.
  static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                        int layerMask = Layers::kDefaultRaycast);
  // The nearest contact of a sphere swept along the ray.
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = Layers::kDefaultRaycast);
  // A ray from start towards end, no longer than the segment.
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                       int layerMask = Layers::kDefaultRaycast);

  // Enabled colliders on active nodes of the running game (scene and surviving nodes).
  static void ActiveColliders(std::vector<Collider*>& out);
};

}  // namespace vel
