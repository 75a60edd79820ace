// The reports of a growing body and the reload placement every model class shares.
#include "game/models/BasePlanetScript.h"

#include <algorithm>

#include "game/achievements/IAchievementStore.h"
#include "game/cameras/IMainCamera.h"
#include "game/economy/IMainCanvas.h"
#include "game/services/IAnalytics.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace vel {

// Places a body's grade in its piece table and passes its finished layers and its completion on to
// the achievements, canvas and camera. The table functions are pure: they take the grade off entry
// by entry, the glow first. The reports share reported_ and finishReported_, which let each one
// through once, so a reloaded body has to be marked before it grows again or its old layers are
// announced anew.
std::string BasePlanetScript::BodyName() const { return GetNode() ? GetNode()->name : ""; }

void BasePlanetScript::FlyInLocal(Node* piece, float radius) {
  if (!piece) return;
  // Home is wherever the piece stands now, so it must be at rest in its place when this is called.
  Vector3 home = piece->LocalPosition();
  piece->SetLocalPosition(Random::OnUnitSphere() * radius);
  piece->SetActive(true);
  Tween::MoveLocal(piece, home, kFlyInSeconds);
}

void BasePlanetScript::ScaleAll(const std::vector<Ref<Node>>& nodes, float scale) {
  for (const auto& g : nodes)
    if (Node* n = g.Get()) n->SetLocalScale(Vector3::One() * scale);
}

int BasePlanetScript::TableSum(std::span<const int> pieces, int upTo) {
  int sum = 0;
  for (int i = 0; i <= upTo && i < static_cast<int>(pieces.size()); ++i)
    sum += pieces[static_cast<size_t>(i)];
  return sum;
}

// With a first entry of 5, grade 5 still glows, while grade 7 leaves and carries 2.
BasePlanetScript::GlowStep BasePlanetScript::GlowStage(std::span<const int> pieces, int grade,
                                                       float growing, float end) {
  int glow = pieces.empty() ? 0 : pieces[0];
  if (grade <= glow) return {false, growing, 0};
  return {true, end, grade - glow};
}

// For the table 5, 10, 20: grade 8 is stage 1 with 3 pieces, 15 is stage 1 with all 10 and
// exactEnd, and 35 is maxStage.
BasePlanetScript::Placement BasePlanetScript::PlaceGrade(std::span<const int> pieces, int grade,
                                                         int maxStage, int stage) {
  Placement p;
  p.stage = stage;
  int r = grade;
  int last = static_cast<int>(pieces.size()) - 1;
  for (int s = 0; s <= last; ++s) {
    int entry = pieces[static_cast<size_t>(s)];
    if (entry >= r) {
      if (s == last && r == entry) {
        p.stage = maxStage;
      } else {
        p.stage = s;
        p.count = s >= 1 ? r : 0;
        p.exactEnd = s >= 1 && r == entry;
      }
      return p;
    }
    r -= entry;
  }
  // A grade beyond the table's total, or an empty table, keeps the caller's stage with no pieces
  // counted.
  return p;
}

int BasePlanetScript::CheckedMaxStage(int sceneValue, std::span<const int> pieces) const {
  int fromTable = static_cast<int>(pieces.size());
  if (sceneValue != fromTable)
    Log(std::string(TypeName()) + " '" + BodyName() + "': maxStage is " +
        std::to_string(sceneValue) + " in the scene but its piece table has " +
        std::to_string(fromTable) + " entries; using " + std::to_string(fromTable));
  return fromTable;
}

void BasePlanetScript::MarkReportedUpTo(int stage, bool exactEnd) {
  // Reaching stage s reported DoneLayer(s); a grade that exactly ends layer s has reported
  // DoneLayer(s + 1) already, though the swap waits for the next upgrade.
  int upTo = exactEnd ? stage + 1 : stage;
  // Starts at 2 because DoneLayer never reports layer 1; stage 3 with exactEnd marks 2, 3 and 4.
  for (int s = 2; s <= upTo; ++s)
    if (std::find(reported_.begin(), reported_.end(), s) == reported_.end()) reported_.push_back(s);
}

void BasePlanetScript::DoneLayer(int curLayer, int maxLayer, bool showAds) {
  if (curLayer == 1 || curLayer == maxLayer) return;
  if (std::find(reported_.begin(), reported_.end(), curLayer) != reported_.end()) return;
  // Recorded before the services are called, so a repeated call for this layer stops at the check
  // above.
  reported_.push_back(curLayer);
  Services::Get<IMainCanvas>().SetAchieveRedpoint(true);
  Services::Get<IAchievementStore>().SetProgress(BodyName(), 1);
  Services::Get<IMainCamera>().StartDoneLayer(curLayer, showAds);
}

void BasePlanetScript::FinishLevel(const std::string& name, int planetIndex) {
  if (finishReported_) return;
  finishReported_ = true;
  Services::Get<IAnalytics>().FinishLevel(name);
  Services::Get<IMainCanvas>().SetAchieveRedpoint(true);
  Services::Get<IAchievementStore>().SetProgress(name, 1);
  Services::Get<IMainCamera>().StartFinishView(planetIndex);
}

}  // namespace vel
