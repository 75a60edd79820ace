// The non-inline half of the scene maths: slerp, Euler extraction, look rotations and matrices.
#include "platform/math.h"

namespace vel {

namespace {
// Row-major 3x3 rotation matrix of a unit quaternion.
void RotationRows(Quaternion q, float r[3][3]) {
  // The turned basis axes become the columns, so r[row][axis] is one component of one axis. q is
  // used as given: EulerAngles normalises it first, TRS does not.
  Vector3 cx = q * Vector3::Right(), cy = q * Vector3::Up(), cz = q * Vector3::Forward();
  r[0][0] = cx.x, r[1][0] = cx.y, r[2][0] = cx.z;
  r[0][1] = cy.x, r[1][1] = cy.y, r[2][1] = cy.z;
  r[0][2] = cz.x, r[1][2] = cz.y, r[2][2] = cz.z;
}

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -450 becomes -90 and then
// 270.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, so the upper bound
  // needs its own check.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// Each branch derives one component from the diagonal and divides the others by it, choosing a
// large one so the divisor stays away from zero. A half turn about x has the diagonal (1, -1, -1)
// and trace -1, so the second branch gives s = 4 and q = (1, 0, 0, 0).
Quaternion FromRows(const float r[3][3]) {
  float trace = r[0][0] + r[1][1] + r[2][2];
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25f * s};
  } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2.0f;
    q = {0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
  } else if (r[1][1] > r[2][2]) {
    float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2.0f;
    q = {(r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
  } else {
    float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2.0f;
    q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s, (r[1][0] - r[0][1]) / s};
  }
  return q.Normalized();
}
}  // namespace

// Turns the direction by a share t of the angle and interpolates the length separately. From (2,
// 0, 0) to (0, 4, 0) at 0.5 the result points at 45 degrees with length 3.
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  float la = a.Magnitude(), lb = b.Magnitude();
  // A vector of almost no length has no direction to turn from, so the blend is linear.
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d) * t;
  // This is the part of nb perpendicular to na. It vanishes both when the two are parallel and
  // when they are opposite, which the sign of d tells apart.
  Vector3 rel = nb - na * d;
  if (rel.SqrMagnitude() < 1e-12f) {
    // Parallel or opposite: pick any perpendicular axis for the opposite case.
    if (d > 0) return Lerp(a, b, t);
    // The cross product with Right shrinks to nothing when na lies along x, so Up takes over
    // there.
    Vector3 axis = std::fabs(na.x) < 0.9f ? Cross(na, Right()) : Cross(na, Up());
    rel = axis;
  }
  rel = rel.Normalized();
  return (na * std::cos(theta) + rel * std::sin(theta)) * (la + (lb - la) * t);
}

Vector3 Quaternion::EulerAngles() const {
  float r[3][3];
  RotationRows(Normalized(), r);
  // In this layout -r[1][2] is the sine of the x angle. The clamp keeps rounding from pushing asin
  // outside its domain.
  float sx = Mathf::Clamp(-r[1][2], -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about a quarter of a degree of straight up or down, y and z turn about the same axis
  // and cannot be separated. The whole turn goes to y and z is set to 0.
  if (std::fabs(sx) > 0.99999f) {
    ex = sx > 0 ? 90.0f : -90.0f;
    ey = std::atan2(-r[2][0], r[0][0]) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sx) * Mathf::Rad2Deg;
    ey = std::atan2(r[0][2], r[2][2]) * Mathf::Rad2Deg;
    ez = std::atan2(r[1][0], r[1][1]) * Mathf::Rad2Deg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() < 1e-12f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  // An up that is zero or parallel to forward gives no side axis, so Forward stands in for it. If
  // forward also lies along that axis, Right is used directly.
  if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::Forward(), f);
  if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right();
  r = r.Normalized();
  // f and r are perpendicular unit vectors, so u has unit length already. The three axes form the
  // columns that FromRows expects.
  Vector3 u = Vector3::Cross(f, r);
  float rows[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
  return FromRows(rows);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return Identity();
  // For opposite vectors both the cross product and 1 + d below approach zero, so a half turn
  // about some perpendicular axis is built instead.
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = std::fabs(a.x) < 0.9f ? Vector3::Cross(a, Vector3::Right())
                                         : Vector3::Cross(a, Vector3::Up());
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The vector part has length sin(angle) and w is 1 + cos(angle), whose ratio is tan(angle / 2),
  // so normalising yields the half-angle quaternion without trigonometry.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close together, sin(theta) nears zero and the weights below would lose precision, so the
  // normalised linear blend is used.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // m is indexed [column][row]. The product applies o first and this matrix second.
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  float in[4] = {v.x, v.y, v.z, v.w}, out[4] = {0, 0, 0, 0};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) out[row] += m[k][row] * in[k];
  return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  // A w of 0 leaves the coordinates undivided.
  float w = r.w != 0 ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is 0, 0, 0,
// 1.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, as suits directions; scale still changes the length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan on a row-major copy; singular matrices return identity.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = At(r, c);
      // The right half starts as identity and holds the inverse once the left half has been
      // reduced to identity.
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    // Taking the largest entry in the column as pivot limits rounding error and avoids dividing by
    // a zero on the diagonal.
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    if (std::fabs(a[pivot][c]) < 1e-12) return Identity();
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    double inv = 1.0 / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        double f = a[r][c];
        for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
      }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.At(r, c) = static_cast<float>(a[r][c + 4]);
  return out;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  float r[3][3];
  RotationRows(q, r);
  Matrix4x4 out;
  for (int row = 0; row < 3; ++row) {
    // Scaling the columns makes scale act first, then rotation, then translation.
    out.At(row, 0) = r[row][0] * s.x;
    out.At(row, 1) = r[row][1] * s.y;
    out.At(row, 2) = r[row][2] * s.z;
  }
  out.At(0, 3) = t.x;
  out.At(1, 3) = t.y;
  out.At(2, 3) = t.z;
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 p;
  p.m[0][0] = t / aspect;
  p.m[1][1] = t;
  // With n = 1 and f = 3 these terms are 2 and -3, so z = 1 maps to -1 and z = 3 to 1 after the
  // divide. n and f must differ.
  p.m[2][2] = (f + n) / (f - n);
  // Copies z into w, so the later divide shrinks distant points; +z is the viewing direction.
  p.m[2][3] = 1.0f;
  p.m[3][2] = -2.0f * f * n / (f - n);
  p.m[3][3] = 0.0f;
  return p;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 p;
  // Each axis maps its range onto -1 to 1: l = 0 and r = 10 give scale 0.2 and offset -1. The two
  // bounds of a pair must differ.
  p.m[0][0] = 2.0f / (r - l);
  p.m[1][1] = 2.0f / (t - b);
  p.m[2][2] = 2.0f / (f - n);
  p.m[3][0] = -(r + l) / (r - l);
  p.m[3][1] = -(t + b) / (t - b);
  p.m[3][2] = -(f + n) / (f - n);
  return p;
}

}  // namespace vel
