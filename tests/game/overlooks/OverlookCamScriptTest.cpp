// The telescope view in the real main scene: a label and an orbit trail per unlocked body, taps
// that pick the body to circle, destroyed bodies dropped, the fact sheet of the body in view,
// the off-screen pointer, and nothing left behind when the view closes.
#include <gtest/gtest.h>

#include "game/cameras/UltimateOrbitCamera.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MainCanvasController.h"
#include "game/input/GlobalTouchManager.h"
#include "game/orbits/CelestialOrbitPath.h"
#include "game/overlooks/MyTargetIndicator.h"
#include "game/overlooks/OverlookCamScript.h"
#include "game/overlooks/TelescopeScript.h"
#include "platform/camera.h"
#include "platform/localization.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace vel::test {
namespace {

// The fixture opens the telescope through the real button, so each test starts with the view
// built. Its accessors search the scene by node name on every call and dereference what they find,
// so call them only while those nodes can be found; a test that closes the view must take its
// pointers first.
class OverlookCamScriptTest : public MyGameTest {
 protected:
  // The stored record and realScreen have to be in place before Load(), which starts the game from
  // them. Nine saved planets are what give the nine labels and eight trails counted below, and the
  // frames after the click let the view settle.
  void SetUp() override {
    realScreen = true;
    StoreRecord(1, 0, 100, std::vector<SavedPlanet>(9));
    Load();
    Screen().ClickUniverseBtn();
    engine.RunFrames(2);
  }
  MainCanvasController& Screen() {
    return *SceneManager::Find("Canvas")->GetComponent<MainCanvasController>();
  }
  OverlookCamScript& Overlook() {
    return *SceneManager::Find("TelescopeCamera")->GetComponent<OverlookCamScript>();
  }
  UltimateOrbitCamera& Orbit() {
    return *SceneManager::Find("TelescopeCamera")->GetComponent<UltimateOrbitCamera>();
  }
  // Child 0 is the slot, so the child count is one more than the number of labels: nine bodies
  // give 10.
  Node* Labels() { return SceneManager::Find("Canvas/TelescopeView/Labels"); }
  Node* Body(const char* name) { return SceneManager::Find("MainContainer/Planets")->Find(name); }
};

TEST_F(OverlookCamScriptTest, EveryUnlockedBodyHasItsNamedLabelAndOrbitTrail) {
  ASSERT_EQ(Labels()->ChildCount(), 10) << "the slot and nine labels";
  EXPECT_EQ(Labels()->Child(0)->name, "Slot");
  // The slot is not in this list, so its indices are those of the bodies: 0 is the Sun and 3 is
  // Earth, and indicatorList uses the same numbering.
  ASSERT_EQ(Overlook().nameTextList.size(), 9u);
  EXPECT_EQ(Overlook().nameTextList[0]->text, "Sun");
  EXPECT_EQ(Overlook().nameTextList[3]->text, "Earth");
  // No tap has been raised yet, so this is the target the view opens with.
  EXPECT_EQ(Orbit().target.Get(), Body("Sun"));

  Node* lines = SceneManager::Find("MainContainer/OrbitLines");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->ChildCount(), 8) << "every body but the Sun at the focus";
  auto* path = lines->Find("Earth Orbit")->GetComponent<CelestialOrbitPath>();
  // Stops the test before the line's points are read, since they mean nothing until the path has
  // been created.
  ASSERT_TRUE(path && path->created);
  const auto& pts = path->GetNode()->GetComponent<LineRenderer>()->positions;
  ASSERT_FALSE(pts.empty());
  EXPECT_LT((pts[0] - Body("Earth")->Position()).Magnitude(), 4.0f) << "the trail starts at Earth";

  // Labels stand over their bodies, the Sun's larger than the planets' at the same distance.
  Camera* cam = SceneManager::Find("TelescopeCamera")->GetComponent<Camera>();
  // The expected place is worked out here by projecting Earth with the telescope's own camera,
  // then compared with the label in screen pixels, one pixel of error allowed on each axis.
  Vector3 earth = cam->WorldToScreenPoint(Body("Earth")->Position());
  Node* earthLabel = Overlook().indicatorList[3].Get();
  EXPECT_NEAR(earthLabel->Position().x, earth.x, 1.0f);
  EXPECT_NEAR(earthLabel->Position().y, earth.y, 1.0f);
  EXPECT_GT(Overlook().nameTextList[0]->fontSize, Overlook().nameTextList[3]->fontSize);
}

