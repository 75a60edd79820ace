// The main scene's first drawn frame, reached as a player reaches it (a scene change requested
// by the scene before it): the wallet and the upgrade list are filled before anything is drawn,
// also by a screenshot taken between the frame that loaded it and the next.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/economy/ShopListView.h"
#include "game/progress/AllPlanetData.h"
#include "game/progress/GameData.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

struct Seen {
  std::string wallet;
  int rows = 0;
};

// Counts the active rows under the list's content.
int ActiveRows(const ShopListView& list) {
  Node* content = list.contentTrans.Get();
  int n = 0;
  for (int i = 0; content && i < content->ChildCount(); ++i)
    if (content->Child(i)->ActiveInHierarchy()) ++n;
  return n;
}

TEST(MainSceneFirstFrameTest, TheWalletAndTheListAreFilledBeforeTheFirstDraw) {
  Engine engine({}, nullptr, std::make_unique<FixedDevice>());
  GameData::SetCurrentGalaxyIndex(1);
  AllPlanetData record = AllPlanetData::NewRecord(1);
  record.atomNum = 4321;
  GameData::SaveDataWhenLeave(record);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("MyGalaxy"));
  engine.RunFrames(2);

  auto look = [] {
    Seen s;
    if (Node* wallet = SceneManager::Find("Canvas/MainView/TopBar/Wallet/AtomText"))
      if (auto* text = wallet->GetComponent<Text>()) s.wallet = text->text;
    if (Node* list = SceneManager::Find("Canvas/BottomContainer/ShopListView"))
      if (auto* view = list->GetComponent<ShopListView>()) s.rows = ActiveRows(*view);
    return s;
  };
  std::vector<Seen> drawn;
  engine.AddSystem(FramePhase::Render, [&] {
    if (SceneManager::ActiveSceneName() == "MyGame") drawn.push_back(look());
  });
  ASSERT_TRUE(SceneManager::LoadScene("MyGame"));
  engine.RunFrames(1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "MyGame");
  // Between the frame that loaded it and the next one, where a script's screenshot draws it.
  Seen between = look();
  EXPECT_EQ(between.wallet, "4321") << "the stored wallet, not 0";
  EXPECT_GE(between.rows, 2);
  engine.RunFrames(2);
  ASSERT_FALSE(drawn.empty()) << "the main scene was drawn";
  EXPECT_EQ(drawn.front().wallet, "4321") << "the stored wallet, not 0";
  EXPECT_GE(drawn.front().rows, 2) << "the Sun's row and the next planet's";
  EXPECT_EQ(drawn.front().rows, drawn.back().rows) << "no row comes in later";
}

}  // namespace
}  // namespace vel::test
