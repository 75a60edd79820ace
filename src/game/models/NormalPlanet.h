// A body built from one model per layer: every planet of every galaxy, and (through `SunScript`)
// the single suns. The glow swells with the first grades; then each grade reveals one piece of the
// current layer's shattered model, flying in over 0.6 s from a sphere of `radius` around the
// body; a completed layer gives way to its whole model while the next layer's shattered model,
// loaded in the background beforehand, starts to fill.
//
// Order within one AddPieces that completes layers: the remaining pieces of the layer fly in, the
// swap starts, the carried grades go to the next layer (recursively), then the layer is reported.
// A model that fails to load is logged and its pieces are skipped; the loading flag is cleared.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>

#include "game/models/BasePlanetScript.h"
#include "platform/routine.h"

namespace vel {

class NormalPlanet : public BasePlanetScript {
  VEL_COMPONENT(NormalPlanet)
 public:
  Ref<Node> planetSeperate;  // the shattered model being filled
  Ref<Node> planetWhole;     // the whole model shown
  Ref<Node> glowParticle;    // the glow of the first grades (scene-linked)
  int grade = 0;
  int stage = 0;
  int curPieceCount = 0;
  std::span<const int> pieces;
  std::string planetName;
  bool isDataLoaded = false;
  int radius = 200;  // of the sphere the pieces fly in from
  int maxStage = 4;
  int planetIndex = 0;
  int gIndex = 1;
  std::map<int, bool> preloadDict;
  std::map<int, Ref<Node>> preloadGos;

  void InitData(int _grade, const std::string& _name) override;
  void AddPieces(int num, bool alreadyAdd) override;
  void onStart() override;

  void PreloadPlanet(int _stage);
  // PreloadPlanet after `frames` frames.
  Routine PreloadAfter(int frames, int _stage);
  void SwapPlanet();
  Routine LoadSeperateModel(std::string name, int _stage, std::function<void()> callback);
  Routine LoadWholeModel(std::string name, int _stage, std::function<void()> callback);
  Routine WaitingLoadModel(std::string name, int _stage, std::function<void()> doneAction);

  // Resource paths of layer `s`.
  virtual std::string SeperatePath(int s) const;
  virtual std::string WholePath(int s) const;

 protected:
  // What the single suns change.
  virtual float GlowScale(int g) const { return 2.0f * (0.3f * static_cast<float>(g) + 1.0f); }
  virtual float GlowEndScale() const { return 8.0f; }
  virtual bool LayerShowsAds() const { return true; }
  virtual void TakeName();
  // The body became complete now (at the swap) or was loaded complete at start.
  virtual void OnFinished(bool /*atStart*/) {}

  void FlyIn(Node* model, int index);
  void ShowFirstPieces(Node* model, int count);
  // Takes the stage's preloaded shattered model, waiting for it with the loading flag if needed.
  void TakeSeperate(int s);
  void SetGlow(float scale);
};

}  // namespace vel
