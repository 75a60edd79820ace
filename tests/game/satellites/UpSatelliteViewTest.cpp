// The satellite screen in the real main scene: which satellites the unlocked planets open, a
// purchase paid and stored at once and shown in orbit at once, the boost it raises, unsafe saved
// records, and the 40 pictures of the shipped table.
#include <gtest/gtest.h>

#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MainCanvasController.h"
#include "game/economy/SatelliteData.h"
#include "game/models/SatelliteFactory.h"
#include "game/progress/Constants.h"
#include "game/satellites/UpSatelliteItem.h"
#include "game/satellites/UpSatelliteView.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace vel::test {
namespace {

class UpSatelliteViewTest : public MyGameTest {
 protected:
  UpSatelliteViewTest() { realScreen = true; }

  UpSatelliteView* Open() {
    SceneManager::Find("Canvas")->GetComponent<MainCanvasController>()->ClickSatelliteBtn();
    engine.RunFrames(4);
    Node* view = SceneManager::Find("Canvas/UpSatelliteView");
    return view ? view->GetComponent<UpSatelliteView>() : nullptr;
  }
  // The row drawing satellite `id`, scrolled into view.
  static UpSatelliteItem* RowOf(UpSatelliteView& view, int id) {
    view.scrollList->ScrollToRow(id + 1);
    Node* row = view.scrollList->RowNode(id + 1);
    return row ? row->GetComponent<UpSatelliteItem>() : nullptr;
  }
  static bool Shown(Component* part) { return part && part->GetNode()->ActiveInHierarchy(); }
  static bool Shown(Node* part) { return part && part->ActiveInHierarchy(); }
  static std::vector<SavedPlanet> Planets(int n) { return std::vector<SavedPlanet>(n, {1}); }
  Node* SatelliteParent(const char* path) {
    Node* planets = SceneManager::Find("MainContainer/Planets");
    return planets ? planets->Find(path) : nullptr;
  }
  // Stores galaxy 1's satellites as given (the other galaxies from the table).
  static void StoreGalaxyOne(const std::vector<SateData>& list) {
    SatelliteData::GetSateData(1);  // seeds the stored copy from the table
    SatelliteData::SaveSateData(1, list);
  }
};

TEST_F(UpSatelliteViewTest, UnlockedPlanetsDecideWhichSatellitesAreForSale) {
  struct Case {
    int planetIndex, lastPlanet;
    bool unlock, available;
  } cases[] = {{1, 2, false, true}, {2, 2, false, false}, {3, 2, false, false}, {5, 8, false, true},
               {8, 8, false, true}, {8, 7, false, false}, {6, 2, true, true}};
  for (const Case& c : cases) {
    SateData s;
    s.planetIndex = c.planetIndex;
    s.unlock = c.unlock;
    EXPECT_EQ(SatelliteData::IsAvailableAt(s, c.lastPlanet), c.available)
        << "planet " << c.planetIndex << " with last unlocked " << c.lastPlanet;
  }

  // Three planets unlocked (last index 2): planet 1's satellite is for sale, planet 2's is not.
  SateData first, second;
  first.id = 0, first.name = "Sate_Moon", first.planetIndex = 1, first.gain = 20;
  first.unlockPlanetName = "Planet_Venus";
  second = first;
  second.id = 1, second.name = "Sate_Phobos", second.planetIndex = 2;
  StoreGalaxyOne({first, second});
  StoreRecord(1, 0, 0, Planets(3));
  Load();
  UpSatelliteView* view = Open();
  ASSERT_NE(view, nullptr);
  UpSatelliteItem* forSale = RowOf(*view, 0);
  UpSatelliteItem* locked = RowOf(*view, 1);
  ASSERT_TRUE(forSale && locked);
  EXPECT_TRUE(Shown(forSale->satelliteBtn.Get()) && forSale->satelliteBtn->interactable);
  EXPECT_EQ(forSale->diamondText->text, "30");
  EXPECT_EQ(forSale->gainText->text, "Boost +20%");
  EXPECT_FALSE(Shown(forSale->lockImage.Get()));
  EXPECT_FALSE(Shown(locked->satelliteBtn.Get()));
  EXPECT_TRUE(Shown(locked->lockImage.Get()));
  EXPECT_EQ(locked->lockText->text, "Venus\nUnlock");
  view->Close();
  engine.RunFrames(1);
  std::vector<SateData> stored = SatelliteData::GetSateData(1);
  EXPECT_TRUE(stored[0].unlock);
  EXPECT_FALSE(stored[1].unlock);

  // All nine planets of galaxy 1: every one of its satellites is for sale.
  SatelliteData::ClearSateData(1);
  StoreRecord(1, 0, 0, Planets(9));
  Load();
  view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->sateDatas.size(), 8u);
  for (int id = 0; id < 8; ++id) {
    UpSatelliteItem* row = RowOf(*view, id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_TRUE(row->satelliteBtn->interactable) << view->sateDatas[static_cast<size_t>(id)].name;
  }
}

TEST_F(UpSatelliteViewTest, APurchaseIsPaidStoredAndShownInOrbitAtOnce) {
  StoreRecord(1, 0, 0, Planets(9));
  Load();
  // A first visit makes them available; from the next start they are placed hidden in orbit.
  UpSatelliteView* view = Open();
  ASSERT_NE(view, nullptr);
  view->Close();
  StoreRecord(1, 0, 0, Planets(9));
  Load();
  engine.RunFrames(10);  // one satellite placed a frame
  Node* moonPlace = SatelliteParent("Earth/Sate_0");
  ASSERT_TRUE(moonPlace && moonPlace->ActiveSelf());
  Node* moon = moonPlace->Find("Sate_Moon");
  ASSERT_TRUE(moon && moon->ChildCount() > 0);
  EXPECT_FALSE(moon->Child(0)->ActiveSelf());

  Constants::SetDiamondCount(30);
  view = Open();
  ASSERT_NE(view, nullptr);
  UpSatelliteItem* row = RowOf(*view, 0);
  ASSERT_NE(row, nullptr);
  row->satelliteBtn->onClick.Invoke();
  EXPECT_EQ(Constants::GetDiamondCount(), 0);
  EXPECT_EQ(SatelliteData::OwnedCount(1), 1) << "stored with the diamonds, before any close";
  EXPECT_TRUE(moon->Child(0)->ActiveSelf()) << "the bought moon shows in orbit at once";
  EXPECT_TRUE(Shown(row->doneText.Get()));
  EXPECT_EQ(row->doneText->text, "Completed");
  EXPECT_FALSE(Shown(row->satelliteBtn.Get()));
  auto* diamonds = SceneManager::Find("Canvas/MainView/TopBar/DiamondBox/DiamondText");
  EXPECT_EQ(diamonds->GetComponent<Text>()->text, "0");
  // With nothing left, another satellite cannot be bought; a bought one never again.
  EXPECT_FALSE(view->BuySatellite(1));
  Constants::SetDiamondCount(29);
  EXPECT_FALSE(view->BuySatellite(1));
  Constants::SetDiamondCount(60);
  EXPECT_FALSE(view->BuySatellite(0));
  EXPECT_EQ(Constants::GetDiamondCount(), 60);

  // The process ends without the screen closing: the purchase stands at the next start, and the
  // boost counts it.
  Destroy(view->GetNode());
  StoreRecord(1, 0, 0, Planets(9));
  Load();
  engine.RunFrames(10);
  EXPECT_EQ(SatelliteData::OwnedCount(1), 1);
  moon = SatelliteParent("Earth/Sate_0")->Find("Sate_Moon");
  ASSERT_TRUE(moon);
  EXPECT_TRUE(moon->Child(0)->ActiveSelf());
  auto& screen = *SceneManager::Find("Canvas")->GetComponent<MainCanvasController>();
  screen.BoostAdsSucc();
  engine.RunFrames(1);
  auto* percent = SceneManager::Find("Canvas/MainView/BoostBtn/TimeText/Percent");
  EXPECT_EQ(percent->GetComponent<Text>()->text, "+320%");
  EXPECT_EQ(MainCanvasController::BoostPercentText(2), "+340%");
}

TEST_F(UpSatelliteViewTest, UnsafeSavedRecordsAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"Sate_Moon", true},        {"Sate_2b", true}, {"", false},
               {"../Views/Main/X", false}, {"a/b", false},    {"Sate Moon", false},
               {"Sate.Moon", false}};
  for (const Case& c : cases) EXPECT_EQ(SatelliteData::IsSafeName(c.name), c.safe) << c.name;

  // A stored record whose name would climb out of the satellite folder, and one whose id has no
  // place in orbit: neither is placed, both say why, the rest of the list still is.
  std::vector<SateData> list = SatelliteData::GetSateData(1);
  list[0].name = "../../Views/Main/LevelUpView";
  list[1].id = 99;
  for (SateData& s : list) s.unlock = true, s.level = 1, s.isGet = true;
  StoreGalaxyOne(list);
  StoreRecord(1, 0, 0, Planets(9));
  log.Clear();
  Load();
  engine.RunFrames(10);
  EXPECT_TRUE(log.Contains("is not a resource name"));
  EXPECT_TRUE(log.Contains("has id 99"));
  ASSERT_TRUE(SatelliteParent("Earth/Sate_0") && SatelliteParent("Jupiter/Sate_2"));
  EXPECT_FALSE(SatelliteParent("Earth/Sate_0")->ActiveSelf());
  EXPECT_TRUE(SatelliteParent("Jupiter/Sate_2")->ActiveSelf());
  UpSatelliteView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->sateIcon[0], "");
  UpSatelliteItem* row = RowOf(*view, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->iconImage->sprite, "");
}

// Each satellite of the table has its picture: a moon's lit disc or a drawn station, opaque at
// its centre and clear in its corners.
TEST_F(UpSatelliteViewTest, EverySatelliteOfTheTableHasItsPicture) {
  int pictures = 0;
  for (int g = 1; g <= 6; ++g)
    for (const SateData& s : SatelliteData::GetSateData(g)) {
      std::shared_ptr<Picture> p = Resources::LoadPicture(UpSatelliteView::IconPath(g, s.name));
      ASSERT_NE(p, nullptr) << g << "/" << s.name;
      ASSERT_EQ(p->width, SatelliteFactory::kIconSize);
      int w = p->width, mid = (w / 2 * w + w / 2) * 4;
      EXPECT_GT(p->pixels[static_cast<size_t>(mid + 3)], 200) << s.name;
      EXPECT_EQ(p->pixels[3], 0) << s.name;
      ++pictures;
    }
  EXPECT_EQ(pictures, 40);
  EXPECT_EQ(Resources::LoadPicture("Sprites/Satellite/1/Sate_Relay"), nullptr)
      << "a name of another galaxy's list";
}

}  // namespace
}  // namespace vel::test
