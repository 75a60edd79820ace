// The main camera's director: flights between bodies, telescope speeds, milestone moments.
#include "game/cameras/MainCameraScript.h"

#include <cmath>
#include <cstdio>

#include "game/cameras/UltimateOrbitCamera.h"
#include "game/economy/IMainCanvas.h"
#include "game/economy/SatelliteRotate.h"
#include "game/models/BodyLook.h"
#include "game/orbits/CelestialOrbit.h"
#include "game/progress/GameData.h"
#include "game/services/IAnalytics.h"
#include "game/services/IRatingPrompt.h"
#include "game/settings/AccessibilitySettings.h"
#include "game/settings/IAudio.h"
#include "game/settings/MyLanguageHelper.h"
#include "game/startup/DateTools.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace vel {

// Moves the main camera between the bodies of a galaxy, changes how fast they orbit, and presents
// finished layers and planets. A flight and a finish each run as a routine that takes something
// over (the orbit camera and the orbits, or automatic rotation plus banner and ring), and a flag
// records that it is held. Normal landing gives it back inside the routine; a cut goes through
// EndFlight or EndFinish, which test the flag first. Body slots and their orbit components sit in
// two parallel lists, where index 0 is the Sun.
VEL_REGISTER_COMPONENT(MainCameraScript, [](auto& f) {
  f.Add("mainCamera", &MainCameraScript::mainCamera);
  f.Add("mainCanvas", &MainCameraScript::mainCanvas);
  f.Add("orbitCamera", &MainCameraScript::orbitCamera);
  f.Add("planetsTrans", &MainCameraScript::planetsTrans);
  f.Add("viewDistancePerRadius", &MainCameraScript::viewDistancePerRadius);
  f.Add("litSideYaw", &MainCameraScript::litSideYaw);
});

// The main screen's telescope buttons call these from content.
VEL_REGISTER_ACTIONS(MainCameraScript, [](auto& a) {
  a.Add("SetTelescopeSpeed", &MainCameraScript::SetTelescopeSpeed);
  a.Add("RestoreTelescopeSpeed", &MainCameraScript::RestoreTelescopeSpeed);
  a.Add("StartFinishView", &MainCameraScript::StartFinishView);
});

namespace {

constexpr double kFullTurn = 6.2831854820251465;  // radians, as single precision rounds 2 pi
constexpr const char* kBarView = "Views/Main/AchievementBar";
constexpr const char* kRingPrefab = "Prefabs/RingNova_Achieve";

// `pattern` with "{0}", "{1}", ... replaced by the arguments in order.
std::string Fill(std::string pattern, std::initializer_list<std::string> args) {
  int i = 0;
  for (const std::string& a : args) {
    std::string slot = "{" + std::to_string(i++) + "}";
    // The search goes on behind the inserted text, so an argument that contains its own slot, such
    // as "{0}" for slot 0, cannot loop forever.
    for (size_t at = pattern.find(slot); at != std::string::npos;
         at = pattern.find(slot, at + a.size()))
      pattern.replace(at, slot.size(), a);
  }
  return pattern;
}

std::string L(const std::string& term) { return MyLanguageHelper::GetLocalizedText(term); }

}  // namespace

void MainCameraScript::onCreate() {
  // References set in content win; components on the same node fill in for those left empty.
  if (!mainCamera) mainCamera = GetComponent<Camera>();
  if (!orbitCamera) orbitCamera = GetComponent<UltimateOrbitCamera>();
}

void MainCameraScript::onStart() {
  // These events are static and outlive this component, so onTeardown has to remove the handlers
  // registered here.
  UltimateOrbitCamera::TouchDownEvent.Add(this, &MainCameraScript::MyTouchDown);
  UltimateOrbitCamera::TouchUpEvent.Add(this, &MainCameraScript::MyTouchUp);
  // The step is static, so a value left by an earlier scene would otherwise carry over.
  teleSpeedMulti = 1;
  EnsureSlots();
}

void MainCameraScript::onDeactivate() {
  // Both routines are stopped before the clean-up, so neither can resume and take the camera or
  // the banner back after it was restored.
  orbitRadiusCorou.Stop();
  finishCorou_.Stop();
  EndFlight();
  EndFinish();
}

