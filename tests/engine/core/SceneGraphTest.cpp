// Hook order, activation, destroys, finds, scene changes and Instantiate.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/tools.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

using Strings = std::vector<std::string>;

// Runs an engine of its own for each test and reads what happened from a log shared by all tests.
// HookRecorder components add their label and the hook's name, such as "A:start", to HookLog(),
// which SetUp empties so that no entry leaks in from an earlier test. A test loads a scene or
// builds nodes by hand, changes the tree, steps frames with RunFrames, then compares the log or
// the answers of the finds. Since whole lists are compared, the order of entries counts as much as
// their presence.
class SceneGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { HookLog().clear(); }
  // Built before SetUp runs, so anything logged during construction is cleared as well.
  Engine engine{TestOptions(), nullptr, nullptr};
};

// Creates a node with a labelled recorder on it. It empties the whole log, not just its own
// entries, so call it before the steps whose hooks a test wants to see.
HookRecorder* Make(const char* label, Node* parent = nullptr) {
  Node* n = Node::Create(label, parent);
  auto* r = n->AddComponent<HookRecorder>();
  r->label = label;
  HookLog().clear();  // the label was set after onCreate/onActivate ran
  return r;
}

TEST_F(SceneGraphTest, SceneChangeDeactivatesAndTearsDownOldSceneBeforeNewOneStarts) {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("HookA"));
  EXPECT_EQ(HookLog(), (Strings{"A1:create", "A1:activate", "A2:create", "A2:activate"}));
  // Loading ran create and activate only; start comes with the first frame.
  engine.RunFrames(1);
  EXPECT_EQ(HookLog().back(), "A2:start");

  HookLog().clear();
  ASSERT_TRUE(SceneManager::LoadScene("HookB"));
  EXPECT_TRUE(HookLog().empty()) << "a scene change waits for the end of the frame";
  engine.RunFrames(1);
  // The new scene starts in the frame that loaded it: no screenshot or script between frames
  // sees it unstarted.
  EXPECT_EQ(HookLog(), (Strings{"A1:deactivate", "A2:deactivate", "A1:teardown", "A2:teardown",
                                "B1:create", "B1:activate", "B1:start"}));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "HookB");
  HookLog().clear();
  engine.RunFrames(1);
  EXPECT_TRUE(HookLog().empty()) << "started once";
}

TEST_F(SceneGraphTest, ComponentAddedDuringFrameStartsBeforeItsFirstFrame) {
  struct Spawner : Component {
    VEL_COMPONENT(Spawner)
   public:
    HookRecorder* spawned = nullptr;
    void onFrame() override {
      // Without this return every frame would add another recorder and overwrite the pointer that
      // the test checks.
      if (spawned) return;
      spawned = GetNode()->AddComponent<HookRecorder>();
      spawned->label = "S";
      spawned->logFrames = true;
    }
  };
  auto* spawner = Node::Create("Spawner")->AddComponent<Spawner>();
  engine.RunFrames(1);
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(spawner->spawned->frames, 0) << "no onFrame in the frame it was added";
  // Drops what was logged while the component was being added, so the second frame's start and
  // frame entries stand alone.
  HookLog().clear();
  engine.RunFrames(1);
  EXPECT_EQ(HookLog(), (Strings{"S:start", "S:frame"}));
}

TEST_F(SceneGraphTest, DeactivatingANodeDeactivatesItsSubtreeOnceAndReactivatesIt) {
  HookRecorder* parent = Make("P");
  HookRecorder* child = Make("C", parent->GetNode());
  Node* grand = Node::Create("G", child->GetNode());
  // The child goes first so that the parent's turn meets a subtree that is already inactive.
  child->GetNode()->SetActive(false);
  parent->GetNode()->SetActive(false);  // child already inactive: no second deactivate
  EXPECT_EQ(HookLog(), (Strings{"C:deactivate", "P:deactivate"}));
  EXPECT_FALSE(grand->ActiveInHierarchy());
  HookLog().clear();
  parent->GetNode()->SetActive(true);
  EXPECT_EQ(HookLog(), (Strings{"P:activate"}));
  // The child node's own flag is still off, so switching the parent on does not reach it.
  EXPECT_FALSE(child->IsActiveAndEnabled());
  // A component is active only when it is enabled and its node is active in the hierarchy. The
  // node is switched on first, then the component, to show that neither is enough alone.
  child->SetEnabled(false);
  child->GetNode()->SetActive(true);
  EXPECT_EQ(HookLog(), (Strings{"P:activate"})) << "a disabled component stays inactive";
  child->SetEnabled(true);
  EXPECT_EQ(HookLog().back(), "C:activate");
}

