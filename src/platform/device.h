// What the game asks of the device: the wall clock and time zone, the system language, the screen,
// the platform, haptics and sharing, and the random source. All of it is injectable, so dates,
// day changes and random draws are testable.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/math.h"

namespace vel {

// How the device reaches a network: not at all, through the carrier's data network, or through a
// local area network (wired or Wi-Fi).
enum class NetworkReach { None = 0, Carrier = 1, LocalArea = 2 };

// The wall-clock times the game works with: years 1970 to 9999 (UTC). Inside them no step of the
// clock's arithmetic (milliseconds x 10,000 ticks, a frame's step added) leaves 64 bits; a time
// outside them is refused where it is set and read as "never" where it is stored.
constexpr std::int64_t kMinWallClockMillis = 0;                // 1970-01-01T00:00:00Z
constexpr std::int64_t kMaxWallClockMillis = 253402300799999;  // 9999-12-31T23:59:59.999Z
constexpr bool WallClockInRange(std::int64_t utcMillis) {
  return utcMillis >= kMinWallClockMillis && utcMillis <= kMaxWallClockMillis;
}
constexpr bool WallClockSecondsInRange(std::int64_t utcSeconds) {
  return utcSeconds >= kMinWallClockMillis / 1000 && utcSeconds <= kMaxWallClockMillis / 1000;
}

class Device {
 public:
  virtual ~Device() = default;
  // Milliseconds since 1970-01-01T00:00:00Z.
  virtual std::int64_t UtcNowMillis() const;
  // Minutes east of UTC of the local time zone at `utcMillis` (China: +480).
  virtual int LocalOffsetMinutes(std::int64_t utcMillis) const;
  // System language in English words without spaces: "English", "ChineseSimplified",
  // "ChineseTraditional", "Chinese" (no script known), "Russian", "French", "German", "Spanish",
  // "Arabic", "Japanese", "Korean", "Portuguese", ... or "Unknown".
  virtual std::string SystemLanguage() const;
  // Region code of the system locale ("CN"), empty when unknown.
  virtual std::string SystemRegion() const;
  virtual Vector2 ScreenSize() const { return screenSize_; }
  virtual float ScreenDpi() const { return 160.0f; }
  // "Android", "Desktop" or "Headless".
  virtual std::string Platform() const { return platform_; }
  virtual void Vibrate(int /*millis*/) {}
  virtual void Share(const std::string& /*text*/, const std::string& /*imagePath*/) {}
  // Opens a web address in the system's browser; this base (the desktop's form) only logs it.
  virtual void OpenURL(const std::string& url);
  // The system clipboard's text; this base keeps it in memory (headless runs, tests). False
  // when the text could not be put there.
  virtual bool SetClipboardText(const std::string& text) {
    clipboard_ = text;
    return true;
  }
  virtual std::string ClipboardText() const { return clipboard_; }

  // The app's persistent data folder (screenshots to share live there); empty when the game
  // has none (tests that never set one).
  const std::string& PersistentDataPath() const { return dataPath_; }
  void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

  // End-of-frame screen capture to a PNG file of the data folder. The front end that draws
  // attaches a capturer; at the end of each frame it runs the requests made so far, each writing
  // "<name>.part" and renaming it, so a reader never sees a half-written file. `done` gets the
  // file's path, or an empty one (with a log line) when there is no screen, no data folder, the
  // name is not a plain file name, or the write failed. Main thread.
  using CaptureDone = std::function<void(const std::string& path)>;
  void CaptureScreenshot(const std::string& fileName, CaptureDone done);
  // Writes the current frame as a PNG to `path`; false with `error` set when it cannot.
  using Capturer = std::function<bool(const std::string& path, std::string& error)>;
  void SetScreenCapturer(Capturer capturer) { capturer_ = std::move(capturer); }
  // Called by the front end at the end of a frame, after drawing.
  void RunCaptures();
  // What the system reports; sends nothing (on the desktop: an interface that is up, running and
  // not the loopback, with an address).
  virtual NetworkReach Reachability() const;

  void SetScreenSize(Vector2 s) { screenSize_ = s; }
  void SetPlatform(std::string p) { platform_ = std::move(p); }

  // The device of the running game.
  static Device& Current();

  // Developer mode (the command line's --developer): the main screen shows its developer buttons.
  static bool DeveloperMode();
  static void SetDeveloperMode(bool on);

 private:
  Vector2 screenSize_{1080, 1920};
  std::string platform_ = "Desktop";
  std::string dataPath_;
  std::string clipboard_;
  Capturer capturer_;
  std::vector<std::pair<std::string, CaptureDone>> captures_;
};

// Plain file operations in the persistent data folder, by file name. A name is refused (with a
// log line) unless it is a plain file name: not empty, no '/', '\\' or ':', not "." or "..".
class DataFolder {
 public:
  static bool IsPlainName(const std::string& name);
  // The full path of `name`, or empty when there is no data folder or the name is refused.
  static std::string PathOf(const std::string& name);
  static bool Exists(const std::string& name);
  static bool Remove(const std::string& name);
  // The names of the folder's files, sorted.
  static std::vector<std::string> List();
};

// A device whose clock, zone and language are set by hand (tests, the headless runner).
class FixedDevice : public Device {
 public:
  std::int64_t utcMillis = 1767225600000;  // 2026-01-01T00:00:00Z
  int offsetMinutes = 0;
  std::string language = "English";  // as SystemLanguage() spells it
  std::string region;
  int vibrations = 0;
  NetworkReach reach = NetworkReach::LocalArea;

  std::int64_t UtcNowMillis() const override { return utcMillis; }
  int LocalOffsetMinutes(std::int64_t) const override { return offsetMinutes; }
  std::string SystemLanguage() const override { return language; }
  std::string SystemRegion() const override { return region; }
  void Vibrate(int) override { ++vibrations; }
  NetworkReach Reachability() const override { return reach; }
};

// The seedable random source of the game. Float ranges include both ends; integer ranges
// exclude the upper end.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  static float Value();  // 0..1 inclusive
  static Vector3 InsideUnitSphere();
  static Vector2 InsideUnitCircle();
  static Vector3 OnUnitSphere();

 private:
  static std::mt19937& Engine();
};

}  // namespace vel
