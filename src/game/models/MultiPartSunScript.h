// The suns made of several stars (the twin sun of galaxy 2, the triple sun of galaxy 3): every
// layer is one model per star around the body's centre, filled and swapped together. Piece i of
// a layer goes to star i mod n as child i / n; when that star's model has no such child the piece
// goes to the last star's, so a layer whose pieces do not split evenly ends there.
//
// Its two kinds differ only in how models arrive. A preloading sun loads in the background as a
// planet does: the next layer's set is preloaded, a swap waits for it with the loading flag set,
// and the models it replaces go two seconds after the new whole ones arrive. The other loads
// every set at once when it is needed and never sets the loading flag; a swap destroys the
// models it replaces straight away.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/models/BasePlanetScript.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace vel {

class MultiPartSunScript : public BasePlanetScript {
 public:
  std::vector<Ref<Node>> planetSeperates, planetWholes;  // one model per star, of this layer
  std::vector<Ref<Node>> glowParticles;
  Ref<Node> outFireEffect;
  int grade = 0;
  int stage = 0;
  int curPieceCount = 0;
  std::span<const int> pieces;
  std::string planetName;  // the first star's model name ("2_Planet1_Layer")
  bool isDataLoaded = false;
  int radius = 200;
  int maxStage = 4;
  int planetIndex = 0;
  // Preloading only: whether the set of stage s has arrived, and its models by star.
  std::map<int, bool> preloadDict;
  std::map<int, std::vector<Ref<Node>>> preloadGos;

  void InitData(int _grade, const std::string& _name) override;
  void AddPieces(int num, bool alreadyAdd) override;
  void onStart() override;

  void SwapPlanet();
  // The model and child of piece `index` of the current layer (null when there is none).
  Node* PieceAt(int index) const;
  std::string SeperatePath(int part, int s) const;
  std::string WholePath(int part, int s) const;
  int Parts() const { return static_cast<int>(places_.size()); }

  // Content fields every kind shares, for the kinds' registrations.
  template <class F>
  static void AddSharedFields(F& f) {
    f.template Add<std::vector<Ref<Node>>>("glowParticles", &MultiPartSunScript::glowParticles);
    f.template Add<Ref<Node>>("outFireEffect", &MultiPartSunScript::outFireEffect);
    f.template Add<std::string>("planetName", &MultiPartSunScript::planetName);
  }
  template <class F>
  static void AddSizeFields(F& f) {
    f.template Add<int>("radius", &MultiPartSunScript::radius);
    f.template Add<int>("maxStage", &MultiPartSunScript::maxStage);
    f.template Add<int>("planetIndex", &MultiPartSunScript::planetIndex);
  }

 protected:
  // `galaxy` names the folder of the models ("Prefabs/Planets_<galaxy>"); one place per star.
  MultiPartSunScript(int galaxy, std::span<const Vector3> places, bool preloads,
                     std::string firstName);
  // The model name of star `part` (0 is planetName).
  virtual const std::string& NameOf(int part) const = 0;

 private:
  int LayerPieceTotal() const;
  void FlyIn(int index) { FlyInLocal(PieceAt(index), static_cast<float>(radius)); }
  void ShowFirstPieces(int count);
  void SetGlows(float scale) { ScaleAll(glowParticles, scale); }
  void ShowFire();
  Node* Place(Node* made, int part, bool visible);
  // The saved layer's models: at once, or in the background when preloading.
  void ShowSavedModels();
  // Loads every star's model of stage s now into `into` (shown; missing ones left null).
  void LoadSetNow(std::vector<Ref<Node>>& into, int s, bool shattered);
  void DestroyModels();

  // ---- preloading ----
  void PreloadPlanet(int _stage);
  void TakeSeperates(int s);
  Routine LoadSeperateModel(int _stage, std::function<void()> callback);
  Routine LoadWholeModel(int _stage, std::function<void()> callback);
  Routine WaitingLoadModel(int _stage, std::function<void()> doneAction);

  int galaxy_;
  std::vector<Vector3> places_;
  bool preloads_;
};

}  // namespace vel