TEST_F(SceneGraphTest, ComponentOnInactiveNodeIsCreatedOnFirstActivation) {
  Node* n = Node::Create("Hidden");
  // Must come before AddComponent, which on an active node runs create and activate at once.
  n->SetActive(false);
  auto* r = n->AddComponent<HookRecorder>();
  EXPECT_TRUE(HookLog().empty());
  // Set before the first activation, so unlike in Make the create entry already carries the label.
  r->label = "H";
  n->SetActive(true);
  EXPECT_EQ(HookLog(), (Strings{"H:create", "H:activate"}));
}

TEST_F(SceneGraphTest, DestroyRunsHooksAtOnceAndFreesAfterTheFrame) {
  HookRecorder* a = Make("A");
  Make("B", a->GetNode());
  Ref<HookRecorder> ref(a);
  Destroy(a->GetNode());
  // No frame has run yet, so all four entries come from inside Destroy. The whole subtree is
  // deactivated before any teardown, parent before child in both rounds.
  EXPECT_EQ(HookLog(), (Strings{"A:deactivate", "B:deactivate", "A:teardown", "B:teardown"}));
  EXPECT_FALSE(ref) << "links read as null once destroyed";
  EXPECT_EQ(SceneManager::Find("A"), nullptr);
  engine.RunFrames(1);
  EXPECT_EQ(SceneManager::SceneRoot()->ChildCount(), 0);
}

TEST_F(SceneGraphTest, DelayedDestroyHappensOnTheFirstFrameItsTimeHasPassed) {
  HookRecorder* a = Make("A");
  Destroy(a->GetNode(), 0.1f);
  // A frame is 20 ms here, so four frames fall short of the 0.1 s delay and the fifth lands on it;
  // reaching the time exactly counts as passed.
  engine.RunFrames(4);  // 80 ms
  EXPECT_EQ(SceneManager::Find("A"), a->GetNode());
  engine.RunFrames(1);  // 100 ms
  EXPECT_EQ(SceneManager::Find("A"), nullptr);
}

TEST_F(SceneGraphTest, DontDestroyOnLoadSurvivesSceneChange) {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("HookA"));
  HookRecorder* keep = Make("Keep");
  DontDestroyOnLoad(keep->GetNode());
  engine.Scenes().LoadSceneNow("HookB");
  EXPECT_EQ(SceneManager::Find("Keep"), keep->GetNode());
  EXPECT_EQ(SceneManager::Find("Root"), nullptr);
  // Make emptied the log before the scene change, so a "Keep:" entry could only mean that the
  // change deactivated, tore down or restarted the kept node.
  for (auto& line : HookLog()) EXPECT_EQ(line.rfind("Keep:", 0), std::string::npos) << line;
}

TEST_F(SceneGraphTest, FindsByNamePathTagAndType) {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("HookA"));
  Node* child = SceneManager::Find("Root/Child");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(SceneManager::Find("Child"), child);
  EXPECT_EQ(child->Path(), "Root/Child");
  child->tag = "Planet";
  EXPECT_EQ(SceneManager::FindWithTag("Planet"), child);
  EXPECT_EQ(NodeTools::FindChildByTag(SceneManager::Find("Root"), "Planet"), child);
  // Both A1 and A2 are live; the find gives the first in tree order.
  EXPECT_EQ(SceneManager::FindObjectOfType<HookRecorder>()->label, "A1");
  child->SetActive(false);
  EXPECT_EQ(SceneManager::Find("Child"), nullptr) << "finds see active nodes only";
  EXPECT_EQ(SceneManager::Find("Root")->Find("Child"), child) << "a path below a node sees all";
}

TEST_F(SceneGraphTest, SceneLinksResolveAndBrokenContentNamesFileAndNode) {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Linked"));
  auto* p = SceneManager::FindObjectOfType<HookRecorder>();
  ASSERT_NE(p, nullptr);
  // Close is looked up below Panel because it is inactive, and SceneManager::Find sees active
  // nodes only.
  EXPECT_EQ(p->target.Get(), SceneManager::Find("Panel")->Find("Close"));

  // Has to exist before the failing load to catch its message.
  LogCapture log;
  EXPECT_FALSE(engine.Scenes().LoadSceneNow("Broken"));
  EXPECT_TRUE(
      log.Contains("Scenes/Broken.json at node 'Root/Bad': unknown component type 'NoSuchType'"))
      << (log.Lines().empty() ? "" : log.Lines().back());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Linked")
      << "a broken scene leaves the old one running";
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  EXPECT_TRUE(log.Contains("no scene 'Missing'"));
}

