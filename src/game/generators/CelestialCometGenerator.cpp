// The comet launcher: a routine that copies the comet template onto a random open orbit at a
// fixed interval; each comet is destroyed when its orbit ends.
#include "game/generators/CelestialCometGenerator.h"

#include "game/generators/DestroyOnDeactivate.h"
#include "game/orbits/CelestialOrbit.h"
#include "platform/device.h"
#include "platform/log.h"

namespace vel {

float CelestialCometGenerator::DrawEccentricity(Vector2 range) {
  float e = Random::Range(range.x, range.y);
  if (range.y <= 1.0f) return e;
  // Exactly 1 (or below it, when the range starts under 1) is drawn again from above 1.
  for (int tries = 0; e <= 1.0f && tries < 16; ++tries)
    e = Random::Range(range.x > 1.0f ? range.x : 1.0f, range.y);
  return e > 1.0f ? e : range.y;
}

void CelestialCometGenerator::onStart() {
  if (!(rate > 0)) {
    Log("CelestialCometGenerator '" + GetNode()->Path() + "': rate is " + std::to_string(rate) +
        " s; it must be above 0 (a comet every frame otherwise), so no comet is launched.");
    return;
  }
  StartRoutine(Run());
}

Routine CelestialCometGenerator::Run() {
  for (;;) {
    Launch();
    co_await Wait(rate);
  }
}

CelestialOrbit* CelestialCometGenerator::Launch() {
  if (!template_) template_ = Resources::LoadTemplate(model);
  if (!template_) {
    if (!missingLogged_)
      Log("CelestialCometGenerator '" + GetNode()->Path() + "': no comet template at '" + model +
          "'; no comet is launched.");
    missingLogged_ = true;
    return nullptr;
  }
  Node* comet = template_->Instantiate(GetNode());
  // Parameters first, then activation: the orbit takes its orientation when it activates.
  comet->SetActive(false);
  auto* orbit = comet->GetComponent<CelestialOrbit>();
  if (!orbit) orbit = comet->AddComponent<CelestialOrbit>();
  float size = Random::Range(sizeRange.x, sizeRange.y);
  comet->SetLocalScale({size, size, size});
  orbit->SetEccentricity(DrawEccentricity(eccentricityRange));
  orbit->SetPeriapsis(Random::Range(semiMajorAxisRange.x, semiMajorAxisRange.y));
  orbit->SetPeriod(Random::Range(periodRange.x, periodRange.y));
  orbit->SetLimits({-360, 360});
  orbit->meanAnomaly = -360;
  orbit->SetLongitude(static_cast<float>(Random::Range(-180, 180)));
  orbit->SetInclination(static_cast<float>(Random::Range(-180, 180)));
  orbit->SetArgument(static_cast<float>(Random::Range(-180, 180)));
  orbit->ResetSimulation();
  comet->SetActive(true);
  auto* end = comet->GetComponent<DestroyOnDeactivate>();
  if (!end) end = comet->AddComponent<DestroyOnDeactivate>();
  Ref<DestroyOnDeactivate> endRef(end);
  orbit->OnOrbitEnd.AddListener([endRef] {
    if (DestroyOnDeactivate* e = endRef.Get()) e->OnDeactivate();
  });
  ++launched;
  return orbit;
}

VEL_REGISTER_COMPONENT(CelestialCometGenerator, [](auto& f) {
  using G = CelestialCometGenerator;
  f.Add("model", &G::model);
  f.Add("rate", &G::rate);
  f.Add("eccentricityRange", &G::eccentricityRange);
  f.Add("semiMajorAxisRange", &G::semiMajorAxisRange);
  f.Add("periodRange", &G::periodRange);
  f.Add("sizeRange", &G::sizeRange);
});

}  // namespace vel
