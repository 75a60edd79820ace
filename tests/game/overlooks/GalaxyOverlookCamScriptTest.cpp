// The galaxy map's labels on the real "MyGalaxy" scene: one per galaxy, shown for the Milky Way
// and for galaxies above 80 % of the stored record, placed over their galaxies in the map
// camera's part of the screen (names kept whole at its sides), hidden outside the label area
// whatever the rule says, renamed with the language, dropped with a destroyed galaxy, and gone
// during the flight into a galaxy.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/galaxy/GalaxySystemControl.h"
#include "game/overlooks/GalaxyOverlookCamScript.h"
#include "game/overlooks/OverlookLayout.h"
#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace vel {
namespace {

// A record with `counts[g - 1]` bodies in galaxy g; the last body of a galaxy in `finished` is at
// its maximum grade.
AllPlanetData RecordOf(std::vector<int> counts, int finished = 0) {
  AllPlanetData r = AllPlanetData::NewRecord(1);
  for (int g = 1; g <= static_cast<int>(counts.size()); ++g) {
    auto* list = r.PlanetList(g);
    list->clear();
    for (int i = 0; i < counts[static_cast<size_t>(g - 1)]; ++i)
      list->push_back(PlanetData{i, "", 1, false});
    if (g == finished && !list->empty()) list->back().isMaxGrade = true;
  }
  return r;
}

class GalaxyOverlookCamScriptTest : public ::testing::Test {
 protected:
  GalaxyOverlookCamScriptTest() : engine(Engine::Options{}, nullptr, nullptr) {
    Localization::SetLanguage("English");
  }
  void Open(const AllPlanetData* record, bool firstVisit = false) {
    if (!firstVisit) Constants::NoFirstPlay();
    if (record) GameData::SaveAllGameData(GameData::ToJsonText(*record));
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
    engine.Advance(2.5);  // past the opening camera move
    Node* cam = SceneManager::Find("MainCamera");
    script = cam->GetComponent<GalaxyOverlookCamScript>();
    camera = cam->GetComponent<Camera>();
    ASSERT_TRUE(script && camera);
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (auto& label : script->indicatorList) shown.push_back(label->ActiveSelf());
    return shown;
  }
  Node* Overlay() { return script->indicatorParent.Get(); }
  Node* Galaxy(const char* name) { return SceneManager::Find("Galaxies")->Find(name); }

  LogCapture quiet;
  Engine engine;
  GalaxyOverlookCamScript* script = nullptr;
  Camera* camera = nullptr;
};

TEST_F(GalaxyOverlookCamScriptTest, TheMilkyWayAndGalaxiesAboveEightyPercentAreLabelled) {
  // Andromeda with 7 of its bodies (77 %) stays unlabelled, Orion with 8 (88 %) and Triangulum
  // finished (100 %) are labelled.
  AllPlanetData record = RecordOf({9, 7, 8, 8}, 4);
  Open(&record);
  ASSERT_EQ(script->indicatorList.size(), 6u);
  EXPECT_EQ(Overlay()->ChildCount(), 7) << "the slot and six labels";
  EXPECT_EQ((std::vector<int>(script->percentArray.begin(), script->percentArray.begin() + 4)),
            (std::vector<int>{90, 77, 88, 100}));
  // Every galaxy is in the label area from the map's start position, so only the rule decides.
  for (auto& body : script->targetList)
    ASSERT_TRUE(OverlookLayout::InLabelArea(camera->WorldToViewportPoint(body->Position())))
        << body->name;
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, true, false, false}));
  EXPECT_EQ(script->nameTextList[0]->text, "Milky Way");
  EXPECT_EQ(script->nameTextList[2]->text, "Orion");

  // The map camera draws into the top of the screen: each label stands on its galaxy there.
  ASSERT_LT(camera->rect.height, 1.0f);
  for (size_t i : {0u, 2u}) {
    Vector3 at = camera->WorldToScreenPoint(script->targetList[i]->Position());
    EXPECT_NEAR(script->indicatorList[i]->Position().x, at.x, 1.0f) << i;
    EXPECT_NEAR(script->indicatorList[i]->Position().y, at.y, 1.0f) << i;
  }
  EXPECT_GT(script->nameTextList[0]->fontSize, 20) << "the Milky Way is nearer than 20";

  Localization::SetLanguage("Chinese(Simplified)");
  EXPECT_EQ(script->nameTextList[0]->text, "银河系");
  EXPECT_EQ(script->nameTextList[2]->text, "猎户座星系");
}

TEST_F(GalaxyOverlookCamScriptTest, ALabelOutsideTheAreaStaysHiddenAndADestroyedGalaxyIsDropped) {
  AllPlanetData record = RecordOf({9, 7, 8, 8}, 4);
  Open(&record);
  // Orion leaves the area while Andromeda's hidden label stays in it.
  Galaxy("Orion")->SetPosition({60, 0, 0});
  engine.RunFrames(2);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, true, false, false}));

  // Triangulum at the right side of the area: its name moves in so none of it is cut, while
  // the arrow stays on the galaxy.
  Galaxy("Triangulum")->SetPosition(camera->ViewportToWorldPoint({0.949f, 0.5f, 18}));
  engine.RunFrames(1);
  Node* label = script->indicatorList[3].Get();
  EXPECT_TRUE(label->ActiveSelf());
  Node* back = label->Find("Back");
  float half = back->GetComponent<RectTransform>()->SizeDelta().x * 0.5f * label->LossyScale().x;
  EXPECT_LE(back->Position().x + half, Device::Current().ScreenSize().x + 0.5f);
  EXPECT_NEAR(label->Find("Name")->Position().x, back->Position().x, 0.01f);
  EXPECT_NEAR(label->Find("Arrow")->Position().x,
              camera->WorldToScreenPoint(Galaxy("Triangulum")->Position()).x, 1.0f);

  Destroy(Galaxy("Andromeda"));
  engine.RunFrames(1);
  ASSERT_EQ(script->indicatorList.size(), 5u);
  EXPECT_EQ(Overlay()->ChildCount(), 6);
  EXPECT_EQ(script->nameTextList[1]->text, "Orion") << "the later labels keep their galaxies";
}

TEST_F(GalaxyOverlookCamScriptTest, FirstVisitAndFlightHideTheLabels) {
  // No record stored: the Milky Way's label only; on a first visit the title names it instead.
  Open(nullptr, true);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_FALSE(Overlay()->ActiveSelf());

  Open(nullptr);
  Node* overlay = Overlay();
  auto* control = SceneManager::Find("MainContainer")->GetComponent<GalaxySystemControl>();
  EXPECT_TRUE(overlay->ActiveSelf());
  Node* galaxies = SceneManager::Find("Galaxies");
  control->LoadScene("MyGame", 1);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_FALSE(galaxies->ActiveSelf());
}

}  // namespace
}  // namespace vel
