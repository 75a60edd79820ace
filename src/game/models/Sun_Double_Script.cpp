// The twin sun's paired models: loads, swaps and the alternating piece order.
#include "game/models/Sun_Double_Script.h"

#include "game/progress/GameData.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Grows a body made of two models per layer as pieces are added. AddPieces raises grade, scales
// the glows during stage 0 and then flies pieces in; when a layer fills it advances stage, and
// SwapPlanet brings in the whole models of the finished layer and the shattered pair of the next.
// Loading runs in routines that share preloadDict and preloadGos, where a key's presence means
// requested and true means arrived. For a saved body InitData must run before onStart, which
// otherwise starts afresh at grade 1.
VEL_REGISTER_COMPONENT(Sun_Double_Script, [](auto& f) {
  f.Add("glowParticles", &Sun_Double_Script::glowParticles);
  f.Add("outFireEffect", &Sun_Double_Script::outFireEffect);
  f.Add("planetName", &Sun_Double_Script::planetName);
  f.Add("palnetNameB", &Sun_Double_Script::palnetNameB);
  f.Add("radius", &Sun_Double_Script::radius);
  f.Add("maxStage", &Sun_Double_Script::maxStage);
  f.Add("planetIndex", &Sun_Double_Script::planetIndex);
});

namespace {}

std::string Sun_Double_Script::SeperatePath(int part, int s) const {
  return "Prefabs/Planets_2/Seperate/" + NameOf(part) + std::to_string(s) + "_shatter";
}

std::string Sun_Double_Script::WholePath(int part, int s) const {
  return "Prefabs/Planets_2/Whole/" + NameOf(part) + std::to_string(s);
}

void Sun_Double_Script::ShowFire() {
  if (Node* fire = outFireEffect.Get()) fire->SetActive(true);
}

Node* Sun_Double_Script::Place(Node* made, int part, bool visible) {
  made->SetLocalPosition(kPlaces[static_cast<size_t>(part)]);
  made->SetLocalRotation(Quaternion::Identity());
  made->SetActive(visible);
  return made;
}

Node* Sun_Double_Script::PieceAt(int index) const {
  Node* a = planetSeperates[0].Get();
  Node* b = planetSeperates[1].Get();
  int child = index / 2;
  int countA = a ? a->ChildCount() : 0;
  // With 3 children in A and 4 in B, index 5 is B's child 2, and index 6 asks for child 3, which A
  // lacks, so it becomes B's child 3.
  Node* model = (index % 2 == 0 && child < countA) ? a : b;
  if (!model || child >= model->ChildCount()) return nullptr;
  return model->Child(child);
}

int Sun_Double_Script::LayerPieceTotal() const {
  int total = 0;
  for (auto& m : planetSeperates)
    if (Node* n = m.Get()) total += n->ChildCount();
  return total;
}

void Sun_Double_Script::ShowFirstPieces(int count) {
  for (int i = 0; i < count; ++i)
    if (Node* piece = PieceAt(i)) piece->SetActive(true);
}

void Sun_Double_Script::InitData(int _grade, const std::string&) {
  if (!mTrans) mTrans = GetNode();
  isDataLoaded = true;
  pieces = GameData::GetPlanetPieces(planetIndex);
  // The order matters: maxStage is checked against the piece table before PlaceGrade uses both to
  // turn the saved grade into a stage and a piece count.
  maxStage = CheckedMaxStage(maxStage, pieces);
  grade = _grade;
  Placement p = PlaceGrade(pieces, grade, maxStage, stage);
  stage = p.stage;
  curPieceCount = p.count;
  MarkReportedUpTo(stage, p.exactEnd);
  if (stage >= maxStage) MarkFinishReported();
  for (auto& g : glowParticles)
    if (Node* n = g.Get()) n->SetActive(stage < 2);
  // The glows at the size the saved grade gave them.
  if (stage == 0 && grade > 1) SetGlows(StarGroupGlowScale(grade));
  if (stage == 1) SetGlows(10.0f);
}