void MainCameraScript::onTeardown() {
  UltimateOrbitCamera::TouchDownEvent.RemoveOwner(this);
  UltimateOrbitCamera::TouchUpEvent.RemoveOwner(this);
}

void MainCameraScript::MyTouchDown(Vector3) { isTouchDown = true; }
void MainCameraScript::MyTouchUp() { isTouchDown = false; }

// ---- bodies ----

void MainCameraScript::EnsureSlots() {
  if (!planetsTrans.empty()) return;
  Node* planets = SceneManager::Find("MainContainer/Planets");
  if (!planets) return;
  std::vector<Node*> slots;
  for (int i = 0; i < planets->ChildCount(); ++i) slots.push_back(planets->Child(i));
  SetPlanetSlots(slots);
}

void MainCameraScript::SetPlanetSlots(const std::vector<Node*>& slots) {
  // Both lists are rebuilt together. A slot that is null or has no orbit still gets an empty
  // entry, so one index means the same body in both.
  planetsTrans.assign(slots.begin(), slots.end());
  celestialOrbits.clear();
  for (Node* slot : slots)
    celestialOrbits.emplace_back(slot ? slot->GetComponent<CelestialOrbit>() : nullptr);
}

Node* MainCameraScript::Body(int index) const {
  // An index out of range gives null, as does an empty slot, so callers test the result instead of
  // the index.
  if (index < 0 || index >= static_cast<int>(planetsTrans.size())) return nullptr;
  return planetsTrans[static_cast<size_t>(index)].Get();
}

CelestialOrbit* MainCameraScript::Orbit(int index) const {
  if (index < 0 || index >= static_cast<int>(celestialOrbits.size())) return nullptr;
  return celestialOrbits[static_cast<size_t>(index)].Get();
}

void MainCameraScript::SetOrbitsSimulate(bool simulate) {
  // Starts at 1 so that the Sun's own orbit is never paused or resumed here.
  for (size_t i = 1; i < celestialOrbits.size(); ++i)
    if (CelestialOrbit* o = celestialOrbits[i].Get()) o->SetSimulate(simulate);
}

void MainCameraScript::SetTarget(Node* target) {
  if (UltimateOrbitCamera* orbit = orbitCamera.Get()) orbit->target = target;
}

bool MainCameraScript::IsAutoRotateOn() const {
  UltimateOrbitCamera* orbit = orbitCamera.Get();
  return orbit && orbit->autoRotateOn;
}

void MainCameraScript::SetAutoRotateOn(bool on) {
  if (UltimateOrbitCamera* orbit = orbitCamera.Get()) orbit->autoRotateOn = on;
}

// ---- flights ----

Quaternion MainCameraScript::FinalRotation(int index) const {
  // The table is read with the index held to 0..8, while the body and orbit lookups below use the
  // index as given.
  size_t entry = static_cast<size_t>(Mathf::Clamp(index, 0, 8));
  Vector3 e = GameData::PLANETS_ORIGIN_ROTATION[entry];
  Node* body = Body(index);
  Node* sun = Body(0);
  if (litSideYaw != 0.0f && index > 0 && body && sun) {
    // Turned with where the body really is around the Sun, whatever its orbit's orientation.
    Vector3 out = body->Position() - sun->Position();
    // With almost no horizontal distance to the Sun (under 0.001 units) the direction is
    // meaningless, so the anomaly decides instead. Otherwise a body straight along +x has a
    // heading of atan2(1, 0) = 90 degrees, and a litSideYaw of 30 gives a yaw of 120.
    if (out.x * out.x + out.z * out.z > 1e-6f)
      return Quaternion::Euler(e.x, std::atan2(out.x, out.z) * Mathf::Rad2Deg + litSideYaw, e.z);
  }
  double turns = 0;
  // The anomaly becomes whole turns and is subtracted from the table's yaw: a quarter turn along
  // the orbit (pi / 2) lowers it by 90 degrees. A body without an orbit keeps the table's angle.
  if (CelestialOrbit* o = Orbit(index)) turns = o->anomaly() / kFullTurn;
  return Quaternion::Euler(e.x, e.y - static_cast<float>(turns * 360.0), e.z);
}

