// The one-model-per-layer body: glow, fly-ins, swaps and the background loads behind them.
#include "game/models/NormalPlanet.h"

#include <algorithm>

#include "game/progress/GameData.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Builds one body from layered models, driven by a single running total of grades. InitData turns
// a saved total into a stage and a piece count, onStart loads the models for that state, and
// AddPieces then moves it on. Stage 0 is the glow, stages 1 to maxStage - 1 fill a shattered
// model, and maxStage means finished. The background loads meet the filling code through
// preloadDict and preloadGos, so pieces may be counted before their model exists and are shown
// once it arrives.
VEL_REGISTER_COMPONENT(NormalPlanet, [](auto& f) {
  f.Add("glowParticle", &NormalPlanet::glowParticle);
  f.Add("radius", &NormalPlanet::radius);
  f.Add("maxStage", &NormalPlanet::maxStage);
  f.Add("planetIndex", &NormalPlanet::planetIndex);
});

// Galaxy 1 names its models from PLANETS_NAME; later galaxies, and an index outside that table,
// use the planet's number counted from 1. Both path methods read gIndex and planetName, so this
// must run before either of them.
void NormalPlanet::TakeName() {
  gIndex = GameData::GetCurrentGalaxyIndex();
  planetName = gIndex >= 2 ? std::to_string(planetIndex + 1)
               : planetIndex >= 0 && planetIndex < static_cast<int>(GameData::PLANETS_NAME.size())
                   ? GameData::PLANETS_NAME[static_cast<size_t>(planetIndex)]
                   : std::to_string(planetIndex + 1);
}

// For example, galaxy 2, planetIndex 0 and layer 1 give
// "Prefabs/Planets_2/Seperate/2_Planet1_Layer1_shatter".
std::string NormalPlanet::SeperatePath(int s) const {
  if (gIndex >= 2) {
    std::string g = std::to_string(gIndex);
    return "Prefabs/Planets_" + g + "/Seperate/" + g + "_Planet" + planetName + "_Layer" +
           std::to_string(s) + "_shatter";
  }
  return "Prefabs/Planets_1/Seperate/" + planetName + "_Layer" + std::to_string(s) + "_shatter";
}

std::string NormalPlanet::WholePath(int s) const {
  if (gIndex >= 2) {
    std::string g = std::to_string(gIndex);
    return "Prefabs/Planets_" + g + "/Whole/" + g + "_Planet" + planetName + "_Layer" +
           std::to_string(s);
  }
  return "Prefabs/Planets_1/Whole/" + planetName + "_Layer" + std::to_string(s);
}

void NormalPlanet::SetGlow(float scale) {
  if (Node* glow = glowParticle.Get()) glow->SetLocalScale(Vector3::One() * scale);
}

void NormalPlanet::InitData(int _grade, const std::string&) {
  if (!mTrans) mTrans = GetNode();
  isDataLoaded = true;
  pieces = GameData::GetPlanetPieces(planetIndex);
  maxStage = CheckedMaxStage(maxStage, pieces);
  TakeName();
  grade = _grade;
  Placement p = PlaceGrade(pieces, grade, maxStage, stage);
  stage = p.stage;
  curPieceCount = p.count;
  MarkReportedUpTo(stage, p.exactEnd);
  if (stage >= maxStage) MarkFinishReported();
  if (Node* glow = glowParticle.Get()) {
    // The glow lasts through stages 0 and 1. A saved grade above 1 gets its swollen size back, and
    // stage 1 gets the end size, because no AddPieces call will replay that growth.
    glow->SetActive(stage < 2);
    if (stage == 0 && grade > 1) SetGlow(GlowScale(grade));
    if (stage == 1) SetGlow(GlowEndScale());
  }
}

