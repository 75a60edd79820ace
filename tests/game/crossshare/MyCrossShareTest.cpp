// The cross-promotion panel: titles in turn with a wrapping stored index (a damaged one is taken
// modulo the count), the trailer looping its generated frames in real time, a store page only
// for an id of digits on the fixed host, and hiding.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/crossshare/MyCrossShare.h"
#include "game/crossshare/TrailerFrames.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace vel::test {
namespace {

// A panel wired by hand in place of a loaded scene, with the parts the tests watch kept as
// pointers.
struct CrossShareGame {
  // Declared first, so it is running before the constructor creates any node and is destroyed
  // after the other members.
  Engine engine{Engine::Options{}, nullptr, nullptr};  // 20 ms frames
  MyCrossShare* panel = nullptr;
  Node* panelNode = nullptr;
  ImageSequencePlayer* player = nullptr;
  Image* screen = nullptr;
  Text* name = nullptr;
  CrossShareGame() {
    Node* root = Node::Create("CrossShare");
    panelNode = Node::Create("Panel", root);
    // Hidden at the start, so finding it active later shows that InitShareItems opened it.
    panelNode->SetActive(false);
    screen = Node::Create("Trailer", panelNode)->AddComponent<Image>();
    name = Node::Create("Name", panelNode)->AddComponent<Text>();
    // Sits on the root beside the panel, not inside it, so hiding the panel does not deactivate
    // the player's node; HideAll has to stop it.
    player = Node::Create("Player", root)->AddComponent<ImageSequencePlayer>();
    panel = root->AddComponent<MyCrossShare>();
    panel->crossShareGo = panelNode;
    panel->videoPlayer = player;
    panel->videoRawImage = screen;
    panel->shareNameText = name;
    engine.RunFrames(1);
  }
};

TEST(MyCrossShareTest, EachCallShowsTheNextTitleAndADamagedIndexWraps) {
  CrossShareGame game;
  std::vector<std::string> shown;
  // Six calls over five titles: the last one must come round to the first title again.
  for (int i = 0; i < 6; ++i) {
    game.panel->InitShareItems();
    game.engine.RunFrames(1);
    shown.push_back(game.name->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Gumdrop Siege", "Pebble Dash", "Lantern Hop",
                                             "Ripple Crate", "Kite Vault", "Gumdrop Siege"}));
  // The remainder of 17 by 5 is 2, the third title. For -1 the C++ remainder is negative, so it
  // has to be brought back into range, giving 4, the last title.
  for (auto [stored, expected] : {std::pair{17, "Lantern Hop"}, std::pair{-1, "Kite Vault"}}) {
    Prefs().SetInt(MyCrossShare::PREF_CROSSSHARE_CUR_INDEX, stored);
    // A new capture for each stored value, so the warning has to come from this call.
    LogCapture log;
    game.panel->InitShareItems();
    EXPECT_EQ(game.name->text, expected) << stored;
    EXPECT_TRUE(log.Contains("is outside 0..4"));
  }
}

TEST(MyCrossShareTest, TheTrailerLoopsItsFramesInRealTime) {
  CrossShareGame game;
  game.panel->InitShareItems();
  game.engine.RunFrames(2);
  EXPECT_TRUE(game.panelNode->ActiveSelf());
  ASSERT_TRUE(game.player->IsPlaying());
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {  // 1.2 s at 12 frames a second: every frame, then round again
    // The set keeps each name once, so the second round adds nothing. A skipped picture would make
    // it too small, and a name past the last frame too large.
    seen.insert(game.screen->sprite);
    game.engine.RunFrames(1);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(TrailerFrames::kFrames));
  EXPECT_EQ(seen.count("CrossShare/GumdropSiege/11"), 1u);
  auto first = Resources::LoadPicture("CrossShare/GumdropSiege/0");
  auto later = Resources::LoadPicture("CrossShare/GumdropSiege/6");
  ASSERT_TRUE(first && later);
  EXPECT_NE(first->pixels, later->pixels) << "the emblem moves";
  EXPECT_EQ(Resources::LoadPicture("CrossShare/NoSuchTitle/0"), nullptr);
  // Must both hide the panel and stop the trailer, since the player would otherwise go on changing
  // a picture nobody sees.
  game.panel->HideAll();
  EXPECT_FALSE(game.panelNode->ActiveSelf());
  EXPECT_FALSE(game.player->IsPlaying());
}

TEST(MyCrossShareTest, AStorePageOpensOnlyForAnIdOfDigits) {
  struct Case {
    const char* id;
    const char* url;
  } cases[] = {{"1234567", "https://apps.apple.com/app/id1234567"},
               {"", ""},
               {"12a4", ""},
               {"1/../../evil.example", ""},
               {"99999999999999999999", ""}};
  // The id becomes part of the address, so a slash or a letter has to refuse it outright. The
  // 20-digit case shows that digits alone are not enough: the number is too large for 64 bits.
  for (const Case& c : cases) EXPECT_EQ(MyCrossShare::StoreUrl(c.id), c.url) << c.id;
  CrossShareGame game;
  // Changed before the first InitShareItems, which shows title 0. ClickShare acts on the title
  // shown last, so the second InitShareItems is what brings the unusable id of title 1 into play.
  game.panel->shareItems[0].appID = "1234567";
  game.panel->shareItems[1].appID = "id=7";
  LogCapture log;
  game.panel->InitShareItems();
  game.panel->ClickShare();
  EXPECT_TRUE(log.Contains("the address was https://apps.apple.com/app/id1234567"));
  game.panel->InitShareItems();
  game.panel->ClickShare();
  EXPECT_TRUE(log.Contains("'Pebble Dash' has no store id of digits"));
}

TEST(MyCrossShareTest, ConfiguredStoreIdsShowTheStoreButtonAndOthersSayComingSoon) {
  CrossShareGame game;
  Button* store = Node::Create("Store", game.panelNode)->AddComponent<Button>();
  Node* soon = Node::Create("Soon", game.panelNode);
  game.panel->shareBtn = store;
  game.panel->comingSoon = soon;
  // Matched to the titles by position. The list covers three of the five titles, and only its
  // second entry consists of digits.
  game.panel->storeIds = {"", "7654321", "not digits"};
  std::vector<std::pair<bool, bool>> shown;  // (store button, coming soon) per title
  for (int i = 0; i < 3; ++i) {
    game.panel->InitShareItems();
    // The pair records both nodes at once, so the comparison also shows that exactly one of them
    // is visible for each title.
    shown.emplace_back(store->GetNode()->ActiveSelf(), soon->ActiveSelf());
  }
  EXPECT_EQ(shown,
            (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}, {false, true}}));
  LogCapture log;
  // Moves the stored index back to 1, so the next InitShareItems shows the second title again, the
  // one whose configured id must reach the address.
  Prefs().SetInt(MyCrossShare::PREF_CROSSSHARE_CUR_INDEX, 1);
  game.panel->InitShareItems();
  game.panel->ClickShare();
  EXPECT_TRUE(log.Contains("the address was https://apps.apple.com/app/id7654321"));
}

}  // namespace
}  // namespace vel::test