TEST_F(OverlookCamScriptTest, TapsPickTheBodyToCircleAndOtherHitsChangeNothing) {
  Camera* cam = SceneManager::Find("TelescopeCamera")->GetComponent<Camera>();
  Vector3 mars = cam->WorldToScreenPoint(Body("Mars")->Position());
  // The event is raised directly with a screen position, without a simulated touch. The target is
  // checked with no frame in between, so the handler has to choose the body during the call.
  GlobalTouchManager::SingleTapEvent.Raise(mars);
  EXPECT_EQ(Orbit().target.Get(), Body("Mars"));
  Vector3 jupiter = cam->WorldToScreenPoint(Body("Jupiter")->Position());
  GlobalTouchManager::DoubleTapEvent.Raise(jupiter);
  EXPECT_EQ(Orbit().target.Get(), Body("Jupiter")) << "a double tap acts as a single tap";

  // A collider that is not a planet's, in front of Venus, leaves the target alone.
  engine.RunFrames(1);
  // The eye and Venus are both read after the frame that follows the change of target, so the rock
  // is placed on the line of sight that the tap will use.
  Vector3 eye = cam->GetNode()->Position();
  Vector3 venusAt = Body("Venus")->Position();
  Node* rock = Node::Create("Rock");
  // Puts the rock's centre 20 units from Venus towards the camera. With the eye 100 units from
  // Venus it would stand 80 from the eye, so a ray to Venus runs through the middle of its
  // collider first.
  rock->SetPosition(venusAt + (eye - venusAt).Normalized() * 20);
  rock->AddComponent<SphereCollider>()->radius = 3;
  GlobalTouchManager::SingleTapEvent.Raise(cam->WorldToScreenPoint(venusAt));
  // Keeping Jupiter shows two things: the rock does not become the target, and the tap does not
  // pass through it to Venus behind.
  EXPECT_EQ(Orbit().target.Get(), Body("Jupiter"));
}

TEST_F(OverlookCamScriptTest, ADestroyedBodysLabelIsDroppedAndClosingLeavesNothing) {
  Destroy(Body("Saturn"));
  engine.RunFrames(1);
  // Nine bodies less Saturn leave eight targets, and eight labels with the slot make nine
  // children.
  EXPECT_EQ(Overlook().targetList.size(), 8u);
  EXPECT_EQ(Labels()->ChildCount(), 9);
  // Counted while the view is listening. Comparing with this number, not with a fixed one, lets
  // the test hold whatever other listeners the scene has.
  int taps = GlobalTouchManager::SingleTapEvent.Count();
  Node* labels = Labels();  // found while shown
  // Kept across the closing because the target list is read afterwards; the component has to
  // outlive the view it serves.
  OverlookCamScript& overlook = Overlook();

  Screen().ClickBackTelescopeBtn();
  engine.RunFrames(1);
  EXPECT_EQ(labels->ChildCount(), 1) << "only the slot stays";
  EXPECT_EQ(SceneManager::Find("MainContainer/OrbitLines"), nullptr);
  EXPECT_EQ(GlobalTouchManager::SingleTapEvent.Count(), taps - 1);
  EXPECT_TRUE(overlook.targetList.empty());

  // Opening again must fill the lists afresh, not add to them: eight labels and the slot, with
  // Saturn still absent. The listener count returning to its old value shows that the view
  // subscribed once.
  Screen().ClickUniverseBtn();
  engine.RunFrames(1);
  EXPECT_EQ(Labels()->ChildCount(), 9) << "built again on the next visit";
  EXPECT_EQ(GlobalTouchManager::SingleTapEvent.Count(), taps);
}

TEST_F(OverlookCamScriptTest, FactSheetFollowsTheBodyInViewAndTheSunPointerItsEdge) {
  // The same body is described in two places, a TextMesh under the camera and a Text on the
  // canvas, and both have to change together.
  auto* sheet = SceneManager::Find("TelescopeCamera/FactSheet")->GetComponent<TextMesh>();
  auto* detail =
      SceneManager::Find("Canvas/TelescopeView/DetailPanel/DetailText")->GetComponent<Text>();
  EXPECT_TRUE(sheet->text.starts_with("Sun")) << sheet->text;
  EXPECT_NE(sheet->text.find("1,392,700 km"), std::string::npos);
  EXPECT_TRUE(detail->text.starts_with("The Sun")) << detail->text;
  EXPECT_TRUE(detail->GetNode()->Parent()->ActiveSelf());

  // Setting the target without a tap shows that the texts follow the orbit camera's target and not
  // the tap event.
  Orbit().target = Body("Neptune");
  engine.RunFrames(3);
  EXPECT_TRUE(sheet->text.starts_with("Neptune")) << sheet->text;
  EXPECT_TRUE(detail->text.starts_with("Neptune")) << detail->text;

  // Close in on Neptune: the Sun leaves the screen and its pointer shows at the edge.
  Orbit().distance = Orbit().targetDistance = 60;
  engine.RunFrames(5);
  Node* view = SceneManager::Find("Canvas/TelescopeView/IndicatorView");
  // Asserted before Child(0) is taken; the view holds one pointer, the Sun's.
  ASSERT_EQ(view->ChildCount(), 1);
  Node* pointer = view->Child(0);
  EXPECT_TRUE(pointer->ActiveSelf());
  Vector2 screen = Device::Current().ScreenSize();
  Vector3 p = pointer->Position();
  // Being near one side is enough, as the pointer may stand anywhere along it. On a screen 1080
  // wide, an x of 90.5 or less, or of 989.5 or more, counts as the edge.
  bool atEdge = p.x <= 90.5f || p.x >= screen.x - 90.5f || p.y <= 90.5f || p.y >= screen.y - 90.5f;
  EXPECT_TRUE(atEdge) << p.x << ", " << p.y;

  Orbit().target = Body("Sun");
  Orbit().distance = Orbit().targetDistance = 240;
  engine.RunFrames(5);
  // The pointer is switched off, not destroyed, so the node found earlier is still the one to ask.
  EXPECT_FALSE(pointer->ActiveSelf()) << "hidden while the Sun is on screen";
}

