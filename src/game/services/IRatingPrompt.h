// The app rating prompt asked for after every finished planet layer (`AppRater`): first the
// earliest showing time, then the dialog, which the outside rating library shows only when it
// permits. The rating bridge implements it; until it does, no prompt is shown.
#pragma once

#include "platform/services.h"

namespace vel {

class IRatingPrompt {
  VEL_FACE(IRatingPrompt, "AppRater")
 public:
  virtual ~IRatingPrompt() = default;
  virtual void SetFirstShowTime(int /*time*/) {}
  virtual void ShowRatingDialog() {}
};

}  // namespace vel
