// SceneSingleton and BehaviourSingleton rules.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/singleton.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Two empty component types, one for each singleton base, go through creation, lookup and
// duplicates, each test in an Engine of its own. The scene kind adopts a component that is already
// there or makes one on a node named after the type, and a later duplicate loses its node; the
// behaviour kind makes its own and leaves others be.
class AdsService : public SceneSingleton<AdsService> {
  VEL_COMPONENT(AdsService)
};

class Dispatcher : public BehaviourSingleton<Dispatcher> {
  VEL_COMPONENT(Dispatcher)
};

TEST(SingletonTest, SceneSingletonCreatesOnceDestroysSecondAndSurvivesSceneChange) {
  Engine engine{TestOptions(), nullptr, nullptr};
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("HookA"));
  AdsService* a = AdsService::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetNode()->name, "AdsService");
  EXPECT_EQ(AdsService::Instance(), a);

  Node* second = Node::Create("Second");
  // The Ref has to exist before the component goes on: that call destroys the node, and the raw
  // pointer is no use afterwards.
  Ref<Node> secondRef(second);
  second->AddComponent<AdsService>();
  EXPECT_FALSE(secondRef) << "a second instance destroys its own node at once";

  engine.Scenes().LoadSceneNow("HookB");
  EXPECT_EQ(AdsService::Instance(), a);
  engine.SendAppQuit();
  EXPECT_FALSE(AdsService::HasInstance());
  EXPECT_EQ(AdsService::Instance(), a) << "after quit, Instance finds the live one again";
}

TEST(SingletonTest, SceneSingletonFindsOneAlreadyInTheScene) {
  Engine engine{TestOptions(), nullptr, nullptr};
  auto* placed = Node::Create("Placed")->AddComponent<AdsService>();
  EXPECT_EQ(AdsService::Instance(), placed);
}

TEST(SingletonTest, BehaviourSingletonNeverSearchesAndNeverDestroysDuplicates) {
  Engine engine{TestOptions(), nullptr, nullptr};
  // Placed first on purpose, so a lookup that searched the scene would return it.
  auto* placed = Node::Create("Placed")->AddComponent<Dispatcher>();
  Dispatcher* made = Dispatcher::GetSingleton();
  EXPECT_NE(made, placed);
  EXPECT_EQ(made->GetNode()->name, "Dispatcher");
  EXPECT_FALSE(placed->IsDestroyed());
  EXPECT_EQ(Dispatcher::GetSingleton(), made);
  engine.Scenes().LoadSceneNow("HookB");
  EXPECT_EQ(Dispatcher::GetSingleton(), made);
}

}  // namespace
}  // namespace vel::test
