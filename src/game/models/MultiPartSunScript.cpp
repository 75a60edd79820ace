// The several-star suns' models: loads (at once or preloaded), swaps and the piece order.
#include "game/models/MultiPartSunScript.h"

#include <algorithm>

#include "game/progress/GameData.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Grows a sun of several stars, one model per place, from a glow through layers of pieces to the
// finished body. AddPieces advances the grade and, when a layer is full, raises the stage before
// SwapPlanet puts that layer's whole models beneath the next layer's pieces. A saved body enters
// through InitData, whose flag makes onStart skip the fresh start. Sets are loaded on the spot or,
// with preloads_, by coroutines that share preloadDict, preloadGos and isWaitingLoad with the
// growing code.
MultiPartSunScript::MultiPartSunScript(int galaxy, std::span<const Vector3> places, bool preloads,
                                       std::string firstName)
    : planetSeperates(places.size()),
      planetWholes(places.size()),
      planetName(std::move(firstName)),
      galaxy_(galaxy),
      places_(places.begin(), places.end()),
      preloads_(preloads) {}

std::string MultiPartSunScript::SeperatePath(int part, int s) const {
  return "Prefabs/Planets_" + std::to_string(galaxy_) + "/Seperate/" + NameOf(part) +
         std::to_string(s) + "_shatter";
}

std::string MultiPartSunScript::WholePath(int part, int s) const {
  return "Prefabs/Planets_" + std::to_string(galaxy_) + "/Whole/" + NameOf(part) +
         std::to_string(s);
}

void MultiPartSunScript::ShowFire() {
  if (Node* fire = outFireEffect.Get()) fire->SetActive(true);
}

Node* MultiPartSunScript::Place(Node* made, int part, bool visible) {
  made->SetLocalPosition(places_[static_cast<size_t>(part)]);
  made->SetLocalRotation(Quaternion::Identity());
  made->SetActive(visible);
  return made;
}

// Piece indices are dealt round the models: index i is child i / n of model i % n. When that model
// has run out, the last model is tried with the same child number. For a twin layer of 1,323,
// index 1322 asks A for child 661, but A ends at 660, so B supplies it.
Node* MultiPartSunScript::PieceAt(int index) const {
  int n = Parts();
  if (n == 0 || index < 0) return nullptr;
  int child = index / n;
  Node* model = planetSeperates[static_cast<size_t>(index % n)].Get();
  if (!model || child >= model->ChildCount()) model = planetSeperates.back().Get();
  if (!model || child >= model->ChildCount()) return nullptr;
  return model->Child(child);
}

// Counts the children really present, so a model that failed to load adds nothing to the total.
int MultiPartSunScript::LayerPieceTotal() const {
  int total = 0;
  for (auto& m : planetSeperates)
    if (Node* n = m.Get()) total += n->ChildCount();
  return total;
}

void MultiPartSunScript::ShowFirstPieces(int count) {
  for (int i = 0; i < count; ++i)
    if (Node* piece = PieceAt(i)) piece->SetActive(true);
}

// Overwrites the references without destroying what they held, so a caller replacing a visible set
// must call DestroyModels first.
void MultiPartSunScript::LoadSetNow(std::vector<Ref<Node>>& into, int s, bool shattered) {
  for (int part = 0; part < Parts(); ++part) {
    std::string path = shattered ? SeperatePath(part, s) : WholePath(part, s);
    Node* made = nullptr;
    if (auto tpl = Resources::LoadTemplate(path))
      made = Place(tpl->Instantiate(GetNode()), part, true);
    // else Resources names the missing path; that model's pieces are skipped
    into[static_cast<size_t>(part)] = made;
  }
}

void MultiPartSunScript::DestroyModels() {
  for (auto* set : {&planetSeperates, &planetWholes})
    for (auto& m : *set) {
      if (Node* n = m.Get()) Destroy(n);
      m = nullptr;
    }
}

void MultiPartSunScript::InitData(int _grade, const std::string&) {
  if (!mTrans) mTrans = GetNode();
  isDataLoaded = true;
  pieces = GameData::GetPlanetPieces(planetIndex);
  maxStage = CheckedMaxStage(maxStage, pieces);
  grade = _grade;
  Placement p = PlaceGrade(pieces, grade, maxStage, stage);
  stage = p.stage;
  curPieceCount = p.count;
  MarkReportedUpTo(stage, p.exactEnd);
  // A body saved as finished must not announce its finish again.
  if (stage >= maxStage) MarkFinishReported();
  for (auto& g : glowParticles)
    if (Node* n = g.Get()) n->SetActive(stage < 2);
  // The glows at the size the saved grade gave them.
  if (stage == 0 && grade > 1) SetGlows(StarGroupGlowScale(grade));
  if (stage == 1) SetGlows(10.0f);
  // With preloading, the models are left to onStart, which calls ShowSavedModels once isDataLoaded
  // is set.
  if (!preloads_) ShowSavedModels();
}

