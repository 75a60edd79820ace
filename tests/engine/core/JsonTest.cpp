// Records: compact output in declared order, tolerant reads, errors as values, map wrappers.
#include <gtest/gtest.h>

#include "platform/json.h"

namespace vel {
namespace {

struct Row {
  int grade = 0;
  bool isUnlock = false;
  std::string name;
  std::vector<int> pieces;

  // The order of this tuple is the order of the written text, and the strings are its keys, so
  // moving or renaming an entry changes the stored form.
  static constexpr auto Fields() {
    return std::tuple{Field("grade", &Row::grade), Field("isUnlock", &Row::isUnlock),
                      Field("name", &Row::name), Field("pieces", &Row::pieces)};
  }
};

TEST(JsonTest, RecordRoundTripIsByteForByteInDeclaredOrder) {
  // Written without spaces and in the order of Fields, because the comparison is exact.
  const std::string text = R"({"grade":12,"isUnlock":true,"name":"Sun","pieces":[4,8]})";
  auto row = ParseRecord<Row>(text);
  ASSERT_TRUE(row);
  EXPECT_EQ(ToCompactJson(Json(*row)), text);
}

TEST(JsonTest, MissingOrMistypedFieldsReadAsZeroFalseOrEmpty) {
  // Grade and pieces are absent, the name has the wrong type and one key is unknown. None of this
  // fails the record, and the good field is still read.
  auto row = ParseRecord<Row>(R"({"name":5,"isUnlock":true,"extra":1})");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->grade, 0);
  EXPECT_TRUE(row->isUnlock);
  EXPECT_EQ(row->name, "") << "a number where text belongs reads as empty";
  EXPECT_TRUE(row->pieces.empty());
}

TEST(JsonTest, UnreadableTextIsAnErrorValueNotAnException) {
  std::string error;
  // "[1,2]" is valid JSON but not an object, so it cannot be read as a record and counts as
  // unreadable too.
  for (const char* bad : {"", "{", "not json", "[1,2]", "{\"grade\":}"}) {
    // Cleared for each text, so an earlier message cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(ParseRecord<Row>(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(JsonTest, WrongTypesAndOutOfRangeIntegersAreReportedAndClamped) {
  // Null gives zero and 7.9 loses its fraction, both without a problem noted. Integers outside the
  // range stop at the nearest limit and are noted: 2147483648 is one too high and becomes
  // 2147483647. Text holding digits is not converted; "5000" gives 0 and a problem.
  struct Case {
    const char* text;
    int grade;
    const char* problem;  // fragment of the one problem noted; empty for none
  } cases[] = {
      {R"({"grade":7})", 7, ""},
      {R"({"grade":null})", 0, ""},
      {R"({"grade":7.9})", 7, ""},
      {R"({"grade":-2147483648})", INT_MIN, ""},
      {R"({"grade":2147483648})", INT_MAX, "grade: integer 2147483648 is above 2147483647"},
      {R"({"grade":99999999999})", INT_MAX, "is above"},
      {R"({"grade":-99999999999})", INT_MIN, "is below"},
      {R"({"grade":1e300})", INT_MAX, "is above"},
      {R"({"grade":-1e300})", INT_MIN, "is below"},
      {R"({"grade":"5000"})", 0, "grade: expected an integer, found string"},
      {R"({"grade":true})", 0, "expected an integer, found boolean"},
  };
  for (const Case& c : cases) {
    RecordReadReport report;
    auto row = ParseRecord<Row>(c.text, nullptr, &report);
    ASSERT_TRUE(row) << c.text;
    EXPECT_EQ(row->grade, c.grade) << c.text;
    // A field counts as found when its key is present, even if its value was null, clamped or of
    // the wrong type.
    EXPECT_EQ(report.fieldsFound, 1) << c.text;
    if (*c.problem) {
      ASSERT_EQ(report.problems.size(), 1u) << c.text;
      EXPECT_NE(report.problems[0].find(c.problem), std::string::npos) << report.problems[0];
    } else {
      // The message is built only when the check fails, so front() is not called on the empty list
      // of a passing case.
      EXPECT_TRUE(report.Clean()) << c.text << ": " << report.problems.front();
    }
  }
  RecordReadReport nested;
  // A bad element becomes 0 and keeps its place, so the ones after it do not shift. The problem
  // names its position counted from zero. Problems follow the declared order: the name comes first
  // although the text has the pieces first.
  auto row = ParseRecord<Row>(R"({"pieces":[1,"x",3],"name":[],"other":1})", nullptr, &nested);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->pieces, (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(nested.fieldsFound, 2) << "unknown fields are not counted";
  EXPECT_EQ(nested.problems,
            (std::vector<std::string>{"name: expected a text, found array",
                                      "pieces[1]: expected an integer, found string"}));
}

TEST(JsonTest, DicSerializationKeepsInsertionOrderBothWays) {
  // The map is stored as two parallel lists. The keys are added out of alphabetical order, so
  // sorting them would show.
  DicSerialization<std::string, int> d;
  d.target["Sun"] = 1;
  d.target["Mercury"] = 2;
  d.target["Earth"] = 3;
  EXPECT_EQ(ToCompactJson(Json(d)), R"({"keys":["Sun","Mercury","Earth"],"values":[1,2,3]})");

  // There is one value more than there are keys; the 40 has no key and is dropped, and does not
  // reappear when the map is written again.
  auto back = Json::parse(R"({"keys":["Venus","Sun","Mars"],"values":[10,20,30,40]})")
                  .get<DicSerialization<std::string, int>>();
  std::vector<std::string> order;
  for (auto& [k, v] : back.target) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"Venus", "Sun", "Mars"})) << "read in stored order";
  back.target["Earth"] = 50;  // a key new in the definitions goes last
  EXPECT_EQ(ToCompactJson(Json(back)),
            R"({"keys":["Venus","Sun","Mars","Earth"],"values":[10,20,30,50]})");

  // The reverse case: key 3 has no value and is left out rather than given a zero.
  auto shorter =
      Json::parse(R"({"keys":[1,2,3],"values":[10,20]})").get<DicSerialization<int, int>>();
  EXPECT_EQ(shorter.target, (OrderedMap<int, int>{{1, 10}, {2, 20}}))
      << "pairs up to the shorter list";

  ListSerialization<int> l;
  l.target = {3, 4};
  EXPECT_EQ(ToCompactJson(Json(l)), R"({"target":[3,4]})");
}

// The second "a" replaces the value 1 with 3 but stays ahead of "b". Reading goes on after the
// duplicate, which is reported in the log and not as a failure.
TEST(JsonTest, DicSerializationLogsADuplicateKeyAndKeepsItsFirstPlace) {
  LogCapture log;
  auto d = Json::parse(R"({"keys":["a","b","a"],"values":[1,2,3]})")
               .get<DicSerialization<std::string, int>>();
  EXPECT_EQ(d.target, (OrderedMap<std::string, int>{{"a", 3}, {"b", 2}}));
  EXPECT_TRUE(log.Contains(R"(DicSerialization: key "a" is listed twice)"));
}

}  // namespace
}  // namespace vel
