// The device of the game in a window: the real clocks, language and screen of the base Device,
// and the haptic tick as a short rumble of the first connected game controller (SDL's rumble);
// with no controller, or one without rumble, a tick does nothing. The clipboard is SDL's.
#pragma once

#include "platform/device.h"

namespace vel {

class DesktopDevice : public Device {
 public:
  DesktopDevice();
  ~DesktopDevice() override;
  void Vibrate(int millis) override;
  bool SetClipboardText(const std::string& text) override;
  std::string ClipboardText() const override;

 private:
  void* controller_ = nullptr;  // SDL_GameController
  bool triedInit_ = false;
};

}  // namespace vel
