// The device's language from the process locale, and the random source's range rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/device.h"

namespace vel {
namespace {

TEST(DeviceTest, SystemLanguageFromLocale) {
  // For Chinese the region decides: CN is simplified, TW traditional, and no region gives plain
  // "Chinese". An unlisted language reads as "Unknown" rather than failing.
  struct Case {
    const char* lang;
    const char* expected;
  } cases[] = {{"en_US.UTF-8", "English"},
               {"zh_CN.UTF-8", "ChineseSimplified"},
               {"zh_TW.UTF-8", "ChineseTraditional"},
               {"zh", "Chinese"},
               {"pt_BR.UTF-8", "Portuguese"},
               {"ar_EG", "Arabic"},
               {"C", "English"},
               {"sw_KE", "Unknown"}};
  const char* saved = std::getenv("LANG");
  // Copied, because setenv may invalidate the pointer getenv returned.
  std::string keep = saved ? saved : "";
  // Both variables outrank LANG in the locale rules and would mask the cases.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  // One device serves all the cases, so the language must be read at each call, not kept from
  // construction.
  Device d;
  for (auto& c : cases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(d.SystemLanguage(), c.expected) << c.lang;
  }
  setenv("LANG", "zh_CN.UTF-8", 1);
  EXPECT_EQ(d.SystemRegion(), "CN");
  // A variable that was unset is unset again, not left empty.
  if (saved)
    setenv("LANG", keep.c_str(), 1);
  else
    unsetenv("LANG");
}

TEST(DeviceTest, IntegerRangesExcludeTheTopFloatRangesReachBothEnds) {
  // A fixed seed gives the same draws on every run.
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  Random::InitState(42);
  float a = Random::Value();
  Random::InitState(42);
  EXPECT_EQ(Random::Value(), a) << "a seed repeats its draws";
}

}  // namespace
}  // namespace vel