float MainCameraScript::ViewDistance(int index) const {
  UltimateOrbitCamera* orbit = orbitCamera.Get();
  float keep = orbit ? orbit->distance : 10.0f;
  if (viewDistancePerRadius <= 0.0f || !orbit) return keep;
  BodyLook look = BodyLook::For(GameData::GetCurrentGalaxyIndex(), index);
  // A ringed body is measured to the outer edge of its ring, so the ring fits the view too. A
  // radius of 2 with 4 per radius asks for a distance of 8, before the zoom limits apply.
  float radius = look.ring ? look.RingOuter() : look.radius;
  return Mathf::Clamp(radius * viewDistancePerRadius, orbit->minDistance, orbit->maxDistance);
}

void MainCameraScript::ShowPlanetView(int index, bool wait) {
  EnsureSlots();
  // Also true during a flight to this body: asking again does not restart it.
  if (index == showIndex) return;
  if (orbitRadiusCorou.IsRunning()) {
    // The new flight starts from where the camera is: snapping to the old body's landing first
    // would jump the view (and the orbit distance) in one frame.
    orbitRadiusCorou.Stop();
    // The orbits are paused only once the flight has left its wait, which isCamMoving tells. They
    // run again here because the new flight may itself wait before pausing them.
    if (isCamMoving) SetOrbitsSimulate(true);
    isCamMoving = false;
  }
  lastShowIndex = showIndex;
  // Set before the routine starts, because MoveToPlanet reads its destination from showIndex and
  // not from a parameter.
  showIndex = index;
  orbitRadiusCorou = StartRoutine(MoveToPlanet(wait));
}

Routine MainCameraScript::MoveToPlanet(bool wait) {
  if (wait) co_await Wait(kWaitSeconds);
  Node* cam = GetNode();
  UltimateOrbitCamera* orbit = orbitCamera.Get();
  float d = ViewDistance(showIndex);
  // The point depends on the camera's present rotation, which changes during the glide, so it is
  // worked out anew each frame. Without a body the camera's own position stands in for it.
  auto targetPoint = [&] {
    Node* body = Body(showIndex);
    Vector3 at = body ? body->Position() : cam->Position();
    return at + cam->Rotation() * (orbit ? orbit->OrbitOffset(d) : Vector3{0, 0, -d});
  };

  isCamMoving = true;
  if (orbit) {
    // The orbit camera is switched off so that it does not place the same node while the glide
    // does.
    orbit->SetEnabled(false);
    orbit->target = nullptr;
  }
  Vector3 goal = targetPoint();
  SetOrbitsSimulate(false);
  // Shorter with reduced motion.
  const float total = AccessibilitySettings::FlightSeconds(kFlightSeconds);
  float timer = total;
  co_await NextFrame();

  Quaternion final = FinalRotation(showIndex);
  for (;;) {
    timer -= Time::DeltaTime();
    // A long frame must not carry the glide past its end.
    float p = Mathf::Clamp01((total - timer) / total);
    // The share p grows from 0 to 1 and is applied to the gap that remains, so the glide starts
    // gently. Halfway through the time, one frame closes 25% of the position gap and 50% of the
    // turn; the last frame closes half the position gap and the whole turn.
    cam->SetPosition(Vector3::Lerp(cam->Position(), goal, p * 0.5f));
    goal = targetPoint();
    final = FinalRotation(showIndex);
    cam->SetRotation(Quaternion::Slerp(cam->Rotation(), final, p));
    // Tested after the move, so the frame that uses up the time is still applied with p = 1.
    if (timer <= 0) break;
    co_await NextFrame();
  }

  cam->SetRotation(final);
  SetOrbitsSimulate(true);
  co_await NextFrame();
  if (orbit) {
    // Distance and target distance are set alike, and the angles are read from the landed
    // rotation, before the orbit camera is enabled; otherwise it would resume with its values from
    // before the flight.
    orbit->distance = orbit->targetDistance = d;
    orbit->SyncAnglesFromRotation();
    orbit->SetEnabled(true);
    orbit->target = Body(showIndex);
  }
  // Cleared last, so a cut during the final frame's wait still makes EndFlight finish the
  // handover.
  isCamMoving = false;
}