void Sun_Double_Script::onStart() {
  if (isDataLoaded) {
    if (stage >= 1 && stage < maxStage) {
      isWaitingLoad = true;
      // The stage is copied because the callback runs later and must read the keys this load
      // filled, whatever stage is by then.
      int s = stage;
      StartRoutine(LoadSeperateModel(planetName, s, [this, s] {
        planetSeperates[0] = preloadGos[s];
        planetSeperates[1] = preloadGos[-s];
        for (auto& m : planetSeperates)
          if (Node* n = m.Get()) n->SetActive(true);
        ShowFirstPieces(curPieceCount);
        isWaitingLoad = false;
      }));
    }
    // The core is the last finished layer: stage 3 of 4 shows whole model 2, and a finished body
    // at stage 4 shows whole model 3.
    if (stage >= 2)
      StartRoutine(LoadWholeModel(planetName, std::min(stage, maxStage) - 1, nullptr));
    if (stage >= maxStage) ShowFire();
    PreloadPlanet(stage + 1);
  } else {
    grade = 1;
    stage = 0;
    curPieceCount = 0;
    pieces = GameData::GetPlanetPieces(planetIndex);
    maxStage = CheckedMaxStage(maxStage, pieces);
    for (auto& g : glowParticles)
      if (Node* n = g.Get()) n->SetActive(true);
    PreloadPlanet(1);
  }
}

void Sun_Double_Script::PreloadPlanet(int _stage) {
  // Stages from maxStage up have no shattered layer, and an existing key means the pair is already
  // requested, so repeated calls cost nothing.
  if (_stage >= maxStage || preloadDict.count(_stage)) return;
  preloadDict[_stage] = false;
  preloadDict[-_stage] = false;
  if (_stage == 1) isWaitingLoad = true;
  StartRoutine(LoadSeperateModel(planetName, _stage, [this, _stage] {
    if (_stage == 1) isWaitingLoad = false;
  }));
}

Routine Sun_Double_Script::LoadSeperateModel(std::string, int _stage,
                                             std::function<void()> callback) {
  std::array<std::shared_ptr<ResourceRequest>, kParts> requests;
  for (int part = 0; part < kParts; ++part)
    requests[static_cast<size_t>(part)] =
        Resources::LoadAsync<NodeTemplate>(SeperatePath(part, _stage));
  // Both requests are started before either is awaited, so the two models can load side by side.
  for (auto& r : requests) co_await WaitFor(r);
  for (int part = 0; part < kParts; ++part) {
    Node* made = nullptr;
    if (auto tpl = requests[static_cast<size_t>(part)]->Get<NodeTemplate>())
      made = Place(tpl->Instantiate(GetNode()), part, false);
    else
      Log("Sun_Double_Script '" + BodyName() + "': no shattered model at '" +
          SeperatePath(part, _stage) + "'; its pieces are skipped");
    int key = part == 0 ? _stage : -_stage;
    // A missing model is stored as null but still marked as arrived; otherwise WaitingLoadModel
    // would wait for it forever.
    preloadGos[key] = made;
    preloadDict[key] = true;
  }
  if (callback) callback();
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
}

Routine Sun_Double_Script::LoadWholeModel(std::string, int _stage, std::function<void()> callback) {
  std::array<std::shared_ptr<ResourceRequest>, kParts> requests;
  for (int part = 0; part < kParts; ++part)
    requests[static_cast<size_t>(part)] =
        Resources::LoadAsync<NodeTemplate>(WholePath(part, _stage));
  for (auto& r : requests) co_await WaitFor(r);
  for (int part = 0; part < kParts; ++part) {
    if (auto tpl = requests[static_cast<size_t>(part)]->Get<NodeTemplate>())
      planetWholes[static_cast<size_t>(part)] = Place(tpl->Instantiate(GetNode()), part, true);
    else
      Log("Sun_Double_Script '" + BodyName() + "': no whole model at '" + WholePath(part, _stage) +
          "'");
  }
  if (callback) callback();
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
}

Routine Sun_Double_Script::WaitingLoadModel(std::string, int _stage,
                                            std::function<void()> doneAction) {
  // Without this test the [] lookups below would insert false entries and the loop would never
  // end.
  if (!preloadDict.count(_stage)) co_return;
  while (!preloadDict[_stage] || !preloadDict[-_stage]) co_await NextFrame();
  if (doneAction) doneAction();
}

