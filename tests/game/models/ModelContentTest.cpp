// The generated body content, checked from the paths the game asks for: every shattered model
// has exactly its table's pieces, hidden, sharing one mesh and one material, and they tile their
// shell; every whole model, texture, picture, slot template, background and satellite loads; the
// same path always gives the same model.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/models/BodyKeys.h"
#include "game/models/BodyLook.h"
#include "game/models/IPlanetModel.h"
#include "game/models/ModelFactory.h"
#include "game/models/ModelPath.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/progress/GameData.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace vel::test {
namespace {

// The model paths of one body layer as the model classes build them, one per model (A, B, C).
std::vector<std::string> LayerPaths(int galaxy, int slot, int layer, bool shattered) {
  // Whole and shattered variants of a layer differ only in this folder and in the "_shatter"
  // ending, so one flag switches between both sets of paths.
  std::string folder =
      "Prefabs/Planets_" + std::to_string(galaxy) + (shattered ? "/Seperate/" : "/Whole/");
  std::string end = std::to_string(layer) + (shattered ? "_shatter" : "");
  std::string g = std::to_string(galaxy);
  // Slot 0 of galaxies 1 and 5 is named "Sun" with no galaxy prefix; slot 0 of galaxy 4 has no
  // special case and falls through to the numbered form at the end.
  if (slot == 0 && (galaxy == 1 || galaxy == 5)) return {folder + "Sun_Layer" + end};
  // Model A carries no letter and the later models put theirs before the layer number: layer 3 of
  // model B ends in "2_Planet1_LayerB3".
  if (slot == 0 && galaxy == 2)
    return {folder + "2_Planet1_Layer" + end, folder + "2_Planet1_LayerB" + end};
  if (slot == 0 && galaxy == 3)
    return {folder + "3_Planet1_Layer" + end, folder + "3_Planet1_LayerB" + end,
            folder + "3_Planet1_LayerC" + end};
  if (galaxy == 1)
    return {folder + GameData::PLANETS_NAME[static_cast<size_t>(slot)] + "_Layer" + end};
  // Slots count from 0 but the names count from 1: galaxy 2, slot 1, whole layer 3 gives
  // "Prefabs/Planets_2/Whole/2_Planet2_Layer3".
  return {folder + g + "_Planet" + std::to_string(slot + 1) + "_Layer" + end};
}

// Each test gets its own engine on the real assets directory, because the checks load content
// through Resources by path.
class ModelContentTest : public ::testing::Test {
 protected:
  ModelContentTest() {
    Engine::Options o;
    o.assetsDir = Engine::DefaultAssetsDir();
    engine = std::make_unique<Engine>(o, nullptr, nullptr);
  }
  // Declared before the engine, so it is constructed first and destroyed last and the engine's
  // whole lifetime falls inside the capture.
  LogCapture log;
  std::unique_ptr<Engine> engine;
};

// Walks every galaxy, slot and layer, loading the shattered models first and then their whole
// counterparts, and compares the totals at the end.
TEST_F(ModelContentTest, EveryLayerHasItsTablesPiecesHiddenInOneBatchAndAWholeModel) {
  int shatteredModels = 0, wholeModels = 0, pieces = 0, largest = 0;
  for (int galaxy = 1; galaxy <= 5; ++galaxy)
    for (int slot = 0; slot < BodyKeys::Count(galaxy); ++slot) {
      auto table = GameData::GetPlanetPiecesIn(galaxy, slot);
      // Entry 0 of the table is the glow before any model exists, so layers start at 1. Mercury's
      // {10, 766, 881, 515} has three layers.
      for (int layer = 1; layer < static_cast<int>(table.size()); ++layer) {
        std::vector<std::string> paths = LayerPaths(galaxy, slot, layer, true);
        // A layer of a multiple sun is spread over several models, so the pieces are summed over
        // all its paths before they are compared with the table.
        int layerPieces = 0;
        for (const std::string& path : paths) {
          SCOPED_TRACE(path);
          auto tpl = Resources::LoadTemplate(path);
          ASSERT_TRUE(tpl);
          const Node& root = tpl->Root();
          EXPECT_FALSE(root.ActiveSelf()) << "a shattered model starts hidden";
          const Mesh* mesh = nullptr;
          const Material* material = nullptr;
          for (int i = 0; i < root.ChildCount(); ++i) {
            const Node* piece = root.Child(i);
            auto* r = piece->GetComponent<MeshRenderer>();
            ASSERT_TRUE(r);
            // Piece 0 sets the reference; the other pieces must point to the very same mesh and
            // material objects, since equal copies would not share a batch.
            if (i == 0) {
              mesh = r->mesh.get();
              material = r->sharedMaterial.get();
              EXPECT_LE(mesh->TriangleCount(), 12);
            }
            // Stops at the first bad piece, so a broken model reports one failure instead of one
            // for each of its hundreds of pieces.
            if (piece->ActiveSelf() || r->mesh.get() != mesh ||
                r->sharedMaterial.get() != material) {
              ADD_FAILURE() << "piece " << i << " is shown or leaves the model's batch";
              break;
            }
          }
          largest = std::max(largest, root.ChildCount());
          layerPieces += root.ChildCount();
          ++shatteredModels;
        }
        EXPECT_EQ(layerPieces, table[static_cast<size_t>(layer)])
            << "galaxy " << galaxy << " slot " << slot << " layer " << layer;
        pieces += layerPieces;
        for (const std::string& path : LayerPaths(galaxy, slot, layer, false)) {
          auto tpl = Resources::LoadTemplate(path);
          ASSERT_TRUE(tpl) << path;
          // A whole model carries its renderer on the root itself, whereas a shattered one has a
          // renderer on each child.
          auto* r = tpl->Root().GetComponent<MeshRenderer>();
          ASSERT_TRUE(r && r->sharedMaterial) << path;
          // Every texture is one the generator makes; the outer layer's is painted here (the
          // painting of all 153 would take most of a second).
          const std::string& texture = r->sharedMaterial->GetTexture("_MainTex");
          EXPECT_TRUE(ModelPath::ParseTexture(texture)) << texture;
          // The last table index is the outer layer: with four entries that is layer 3, and 3 + 1
          // == 4.
          if (layer + 1 == static_cast<int>(table.size())) {
            auto picture = Resources::LoadPicture(texture);
            ASSERT_TRUE(picture) << texture;
          }
          ++wholeModels;
        }
      }
      // The templates of this body have gone out of scope here, so their assets can be released
      // before the next body loads and memory does not grow over the whole walk.
      Resources::UnloadUnusedAssets();
    }
  // These totals pin the content as a whole: a changed piece table or an added body must change
  // them too. Shattered and whole counts agree because each shattered path has one whole
  // counterpart, and 881 is the size of Mercury's second layer.
  EXPECT_EQ(shatteredModels, 153);
  EXPECT_EQ(wholeModels, 153);
  EXPECT_EQ(pieces, 96367);
  EXPECT_EQ(largest, 881);
  EXPECT_FALSE(log.Contains("Resources:")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

TEST_F(ModelContentTest, TheTwinSunsOddLayerIsSplitSoThatItEndsOnB) {
  auto a = Resources::LoadTemplate("Prefabs/Planets_2/Seperate/2_Planet1_Layer2_shatter");
  auto b = Resources::LoadTemplate("Prefabs/Planets_2/Seperate/2_Planet1_LayerB2_shatter");
  ASSERT_TRUE(a && b);
  // The layer has 1323 pieces, and 1323 / 2 leaves one over: A gets 661 and B gets 662, which is
  // why the last piece lands on B.
  EXPECT_EQ(a->Root().ChildCount(), 661);
  EXPECT_EQ(b->Root().ChildCount(), 662);
}

TEST_F(ModelContentTest, PathsThatNameNoBodyAreRefused) {
  for (const char* path : {"Prefabs/Planets_1/Seperate/Sun_Layer4_shatter",    // 3 layers
                           "Prefabs/Planets_1/Seperate/Pluto_Layer1_shatter",  // no such body
                           "Prefabs/Planets_2/Seperate/2_Planet9_Layer1_shatter",
                           "Prefabs/Planets_2/Seperate/2_Planet2_LayerB1_shatter",  // no model B
                           "Prefabs/Planets_3/Whole/2_Planet1_Layer1",  // another galaxy's name
                           "Prefabs/Planets_1/Seperate/Sun_Layer01_shatter",
                           "Prefabs/Planets_6/Whole/6_Planet1_Layer1"}) {
    // Both entrances must refuse the path: the parser by itself and the loader that the game goes
    // through.
    EXPECT_FALSE(ModelPath::Parse(path)) << path;
    EXPECT_FALSE(Resources::LoadTemplate(path)) << path;
  }
  auto twinB = ModelPath::Parse("Prefabs/Planets_2/Whole/2_Planet1_LayerB3");
  ASSERT_TRUE(twinB);
  // Parts count from 0, so A is 0 and B is 1.
  EXPECT_EQ(twinB->part, 1);
  EXPECT_EQ(twinB->layer, 3);
  EXPECT_FALSE(twinB->shattered);
}

TEST_F(ModelContentTest, TheSamePathAlwaysGivesTheSameModel) {
  ModelPath p = *ModelPath::Parse("Prefabs/Planets_3/Seperate/3_Planet4_Layer2_shatter");
  // Calls the factory directly and twice, so the comparison is between two separate builds and not
  // between two uses of one loaded template.
  auto first = ModelFactory::BuildShattered(p);
  auto second = ModelFactory::BuildShattered(p);
  ASSERT_EQ(first->ChildCount(), second->ChildCount());
  for (int i = 0; i < first->ChildCount(); ++i) {
    // Compared exactly, without a tolerance: any random choice in the build must come out the same
    // each time for a given path.
    ASSERT_EQ(first->Child(i)->LocalPosition(), second->Child(i)->LocalPosition()) << i;
    Color x = first->Child(i)->GetComponent<MeshRenderer>()->color;
    Color y = second->Child(i)->GetComponent<MeshRenderer>()->color;
    ASSERT_TRUE(x.r == y.r && x.g == y.g && x.b == y.b) << i;
  }
}

// The first pieces a layer shows: a star's are scattered over its whole shell (matter gathering
// round its core), a planet's fill it from the north pole down.
TEST_F(ModelContentTest, AStarsFirstPiecesScatterOverItsShellAPlanetsStartAtThePole) {
  struct Case {
    const char* path;
    bool scattered;
  };
  const Case cases[] = {{"Prefabs/Planets_1/Seperate/Sun_Layer1_shatter", true},
                        {"Prefabs/Planets_4/Seperate/4_Planet1_Layer1_shatter", true},
                        {"Prefabs/Planets_1/Seperate/Earth_Layer1_shatter", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto model = ModelFactory::BuildShattered(*ModelPath::Parse(c.path));
    ASSERT_GT(model->ChildCount(), 100);
    // The pieces sit on one shell, so the first one's distance gives the radius, and dividing y by
    // it yields a height from -1 at the south pole to 1 at the north.
    float r = model->Child(0)->LocalPosition().Magnitude();
    int north = 0, south = 0;
    for (int i = 0; i < 20; ++i) {
      // The part of a sphere above height 0.3 is (1 - 0.3) / 2 = 35% of its surface, so about 7 of
      // 20 scattered pieces belong there and 3 is a loose floor. Filled evenly from the pole, 20
      // of more than 100 pieces stay above a height of about 0.6.
      float y = model->Child(i)->LocalPosition().y / r;
      north += y > 0.3f;
      south += y < -0.3f;
    }
    if (c.scattered) {
      EXPECT_GE(north, 3);
      EXPECT_GE(south, 3);
    } else {
      EXPECT_EQ(north, 20);
    }
  }
}

// Every point of a shell lies inside the inner circle of its nearest piece's hexagon, so no
// gap shows between pieces, for every piece count a shell has.
TEST_F(ModelContentTest, PiecesCoverTheirShellWithoutGaps) {
  // A set, because coverage depends only on the number of pieces: models with equal counts need a
  // single check.
  std::set<int> counts;
  for (int galaxy = 1; galaxy <= 5; ++galaxy)
    for (int slot = 0; slot < BodyKeys::Count(galaxy); ++slot) {
      auto table = GameData::GetPlanetPiecesIn(galaxy, slot);
      int parts = ModelPath::PartsOf(galaxy, slot);
      for (size_t layer = 1; layer < table.size(); ++layer)
        for (int part = 0; part < parts; ++part)
          counts.insert(ModelPath::PartPieces(table[layer], parts, part));
    }
  // The fixed seed makes a failure repeat with the same sample points.
  std::mt19937 random(5);
  std::normal_distribution<float> normal;
  for (int count : counts) {
    std::vector<Vector3> centres = ModelFactory::FibonacciDirections(count);
    // 0.866 is the square root of 3 over 2, a hexagon's inner radius divided by its corner radius.
    // The inner circle is used because it is covered however the piece is turned. The radius of 1
    // matches the unit directions.
    float reach = ModelFactory::PieceRim(count, 1.0f) * 0.866f;  // the hexagon's inner circle
    float worst = 0;
    for (int k = 0; k < 400; ++k) {
      // Three independent normal values, normalized, give directions spread evenly over the
      // sphere; uniform coordinates would crowd toward the corners of a cube.
      Vector3 d = Vector3{normal(random), normal(random), normal(random)}.Normalized();
      // Any start above 2 works, as two points on a unit sphere are at most 2 apart.
      float nearest = 10;
      for (Vector3 c : centres) nearest = std::min(nearest, Vector3::Distance(c, d));
      worst = std::max(worst, nearest);
    }
    EXPECT_LT(worst, reach) << count << " pieces";
  }
}

TEST_F(ModelContentTest, RingPiecesCoverTheRing) {
  ModelPath p = *ModelPath::Parse("Prefabs/Planets_1/Seperate/Saturn_Layer6_shatter");
  auto ring = ModelFactory::BuildShattered(p);
  ASSERT_EQ(ring->ChildCount(), 600);
  const Mesh* mesh = ring->Child(0)->GetComponent<MeshRenderer>()->mesh.get();
  // Takes the corner radius from the mesh that was really built, measured in the piece's own x-y
  // plane, so the check follows the piece's true size.
  float rim = 0;
  for (Vector3 v : mesh->vertices) rim = std::max(rim, std::hypot(v.x, v.y));
  // The 6 here is Saturn's slot in galaxy 1; that the ring is also layer 6 in the path is a
  // coincidence.
  BodyLook look = BodyLook::For(1, 6);
  Quaternion tilt = Quaternion::Euler(BodyLook::kRingTilt, 0, 0);
  std::mt19937 random(9);
  std::uniform_real_distribution<float> u(0, 1);
  for (int k = 0; k < 500; ++k) {
    // The radius is drawn evenly between the two edges, not by area, so samples lie denser near
    // the inner edge.
    float r = look.RingInner() + (look.RingOuter() - look.RingInner()) * u(random);
    float a = 6.2831853f * u(random);
    // The point is made in the flat x-z plane and then tilted like the ring, because the piece
    // positions it is compared with already include the tilt.
    Vector3 q = tilt * Vector3{r * std::cos(a), 0, r * std::sin(a)};
    float nearest = 1e9f;
    for (int i = 0; i < ring->ChildCount(); ++i)
      nearest = std::min(nearest, Vector3::Distance(ring->Child(i)->LocalPosition(), q));
    ASSERT_LT(nearest, rim * 0.866f) << "a gap at radius " << r;
  }
}

TEST_F(ModelContentTest, EverySlotBackgroundSatelliteAndPictureTheGameAsksForLoads) {
  // Slot templates and backgrounds are checked for galaxies 2 to 5 only; the satellites and
  // pictures below cover all five.
  for (int galaxy = 2; galaxy <= 5; ++galaxy) {
    SCOPED_TRACE(galaxy);
    auto slots = Resources::LoadTemplate("Planets/Planets_" + std::to_string(galaxy));
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->Root().ChildCount(), BodyKeys::Count(galaxy));
    for (int i = 0; i < slots->Root().ChildCount(); ++i) {
      const Node* slot = slots->Root().Child(i);
      // The slot and its first child must both carry the body's key, and the child order must
      // match the slot index.
      EXPECT_EQ(slot->name, BodyKeys::Key(galaxy, i));
      EXPECT_TRUE(slot->GetComponent<CelestialOrbit>()) << slot->name;
      ASSERT_GT(slot->ChildCount(), 0);
      EXPECT_EQ(slot->Child(0)->name, BodyKeys::Key(galaxy, i)) << "the achievement key";
      EXPECT_TRUE(slot->Child(0)->GetComponent<IPlanetModel>()) << slot->name;
    }
    EXPECT_TRUE(Resources::LoadTemplate("Prefabs/Background/Background_" + std::to_string(galaxy)));
  }
  // Satellites of every galaxy's table.
  auto table = Resources::LoadText("JsonData/satellite_data");
  // Checks both the file and its parsed content, since the loops below dereference the two without
  // looking again.
  ASSERT_TRUE(table && table->AsJson());
  for (int galaxy = 1; galaxy <= 5; ++galaxy)
    for (const Json& s : (*table->AsJson())["sateDataList" + std::to_string(galaxy)]) {
      std::string path =
          "Prefabs/Satellite/" + std::to_string(galaxy) + "/" + s["name"].get<std::string>();
      auto tpl = Resources::LoadTemplate(path);
      ASSERT_TRUE(tpl) << path;
      EXPECT_GT(tpl->Root().ChildCount(), 0) << path;
    }
  // The pictures of the upgrade list's rows, the achievements and the finish banner.
  int pictures = 0;
  for (int galaxy = 1; galaxy <= 5; ++galaxy) {
    auto rows = Resources::LoadText("JsonData/ShopList/ShopList_" + std::to_string(galaxy));
    ASSERT_TRUE(rows && rows->AsJson());
    // Rows carry no slot number that is read here: their order in the file is their slot, so a
    // moved row fails the cover and name checks.
    int slot = 0;
    for (const Json& row : (*rows->AsJson())["data"]) {
      std::string cover = row["cover"].get<std::string>();
      EXPECT_EQ(cover, BodyKeys::PicturePath(galaxy, slot));
      EXPECT_EQ(row["name"].get<std::string>(), BodyKeys::Term(galaxy, slot));
      auto picture = Resources::LoadPicture(cover);
      ASSERT_TRUE(picture) << cover;
      // Byte offset of the middle pixel at four bytes a pixel, with alpha as the fourth byte. For
      // a 128 by 128 picture it is (64 * 128 + 64) * 4 = 33024, and the alpha is at 33027.
      size_t centre =
          (static_cast<size_t>(picture->height / 2) * picture->width + picture->width / 2) * 4;
      EXPECT_EQ(picture->pixels[centre + 3], 255) << cover << " shows its body";
      // Byte 3 is the alpha of the very first pixel, which lies in a corner.
      EXPECT_EQ(picture->pixels[3], 0) << cover << " has a clear corner";
      ++pictures;
      ++slot;
    }
  }
  // Guards against a list that loads but has lost rows, which the loop alone would pass over
  // silently.
  EXPECT_EQ(pictures, 42);
  EXPECT_FALSE(log.Contains("Resources:")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

}  // namespace
}  // namespace vel::test
