// The JVM tests' entry point: the harness starts before the first test. -Xcheck:jni prints its
// warnings to standard output; ctest fails the run on any (JvmBridgeTests'
// FAIL_REGULAR_EXPRESSION).
#include <gtest/gtest.h>

#include "engine/jni/JvmHarness.h"

namespace {
class JvmEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    ASSERT_NE(vel::test::JvmHarness::Get(), nullptr) << "the JVM did not start";
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new JvmEnvironment);
  return RUN_ALL_TESTS();
}