void Sun_Double_Script::TakeSeperates(int s) {
  if (!preloadDict.count(s)) PreloadPlanet(s);
  // There is still no key when PreloadPlanet refused the stage, that is, when s is maxStage or
  // more.
  if (!preloadDict.count(s)) return;
  auto take = [this, s] {
    planetSeperates[0] = preloadGos[s];
    planetSeperates[1] = preloadGos[-s];
    for (auto& m : planetSeperates)
      if (Node* n = m.Get()) n->SetActive(true);
  };
  if (preloadDict[s] && preloadDict[-s]) {
    take();
    return;
  }
  // Clearing the references makes PieceAt return null while the pair loads, so new pieces are not
  // taken from the old layer. They still count in curPieceCount and are shown on arrival.
  for (auto& m : planetSeperates) m = nullptr;
  isWaitingLoad = true;
  StartRoutine(WaitingLoadModel(planetName, s, [this, s, take] {
    take();
    // The body may have moved to another stage during the wait, and curPieceCount would then
    // belong to a different layer.
    if (stage == s) ShowFirstPieces(curPieceCount);
    isWaitingLoad = false;
  }));
}

void Sun_Double_Script::SwapPlanet() {
  int s = stage;
  if (s == 1) {
    // The preloaded pair serves; only without one is the pair loaded here, at once.
    if (preloadDict.count(1)) {
      TakeSeperates(1);
      return;
    }
    for (int part = 0; part < kParts; ++part)
      if (auto tpl = Resources::LoadTemplate(SeperatePath(part, 1)))
        planetSeperates[static_cast<size_t>(part)] = Place(tpl->Instantiate(GetNode()), part, true);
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
  // The references are copied now because TakeSeperates and LoadWholeModel overwrite the members.
  // The old models stay in view until the new core is placed, then are hidden at once and
  // destroyed with a delay of 2.
  std::vector<Ref<Node>> old = {planetSeperates[0], planetSeperates[1], planetWholes[0],
                                planetWholes[1]};
  StartRoutine(LoadWholeModel(planetName, s - 1, [old] {
    for (auto& m : old)
      if (Node* n = m.Get()) {
        n->SetActive(false);
        Destroy(n, 2.0f);
      }
  }));
  if (s < maxStage) {
    TakeSeperates(s);
  } else {
    for (auto& m : planetSeperates) m = nullptr;
    ShowFire();
  }
}

void Sun_Double_Script::AddPieces(int num, bool alreadyAdd) {
  if (stage >= maxStage || pieces.empty()) return;
  // The recursive calls pass pieces that grade already includes, so they must not be added twice.
  if (!alreadyAdd) grade += num;
  if (stage == 0) {
    int glow = pieces[0];
    if (grade <= glow) {
      SetGlows(StarGroupGlowScale(grade));
      return;
    }
    SetGlows(10.0f);
    stage = 1;
    SwapPlanet();
    // Only the surplus over the glow goes on: with a glow of 10 and a grade of 13, layer 1
    // receives 3 pieces.
    AddPieces(grade - glow, true);
    return;
  }
  int s = stage;
  int sum = TableSum(pieces, s);
  if (grade < sum) {
    for (int i = curPieceCount; i < curPieceCount + num; ++i) FlyIn(i);
    curPieceCount += num;
    PreloadPlanet(s + 1);
    return;
  }
  stage = s + 1;
  // The rest of the layer is counted and flown in before SwapPlanet, which points planetSeperates
  // at the next layer.
  int total = LayerPieceTotal();
  for (int i = curPieceCount; i < total; ++i) FlyIn(i);
  SwapPlanet();
  curPieceCount = 0;
  if (stage < maxStage) {
    // A surplus of 0 still matters: when it does not fill the new layer, the call flies nothing in
    // but preloads the pair after it.
    AddPieces(grade - sum, true);
    DoneLayer(stage, maxStage, true);
  } else {
    FinishLevel(BodyName(), planetIndex);
  }
}

}  // namespace vel