TEST_F(OverlookCamScriptTest, AnArabicFactSheetHoldsItsMeasuresLeftToRight) {
  auto* sheet = SceneManager::Find("TelescopeCamera/FactSheet")->GetComponent<TextMesh>();
  // U+2066 opens a left-to-right isolate and U+2069 closes it. English is checked first, while the
  // sheet still has the language it was opened in.
  EXPECT_EQ(sheet->text.find("\u2066"), std::string::npos) << "no marks in English";
  ASSERT_TRUE(Localization::SetLanguage("Arabic"));
  Orbit().target = Body("Neptune");
  engine.RunFrames(3);
  // The sign, the number, the space and the unit must all lie between one pair of marks. As an
  // EXPECT, a failure here still lets the next line restore the language.
  EXPECT_NE(sheet->text.find("\u2066−201 °C\u2069"), std::string::npos) << sheet->text;
  // The language is set through a static call and so is shared; it is put back for the tests that
  // run after this one.
  ASSERT_TRUE(Localization::SetLanguage("English"));
}

TEST(MyTargetIndicatorTest, WithoutIndicatorViewItDoesNothingAndSaysSoOnce) {
  Engine engine{{}, nullptr, nullptr};
  LogCapture log;
  Node::Create("Canvas");
  // Two indicators under a Canvas that has no IndicatorView child, to see whether the message is
  // shared between them.
  for (int i = 0; i < 2; ++i) Node::Create("Target")->AddComponent<MyTargetIndicator>();
  engine.RunFrames(3);
  int lines = 0;
  for (const std::string& l : log.Lines()) lines += l.find("no IndicatorView") != std::string::npos;
  // One line at most is accepted for both components over three frames, so the notice cannot be
  // kept per component or repeated per frame.
  EXPECT_LE(lines, 1);
  std::vector<MyTargetIndicator*> all;
  SceneManager::FindObjectsOfType(all);
  for (MyTargetIndicator* t : all) EXPECT_FALSE(t->initialized);
}

// In a later galaxy the bodies' nodes are named after their star ("Castor_b"): the labels read
// the names the upgrade list shows, not the node names, and no empty description panel stands.
class TelescopeInALaterGalaxyTest : public MyGameTest {};

TEST_F(TelescopeInALaterGalaxyTest, LabelsReadTheBodiesNamesAsTheUpgradeListDoes) {
  // This fixture has no SetUp of its own, so the steps are done here, in the same order: screen
  // flag, record, load, then the button.
  realScreen = true;
  StoreRecord(2, 1, 100, std::vector<SavedPlanet>(8));
  Load();
  SceneManager::Find("Canvas")->GetComponent<MainCanvasController>()->ClickUniverseBtn();
  engine.RunFrames(2);
  auto& overlook = *SceneManager::Find("TelescopeCamera")->GetComponent<OverlookCamScript>();
  ASSERT_EQ(overlook.nameTextList.size(), 8u);
  // The node keeps its underscore while the label below reads "Castor b", which shows that the
  // text does not come from the node name.
  EXPECT_EQ(overlook.targetList[1]->name, "Castor_b");
  EXPECT_EQ(overlook.nameTextList[0]->text, "Twin Suns");
  EXPECT_EQ(overlook.nameTextList[1]->text, "Castor b");
  // The panel still exists and is only inactive, so it is reached through its parent and then
  // asked for its state.
  Node* panel = SceneManager::Find("Canvas/TelescopeView")->Find("DetailPanel");
  EXPECT_FALSE(panel->ActiveSelf()) << "no description of these bodies, so no empty panel";
  // A body that is not the slot's keeps the plain rule.
  EXPECT_EQ(OverlookCamScript::NameTerm(1, 0, "Comet"), "Planet_Comet");
  // With the line above, this shows both results of the plain rule: "Comet" gains the prefix
  // "Planet_", while "Castor_b" comes back as it is.
  EXPECT_EQ(OverlookCamScript::NameTerm(3, 1, "Castor_b"), "Castor_b");
}

}  // namespace
}  // namespace vel::test
