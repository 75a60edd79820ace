// Ray and swept-sphere tests against spheres, boxes and capsules in a shape's own frame. Rays have
// unit directions; every test answers the nearest entry distance t >= 0, or false.
#pragma once

#include "platform/math.h"

namespace vel::shape {

// Entry of a ray into a sphere; false when the origin is inside or the sphere is missed.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t);
// Entry into the box [-h, h] (h >= 0 per axis, 0 for a flat rectangle); `axis` is the axis of
// the entered face (0..2) and `sign` its side (-1 or +1). False when the origin is inside.
bool RayBox(Vector3 o, Vector3 d, Vector3 h, float& t, int& axis, float& sign);
// Entry into the capsule around segment a-b; the origin is taken to be outside.
bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float& t);
// First contact of a sphere of radius r moving from o along d with the box [-h, h]; false when
// it overlaps the box at the start.
bool SphereBox(Vector3 o, Vector3 d, Vector3 h, float r, float& t);
// The point of the box [-h, h] nearest to p.
Vector3 ClosestOnBox(Vector3 p, Vector3 h);

}  // namespace vel::shape
