// The view stack: the order of its four notifications, one screen object per type, an empty
// stack, and a missing template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/galaxy/ContextManager.h"
#include "game/galaxy/UIManager.h"
#include "game/galaxy/UIRoot.h"
#include "platform/content.h"
#include "platform/log.h"
#include "support/TestSupport.h"

namespace vel {

// A screen that writes every notification it gets into one shared list.
class StackProbeView : public BaseView {
  VEL_COMPONENT(StackProbeView)
 public:
  // The list is created on first use and outlives any one engine, so the fixture has to empty it
  // before a test counts notifications.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  // No code here assigns it: it is registered by name so that a template's data can fill it, and
  // the expected words hold only if the two templates carry "StackMap" and "StackSettings".
  std::string label;
  void OnEnter(BaseContext&) override { Calls().push_back(label + ":enter"); }
  void OnExit(BaseContext&) override { Calls().push_back(label + ":exit"); }
  void OnPause(BaseContext&) override { Calls().push_back(label + ":pause"); }
  void OnResume(BaseContext&) override { Calls().push_back(label + ":resume"); }
};
VEL_REGISTER_COMPONENT(StackProbeView, [](auto& f) { f.Add("label", &StackProbeView::label); });

namespace {

struct MapContext : BaseContext {
  MapContext() : BaseContext(UIType("Views/Test/StackMap")) {}
};
struct SettingsContext : BaseContext {
  SettingsContext() : BaseContext(UIType("Views/Test/StackSettings")) {}
};

class ViewStackTest : public ::testing::Test {
 protected:
  ViewStackTest() : engine(test::TestOptions(), nullptr, nullptr) {
    StackProbeView::Calls().clear();
    engine.Scenes().LoadSceneNow("Plain");
    canvas = Node::Create("Canvas");
    auto* stack = canvas->AddComponent<ContextManager>();
    // Set before the first frame runs, so the stack is still empty when a test begins and the
    // expected counts start from 0.
    stack->pushGalaxyViewOnStart = false;
    canvas->AddComponent<UIRoot>();
    engine.RunFrames(1);
  }
  Engine engine;
  Node* canvas = nullptr;
};

// The first push only enters the map, and the second pauses the map before entering the settings.
// The first pop exits the settings and then resumes the map. The second pop writes an exit alone,
// because no entry is left below to resume, and the third writes nothing.
TEST_F(ViewStackTest, PushPausesTheTopThenEntersAndPopExitsThenResumes) {
  ContextManager* stack = ContextManager::GetInstance();
  ASSERT_NE(stack, nullptr);
  ASSERT_NE(UIManager::GetInstance(), nullptr) << "UIRoot gives the canvas a registry";
  stack->Push(std::make_unique<MapContext>());
  stack->Push(std::make_unique<SettingsContext>());
  stack->Pop();
  EXPECT_EQ(stack->Count(), 1);
  stack->Pop();
  stack->Pop();  // empty: nothing happens
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_EQ(StackProbeView::Calls(),
            (std::vector<std::string>{"StackMap:enter", "StackMap:pause", "StackSettings:enter",
                                      "StackSettings:exit", "StackMap:resume", "StackMap:exit"}));
}

TEST_F(ViewStackTest, OneScreenObjectPerTypeKeptAfterPopAndRemadeOnlyWhenDestroyed) {
  UIManager* registry = UIManager::GetInstance();
  UIType map("Views/Test/StackMap");
  Node* first = registry->GetSingleUI(map);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), canvas);
  EXPECT_EQ(first->name, "StackMap");
  EXPECT_EQ(registry->GetSingleUI(map), first) << "no second copy";
  ContextManager::GetInstance()->Push(std::make_unique<MapContext>());
  ContextManager::GetInstance()->Pop();
  EXPECT_EQ(registry->GetSingleUI(map), first) << "popping keeps the screen";
  EXPECT_EQ(canvas->ChildCount(), 1);
  // A frame has to run after this call before the registry is asked again, so that the destruction
  // has taken effect.
  Destroy(first);
  engine.RunFrames(1);
  Node* again = registry->GetSingleUI(map);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  // The remade screen takes the place of the destroyed one under the same type, so the count stays
  // at 1 and does not grow to 2.
  EXPECT_EQ(registry->Count(), 1);
}

TEST_F(ViewStackTest, MissingTemplateIsALogLineAndNoScreen) {
  // Has to exist before the push, since the line it looks for is written during that call.
  LogCapture log;
  struct Missing : BaseContext {
    Missing() : BaseContext(UIType("Views/Test/NoSuchView")) {}
  };
  ContextManager::GetInstance()->Push(std::make_unique<Missing>());
  EXPECT_TRUE(log.Contains("Views/Test/NoSuchView"));
  // Push keeps an entry that has no screen behind it, so Pop must also work when there is nothing
  // to notify or hide.
  EXPECT_EQ(ContextManager::GetInstance()->Count(), 1) << "the entry still stands for Pop";
  ContextManager::GetInstance()->Pop();
  EXPECT_EQ(UIManager::GetInstance()->Count(), 0);
}

}  // namespace
}  // namespace vel
