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
};

void to_json(Json& j, const Row& r) {
  j = Json::object();
  j["grade"] = r.grade;
  j["isUnlock"] = r.isUnlock;
  j["name"] = r.name;
  j["pieces"] = r.pieces;
}
void from_json(const Json& j, Row& r) {
  ReadField(j, "grade", r.grade);
  ReadField(j, "isUnlock", r.isUnlock);
  ReadField(j, "name", r.name);
  ReadField(j, "pieces", r.pieces);
}

TEST(JsonTest, RecordRoundTripIsByteForByteInDeclaredOrder) {
  const std::string text = R"({"grade":12,"isUnlock":true,"name":"Sun","pieces":[4,8]})";
  auto row = ParseRecord<Row>(text);
  ASSERT_TRUE(row);
  EXPECT_EQ(ToCompactJson(Json(*row)), text);
}

TEST(JsonTest, MissingOrMistypedFieldsReadAsZeroFalseOrEmpty) {
  auto row = ParseRecord<Row>(R"({"name":5,"isUnlock":true,"extra":1})");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->grade, 0);
  EXPECT_TRUE(row->isUnlock);
  EXPECT_EQ(row->name, "") << "a number where text belongs reads as empty";
  EXPECT_TRUE(row->pieces.empty());
}

TEST(JsonTest, UnreadableTextIsAnErrorValueNotAnException) {
  std::string error;
  for (const char* bad : {"", "{", "not json", "[1,2]", "{\"grade\":}"}) {
    error.clear();
    EXPECT_FALSE(ParseRecord<Row>(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(JsonTest, DicSerializationStoresParallelArraysAndRebuildsFromTheShorter) {
  DicSerialization<int, int> d(std::map<int, int>{{2, 20}, {1, 10}});
  EXPECT_EQ(ToCompactJson(Json(d)), R"({"keys":[1,2],"values":[10,20]})");
  auto back = Json::parse(R"({"keys":[1,2,3],"values":[10,20]})").get<DicSerialization<int, int>>();
  EXPECT_EQ(back.target, (std::map<int, int>{{1, 10}, {2, 20}}));
  ListSerialization<int> l;
  l.target = {3, 4};
  EXPECT_EQ(ToCompactJson(Json(l)), R"({"target":[3,4]})");
}

}  // namespace
}  // namespace vel
