// What the timed buffs do on the main screen (the timers themselves are BuffTimers): the boost's
// multiplier and percentage grow with the satellites owned, the bonus is boosted while a boost
// runs, and an automatic tap pays as a tap on the sky.
#include "game/economy/GameDataManager.h"
#include "game/economy/MainCanvasController.h"
#include "game/economy/SatelliteData.h"
#include "game/offers/OfferMath.h"
#include "game/progress/GameData.h"

namespace vel {

int MainCanvasController::OwnedSatellites() {
  return SatelliteData::OwnedCount(GameData::GetCurrentGalaxyIndex());
}

int MainCanvasController::BonusAmount() {
  // In 64 bits and whole numbers: 300 s of production, times (15 + n) / 5 during a boost.
  bool boosting = gameDataManager && gameDataManager->moneyBonusMulti > 1.0f;
  return OfferMath::BonusAmount(Production(), boosting, boosting ? OwnedSatellites() : 0);
}

float MainCanvasController::BoostMultiplier() {
  // Summed as the stored multiplier always was: 3 plus 0.2 a satellite, in floats.
  float multi = 3.0f;
  for (int i = 0, owned = OwnedSatellites(); i < owned; ++i) multi += 0.2f;
  return multi;
}

std::string MainCanvasController::BoostPercentLabel() {
  return BoostPercentText(OwnedSatellites());
}

void MainCanvasController::ApplyBoostMultiplier(float multi) {
  if (gameDataManager) gameDataManager->moneyBonusMulti = multi;
  ChangeProductSpeedText(Production());
}

}  // namespace vel