TEST_F(SceneGraphTest, InstantiateCopiesTreeAndPointsInternalLinksAtTheCopy) {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Linked"));
  Node* panel = SceneManager::Find("Panel");
  Node* outside = Node::Create("Outside");
  Node* copy = Instantiate(*panel, outside);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), outside);
  auto* rec = copy->GetComponent<HookRecorder>();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->label, "P");
  EXPECT_EQ(rec->target.Get(), copy->Find("Close")) << "link remapped into the copy";
  EXPECT_FALSE(copy->Find("Close")->ActiveSelf());
  // Destroyed links read as null, so a link still pointing into the original panel would fail the
  // check after this.
  Destroy(panel);
  engine.RunFrames(1);
  EXPECT_EQ(rec->target.Get(), copy->Find("Close")) << "the copy does not depend on the original";
}

TEST_F(SceneGraphTest, TransformsComposeThroughParents) {
  Node* parent = Node::Create("P");
  Node* child = Node::Create("C", parent);
  parent->SetLocalPosition({1, 0, 0});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  child->SetLocalPosition({0, 0, 1});
  // Scale applies first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to
  // (2, 0, 0), and the parent's (1, 0, 0) makes it (3, 0, 0).
  Vector3 p = child->Position();
  EXPECT_NEAR(p.x, 3, 1e-5);  // +z turned 90 about y is +x, scaled by 2
  EXPECT_NEAR(p.z, 0, 1e-5);
  // The world scale of 2 is kept too, though the parent that supplied it is gone.
  child->SetParent(nullptr);  // keeps its world position
  EXPECT_NEAR(child->Position().x, 3, 1e-5);
  EXPECT_NEAR(child->LossyScale().x, 2, 1e-5);
}

TEST_F(SceneGraphTest, AppEventsReachLiveComponents) {
  Make("A");
  // No frame runs before the log is compared, so both events must arrive within the calls
  // themselves.
  engine.SendAppPause(true);
  engine.SendAppQuit();
  EXPECT_EQ(HookLog(), (Strings{"A:pause", "A:quit"}));
}

// A face that a component may carry, as services are found.
class IBeacon {
 public:
  virtual ~IBeacon() = default;
};
// IBeacon does not derive from Component, so a find by IBeacon has to recognise the object by its
// other base and return a pointer to that part.
class Beacon : public Component, public IBeacon {
  VEL_COMPONENT(Beacon)
};

// The finds keep their answer while nothing changed; every change a find could see must show.
TEST_F(SceneGraphTest, TypeFindsFollowEveryChangeOfTheScene) {
  // Turns a null answer into "none", so one string comparison covers both found and not found.
  auto found = [] {
    auto* r = SceneManager::FindObjectOfType<HookRecorder>();
    return r ? r->label : std::string("none");
  };
  auto beacon = [] { return SceneManager::FindObjectOfType<IBeacon>(); };
  EXPECT_EQ(beacon(), nullptr) << "no live component carries the face";
  EXPECT_EQ(found(), "none");
  HookRecorder* a = Make("A");
  HookRecorder* b = Make("B");
  EXPECT_EQ(found(), "A");
  EXPECT_EQ(found(), "A") << "asked again with nothing changed";
  a->GetNode()->SetActive(false);
  EXPECT_EQ(found(), "B") << "a deactivated node is not found";
  a->GetNode()->SetActive(true);
  EXPECT_EQ(found(), "A");
  a->GetNode()->SetAsLastSibling();
  EXPECT_EQ(found(), "B") << "tree order decides after a reorder";
  Node* holder = Node::Create("Holder");
  holder->SetActive(false);
  // Holder is inactive, so B stops being found although its own node is still switched on.
  b->GetNode()->SetParent(holder);
  EXPECT_EQ(found(), "A") << "moved under an inactive parent";
  Destroy(a->GetNode());
  EXPECT_EQ(found(), "none") << "a destroyed node is gone at once";
  // Created after B moved in, so C is the later sibling and B is found first once Holder is
  // active.
  HookRecorder* c = Make("C", holder);
  holder->SetActive(true);
  EXPECT_EQ(found(), "B");
  // Destroys the component alone; its node stays in the tree.
  Destroy(b);
  EXPECT_EQ(found(), "C") << "a destroyed component is gone at once";
  std::vector<HookRecorder*> all;
  SceneManager::FindObjectsOfType(all);
  EXPECT_EQ(all, (std::vector<HookRecorder*>{c}));

  Node* far = Node::Create("Far", holder);
  far->SetActive(false);
  auto* lit = far->AddComponent<Beacon>();
  EXPECT_EQ(beacon(), nullptr) << "the only one is on an inactive node";
  far->SetActive(true);
  EXPECT_EQ(beacon(), lit);
  Destroy(lit);
  EXPECT_EQ(beacon(), nullptr);
  // Lets the last Beacon be freed, so the next one is added when no object of that type is left.
  engine.RunFrames(1);  // frees what was destroyed
  auto* again = Node::Create("Again")->AddComponent<Beacon>();
  EXPECT_EQ(beacon(), again) << "a kind that came back after it was gone is found";
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("HookA"));
  EXPECT_EQ(beacon(), nullptr) << "the old scene's components left with it";
  EXPECT_EQ(found(), "A1");
}

