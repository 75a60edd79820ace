// Saving while the main scene runs: a failed save keeps the live record, is tried again at the
// next save point and tells the player once; the periodic save and the save on focus loss; the
// notice of a damaged record at the scene's start, shown once.
#include <gtest/gtest.h>

#include "engine/core/MemoryPrefStore.h"
#include "game/economy/AllSateData.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/GameDataManager.h"
#include "game/economy/SaveNoticeView.h"
#include "game/progress/GameData.h"
#include "game/progress/SaveKeeper.h"
#include "game/progress/SaveNotices.h"
#include "platform/prefs.h"

namespace vel::test {
namespace {

// A store whose writes fail while `failing` is set, as a full disk or a read-only file would.
class FlakyPrefStore : public MemoryPrefStore {
 public:
  bool failing = false;
  PrefStoreStatus Status() const override {
    PrefStoreStatus s;
    s.writeError = failing ? "disk I/O error" : "";
    s.filePath = "/saves/prefs.db";
    return s;
  }

 protected:
  bool Put(std::string_view key, Value v) override {
    MemoryPrefStore::Put(key, std::move(v));
    return !failing;
  }
};

class SaveNoticeViewTest : public MyGameTest {
 protected:
  SaveNoticeViewTest() : MyGameTest(std::make_unique<FlakyPrefStore>()) {
    store = static_cast<FlakyPrefStore*>(&engine.Prefs());
    SaveNotices::Reset();
  }
  ~SaveNoticeViewTest() override { SaveNotices::Reset(); }
  // The open notice's text, or "" when none is open.
  std::string NoticeText() {
    Node* canvasNode = SceneManager::Find("Canvas");
    Node* n = canvasNode ? canvasNode->Find("SaveNoticeView") : nullptr;
    if (!n || !n->ActiveInHierarchy()) return "";
    SaveNoticeView* v = n->GetComponent<SaveNoticeView>();
    return v && v->bodyText ? v->bodyText->text : "";
  }
  void CloseNotice() {
    Node* n = SceneManager::Find("Canvas")->Find("SaveNoticeView");
    ASSERT_TRUE(n);
    n->GetComponent<SaveNoticeView>()->ClickCloseBtn();
    engine.RunFrames(1);
  }
  FlakyPrefStore* store = nullptr;
};

TEST_F(SaveNoticeViewTest, AFailedSaveKeepsTheLiveRecordTriesAgainAndTellsOnce) {
  StoreRecord(1, 0, 500, {{3}});
  Load();
  EXPECT_EQ(NoticeText(), "");
  store->failing = true;
  Manager().nowAllPlanetData.atomNum = 777;
  engine.SendAppPause(true);
  EXPECT_TRUE(log.Contains("GameDataManager: progress could not be saved on pause"));
  EXPECT_NE(NoticeText().find("/saves/prefs.db"), std::string::npos) << NoticeText();
  CloseNotice();
  engine.SendAppPause(false);

  engine.Advance(GameDataManager::kAutoSaveSeconds + 0.5);  // a periodic save fails too
  EXPECT_EQ(NoticeText(), "") << "the player is told once";
  EXPECT_GE(Manager().nowAllPlanetData.atomNum, 777) << "the live record is kept";

  store->failing = false;
  Manager().nowAllPlanetData.atomNum = 4242;
  engine.Advance(GameDataManager::kAutoSaveSeconds);
  EXPECT_GE(Stored().atomNum, 4242) << "the next save point writes it";
}

TEST_F(SaveNoticeViewTest, PeriodicSaveAndFocusLossFollowTheEmptyTextRule) {
  StoreRecord(1, 0, 500, {{3}});
  Load();
  Manager().nowAllPlanetData.atomNum = 9000;
  engine.Advance(GameDataManager::kAutoSaveSeconds - 1.0);
  EXPECT_LT(Stored().atomNum, 9000) << "no save before its time";
  engine.Advance(1.1);
  EXPECT_GE(Stored().atomNum, 9000) << "saved after 30 s of play";

  Manager().nowAllPlanetData.atomNum = 50;
  engine.SendAppFocus(false);
  EXPECT_EQ(Stored().atomNum, 50) << "losing focus saves";
  engine.SendAppFocus(true);

  GameData::ResetAllData();  // an emptied record must stand
  engine.Advance(GameDataManager::kAutoSaveSeconds + 0.5);
  engine.SendAppFocus(false);
  EXPECT_EQ(Prefs().GetString(GameData::ALL_GAME_DATA, "x"), "");
}

TEST_F(SaveNoticeViewTest, ADamagedRecordIsToldAtTheStartOnce) {
  Prefs().SetString(GameData::ALL_GAME_DATA, R"({"level":"high","atomNum":40})");
  Load();
  std::string text = NoticeText();
  EXPECT_NE(text.find("ALL_GAME_DATA_BACKUP"), std::string::npos) << text;
  CloseNotice();
  SceneManager::LoadScene("MyGame");
  engine.RunFrames(2);
  EXPECT_EQ(NoticeText(), "") << "not again in the same run";
}

TEST_F(SaveNoticeViewTest, ANoticeNotShownInItsRunIsShownOnceInTheNextInAnyScene) {
  // Damage found at the galaxy map, and the player quits there: the next launch tells it.
  SaveNotices::Add(SaveNotices::Kind::kFileKept, "/saves/prefs.db.damaged-1");
  SaveNotices::Reset();  // a new run: only the store remembers
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
  SaveKeeper::Ensure();
  engine.RunFrames(2);
  EXPECT_NE(NoticeText().find("/saves/prefs.db.damaged-1"), std::string::npos)
      << "shown on the galaxy map: " << NoticeText();
  CloseNotice();
  SaveNotices::Reset();  // and the run after: nothing again
  Load();
  EXPECT_EQ(NoticeText(), "");
}

TEST_F(SaveNoticeViewTest, ANoticeQueuedAfterTheMainScreenStartedIsStillShown) {
  StoreRecord(1, 0, 500, {{3}});
  Load();
  EXPECT_EQ(NoticeText(), "");
  // As a damaged satellite table is found once the main screen has shown its notices.
  Prefs().SetString("PREF_SATELLITE_DATA_3", "{broken");
  GameData::ReadRecordAt<AllSateData>("PREF_SATELLITE_DATA_3");
  engine.RunFrames(1);
  EXPECT_NE(NoticeText().find("PREF_SATELLITE_DATA_3_BACKUP"), std::string::npos) << NoticeText();
}

}  // namespace
}  // namespace vel::test
