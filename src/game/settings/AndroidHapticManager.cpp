// The haptic tick through the main view (see AndroidHapticManager.h).
#include "game/settings/AndroidHapticManager.h"

#include <memory>

namespace vel {

AndroidHapticManager::HapticFeedbackManager* AndroidHapticManager::mHapticFeedbackManager = nullptr;

bool AndroidHapticManager::HapticFeedback() {
  AndroidBridge* java = DeviceBridge();
  if (!java) return false;
  // Made once per process (and again only for a new bridge, a new Java side).
  static std::unique_ptr<HapticFeedbackManager> made;
  if (!made || made->bridge != java) {
    made = std::make_unique<HapticFeedbackManager>();
    made->bridge = java;
    made->HapticFeedbackConstantsKey = JavaAs<int>(java->GetStaticField(kConstants, "VIRTUAL_KEY"));
    JavaRef window = JavaAs<JavaRef>(java->Call(JavaRef::Activity(), "getWindow", {}));
    if (window) {
      made->view = JavaAs<JavaRef>(java->Call(window, "getDecorView", {}));
      java->Release(window);
    }
    mHapticFeedbackManager = made.get();
  }
  if (!mHapticFeedbackManager->view) return false;
  return JavaAs<bool>(java->Call(mHapticFeedbackManager->view, "performHapticFeedback",
                                 {mHapticFeedbackManager->HapticFeedbackConstantsKey}));
}

}  // namespace vel
