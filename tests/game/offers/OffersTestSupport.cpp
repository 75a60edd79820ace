// The offer tests' main scene, instant coins and scripted videos.
#include "game/offers/OffersTestSupport.h"

#include "game/services/Loom.h"
#include "platform/content.h"
#include "platform/resources.h"
#include "platform/services.h"

namespace vel::test {

// Sets up the main scene for offer tests and gives them null-tolerant helpers to read and press
// its views. The constructor and destructor bracket each test's global registrations, and LoadMain
// must run before Screen or a parentless Open, which look up the canvas. Videos queue in the
// fixture's ads member until EndVideo settles them, oldest first.
VEL_REGISTER_COMPONENT(GalaxyMapProbe, nullptr);

void ScriptedAds::EndVideo(End end) {
  if (videos.empty()) return;
  // Taken off the list before its callbacks run, so a callback that shows another video can safely
  // append to it.
  Video v = std::move(videos.front());
  videos.erase(videos.begin());
  switch (end) {
    case End::Complete:
      if (v.success) v.success();
      break;
    case End::CloseEarly:
      break;  // neither callback, as the real facade does
    case End::Error:
      if (v.failure) v.failure();
      break;
    case End::DuplicateClose:
      if (v.success) v.success();
      if (v.success) v.success();
      break;
  }
}

OffersTest::OffersTest() {
  realScreen = true;
  instantCollect = Resources::RegisterGenerator(
      MainCanvasController::kCollectEffectView, AssetKind::Template, [](const std::string& path) {
        return std::make_shared<NodeTemplate>(path, std::make_unique<Node>("CollectEffectView"));
      });
}

OffersTest::~OffersTest() {
  // Runs before the members are destroyed, so the service is withdrawn while ads still exists.
  Services::Withdraw<IAdsFacade>(ads);
  Resources::RemoveGenerator(instantCollect);
}

void OffersTest::LoadMain(int production) {
  StoreRecord(1, 0, 0, {{production}});
  Load();
  Services::Provide<IAdsFacade>(ads);
  Loom::Initialize();
  engine.RunFrames(1);
}

MainCanvasController& OffersTest::Screen() {
  // Neither lookup is checked: without a loaded canvas this dereferences null.
  return *SceneManager::Find("Canvas")->GetComponent<MainCanvasController>();
}

Node* OffersTest::Open(const std::string& path, Node* parent) {
  Node* view = Resources::InstantiateView(path, parent ? parent : SceneManager::Find("Canvas"));
  engine.RunFrames(1);
  return view;
}

bool OffersTest::Shown(Node* root, const char* path) {
  Node* n = root ? root->Find(path) : nullptr;
  return n && n->ActiveInHierarchy();
}

std::string OffersTest::TextOf(Node* root, const char* path) {
  Node* n = root ? root->Find(path) : nullptr;
  // A missing node or Text yields a marker naming the path, so a failed comparison shows which
  // lookup missed.
  return n && n->GetComponent<Text>() ? n->GetComponent<Text>()->text
                                      : "<missing " + std::string(path) + ">";
}

bool OffersTest::Press(Node* root, const char* path) {
  Node* n = root ? root->Find(path) : nullptr;
  auto* b = n ? n->GetComponent<Button>() : nullptr;
  return b && b->Press();
}

}  // namespace vel::test
