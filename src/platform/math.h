// Vector, quaternion, matrix and colour maths of the game's 3D frame: left-handed, y up, angles in
// degrees, Euler(x, y, z) turns about z, then x, then y. Positions and rotations are single
// precision, like the scene graph that stores them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vel {

// Supplies small value types whose operators and static helpers return new values; only the
// compound assignments change a vector in place. The scalar helpers carry the clamping that the
// rest leans on: Lerp limits its factor to 0..1, and a cosine is limited before acos. A rotation
// is built from an axis and half an angle, chained by quaternion multiplication in which the
// right-hand factor acts first, and applied by putting the vector on the right. Normalising a
// near-zero vector or quaternion gives a fixed fallback rather than dividing by almost nothing.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal positive float, not the gap between 1 and the next float, so adding it to
  // an ordinary value changes nothing.
  static constexpr float Epsilon = 1.17549435e-38f;

  // NaN fails both comparisons and comes back unchanged, so a result within the bounds is not
  // certain for it.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  // At t = 1 the sum can miss b by rounding when the magnitudes differ widely: in single precision
  // Lerp(1e8, 1, 1) gives 0, not 1.
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v) {
    // A descending range works too, since both signs cancel: a = 10, b = 0, v = 7.5 gives -2.5 /
    // -10 = 0.25. The equality test keeps an empty range from dividing by zero.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
  }
  static float SmoothStep01(float t) {
    t = Clamp01(t);
    // The slope is zero at both ends, so motion eases in and out: t = 0.25 gives 0.0625 * 2.5 =
    // 0.15625.
    return t * t * (3.0f - 2.0f * t);
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target stops a large step from overshooting. A negative maxDelta
    // never passes this test and moves the value away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  // Repeats t in [0, length).
  static float Repeat(float t, float length) {
    // Using floor rather than truncation wraps negative values upwards: t = -30 with length 360
    // gives -30 + 360 = 330. The length must be positive, as it is both divisor and upper bound;
    // Clamp keeps rounding errors within it.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  static bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, about 0.001 around 1000. The tiny
    // floor matters because the comparison is strict: without it, 0 and 0 would test 0 < 0 and
    // count as different.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
};

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  // Components are compared exactly, so two points reached by different arithmetic may be unequal
  // through rounding alone.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Deliberately usable as an implicit conversion: a Vector2 can be passed wherever a Vector3 is
  // expected and lies in the z = 0 plane.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 XY() const { return {x, y}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const {
    float m = Magnitude();
    // Callers must allow for a zero result, which is not of unit length, when the input is this
    // short.
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    // Order matters, since swapping the arguments flips the sign: Cross(Right, Up) is Forward,
    // Cross(Up, Right) is Back.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // The zero test is needed for a negative maxDelta, where the first test fails even at the
    // target and the next line would divide 0 by 0.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Angle between two directions in degrees.
  static float Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// Rotation as a unit quaternion (x, y, z, w).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  Quaternion operator*(Quaternion q) const {
    // In a * b, b turns first and then a, so the order cannot be swapped. The product is not
    // renormalised, so rounding builds up over long chains.
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const {
    // v' = q v q*, expanded.
    float x2 = x * 2, y2 = y * 2, z2 = z * 2;
    float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    // The expansion assumes unit length. A half turn about y, (0, 1, 0, 0), gives yy = 2, so +z
    // becomes 1 - 2 = -1 along z.
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
  }
  static float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  Quaternion Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    return m < 1e-6f ? Identity() : Quaternion{x / m, y / m, z / m, w / m};
  }
  Quaternion Inverse() const {
    float n = Dot(*this, *this);
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit
    // quaternions too.
    return n > 0 ? Quaternion{-x / n, -y / n, -z / n, w / n} : Identity();
  }
  // A turn of `degrees` about `axis`; positive turns follow the left-hand rule (a positive turn
  // about y carries +z toward +x).
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // The angle is halved because q v q* applies the quaternion twice: 90 degrees about y stores
    // sin 45 and cos 45, about 0.707 each.
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Turns about z, then x, then y (degrees).
  static Quaternion Euler(float ex, float ey, float ez) {
    // The rightmost factor acts first. Euler(0, 90, 90) takes +x to +y by the z turn, and the y
    // turn then leaves it there; the reverse order would end at -z.
    return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) *
           AngleAxis(ez, Vector3::Forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // Euler angles in [0, 360) that Euler() turns back into this rotation.
  Vector3 EulerAngles() const;
  // Rotation whose forward (+z) points along `forward` and whose up is as near `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Both inputs
    // should be of unit length.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Near 1 acos magnifies rounding error, so turns below roughly 0.16 degrees read as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
  }
};

// Column-major 4x4 matrix; m[col][row]. Points are column vectors: p' = M p.
struct Matrix4x4 {
  // Each inner brace is a column, not a row, so a translation sits in m[3].
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  float At(int row, int col) const { return m[col][row]; }
  float& At(int row, int col) { return m[col][row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 Inverse() const;
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Left-handed perspective projection looking down +z into OpenGL clip space (-1..1 depth).
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

// RGBA colour with float channels in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    // Alpha is blended separately and the colour is not weighted by it: halfway from White to
    // Clear is 0.5 in all four channels, a grey rather than a fainter white.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  // Bytes as an 8-bit colour would store them (rounded).
  static std::uint8_t ToByte(float c) {
    // Clamping first keeps the cast from wrapping: 1.2 gives 255. Halves round away from zero, so
    // 0.5 becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c) * 255.0f));
  }
};

}  // namespace vel