void MainCameraScript::EndFlight() {
  // Does nothing unless a flight holds the camera, so onDeactivate can call it at any time.
  if (!isCamMoving) return;
  isCamMoving = false;
  // Repeats the landing steps of MoveToPlanet without the glide; a change to one belongs in the
  // other as well.
  GetNode()->SetRotation(FinalRotation(showIndex));
  SetOrbitsSimulate(true);
  if (UltimateOrbitCamera* orbit = orbitCamera.Get()) {
    orbit->distance = orbit->targetDistance = ViewDistance(showIndex);
    orbit->SyncAnglesFromRotation();
    orbit->SetEnabled(true);
    orbit->target = Body(showIndex);
  }
}

// ---- telescope ----

void MainCameraScript::SetTelescopeSpeed(int step) {
  static constexpr double kScales[] = {1, 5, 25};
  // Keeps the index into kScales within 0..2.
  if (step < 1 || step > 3) return;
  for (size_t i = 1; i < celestialOrbits.size(); ++i)
    if (CelestialOrbit* o = celestialOrbits[i].Get()) o->timeScale = kScales[step - 1];
  teleSpeedMulti = step;
  // Satellites take the step itself, not the orbit scale: step 3 runs orbits 25 times as fast but
  // spins satellites 3 times as fast.
  SetSatelliteSpin(step);
}

void MainCameraScript::RestoreTelescopeSpeed() {
  for (size_t i = 1; i < celestialOrbits.size(); ++i)
    if (CelestialOrbit* o = celestialOrbits[i].Get()) o->timeScale = 1;
  teleSpeedMulti = 1;
  SetSatelliteSpin(1);
}

void MainCameraScript::SetSatelliteSpin(int multi) {
  std::vector<SatelliteRotate*> spinners;
  // Searches the whole scene on each call, so it reaches the satellites that exist at that moment.
  SceneManager::SceneRoot()->GetComponentsInChildren(spinners, true);
  for (SatelliteRotate* s : spinners) s->speedMulti = static_cast<float>(multi);
}

// ---- milestones ----

std::string MainCameraScript::LayerTipNameKey(int galaxy, const std::string& objectName) {
  return galaxy == 1 ? Fill("Planet_{0}", {objectName}) : objectName;
}

std::string MainCameraScript::LayerLevelId(int galaxy, int showIndex, int layerNum) {
  // Planets count from 1 here and the layer number is used as it is: galaxy 2, showIndex 2, layer
  // 3 gives "2_Planet3_Layer3".
  return Fill("{0}_Planet{1}_Layer{2}",
              {std::to_string(galaxy), std::to_string(showIndex + 1), std::to_string(layerNum)});
}

std::string MainCameraScript::FinishNameKey(int galaxy, int planetIndex,
                                            const std::string& objectName) {
  if (galaxy == 1) return Fill("Planet_{0}", {objectName});
  if (galaxy == 5) return Fill("5_Planet_{0}", {std::to_string(planetIndex + 1)});
  return objectName;
}

std::string MainCameraScript::FinishIconPath(int galaxy, int planetIndex,
                                             const std::string& objectName) {
  // Galaxies 1 and 5 name their pictures after the body's node, the others by number from 1:
  // galaxy 3, index 4 gives "Sprites/Planets3/5".
  std::string picture = galaxy == 1 || galaxy == 5 ? objectName : std::to_string(planetIndex + 1);
  return Fill("Sprites/Planets{0}/{1}", {std::to_string(galaxy), picture});
}

std::string MainCameraScript::LayerTipText(int galaxy, const std::string& objectName,
                                           int layerNum) {
  return Fill("{0} {1} {2}",
              {L(LayerTipNameKey(galaxy, objectName)),
               L(Fill("Layer_{0}", {std::to_string(layerNum - 1)})), L("Completed")});
}

