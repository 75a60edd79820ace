// A curve through keys (time, value) with in and out tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys and held flat before the first and after the last key.
// Two keys (0, 0) and (1, 1) with flat tangents give the smoothstep 3t^2 - 2t^3.
#pragma once

#include <vector>

#include "platform/content.h"

namespace vel {

struct EaseCurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  static void ContentFields(FieldList<EaseCurveKey>& f) {
    f.Add("time", &EaseCurveKey::time);
    f.Add("value", &EaseCurveKey::value);
    f.Add("inTangent", &EaseCurveKey::inTangent);
    f.Add("outTangent", &EaseCurveKey::outTangent);
  }
};

struct EaseCurve {
  std::vector<EaseCurveKey> keys;  // times rising

  static EaseCurve SmoothStep() { return {{{0, 0, 0, 0}, {1, 1, 0, 0}}}; }
  // 0 without keys.
  float Evaluate(float t) const;

  static void ContentFields(FieldList<EaseCurve>& f) { f.Add("keys", &EaseCurve::keys); }
};

}  // namespace vel
