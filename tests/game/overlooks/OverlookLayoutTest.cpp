// The overlook labels' formulas: lift and size by distance, the screen band, points behind the
// camera pushed to an edge, galaxy completion and which galaxy labels show.
#include <gtest/gtest.h>

#include "game/overlooks/OverlookLabel.h"
#include "game/overlooks/OverlookLayout.h"

namespace vel {
namespace {

// Up to 200 the lift falls by 350 over 150 units: at 125 it is 150 + 75/150 × 350 = 325. Beyond
// 200 it is 200 − distance/4, so 125 at 300. The Sun's font runs from 100 at 50 down to 50 at 200
// and stays there.
TEST(OverlookLayoutTest, TelescopeLabelsLiftAndShrinkWithDistance) {
  struct Case {
    float distance;
    float lift;
    int sunFont, otherFont;
    bool hidden;
  } cases[] = {{49.9f, 500.2f, 100, 80, true}, {50, 500, 100, 80, false}, {125, 325, 75, 60, false},
               {200, 150, 50, 40, false},      {300, 125, 50, 40, false}, {400, 100, 50, 40, false},
               {600, 50, 50, 40, false}};
  // Each distance is tried for both kinds of label: the lift is the same, and the other bodies'
  // font is four fifths of the Sun's, as 60 to 75. Below 50 a label is hidden, yet its lift is
  // still computed.
  for (const Case& c : cases) {
    LabelLook sun = OverlookLayout::TelescopeLabel(c.distance, true);
    LabelLook other = OverlookLayout::TelescopeLabel(c.distance, false);
    EXPECT_NEAR(sun.lift, c.lift, 0.1f) << c.distance;
    EXPECT_EQ(sun.fontSize, c.sunFont) << c.distance;
    EXPECT_EQ(other.fontSize, c.otherFont) << c.distance;
    EXPECT_EQ(sun.hidden, c.hidden) << c.distance;
    EXPECT_EQ(other.lift, sun.lift) << c.distance;
  }
  // Both formulas meet at 200.
  EXPECT_NEAR(OverlookLayout::TelescopeLabel(199.999f, true).lift, 150, 0.01f);
}

// At 5 the name stands 50 above its arrow, 85 against 35. At 40 the name's lift rests at 50 while
// the arrow's has gone below zero, so only the name's is held at a floor.
TEST(OverlookLayoutTest, GalaxyLabelsLiftTheirArrowAndNameBelowTwenty) {
  LabelLook near = OverlookLayout::GalaxyLabel(5, true);
  EXPECT_NEAR(near.arrowLift, 35, 1e-4f);
  EXPECT_NEAR(near.lift, 85, 1e-4f);
  EXPECT_EQ(near.fontSize, 70);
  EXPECT_EQ(OverlookLayout::GalaxyLabel(5, false).fontSize, 56);
  LabelLook far = OverlookLayout::GalaxyLabel(40, false);
  EXPECT_NEAR(far.lift, 50, 1e-4f);
  EXPECT_EQ(far.fontSize, 16);
  EXPECT_LT(far.arrowLift, 0) << "the arrow follows t in all cases";
}

TEST(OverlookLayoutTest, PointsBehindTheCameraGoToAnEdgeNotTheMiddle) {
  Vector2 screen{1080, 1920};
  // In front: the point itself, clamped to the screen.
  Vector2 front = OverlookLayout::LabelScreenPoint({0.25f, 0.5f, 10}, screen);
  // The input is a viewport point, with x and y as fractions of the screen and z as depth: 0.25 ×
  // 1080 = 270 and 0.5 × 1920 = 960.
  EXPECT_FLOAT_EQ(front.x, 270);
  EXPECT_FLOAT_EQ(front.y, 960);
  EXPECT_FLOAT_EQ(OverlookLayout::LabelScreenPoint({1.5f, -0.2f, 10}, screen).x, 1080);
  EXPECT_FLOAT_EQ(OverlookLayout::LabelScreenPoint({1.5f, -0.2f, 10}, screen).y, 0);
  // Behind, mirrored to the left half: pushed to the right edge.
  Vector2 back = OverlookLayout::LabelScreenPoint({0.3f, 0.4f, -5}, screen);
  // A negative z means behind. Mirroring (0.3, 0.4) gives (0.7, 0.6), and dividing by the larger,
  // 0.7, gives (1, 0.857): x lands on the edge at 1080 and y at about 1645.7.
  EXPECT_FLOAT_EQ(back.x, 1080);
  EXPECT_NEAR(back.y, 0.6f / 0.7f * 1920, 0.01f);
  Vector3 zero = OverlookLayout::Vector3Maxamize({-1, -2, 0});
  EXPECT_FLOAT_EQ(zero.x, -1) << "a largest of 0 counts as 1";
  EXPECT_FALSE(OverlookLayout::InLabelArea({0.5f, 0.95f, 1}));
  EXPECT_FALSE(OverlookLayout::InLabelArea({0.04f, 0.5f, 1}));
  EXPECT_TRUE(OverlookLayout::InLabelArea({0.5f, 0.5f, 1}));
}

TEST(OverlookLayoutTest, GalaxyLabelsShowForTheFirstGalaxyAndAboveEightyPercent) {
  // Only the last body's flag is set, and back() is not called on an empty list, where it would be
  // undefined.
  auto listOf = [](int count, bool lastDone) {
    std::vector<PlanetData> list(static_cast<size_t>(count));
    if (count > 0) list.back().isMaxGrade = lastDone;
    return list;
  };
  // The divisor is 10 for galaxies 1, 5 and 6 and 9 for 2 to 4, with the fraction dropped: 7/9
  // gives 77, 8/9 gives 88, 8/10 gives 80. A finished last body brings the listed cases to 100.
  // Exactly 80 is not enough to show.
  struct Case {
    int galaxy, count;
    bool lastDone;
    int percent;
    bool shown;
  } cases[] = {{2, 7, false, 77, false}, {3, 8, false, 88, true}, {4, 8, true, 100, true},
               {1, 9, false, 90, true},  {1, 9, true, 100, true}, {5, 8, false, 80, false},
               {6, 9, false, 90, true},  {3, 0, false, 0, false}, {2, 9, true, 100, true}};
  for (const Case& c : cases) {
    // A new record for each case leaves the other five galaxies empty, so the label can only
    // depend on the percentage of its own galaxy.
    AllPlanetData record;
    *record.PlanetList(c.galaxy) = listOf(c.count, c.lastDone);
    auto percents = OverlookLayout::GalaxyPercents(record);
    EXPECT_EQ(percents[static_cast<size_t>(c.galaxy - 1)], c.percent)
        << "galaxy " << c.galaxy << " with " << c.count;
    // Galaxy 1 is left out because its label shows at any percentage; that is checked after the
    // loop.
    if (c.galaxy > 1) {
      EXPECT_EQ(OverlookLayout::GalaxyLabelShown(static_cast<size_t>(c.galaxy - 1), percents),
                c.shown)
          << "galaxy " << c.galaxy << " with " << c.count;
    }
  }
  std::array<int, 6> none{};
  EXPECT_TRUE(OverlookLayout::GalaxyLabelShown(0, none)) << "the first galaxy always shows";
  // With every entry at 100, only the index can make the next two calls return false.
  std::array<int, 6> all{100, 100, 100, 100, 100, 100};
  EXPECT_FALSE(OverlookLayout::GalaxyLabelShown(6, all)) << "a seventh body has no entry";
  EXPECT_FALSE(OverlookLayout::GalaxyLabelShown(40, all));
}

TEST(OverlookLayoutTest, LabelBackingIsWiderForWideScripts) {
  // Width is added up per character, not per byte: "Марс" takes eight bytes in UTF-8 but counts as
  // 4 × 0.6 = 2.4, and "火星" takes six but counts as 2.
  EXPECT_NEAR(OverlookLabel::EstimatedWidth("Mars"), 4 * 0.56f, 1e-5f);
  EXPECT_NEAR(OverlookLabel::EstimatedWidth("火星"), 2.0f, 1e-5f);
  EXPECT_NEAR(OverlookLabel::EstimatedWidth("Марс"), 4 * 0.6f, 1e-5f);
}

}  // namespace
}  // namespace vel