void MultiPartSunScript::ShowSavedModels() {
  if (!preloads_) {
    if (stage >= 1 && stage < maxStage) {
      LoadSetNow(planetSeperates, stage, true);
      ShowFirstPieces(curPieceCount);
    }
    // Beneath the pieces of layer `stage` lies the whole model of the layer before it. With
    // maxStage 4, stage 3 shows whole layer 2 and stage 4 shows whole layer 3.
    if (stage >= 2) LoadSetNow(planetWholes, std::min(stage, maxStage) - 1, false);
    if (stage >= maxStage) ShowFire();
    return;
  }
  if (stage >= 1 && stage < maxStage) {
    isWaitingLoad = true;
    int s = stage;
    StartRoutine(LoadSeperateModel(s, [this, s] {
      planetSeperates = preloadGos[s];
      // The coroutine instantiates its models hidden, so the roots must be switched on before
      // their pieces can be seen.
      for (auto& m : planetSeperates)
        if (Node* n = m.Get()) n->SetActive(true);
      ShowFirstPieces(curPieceCount);
      isWaitingLoad = false;
    }));
  }
  if (stage >= 2) StartRoutine(LoadWholeModel(std::min(stage, maxStage) - 1, nullptr));
  if (stage >= maxStage) ShowFire();
  PreloadPlanet(stage + 1);
}

void MultiPartSunScript::onStart() {
  if (isDataLoaded) {
    if (preloads_) ShowSavedModels();
    return;
  }
  grade = 1;
  stage = 0;
  curPieceCount = 0;
  pieces = GameData::GetPlanetPieces(planetIndex);
  maxStage = CheckedMaxStage(maxStage, pieces);
  for (auto& g : glowParticles)
    if (Node* n = g.Get()) n->SetActive(true);
  PreloadPlanet(1);
}

// ---- preloading ----

void MultiPartSunScript::PreloadPlanet(int _stage) {
  // An entry in preloadDict means the set has been requested: false while it loads, true once
  // preloadGos holds it. Checking for any entry keeps a set from being loaded twice.
  if (!preloads_ || _stage >= maxStage || preloadDict.count(_stage)) return;
  preloadDict[_stage] = false;
  if (_stage == 1) isWaitingLoad = true;
  StartRoutine(LoadSeperateModel(_stage, [this, _stage] {
    if (_stage == 1) isWaitingLoad = false;
  }));
}

Routine MultiPartSunScript::LoadSeperateModel(int _stage, std::function<void()> callback) {
  std::vector<std::shared_ptr<ResourceRequest>> requests;
  for (int part = 0; part < Parts(); ++part)
    requests.push_back(Resources::LoadAsync<NodeTemplate>(SeperatePath(part, _stage)));
  // All requests are started before the first wait, so the models load side by side.
  for (auto& r : requests) co_await WaitFor(r);
  std::vector<Ref<Node>> made(requests.size());
  for (int part = 0; part < Parts(); ++part) {
    if (auto tpl = requests[static_cast<size_t>(part)]->Get<NodeTemplate>())
      made[static_cast<size_t>(part)] = Place(tpl->Instantiate(GetNode()), part, false);
    else
      Log(std::string(TypeName()) + " '" + BodyName() + "': no shattered model at '" +
          SeperatePath(part, _stage) + "'; its pieces are skipped");
  }
  // The set is stored before it is marked ready, and both happen before the callback, which may
  // read preloadGos.
  preloadGos[_stage] = std::move(made);
  preloadDict[_stage] = true;
  if (callback) callback();
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
}

Routine MultiPartSunScript::LoadWholeModel(int _stage, std::function<void()> callback) {
  std::vector<std::shared_ptr<ResourceRequest>> requests;
  for (int part = 0; part < Parts(); ++part)
    requests.push_back(Resources::LoadAsync<NodeTemplate>(WholePath(part, _stage)));
  for (auto& r : requests) co_await WaitFor(r);
  for (int part = 0; part < Parts(); ++part) {
    if (auto tpl = requests[static_cast<size_t>(part)]->Get<NodeTemplate>())
      planetWholes[static_cast<size_t>(part)] = Place(tpl->Instantiate(GetNode()), part, true);
    else
      Log(std::string(TypeName()) + " '" + BodyName() + "': no whole model at '" +
          WholePath(part, _stage) + "'");
  }
  if (callback) callback();
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
}

