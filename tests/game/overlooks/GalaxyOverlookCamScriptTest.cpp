// The galaxy map's labels: shown for the first galaxy and for galaxies above 80 % of the stored
// record, placed over their galaxies, and dropped with a destroyed galaxy.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/overlooks/GalaxyOverlookCamScript.h"
#include "game/progress/GameData.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace vel {
namespace {

class GalaxyOverlookCamScriptTest : public ::testing::Test {
 protected:
  void Build() {
    Node* map = Node::Create("Galaxies");
    for (int i = 0; i < 7; ++i) {
      Node* g = Node::Create("Galaxy" + std::to_string(i + 1), map);
      g->SetPosition({static_cast<float>(i - 3) * 1.5f, 0, 10});
    }
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    labels = Node::Create("Labels", canvas);
    labels->AddComponent<RectTransform>();
    Node::Create("Slot", labels)->AddComponent<RectTransform>();
    Node* cam = Node::Create("MapCamera");
    cam->SetActive(false);
    cam->SetLocalPosition({0, 0, -20});
    cam->AddComponent<Camera>()->fieldOfView = 60;
    script = cam->AddComponent<GalaxyOverlookCamScript>();
    script->indicatorParent = labels;
    script->planetsParent = map;
    cam->SetActive(true);
    engine.RunFrames(1);
  }
  LogCapture quiet;
  Engine engine{{}, nullptr, std::make_unique<FixedDevice>()};
  Node* labels = nullptr;
  GalaxyOverlookCamScript* script = nullptr;
};

TEST_F(GalaxyOverlookCamScriptTest, OnlyTheFirstGalaxyAndThoseAboveEightyPercentAreLabelled) {
  AllPlanetData record = AllPlanetData::NewRecord(1);
  record.planetList1.resize(9);
  record.planetList2.resize(7);  // 77 %: hidden
  record.planetList3.resize(8);  // 88 %: shown
  GameData::SaveDataWhenLeave(record);
  Build();
  ASSERT_EQ(script->indicatorList.size(), 7u);
  EXPECT_EQ(labels->ChildCount(), 8);
  EXPECT_EQ(script->percentArray[1], 77);
  EXPECT_EQ(script->percentArray[2], 88);
  std::vector<bool> shown;
  for (auto& l : script->indicatorList) shown.push_back(l->ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, false, false, false}))
      << "the seventh body has no entry in the table and stays hidden";

  Camera* cam = script->GetNode()->GetComponent<Camera>();
  Vector3 first = cam->WorldToScreenPoint(script->targetList[0]->Position());
  EXPECT_NEAR(script->indicatorList[0]->Position().x, first.x, 1.0f);
  EXPECT_EQ(script->nameTextList[0]->fontSize, 20) << "farther than 20: the far size";
  EXPECT_EQ(script->nameTextList[2]->fontSize, 16) << "labels after the first take 0.8";

  Destroy(script->targetList[2].Get());
  engine.RunFrames(1);
  EXPECT_EQ(script->indicatorList.size(), 6u);
  script->GetNode()->SetActive(false);
  EXPECT_EQ(labels->ChildCount(), 1);
}

TEST_F(GalaxyOverlookCamScriptTest, WithoutARecordOnlyTheFirstGalaxyShows) {
  Build();
  int shown = 0;
  for (auto& l : script->indicatorList) shown += l->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(script->indicatorList[0]->ActiveSelf());
}

}  // namespace
}  // namespace vel
