// Save codes: every typed value comes back exactly, and a code that is cut short, has any one
// character changed, is from a newer version or is no code at all is refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/MemoryPrefStore.h"
#include "platform/savecode.h"

namespace vel {
namespace {

// Builds preference stores in memory, turns them into text with SaveCode::Write and hands that
// text, whole or altered, to SaveCode::Parse. The store made here gathers values at the edges of
// their types, and the round trip compares its keys, then kinds, then values. The other tests
// start from small stores, alter the text and look at the problem that Parse reports.
MemoryPrefStore SampleSave() {
  MemoryPrefStore s;
  s.SetInt("MIN", std::numeric_limits<int>::min());
  s.SetInt("MAX", std::numeric_limits<int>::max());
  s.SetInt("ZERO", 0);
  s.SetFloat("NEG_ZERO", -0.0f);
  s.SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
  s.SetFloat("TINY", std::numeric_limits<float>::denorm_min());
  s.SetString("EMPTY", "");
  s.SetString("NUL", std::string("a\0b", 3));
  s.SetString("ALL_GAME_DATA", R"({"level":12,"atomNum":1.5e30,"name":"مجرة 银河"})");
  s.SetString("LONG", std::string(100000, 'x'));
  return s;
}

std::uint32_t FloatBits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

TEST(SaveCodeTest, EveryValueComesBackWithItsTypeAndExactBits) {
  MemoryPrefStore in = SampleSave();
  std::string code = SaveCode::Write(in, 1798000000123);
  EXPECT_EQ(code.rfind("VELUNARA-SAVE-1:", 0), 0u) << code.substr(0, 40);
  EXPECT_LT(code.size(), 2000u) << "not compressed";
  EXPECT_EQ(code.find_first_of(" \n\t"), std::string::npos);
  SaveCode::Read r = SaveCode::Parse(code);
  // Must stop the test on a refusal, since r.values is dereferenced below and a refused code
  // leaves it null.
  ASSERT_EQ(r.problem, SaveCode::Problem::kNone) << r.why;
  EXPECT_EQ(r.version, 1);
  EXPECT_EQ(r.madeUtcMillis, 1798000000123);
  const PrefStore& out = *r.values;
  ASSERT_EQ(out.Keys(), in.Keys());
  for (const std::string& key : in.Keys()) {
    ASSERT_EQ(out.KindOf(key), in.KindOf(key)) << key;
    switch (in.KindOf(key)) {
      case PrefKind::kInt:
        EXPECT_EQ(out.GetInt(key), in.GetInt(key)) << key;
        break;
      case PrefKind::kFloat:
        EXPECT_EQ(FloatBits(out.GetFloat(key)), FloatBits(in.GetFloat(key))) << key;
        break;
      default:
        EXPECT_EQ(out.GetString(key), in.GetString(key)) << key;
        break;
    }
  }
  // An empty save is a code too, and white space a mail program adds is skipped.
  std::string empty = SaveCode::Write(MemoryPrefStore{}, 0);
  // The prefix "VELUNARA-SAVE-1:" has 16 characters, so cutting at 20 puts the line break four
  // characters into what follows the colon.
  std::string wrapped = "  \n" + empty.substr(0, 20) + "\r\n" + empty.substr(20) + "\n";
  SaveCode::Read e = SaveCode::Parse(wrapped);
  ASSERT_EQ(e.problem, SaveCode::Problem::kNone) << e.why;
  EXPECT_TRUE(e.values->Keys().empty());
}

TEST(SaveCodeTest, AnyOneChangedCharacterOrCutIsRefused) {
  MemoryPrefStore in;
  in.SetInt("DIAMOND_COUNT", 300);
  in.SetString("ALL_GAME_DATA", R"({"level":3})");
  const std::string code = SaveCode::Write(in, 1798000000000);
  // A '2' over the version digit makes the code look newer rather than damaged, so the loop asks
  // only for some problem, not for one kind.
  const char replacements[] = {'A', 'z', '0', '+', '/', '=', '-', '2'};
  for (size_t i = 0; i < code.size(); ++i) {
    for (char c : replacements) {
      // Putting in the character already there would leave a valid code, which Parse accepts.
      if (code[i] == c) continue;
      std::string changed = code;
      changed[i] = c;
      SaveCode::Read r = SaveCode::Parse(changed);
      EXPECT_NE(r.problem, SaveCode::Problem::kNone) << "taken with '" << c << "' at " << i;
      EXPECT_EQ(r.values, nullptr);
      EXPECT_FALSE(r.why.empty());
    }
  }
  // Stops one short of the full length, as the whole code is valid; n = 0 gives the empty text.
  for (size_t n = 0; n < code.size(); ++n)
    EXPECT_NE(SaveCode::Parse(code.substr(0, n)).problem, SaveCode::Problem::kNone) << n;
  EXPECT_EQ(SaveCode::Parse(code + "AAAA").problem, SaveCode::Problem::kDamaged);
}

TEST(SaveCodeTest, NewerAndForeignCodesSayWhatTheyAre) {
  std::string code = SaveCode::Write(MemoryPrefStore{}, 0);
  // Keeps everything after the colon, so only the version number differs from a code that parses.
  std::string newer = "VELUNARA-SAVE-7:" + code.substr(code.find(':') + 1);
  SaveCode::Read r = SaveCode::Parse(newer);
  EXPECT_EQ(r.problem, SaveCode::Problem::kNewer);
  EXPECT_EQ(r.version, 7);
  EXPECT_NE(r.why.find("version 7"), std::string::npos) << r.why;
  for (const char* text : {"", "hello", "VELUNARA-SAVE-:AAAA", "VELUNARA-SAVE-01:AAAA",
                           "VELUNARA-SAVE-1", "velunara-save-1:AAAA", "{\"level\":3}"})
    EXPECT_EQ(SaveCode::Parse(text).problem, SaveCode::Problem::kNotACode) << text;
}

}  // namespace
}  // namespace vel