// A component made on an inactive node, or disabled, waits for its start however many frames
// pass (the frame looks at the waiting list only after something became active); it starts in the
// first frame after it becomes active and enabled, and only once.
TEST_F(SceneGraphTest, AWaitingComponentStartsInTheFrameAfterItBecomesActive) {
  Node* holder = Node::Create("Holder");
  holder->SetActive(false);
  Make("A", holder);
  HookRecorder* b = Make("B");
  // Disabled before any frame has run, so B has been created and activated but its start is still
  // owed.
  b->SetEnabled(false);
  auto starts = [] {
    Strings out;
    for (const std::string& line : HookLog())
      if (line.ends_with(":start")) out.push_back(line);
    // Emptying the log here makes each call report only the starts since the previous call.
    HookLog().clear();
    return out;
  };
  engine.RunFrames(3);
  EXPECT_EQ(starts(), Strings{});
  holder->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(starts(), Strings{"A:start"});
  engine.RunFrames(5);
  b->SetEnabled(true);
  engine.RunFrames(1);
  EXPECT_EQ(starts(), Strings{"B:start"});
  // Becoming active again must not queue a component that has already started.
  holder->SetActive(false);
  holder->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(starts(), Strings{}) << "started once";
}

// A find answers from the live components of a type when they are few and walks the scene when
// they are many; either way it must give what the walk of the active scene, then the surviving
// nodes, gives: a node's own components before its children's, in sibling order, active nodes of
// those two trees only.
TEST_F(SceneGraphTest, TypeFindsGiveTheWalksAnswerForFewAndForMany) {
  // Gives the reference answer by walking both trees, the active scene before the surviving nodes.
  auto walk = [] {
    std::vector<HookRecorder*> out;
    SceneManager::SceneRoot()->GetComponentsInChildren(out);
    SceneManager::PersistentRoot()->GetComponentsInChildren(out);
    return out;
  };
  auto labels = [](const std::vector<HookRecorder*>& list) {
    Strings out;
    for (HookRecorder* r : list) out.push_back(r->label);
    return out;
  };
  // Kept first, so it was made before the scene's; a walk still meets it last.
  Node* kept = Node::Create("Kept");
  DontDestroyOnLoad(kept);
  Make("kept", kept);
  Node* top = Node::Create("Top");
  // Only top carries a Beacon, so the lookups by IBeacon below have one node that must answer and
  // one that must not.
  top->AddComponent<Beacon>();
  Node* sub = Node::Create("Sub", top);
  Make("sub", sub);
  top->AddComponent<HookRecorder>()->label = "top";  // added after its child's: still first
  // A tree that never joined a scene, freed without a destroy: never found, and gone cleanly.
  auto loose = std::make_unique<Node>("Loose");
  loose->AddComponent<HookRecorder>()->label = "loose";
  // The second round adds to the first, so the same checks run on a handful of recorders and then
  // on well over forty.
  for (int count : {4, 40}) {
    SCOPED_TRACE(count);
    for (int i = 0; i < count; ++i) {
      // Spreads the recorders over two levels and disturbs creation order. With count 4, r4_0 and
      // r4_3 go under top and r4_1 and r4_2 under sub; r4_1 moves to the front and r4_3 is
      // switched off. The expected answer is top, sub, r4_1, r4_2, r4_0, kept.
      Node* parent = i % 3 == 0 ? top : sub;
      HookRecorder* r =
          Make(("r" + std::to_string(count) + "_" + std::to_string(i)).c_str(), parent);
      if (i % 4 == 1) r->GetNode()->SetAsFirstSibling();
      if (i % 7 == 3) r->GetNode()->SetActive(false);
    }
    std::vector<HookRecorder*> found;
    SceneManager::FindObjectsOfType(found);
    EXPECT_EQ(labels(found), labels(walk()));
    ASSERT_FALSE(found.empty());
    // Holds even when a recorder has been moved to first sibling under top, since a node's own
    // components precede its children's.
    EXPECT_EQ(found.front()->label, "top");
    EXPECT_EQ(found.back()->label, "kept");
    EXPECT_EQ(SceneManager::FindObjectOfType<HookRecorder>(), found.front());
    EXPECT_EQ(top->GetComponent<IBeacon>(), top->GetComponent<Beacon>());
    EXPECT_EQ(sub->GetComponent<IBeacon>(), nullptr);
  }
  // Frees a live recorder without Destroy; the find that follows must not meet the freed
  // component.
  loose.reset();
  std::vector<HookRecorder*> after;
  SceneManager::FindObjectsOfType(after);
  EXPECT_EQ(labels(after), labels(walk()));
}

}  // namespace
}  // namespace vel::test