void NormalPlanet::onStart() {
  TakeName();
  if (isDataLoaded) {
    if (stage >= 1 && stage < maxStage) {
      // This load bypasses PreloadPlanet, so the flag is raised and cleared by hand. The callback
      // reads curPieceCount on arrival, which includes pieces added during the load.
      isWaitingLoad = true;
      int s = stage;
      StartRoutine(LoadSeperateModel(planetName, s, [this, s] {
        planetSeperate = preloadGos[s];
        if (Node* model = planetSeperate.Get()) model->SetActive(true);
        ShowFirstPieces(planetSeperate.Get(), curPieceCount);
        isWaitingLoad = false;
      }));
    }
    // A finished body shows its last whole model too.
    if (stage >= 2) {
      bool finished = stage >= maxStage;
      // The whole model shown belongs to the layer below the current one: with maxStage 4, stage 2
      // loads layer 1 and a finished body loads layer 3.
      StartRoutine(LoadWholeModel(planetName, std::min(stage, maxStage) - 1, [this, finished] {
        if (finished) OnFinished(true);
      }));
    }
    // The next layer is wanted only when this one is full (TakeSeperate asks for it at once if
    // it comes sooner): made a few frames on, one body a frame, so nine bodies do not build
    // eighteen models in the scene's first frame. The first layer is wanted now.
    if (stage >= 1)
      StartRoutine(PreloadAfter(2 + std::max(0, planetIndex), stage + 1));
    else
      PreloadPlanet(stage + 1);
  } else {
    // With no InitData call the body starts at grade 1, still glowing, and fetches its first layer
    // at once.
    grade = 1;
    stage = 0;
    curPieceCount = 0;
    pieces = GameData::GetPlanetPieces(planetIndex);
    maxStage = CheckedMaxStage(maxStage, pieces);
    if (Node* glow = glowParticle.Get()) glow->SetActive(true);
    PreloadPlanet(1);
  }
}

void NormalPlanet::PreloadPlanet(int _stage) {
  // An entry in preloadDict means the layer was already requested: false while loading, true once
  // settled. That makes repeated calls harmless. The stage maxStage has no shattered model, so it
  // is refused.
  if (_stage >= maxStage || preloadDict.count(_stage)) return;
  preloadDict[_stage] = false;
  if (_stage == 1) isWaitingLoad = true;
  StartRoutine(LoadSeperateModel(planetName, _stage, [this, _stage] {
    preloadDict[_stage] = true;
    if (_stage == 1) isWaitingLoad = false;
  }));
}

Routine NormalPlanet::PreloadAfter(int frames, int _stage) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  PreloadPlanet(_stage);
}

Routine NormalPlanet::LoadSeperateModel(std::string, int _stage, std::function<void()> callback) {
  std::string path = SeperatePath(_stage);
  auto request = Resources::LoadAsync<NodeTemplate>(path);
  co_await WaitFor(request);
  Node* made = nullptr;
  if (auto tpl = request->Get<NodeTemplate>()) {
    made = tpl->Instantiate(GetNode());
    made->SetLocalPosition(Vector3::Zero());
    made->SetLocalRotation(Quaternion::Identity());
    made->SetActive(false);
  } else {
    Log(std::string(TypeName()) + " '" + BodyName() + "': no shattered model at '" + path +
        "'; layer " + std::to_string(_stage) + " shows no pieces");
  }
  // Store the model before marking it arrived, since readers look in preloadGos as soon as the
  // flag is true. A failed load is stored as null and still marked, so waiting routines end.
  preloadGos[_stage] = made;
  preloadDict[_stage] = true;
  if (callback) callback();
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
}

Routine NormalPlanet::LoadWholeModel(std::string, int _stage, std::function<void()> callback) {
  std::string path = WholePath(_stage);
  auto request = Resources::LoadAsync<NodeTemplate>(path);
  co_await WaitFor(request);
  if (auto tpl = request->Get<NodeTemplate>()) {
    Node* made = tpl->Instantiate(GetNode());
    made->SetLocalPosition(Vector3::Zero());
    made->SetLocalRotation(Quaternion::Identity());
    made->SetActive(true);
    planetWhole = made;
  } else {
    Log(std::string(TypeName()) + " '" + BodyName() + "': no whole model at '" + path + "'");
  }
  if (callback) callback();
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
}

Routine NormalPlanet::WaitingLoadModel(std::string, int _stage, std::function<void()> doneAction) {
  // An entry must exist before this starts; without one it ends and doneAction is not called.
  // TakeSeperate checks for that first.
  if (!preloadDict.count(_stage)) co_return;
  while (!preloadDict[_stage]) co_await NextFrame();
  if (doneAction) doneAction();
}

void NormalPlanet::FlyIn(Node* model, int index) {
  if (!model || index < 0 || index >= model->ChildCount()) return;
  Node* piece = model->Child(index);
  // Read the resting place before moving the piece, or the tween would end at the random starting
  // point.
  Vector3 home = piece->LocalPosition();
  Vector3 centre = GetNode()->Position();
  piece->SetPosition(centre + Random::OnUnitSphere() * static_cast<float>(radius));
  piece->SetActive(true);
  Tween::MoveLocal(piece, home, kFlyInSeconds);
}

