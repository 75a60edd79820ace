// The shared base of the layered body models (`NormalPlanet`, `SunScript`, `Sun_Double_Script`,
// `Sun_Three_Script`, `ToBeContinueScript`): the planet-model face the roster and the production
// loop call, the loading flag that refuses upgrades, and the two reports a growing body makes.
//
// Reports: `DoneLayer` for every layer but the first and the last (achievement step, red dot,
// layer tip), `FinishLevel` once when the body is complete (analytics, achievement step, red
// dot, finish banner). Each layer is reported once per body, also across reloads: a body placed
// at its saved grade counts the layers it had already passed as reported.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/models/IPlanetModel.h"
#include "platform/scene.h"

namespace vel {

class BasePlanetScript : public Component, public IPlanetModel {
 public:
  // True while a model that the body needs right now is still loading.
  bool isWaitingLoad = false;
  // The component's own node (the body's node, named by its achievement key).
  Ref<Node> mTrans;

  void onCreate() override { mTrans = GetNode(); }

  void AddPieces(int num, bool alreadyAdd) override = 0;
  void InitData(int _grade, const std::string& _name) override = 0;
  bool IsWaitingLoad() const override { return isWaitingLoad; }

  void FinishLevel(const std::string& name, int planetIndex);
  void DoneLayer(int curLayer, int maxLayer, bool showAds);

  // Where a saved grade places the body: `stage` (0 glow, 1..L layer, maxStage finished) and the
  // pieces of that layer already revealed. `exactEnd` is set when the grade exactly completes a
  // layer other than the last one (that layer stays current with all its pieces shown).
  struct Placement {
    int stage = 0;
    int count = 0;
    bool exactEnd = false;
  };
  static Placement PlaceGrade(std::span<const int> pieces, int grade, int maxStage, int stage);
  // Sum of the table's entries 0..upTo.
  static int TableSum(std::span<const int> pieces, int upTo);

  // Figures for tests and the debug overlay.
  int LayersReported() const { return static_cast<int>(reported_.size()); }
  bool FinishReported() const { return finishReported_; }

 protected:
  // How long a piece takes to fly in from the sphere around the body to its place.
  static constexpr float kFlyInSeconds = 0.6f;
  // The glows' scale of the twin and triple suns while they are still glows (stage 0) at `grade`.
  static float StarGroupGlowScale(int grade) {
    return 4.0f * (0.15f * static_cast<float>(grade) + 1.0f);
  }
  // Stage 0 of AddPieces at `grade`, the glow being the table's first entry: while the grade is
  // within it the glow grows (`growing`) and the body stays; past it the glow takes its `end`
  // size and the body leaves for its first layer, carrying the grades beyond the glow there.
  struct GlowStep {
    bool leaves = false;
    float scale = 0;
    int carried = 0;
  };
  static GlowStep GlowStage(std::span<const int> pieces, int grade, float growing, float end);
  // Shows `piece` and flies it from a random point `radius` from the body to its local place.
  static void FlyInLocal(Node* piece, float radius);
  // Sets every node of `nodes` that still exists to a uniform `scale`.
  static void ScaleAll(const std::vector<Ref<Node>>& nodes, float scale);

  // The node's name: the body's achievement key.
  std::string BodyName() const;
  // After a reload at `stage`: the layers before it were reported in earlier sessions.
  void MarkReportedUpTo(int stage, bool exactEnd);
  // A body reloaded complete has had its FinishLevel.
  void MarkFinishReported() { finishReported_ = true; }
  // The scene's maxStage must equal the table's length; logs and takes the table's when not.
  int CheckedMaxStage(int sceneValue, std::span<const int> pieces) const;

 private:
  std::vector<int> reported_;
  bool finishReported_ = false;
};

}  // namespace vel
