// The triple sun's three models per layer, loaded synchronously.
#include "game/models/Sun_Three_Script.h"

#include "game/progress/GameData.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace vel {

// Grows a body made of three models per layer, with loading done inside the call that needs it.
// InitData restores a saved grade and its models, while onStart acts only when InitData has not
// run. AddPieces then drives everything: it scales the glows in stage 0, flies pieces into the
// current layer and, once that is full, advances stage and calls SwapPlanet, which reads the new
// stage to choose the models. Pieces are found through planetSeperates, so those references must
// match the current layer.
VEL_REGISTER_COMPONENT(Sun_Three_Script, [](auto& f) {
  f.Add("glowParticles", &Sun_Three_Script::glowParticles);
  f.Add("outFireEffect", &Sun_Three_Script::outFireEffect);
  f.Add("planetName", &Sun_Three_Script::planetName);
  f.Add("planetNameB", &Sun_Three_Script::planetNameB);
  f.Add("planetNameC", &Sun_Three_Script::planetNameC);
  f.Add("radius", &Sun_Three_Script::radius);
  f.Add("maxStage", &Sun_Three_Script::maxStage);
  f.Add("planetIndex", &Sun_Three_Script::planetIndex);
});

namespace {}

const std::string& Sun_Three_Script::NameOf(int part) const {
  return part == 0 ? planetName : part == 1 ? planetNameB : planetNameC;
}

std::string Sun_Three_Script::SeperatePath(int part, int s) const {
  // With the default names, part 1 of stage 2 gives
  // "Prefabs/Planets_3/Seperate/3_Planet1_LayerB2_shatter".
  return "Prefabs/Planets_3/Seperate/" + NameOf(part) + std::to_string(s) + "_shatter";
}

std::string Sun_Three_Script::WholePath(int part, int s) const {
  return "Prefabs/Planets_3/Whole/" + NameOf(part) + std::to_string(s);
}

Node* Sun_Three_Script::PieceAt(int index) const {
  // Index 7 is child 2 of model 1, since 7 % 3 = 1 and 7 / 3 = 2. A missing model leaves gaps in
  // the sequence without shifting the other pieces.
  Node* model = planetSeperates[static_cast<size_t>(index % kParts)].Get();
  int child = index / kParts;
  if (!model || child >= model->ChildCount()) return nullptr;
  return model->Child(child);
}

void Sun_Three_Script::ShowFire() {
  if (Node* fire = outFireEffect.Get()) fire->SetActive(true);
}

void Sun_Three_Script::LoadSet(std::vector<Ref<Node>>& into, int s, bool shattered) {
  for (int part = 0; part < kParts; ++part) {
    std::string path = shattered ? SeperatePath(part, s) : WholePath(part, s);
    Node* made = nullptr;
    if (auto tpl = Resources::LoadTemplate(path)) {
      made = tpl->Instantiate(GetNode());
      made->SetLocalPosition(kPlaces[static_cast<size_t>(part)]);
      made->SetLocalRotation(Quaternion::Identity());
      made->SetActive(true);
    }  // Resources names the missing path; that model's pieces are skipped
    // This overwrites the slot without destroying what it held, so a caller replacing models runs
    // DestroyModels first. A failed load stores null.
    into[static_cast<size_t>(part)] = made;
  }
}

void Sun_Three_Script::DestroyModels() {
  for (auto* set : {&planetSeperates, &planetWholes})
    for (auto& m : *set) {
      if (Node* n = m.Get()) Destroy(n);
      m = nullptr;
    }
}

void Sun_Three_Script::InitData(int _grade, const std::string&) {
  if (!mTrans) mTrans = GetNode();
  isDataLoaded = true;
  pieces = GameData::GetPlanetPieces(planetIndex);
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
  if (stage >= 1 && stage < maxStage) {
    LoadSet(planetSeperates, stage, true);
    // Saved pieces are switched on in place, without a flight; this needs the set loaded just
    // above.
    for (int i = 0; i < curPieceCount; ++i)
      if (Node* piece = PieceAt(i)) piece->SetActive(true);
  }
  // The whole model is one behind the stage: stage 2 shows core 1, and with maxStage 4 a finished
  // body shows core 3.
  if (stage >= 2) LoadSet(planetWholes, std::min(stage, maxStage) - 1, false);
  if (stage >= maxStage) ShowFire();
}

void Sun_Three_Script::onStart() {
  if (isDataLoaded) return;
  grade = 1;
  stage = 0;
  curPieceCount = 0;
  pieces = GameData::GetPlanetPieces(planetIndex);
  maxStage = CheckedMaxStage(maxStage, pieces);
  for (auto& g : glowParticles)
    if (Node* n = g.Get()) n->SetActive(true);
}

void Sun_Three_Script::SwapPlanet() {
  int s = stage;
  if (s == 1) {
    LoadSet(planetSeperates, 1, true);
    return;
  }
  if (s > maxStage) return;
  // The glows belong to stages 0 and 1, the same limit InitData applies when it shows them.
  if (s == 2) {
    for (auto& g : glowParticles)
      if (Node* n = g.Get()) {
        n->SetActive(false);
        Destroy(n);
      }
    glowParticles.clear();
  }
  DestroyModels();
  LoadSet(planetWholes, s - 1, false);
  if (s < maxStage)
    LoadSet(planetSeperates, s, true);
  else
    ShowFire();
}

void Sun_Three_Script::AddPieces(int num, bool alreadyAdd) {
  // The empty check protects pieces[0] below, and a finished body ignores further pieces.
  if (stage >= maxStage || pieces.empty()) return;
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
    // Passes on only what exceeds the glow: a grade of 12 over a glow of 10 sends 2 pieces to
    // layer 1.
    AddPieces(grade - glow, true);
    return;
  }
  int s = stage;
  int sum = TableSum(pieces, s);
  if (grade < sum) {
    for (int i = curPieceCount; i < curPieceCount + num; ++i) FlyIn(i);
    curPieceCount += num;
    return;
  }
  stage = s + 1;
  // The total comes from the children really loaded, and must be taken before SwapPlanet destroys
  // these models.
  int total = 0;
  for (auto& m : planetSeperates)
    if (Node* n = m.Get()) total += n->ChildCount();
  for (int i = curPieceCount; i < total; ++i) FlyIn(i);
  SwapPlanet();
  // Must be reset before the recursive call, whose flights start at curPieceCount in the new
  // layer.
  curPieceCount = 0;
  if (stage < maxStage) {
    // The surplus may fill further layers, each handled by another recursive step; a surplus of 0
    // flies nothing in.
    AddPieces(grade - sum, true);
    DoneLayer(stage, maxStage, true);
  } else {
    FinishLevel(BodyName(), planetIndex);
  }
}

}  // namespace vel