Routine MultiPartSunScript::WaitingLoadModel(int _stage, std::function<void()> doneAction) {
  // A stage that was never requested ends here without running doneAction; otherwise the loop
  // would wait for a load nobody started.
  if (!preloadDict.count(_stage)) co_return;
  while (!preloadDict[_stage]) co_await NextFrame();
  if (doneAction) doneAction();
}

void MultiPartSunScript::TakeSeperates(int s) {
  if (!preloadDict.count(s)) PreloadPlanet(s);
  // PreloadPlanet may have declined, as it does from maxStage on, and then there is nothing to
  // take.
  if (!preloadDict.count(s)) return;
  auto take = [this, s] {
    planetSeperates = preloadGos[s];
    for (auto& m : planetSeperates)
      if (Node* n = m.Get()) n->SetActive(true);
  };
  if (preloadDict[s]) {
    take();
    return;
  }
  // Clearing the old references makes PieceAt return null while the new set loads, so pieces of
  // the finished layer are not mistaken for new ones.
  for (auto& m : planetSeperates) m = nullptr;
  isWaitingLoad = true;
  StartRoutine(WaitingLoadModel(s, [this, s, take] {
    take();
    // curPieceCount may have grown during the load, so the pieces counted meanwhile are shown now,
    // provided the stage has not moved on.
    if (stage == s) ShowFirstPieces(curPieceCount);
    isWaitingLoad = false;
  }));
}

// ---- growing ----

void MultiPartSunScript::SwapPlanet() {
  // Expects `stage` to be raised already. Stage 1 has no finished layer beneath it, so only its
  // pieces are fetched.
  int s = stage;
  if (s == 1) {
    // A preloaded set serves; only without one is the set loaded here, at once.
    if (preloads_ && preloadDict.count(1))
      TakeSeperates(1);
    else
      LoadSetNow(planetSeperates, 1, true);
    return;
  }
  if (s > maxStage) return;
  if (s == 2) {
    for (auto& g : glowParticles)
      if (Node* n = g.Get()) {
        n->SetActive(false);
        Destroy(n);
      }
    glowParticles.clear();
  }
  if (preloads_) {
    // Copied now because TakeSeperates and LoadWholeModel both replace these references. The old
    // models stay visible until the new whole ones are in place, so the body does not vanish
    // during the load.
    std::vector<Ref<Node>> old = planetSeperates;
    old.insert(old.end(), planetWholes.begin(), planetWholes.end());
    StartRoutine(LoadWholeModel(s - 1, [old] {
      for (auto& m : old)
        if (Node* n = m.Get()) {
          n->SetActive(false);
          Destroy(n, 2.0f);
        }
    }));
  } else {
    // Must come before both loads below, as it clears the shattered and the whole set alike.
    DestroyModels();
    LoadSetNow(planetWholes, s - 1, false);
  }
  if (s < maxStage) {
    if (preloads_)
      TakeSeperates(s);
    else
      LoadSetNow(planetSeperates, s, true);
  } else {
    for (auto& m : planetSeperates) m = nullptr;
    ShowFire();
  }
}

void MultiPartSunScript::AddPieces(int num, bool alreadyAdd) {
  if (stage >= maxStage || pieces.empty()) return;
  // alreadyAdd is true for the calls this method makes to itself: their `num` is a remainder the
  // grade already includes.
  if (!alreadyAdd) grade += num;
  if (stage == 0) {
    GlowStep step = GlowStage(pieces, grade, StarGroupGlowScale(grade), 10.0f);
    SetGlows(step.scale);
    if (!step.leaves) return;
    stage = 1;
    SwapPlanet();
    AddPieces(step.carried, true);
    return;
  }
  int s = stage;
  int sum = TableSum(pieces, s);
  // The layer is not full yet. New pieces continue from curPieceCount, and the next layer's set is
  // requested early so that it can be ready at the swap.
  if (grade < sum) {
    for (int i = curPieceCount; i < curPieceCount + num; ++i) FlyIn(i);
    curPieceCount += num;
    PreloadPlanet(s + 1);
    return;
  }
  stage = s + 1;
  int total = LayerPieceTotal();
  // The rest of the layer must fly in before SwapPlanet, since PieceAt looks pieces up in
  // planetSeperates, which the swap replaces.
  for (int i = curPieceCount; i < total; ++i) FlyIn(i);
  SwapPlanet();
  curPieceCount = 0;
  if (stage < maxStage) {
    // Grades beyond this layer carry over: with a sum of 100 and a grade of 103, three pieces
    // start the next layer. A remainder of 0 adds no piece but still requests the following set.
    AddPieces(grade - sum, true);
    DoneLayer(stage, maxStage, true);
  } else {
    FinishLevel(BodyName(), planetIndex);
  }
}

}  // namespace vel
