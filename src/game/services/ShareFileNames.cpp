// Screenshot names (see ShareFileNames.h).
#include "game/services/ShareFileNames.h"

#include <cstdio>

namespace vel {

// Turns a local time into screenshot file names and recognises such names again for deletion. The
// recogniser relies on the fixed prefix and endings written here, so a changed format must be
// changed there too.
std::string ShareFileNames::TimedScreenshot(const CalendarTime& local) {
  CalendarTime::Parts p = local.Split();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d_%02d-%02d-%02d_%s", p.day, p.month, p.year, p.hour,
                p.minute, p.second, kScreenshot);
  return buf;
}

std::string ShareFileNames::ScreenCapture(const CalendarTime& local) {
  CalendarTime::Parts p = local.Split();
  // Ten-thousandths of a second.
  int fraction = static_cast<int>((local.ticks % CalendarTime::kTicksPerSecond) / 1000);
  char buf[64];
  // The fraction keeps its leading zeros: a remainder of 1,234,567 ticks gives 1234, one of 56,000
  // gives 0056.
  std::snprintf(buf, sizeof buf, "screencapture%04d%02d%02d%02d%02d%02d%04d.png", p.year, p.month,
                p.day, p.hour, p.minute, p.second, fraction);
  return buf;
}

bool ShareFileNames::IsOwnScreenshot(const std::string& name) {
  auto ends = [&](const std::string& tail) {
    // The length test comes first because the subtraction below would wrap for a name shorter than
    // the tail.
    return name.size() >= tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  return name == kScreenshot || ends(std::string("_") + kScreenshot) ||
         (name.rfind("screencapture", 0) == 0 && ends(".png"));
}

}  // namespace vel
