// The game's screens in Arabic: the main screen, its upgrade rows, the lists and pop-ups laid out
// mirrored (pictures on the right, buttons on the left, the top bar reversed), the telescope and
// the 3D scene as they are, and a change of language at run time laid out both ways.
#include <gtest/gtest.h>

#include <map>

#include "engine/input/InputSystem.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MainCanvasController.h"
#include "game/hud/HudTooltips.h"
#include "platform/camera.h"
#include "platform/localization.h"
#include "platform/ui.h"

namespace vel::test {
namespace {

// Runs the screens with a stored game and measures them as rectangles in screen pixels. Layouts
// are collected per node before and after a change of language, so that each node is compared with
// itself.
class RightToLeftScreensTest : public MyGameTest {
 protected:
  RightToLeftScreensTest() { realScreen = true; }
  void SetUp() override {
    // The record is stored before Load so that the scene opens with it, and English is set first
    // so that each test starts from the left-to-right layout.
    StoreRecord(1, 0, 100, {{12}, {3}});
    ASSERT_TRUE(Localization::SetLanguage("English"));
    Load();
  }
  static Rect RectOf(const std::string& path) {
    Node* n = SceneManager::Find(path);
    // A missing path is reported and yields an empty rectangle, so the test goes on without
    // following a null pointer.
    EXPECT_NE(n, nullptr) << path;
    auto* rt = n ? n->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : Rect{};
  }
  static float X(const std::string& path) { return RectOf(path).Center().x; }
  // Every laid-out rectangle under `root`, by node, and whether an opt-out keeps it as authored.
  struct Laid {
    Rect rect;
    bool keeps;
    std::string path;
  };
  // Walks the active nodes only. `keeps` is passed by value: once a node opts out, its whole
  // subtree inherits that while its siblings do not. Nodes without a RectTransform are not
  // recorded but still hand the flag down.
  static void Collect(Node* n, const std::string& path, bool keeps, std::map<Node*, Laid>& out) {
    if (!n->ActiveInHierarchy()) return;
    auto* rt = n->GetComponent<RectTransform>();
    if (rt) {
      keeps = keeps || !rt->MirrorInRightToLeft();
      out[n] = {rt->ScreenRect(), keeps, path};
    }
    for (int i = 0; i < n->ChildCount(); ++i)
      Collect(n->Child(i), path + "/" + n->Child(i)->name, keeps, out);
  }
  static std::map<Node*, Laid> LaidOut() {
    // The layout is brought up to date first, since a language may have been set with no frame run
    // since.
    UI::UpdateLayout();
    // Keyed by node and not by path, because list rows may share a name.
    std::map<Node*, Laid> out;
    Collect(SceneManager::Find("Canvas"), "Canvas", false, out);
    return out;
  }
  static constexpr float kScreenWidth = 1080;
};

TEST_F(RightToLeftScreensTest, TheMainScreenMirrorsInArabicAndComesBackInEnglish) {
  ShopListViewHolder* sun = Row(0);
  ASSERT_NE(sun, nullptr);
  // Looks the child up on every call, so the same lambdas serve before and after the language
  // changes.
  auto inRow = [&](const char* child) { return sun->GetNode()->Find(child); };
  auto rowX = [&](const char* child) {
    return inRow(child)->GetComponent<RectTransform>()->ScreenRect().Center().x;
  };
  const std::string bar = "Canvas/MainView/TopBar/";
  EXPECT_LT(X(bar + "LevelBox"), X(bar + "Wallet"));
  EXPECT_LT(X(bar + "Wallet"), X(bar + "DiamondBox"));
  EXPECT_LT(rowX("Icon"), rowX("NameText")) << "English: the picture before the name";
  EXPECT_LT(rowX("NameText"), rowX("AtomView")) << "and the price button after it";
  std::map<Node*, Laid> english = LaidOut();

  ASSERT_TRUE(Localization::SetLanguage("Arabic"));
  EXPECT_TRUE(UI::IsRightToLeft());
  std::map<Node*, Laid> arabic = LaidOut();
  EXPECT_GT(X(bar + "LevelBox"), X(bar + "Wallet")) << "the top bar reads from the right";
  EXPECT_GT(X(bar + "Wallet"), X(bar + "DiamondBox"));
  EXPECT_GT(X("Canvas/MainView/BoostBtn"), X("Canvas/MainView/AchievementBtn"));
  EXPECT_GT(rowX("Icon"), rowX("NameText")) << "Arabic: the picture on the right";
  EXPECT_GT(rowX("NameText"), rowX("AtomView")) << "and the price button on the left";
  EXPECT_EQ(inRow("NameText")->GetComponent<Text>()->ShownAlignment(),
            Text::Alignment::MiddleRight);
  // Every rectangle of the screen is its English self seen across the screen's centre line.
  ASSERT_EQ(arabic.size(), english.size());
  for (auto& [node, laid] : arabic) {
    const Laid& was = english.at(node);
    // Mirrored, the old right edge becomes the new left one: a button from 36 to 172 on a screen
    // 1080 wide starts at 1080 - 172 = 908. A node that opts out, or lies under one that does,
    // keeps its x.
    float want = was.keeps ? was.rect.x : kScreenWidth - was.rect.xMax();
    EXPECT_NEAR(laid.rect.x, want, 0.5f) << laid.path;
    EXPECT_NEAR(laid.rect.y, was.rect.y, 0.5f) << laid.path;
    EXPECT_NEAR(laid.rect.width, was.rect.width, 0.5f) << laid.path;
  }

  ASSERT_TRUE(Localization::SetLanguage("English"));
  EXPECT_FALSE(UI::IsRightToLeft());
  // Tighter than the half pixel allowed for the mirrored layout: going there and back must restore
  // the positions and leave no offset behind.
  for (auto& [node, laid] : LaidOut()) {
    EXPECT_NEAR(laid.rect.x, english.at(node).rect.x, 0.01f) << "back in English: " << laid.path;
    EXPECT_NEAR(laid.rect.y, english.at(node).rect.y, 0.01f) << "back in English: " << laid.path;
  }
  EXPECT_EQ(inRow("NameText")->GetComponent<Text>()->ShownAlignment(), Text::Alignment::MiddleLeft);
}

TEST_F(RightToLeftScreensTest, TheTelescopeAndTheSceneKeepTheirSides) {
  // Opens the telescope first, because Collect leaves out inactive nodes and would otherwise find
  // none of its parts.
  SceneManager::Find("Canvas")->GetComponent<MainCanvasController>()->ClickUniverseBtn();
  Node* sunBody = SceneManager::Find("MainContainer/Planets")->Child(0);
  std::vector<Camera*> cameras;
  Camera::AllCameras(cameras);
  ASSERT_TRUE(sunBody && cameras.size() == 1u);
  Camera* camera = cameras[0];  // the telescope's
  // Projected before the language changes. No frame runs until the second projection, so the
  // planet's own motion cannot account for a difference.
  Vector3 sunOnScreen = camera->WorldToScreenPoint(sunBody->Position());
  std::map<Node*, Laid> english = LaidOut();

  ASSERT_TRUE(Localization::SetLanguage("Arabic"));
  std::map<Node*, Laid> arabic = LaidOut();
  int telescope = 0;
  // The rfind with position 0 tests whether the path starts with the telescope's view.
  for (auto& [node, laid] : arabic)
    if (laid.path.rfind("Canvas/TelescopeView", 0) == 0) {
      ++telescope;
      EXPECT_TRUE(laid.keeps) << laid.path;
      EXPECT_NEAR(laid.rect.x, english.at(node).rect.x, 0.01f) << laid.path;
    }
  // Without this count the loop would pass even if no path had matched.
  EXPECT_GT(telescope, 5) << "the telescope's back button, speed button, panel and texts";
  Vector3 now = camera->WorldToScreenPoint(sunBody->Position());
  EXPECT_NEAR(now.x, sunOnScreen.x, 0.01f) << "the 3D scene is not mirrored";
  EXPECT_NEAR(now.y, sunOnScreen.y, 0.01f);
}

TEST_F(RightToLeftScreensTest, ATipPlacedInScreenPixelsStaysBesideItsButton) {
  // The hover tip is put where its button is on screen; a mirrored layout must not move it
  // again, to the other side of the screen.
  if (Node* checkIn = SceneManager::Find("Canvas/CheckInView")) Destroy(checkIn);  // over it
  ASSERT_TRUE(Localization::SetLanguage("Arabic"));
  // Lets a frame pass in the new language before the button is measured, since the pointer is then
  // sent to that spot.
  engine.RunFrames(1);
  Rect button = RectOf("Canvas/MainView/BoostBtn");
  ASSERT_GT(button.Center().x, kScreenWidth / 2) << "in Arabic the boost is in the right column";
  // The pointer first rests on the open sky, so the move to the button that follows is a fresh
  // arrival.
  InputSystem::Of(engine).PushMousePosition({540, 1200});
  engine.RunFrames(1);
  InputSystem::Of(engine).PushMousePosition(button.Center());
  engine.RunFrames(1);
  engine.Advance(0.4);
  Node* pill = SceneManager::Find("HudTooltips")->GetComponent<HudTooltips>()->Pill();
  ASSERT_TRUE(pill && pill->ActiveInHierarchy());
  Rect tip = pill->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_LT(tip.xMax(), button.xMin()) << "a right-column button's tip is on its left";
  // Together with the check before it, this holds the gap between tip and button to between 0 and
  // 40 pixels. A tip mirrored a second time would land far to the left and fail here.
  EXPECT_GT(tip.xMax(), button.xMin() - 40) << "right beside it, not across the screen";
  EXPECT_NEAR(tip.Center().y, button.Center().y, 1);
}

TEST_F(RightToLeftScreensTest, ListRowsAndPopUpButtonsChangeSides) {
  // Each case: a view, then two of its nodes that English shows left then right.
  struct Case {
    const char* view;
    const char* left;
    const char* right;
  } cases[] = {
      {"Views/Main/AchievementItem", "Picture", "Name"},
      {"Views/Main/AchievementItem", "Name", "ClaimBtn"},
      {"Views/Main/UpSatelliteItem", "Icon", "NameText"},
      {"Views/Main/UpSatelliteItem", "NameText", "BuyBtn"},
      {"Views/Home/SystemBtnItem", "Picture", "Name"},
      {"Views/Home/ConfirmView", "Panel/CancelBtn", "Panel/OkBtn"},
      {"Views/Main/LevelUpView", "Panel/TitleText", "Panel/CloseBtn"},
      {"Views/Main/WheelNormalView", "Panel/LotteryView/LotteryBtn",
       "Panel/LotteryView/AdLotteryBtn"},
  };
  // The language is set before the views are made, so this covers views created in Arabic, where
  // the main screen test covers one that is already open when the language changes.
  for (bool arabic : {false, true}) {
    ASSERT_TRUE(Localization::SetLanguage(arabic ? "Arabic" : "English"));
    for (const Case& c : cases) {
      Node* view = Resources::InstantiateView(c.view);
      ASSERT_NE(view, nullptr) << c.view;
      // The view is new and no frame has run, so its rectangles have to be laid out before they
      // are read.
      UI::UpdateLayout();
      // Both paths start at the view and not at the scene's root. `a` is the node that English
      // shows on the left.
      Node* a = view->Find(c.left);
      Node* b = view->Find(c.right);
      ASSERT_TRUE(a && b) << c.view;
      float ax = a->GetComponent<RectTransform>()->ScreenRect().Center().x;
      float bx = b->GetComponent<RectTransform>()->ScreenRect().Center().x;
      if (arabic)
        EXPECT_GT(ax, bx) << c.view << ": in Arabic " << c.left << " right of " << c.right;
      else
        EXPECT_LT(ax, bx) << c.view << ": in English " << c.left << " left of " << c.right;
      Destroy(view);
      // A frame passes after Destroy so that the old view is gone before the next case makes its
      // own.
      engine.RunFrames(1);
    }
  }
}

}  // namespace
}  // namespace vel::test