void MainCameraScript::StartDoneLayer(int layerNum, bool /*showAds*/) {
  EnsureSlots();
  int galaxy = GameData::GetCurrentGalaxyIndex();
  Node* body = Body(showIndex);
  std::string name = body ? body->name : std::string();
  Services::On<IMainCanvas>(mainCanvas.Get())
      .ShowDoneLayerTip(LayerTipText(galaxy, name, layerNum), false);
  IAnalytics& analytics = Services::Get<IAnalytics>();
  analytics.FinishLayer(LayerLevelId(galaxy, showIndex, layerNum));
  // This event counts layers one lower than the level id above: layer 3 is sent as 2, matching the
  // "Layer_2" term of the tip.
  analytics.FinishLayer2(galaxy, showIndex + 1, layerNum - 1);
  IRatingPrompt& rater = Services::Get<IRatingPrompt>();
  rater.SetFirstShowTime(0);
  rater.ShowRatingDialog();
}

void MainCameraScript::StartFinishView(int planetIndex) {
  EnsureSlots();
  SetAutoRotateOn(true);
  if (finishCorou_.IsRunning()) {
    finishCorou_.Stop();
    EndFinish();
    // EndFinish has just switched automatic rotation off, so it is switched on again for the new
    // finish.
    SetAutoRotateOn(true);
  }
  // Set before the routine starts, so a cut at any later point is cleaned up by EndFinish.
  finishing_ = true;
  finishCorou_ = StartRoutine(FinishRoutine(planetIndex));
}

Routine MainCameraScript::FinishRoutine(int planetIndex) {
  int galaxy = GameData::GetCurrentGalaxyIndex();
  Node* body = Body(planetIndex);
  std::string name = body ? body->name : std::string();

  Node* bar = Resources::InstantiateView(kBarView, mainCanvas.Get());
  // Kept in a member at once, so EndFinish can destroy the banner if the routine is cut.
  finishBar = bar;
  if (bar) {
    if (Node* text = bar->Find("AchieveText"))
      if (Text* t = text->GetComponent<Text>())
        t->text = Fill("{0} {1}", {L(FinishNameKey(galaxy, planetIndex, name)), L("Completed")});
    if (Node* time = bar->Find("TimeText"))
      if (Text* t = time->GetComponent<Text>()) {
        // When it was finished, as a clock reads it (the date is today's).
        CalendarTime::Parts now = DateTools::LocalNow().Split();
        char buf[48];
        std::snprintf(buf, sizeof buf, "<icon=schedule> %02d:%02d", now.hour, now.minute);
        t->text = buf;
      }
    if (Node* icon = bar->Find("Icon"))
      if (Image* img = icon->GetComponent<Image>()) {
        std::string path = FinishIconPath(galaxy, planetIndex, name);
        // A missing picture leaves the badge empty.
        if (Resources::Exists(path, AssetKind::Picture)) {
          img->SetSprite(path);
          img->color = Color::White();
        }
      }
    Vector2 screen = Device::Current().ScreenSize();
    RectTransform* rect = bar->GetComponent<RectTransform>();
    // On very tall screens the banner sits 96 lower. At 1080 wide the limit is 2332.8, so 2400
    // high is shifted and 1920 is not. This comes before the slide-in, which then ends at the
    // shifted place.
    if (rect && screen.y > 2.16f * screen.x) rect->SetAnchoredPosition({0, -96});
    Tween::MoveLocalY(bar, screen.y * 0.7f, 1.0f).From();
  }
  co_await NextFrame();

  // Without a body there is no ring, but the banner and the sound still play.
  Node* ring = body ? Resources::Instantiate(kRingPrefab, body) : nullptr;
  finishRing = ring;
  // The ring grows for exactly as long as the wait below, after which it is destroyed.
  if (ring) Tween::Scale(ring, 10.0f, kFinishSeconds);
  Services::Get<IAudio>().PlayAchievePlanetAudio();
  co_await Wait(kFinishSeconds);

  EndFinish();
}

void MainCameraScript::EndFinish() {
  // Without this test, a deactivation with no finish under way would switch off automatic rotation
  // that was turned on through SetAutoRotateOn.
  if (!finishing_) return;
  finishing_ = false;
  if (Node* ring = finishRing.Get()) Destroy(ring);
  if (Node* bar = finishBar.Get()) Destroy(bar);
  finishRing = nullptr;
  finishBar = nullptr;
  SetAutoRotateOn(false);
}

}  // namespace vel
