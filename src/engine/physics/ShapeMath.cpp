// Ray and swept-sphere tests in a shape's frame (see ShapeMath.h). The swept sphere against a box
// enters the box grown by the radius and, where that entry lies off a face, tests the rounded
// edges and corners as capsules.
#include "engine/physics/ShapeMath.h"

#include <cmath>
#include <limits>

namespace vel::shape {

namespace {
float Get(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d);
  float cc = Vector3::Dot(m, m) - r * r;
  if (cc <= 0.0f) return false;  // starts inside
  if (b > 0.0f) return false;    // outside and pointing away
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

bool RayBox(Vector3 o, Vector3 d, Vector3 h, float& t, int& axis, float& sign) {
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  axis = -1;
  sign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    float oi = Get(o, i), di = Get(d, i), hi = Get(h, i);
    if (std::fabs(di) < 1e-9f) {
      // Parallel to this slab: inside it or never; a flat rectangle seen edge-on is missed.
      if (oi < -hi || oi > hi || hi == 0.0f) return false;
      continue;
    }
    // Moving up an axis enters through its lower face, and the other way round.
    float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
    float s = di > 0.0f ? -1.0f : 1.0f;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmax < 0.0f || tmin < 0.0f) return false;  // behind, or starts inside
  t = tmin;
  return true;
}

bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float& t) {
  float best = std::numeric_limits<float>::infinity();
  Vector3 ba = b - a, oa = o - a;
  float baba = Vector3::Dot(ba, ba), bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
  float rdoa = Vector3::Dot(d, oa), oaoa = Vector3::Dot(oa, oa);
  float qa = baba - bard * bard;
  if (qa > 1e-9f * std::max(1.0f, baba)) {
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - r * r * baba;
    float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      float tc = (-qb - std::sqrt(disc)) / qa;
      float y = baoa + tc * bard;
      if (tc >= 0.0f && y > 0.0f && y < baba) best = tc;
    }
  }
  float ts;
  if (RaySphere(o, d, a, r, ts)) best = std::min(best, ts);
  if (RaySphere(o, d, b, r, ts)) best = std::min(best, ts);
  if (best == std::numeric_limits<float>::infinity()) return false;
  t = best;
  return true;
}

Vector3 ClosestOnBox(Vector3 p, Vector3 h) {
  return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

bool SphereBox(Vector3 o, Vector3 d, Vector3 h, float r, float& t) {
  if ((o - ClosestOnBox(o, h)).SqrMagnitude() <= r * r) return false;  // overlaps at the start
  // Enter the box grown by r on every side; a start inside the grown box (off a corner) enters
  // at once.
  Vector3 e = h + Vector3{r, r, r};
  float te = 0.0f;
  int axis;
  float sign;
  bool insideGrown = std::fabs(o.x) <= e.x && std::fabs(o.y) <= e.y && std::fabs(o.z) <= e.z;
  if (!insideGrown && !RayBox(o, d, e, te, axis, sign)) return false;
  Vector3 p = o + d * te;
  // Axes on which the entry point lies beyond the real box: 0 or 1 is a face, 2 an edge, 3 a
  // corner.
  int below = 0, above = 0, count = 0;
  for (int i = 0; i < 3; ++i) {
    if (Get(p, i) < -Get(h, i)) below |= 1 << i, ++count;
    if (Get(p, i) > Get(h, i)) above |= 1 << i, ++count;
  }
  if (count <= 1) {
    if (insideGrown) return false;  // a start off a single face would already overlap
    t = te;
    return true;
  }
  auto corner = [&](int bits) {
    return Vector3{(bits & 1) ? h.x : -h.x, (bits & 2) ? h.y : -h.y, (bits & 4) ? h.z : -h.z};
  };
  int v = above;  // corner nearest the entry: +h on the axes above, -h elsewhere
  float best = std::numeric_limits<float>::infinity(), tc;
  if (count == 3) {
    for (int i = 0; i < 3; ++i)
      if (RayCapsule(o, d, corner(v), corner(v ^ (1 << i)), r, tc)) best = std::min(best, tc);
  } else {
    // An edge: it runs along the one axis on which the entry point is inside the box.
    int along = 7 & ~(below | above);
    if (RayCapsule(o, d, corner(v), corner(v | along), r, tc)) best = tc;
  }
  if (best == std::numeric_limits<float>::infinity()) return false;
  t = best;
  return true;
}

}  // namespace vel::shape
