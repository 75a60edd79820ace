// Controller rumble for the haptic tick (see DesktopDevice.h).
#include "engine/desktop/DesktopDevice.h"

#include <SDL.h>

#include "platform/log.h"

namespace vel {

DesktopDevice::DesktopDevice() { SetPlatform("Desktop"); }

DesktopDevice::~DesktopDevice() {
  // After the window's SDL_Quit everything is closed already.
  if (!triedInit_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopDevice::Vibrate(int millis) {
  if (!triedInit_) {
    triedInit_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  }
  auto* pad = static_cast<SDL_GameController*>(controller_);
  if (pad && !SDL_GameControllerGetAttached(pad)) {
    SDL_GameControllerClose(pad);
    controller_ = pad = nullptr;
  }
  if (!pad) {
    // A controller plugged in since the last tick is found now.
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
      if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    controller_ = pad;
  }
  if (pad)
    SDL_GameControllerRumble(pad, 0x5000, 0x7000, static_cast<Uint32>(millis > 0 ? millis : 20));
}

bool DesktopDevice::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log(std::string("Device: the clipboard did not take the text (") + SDL_GetError() + ")");
  return false;
}

std::string DesktopDevice::ClipboardText() const {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace vel
