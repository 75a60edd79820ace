// The 3D frame: left-handed, y up, Euler z then x then y, in degrees.
#include <gtest/gtest.h>

#include "platform/math.h"
#include "platform/tools.h"
#include "support/ExpectNear.h"

namespace vel {
namespace {

using test::ExpectNear;

TEST(MathTest, EulerConventionAgainstHandComputedTurns) {
  struct Case {
    Vector3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // positive turn about y carries +z toward +x
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // about x carries +y toward +z
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // about z carries +x toward +y
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x first, then y: +y -> +z -> +x
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z first: +x -> +y, the y turn leaves it
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z then x: +x -> +y -> +z
  };
  for (auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out, 1e-5f);
}

TEST(MathTest, EulerAnglesRoundTrip) {
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 5, 270}, Vector3{45, 180, 0}}) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, back)), 1.0f, 1e-5f);
  }
}

TEST(MathTest, LookRotationSlerpAndMatrices) {
  Quaternion q = Quaternion::LookRotation({1, 0, 0});
  ExpectNear(q * Vector3::Forward(), {1, 0, 0}, 1e-5f);
  ExpectNear(q * Vector3::Up(), {0, 1, 0}, 1e-5f);
  Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0.0f, 1e-3f);
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3}, 1e-5f);
  ExpectNear(m.Inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1}, 1e-5f);
}

TEST(MathTest, HexColours) {
  EXPECT_EQ(ColorTools::ColorToHex(ColorTools::HexToColor("FFF100")), "FFF100");
  Color c = ColorTools::HexToRGBAColor("FFFFFF88");
  EXPECT_EQ(Color::ToByte(c.a), 0x88);
  EXPECT_EQ(ColorTools::HexToColor("ffffff").a, 1.0f);
  Color out;
  EXPECT_FALSE(ColorTools::TryParseHex("FFF10", out));
  EXPECT_FALSE(ColorTools::TryParseHex("GG0000", out));
}

}  // namespace
}  // namespace vel
