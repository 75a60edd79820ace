// The names of the game's screenshots in the data folder, from a local time: the share sheet's
// "dd-MM-yyyy_HH-mm-ss_screenshot.png" (dashes, not ':', which some file systems refuse) and
// "screenshot.png", and the screen capture's "screencapture" + "yyyyMMddHHmmssffff" + ".png".
// Only files named so are the game's to delete.
#pragma once

#include <string>

#include "game/startup/DateTools.h"

namespace vel {

class ShareFileNames {
 public:
  static constexpr const char* kScreenshot = "screenshot.png";
  static std::string TimedScreenshot(const CalendarTime& local);
  static std::string ScreenCapture(const CalendarTime& local);
  static bool IsOwnScreenshot(const std::string& name);
};

}  // namespace vel