void NormalPlanet::ShowFirstPieces(Node* model, int count) {
  if (!model) return;
  for (int i = 0; i < count && i < model->ChildCount(); ++i) model->Child(i)->SetActive(true);
}

void NormalPlanet::TakeSeperate(int s) {
  // No request yet (a failed or skipped preload): ask for it now rather than never show it.
  if (!preloadDict.count(s)) PreloadPlanet(s);
  if (!preloadDict.count(s)) return;
  if (preloadDict[s]) {
    planetSeperate = preloadGos[s];
    if (Node* model = planetSeperate.Get()) model->SetActive(true);
    return;
  }
  // Pieces added while waiting are shown when the model arrives.
  planetSeperate = nullptr;
  isWaitingLoad = true;
  // The count is read when the model arrives, so it covers every piece added during the wait. The
  // stage test stops it being applied to a layer the body has already left.
  StartRoutine(WaitingLoadModel(planetName, s, [this, s] {
    planetSeperate = preloadGos[s];
    if (Node* model = planetSeperate.Get()) model->SetActive(true);
    if (stage == s) ShowFirstPieces(planetSeperate.Get(), curPieceCount);
    isWaitingLoad = false;
  }));
}

// Expects stage to be advanced already, so the layer just completed is s - 1. Entering stage 1
// only takes the first shattered model, as no layer has been completed yet.
void NormalPlanet::SwapPlanet() {
  int s = stage;
  if (s == 1) {
    TakeSeperate(1);
    return;
  }
  if (s > maxStage) return;
  if (s == 2)
    if (Node* glow = glowParticle.Get()) {
      glow->SetActive(false);
      Destroy(glow);
      glowParticle = nullptr;
    }
  // Keep the old models in copies, because both members are reassigned before the callback uses
  // them. They stay visible until the whole model's load has ended, leaving no gap.
  Ref<Node> oldSeperate = planetSeperate, oldWhole = planetWhole;
  StartRoutine(LoadWholeModel(planetName, s - 1, [oldSeperate, oldWhole] {
    for (Node* old : {oldSeperate.Get(), oldWhole.Get()})
      if (old) {
        old->SetActive(false);
        Destroy(old, 2.0f);
      }
  }));
  if (s < maxStage)
    TakeSeperate(s);
  else
    planetSeperate = nullptr;
}

void NormalPlanet::AddPieces(int num, bool alreadyAdd) {
  // A finished body takes no more pieces (its FinishLevel was reported once).
  if (stage >= maxStage || pieces.empty()) return;
  // alreadyAdd marks grades that are in the total already, as the carried ones are; adding them
  // again would count them twice.
  if (!alreadyAdd) grade += num;
  if (stage == 0) {
    GlowStep step = GlowStage(pieces, grade, GlowScale(grade), GlowEndScale());
    SetGlow(step.scale);
    if (!step.leaves) return;
    stage = 1;
    if (stage >= maxStage) {  // a table with no layers: the glow is the whole body
      OnFinished(false);
      FinishLevel(BodyName(), planetIndex);
      return;
    }
    SwapPlanet();
    AddPieces(step.carried, true);
    return;
  }
  int s = stage;
  int sum = TableSum(pieces, s);
  Node* model = planetSeperate.Get();
  if (grade < sum) {
    // num new children fly in, starting after those already counted. The count grows even when the
    // model is null, so a late model can catch up.
    for (int i = curPieceCount; i < curPieceCount + num; ++i) FlyIn(model, i);
    curPieceCount += num;
    PreloadPlanet(s + 1);
    return;
  }
  // Say the layer ends at 30 and 5 grades raise the total from 28 to 33: the layer's remaining
  // children fly in and 3 grades carry over, revealing children 0 to 2 of the next layer. The
  // remaining pieces must be sent before SwapPlanet replaces planetSeperate, and the count reset
  // before the recursive call.
  stage = s + 1;
  int total = model ? model->ChildCount() : 0;
  for (int i = curPieceCount; i < total; ++i) FlyIn(model, i);
  SwapPlanet();
  curPieceCount = 0;
  if (stage < maxStage) {
    AddPieces(grade - sum, true);
    DoneLayer(stage, maxStage, LayerShowsAds());
  } else {
    OnFinished(false);
    FinishLevel(BodyName(), planetIndex);
  }
}

}  // namespace vel
