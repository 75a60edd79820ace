// The haptic tick and its service registration (see HapticSoupManager.h).
#include "game/settings/HapticSoupManager.h"

#include "game/progress/Constants.h"
#include "game/settings/AndroidHapticManager.h"
#include "platform/device.h"

namespace vel {

namespace {
// The IHaptics provider: the class-wide tick behind the face the game calls.
class HapticService : public IHaptics {
 public:
  void Vibrate(ImpactFeedback impactFeedback) override {
    HapticSoupManager::Vibrate(impactFeedback);
  }
};
VEL_SERVICE_SINGLETON(IHaptics, HapticService);
}  // namespace

void HapticSoupManager::Vibrate(ImpactFeedback /*impactFeedback*/) {
  if (Constants::IsUseViber()) HapticFeedback();
}

void HapticSoupManager::Vibrate() { HapticFeedback(); }

void HapticSoupManager::Vibrate(NotificationFeedback /*notificationFeedback*/) { HapticFeedback(); }

bool HapticSoupManager::HapticFeedback() {
  if (DeviceBridge()) return AndroidHapticManager::HapticFeedback();
  Device::Current().Vibrate(kTickMillis);
  return true;
}

}  // namespace vel
