// Every saved or shipped record of the game reads back and writes out byte for byte as the
// fixtures under tests/assets/Records hold them (texts written by the game before its records
// were declared as field lists), and a record built in code writes exactly that text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/economy/AllSateData.h"
#include "game/economy/ShopJsonList.h"
#include "game/progress/AllPlanetData.h"
#include "game/progress/SinglePlanetEntity.h"
#include "platform/json.h"

namespace vel {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VELUNARA_TEST_ASSETS) + "/Records/" + name + ".json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

PlanetData Sun() { return {0, "Sun", 2088, true}; }

SateData Moon() { return {0, "Moon", "Earth", 2, 5, 20, 4000, 3, true, true}; }

SateData Phobos() { return {1, "Phobos", "Mars", 0, 3, 10, 9000, 4, false, false}; }

ShopListEnity MercuryRow() {
  return {"1", "Mercury", "Sprites/Planets/Mercury", false, 17, 34, 170, true, false};
}

AllPlanetData Progress() {
  AllPlanetData r;
  r.level = 12;
  r.ex = 37;
  r.atomNum = 2147483646;
  r.atomNumLevel = 2;
  r.galaxyLevel = 3;
  r.planetList1 = {Sun(), {1, "Mercury", 17, false}};
  r.planetList2 = {{0, "Sun", 1, false}};
  return r;
}

SinglePlanetEntity SinglePlanet() {
  SinglePlanetEntity e = SinglePlanetEntity::DefaultRecord();
  e.name = "Plan\xC3\xA8te \"\xCE\xA9\" \\ \xE6\x98\x9F";  // accents, quotes, a backslash, CJK
  e.canRename = 1;
  e.moneyNum = -5;
  e.grades = {300, 12, 0, 1};
  return e;
}

AllSateData Satellites() {
  AllSateData r;
  r.sateDataList1 = {Moon(), Phobos()};
  r.sateDataList3 = {Phobos()};
  return r;
}

ShopJsonList ShopRows() {
  ShopJsonList l;
  l.data = {MercuryRow(), {"2", "Venus", "Sprites/Planets/Venus"}};
  return l;
}

// Writes `expected`, reads the fixture, and writes what was read.
template <class T>
void CheckRoundTrip(const std::string& fixture, const T& expected) {
  const std::string text = Fixture(fixture);
  ASSERT_FALSE(text.empty()) << "missing fixture " << fixture;
  EXPECT_EQ(ToCompactJson(Json(expected)), text) << fixture << ": written from the record";
  RecordReadReport report;
  std::optional<T> read = ParseRecord<T>(text, nullptr, &report);
  ASSERT_TRUE(read) << fixture;
  EXPECT_TRUE(*read == expected) << fixture << ": every field read back";
  EXPECT_TRUE(report.Clean()) << fixture << ": " << report.problems.front();
  EXPECT_EQ(ToCompactJson(Json(*read)), text) << fixture << ": read and written again";
}

TEST(RecordRoundTripTest, EveryRecordTypeMatchesItsFixtureByteForByte) {
  CheckRoundTrip("PlanetData", Sun());
  CheckRoundTrip("AllPlanetData", Progress());
  CheckRoundTrip("SinglePlanetEntity", SinglePlanet());
  CheckRoundTrip("SateData", Moon());
  CheckRoundTrip("AllSateData", Satellites());
  CheckRoundTrip("ShopListEnity", MercuryRow());
  CheckRoundTrip("ShopJsonList", ShopRows());
}

TEST(RecordRoundTripTest, ANewProgressRecordReadsAsTheGameWritesIt) {
  AllPlanetData r = AllPlanetData::NewRecord(1);
  r.planetList1.push_back({0, "Sun", 1, false});
  EXPECT_EQ(
      ToCompactJson(Json(r)),
      R"({"level":1,"ex":0,"atomNum":100,"atomNumLevel":1,"galaxyLevel":1,)"
      R"("planetList1":[{"index":0,"Name":"Sun","grade":1,"isMaxGrade":false}],)"
      R"("planetList2":[],"planetList3":[],"planetList4":[],"planetList5":[],"planetList6":[]})");
}

}  // namespace
}  // namespace vel
