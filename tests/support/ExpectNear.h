// Component-wise closeness of vectors for every test that checks geometry, with an optional note
// naming the case.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/math.h"

namespace vel::test {

inline void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f, const std::string& what = {}) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

}  // namespace vel::test
