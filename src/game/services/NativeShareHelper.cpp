// Screenshots shared through the share sheet (see NativeShareHelper.h).
#include "game/services/NativeShareHelper.h"

#include "game/services/ShareFileNames.h"
#include "game/startup/DateTools.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/time.h"

namespace vel {

// Builds a share text or captures a screenshot and hands it to the device's share call. The
// screenshot methods request a capture, then start ShareWhenWritten, which polls the data folder
// and calls Share once the file exists. Share is the single exit to the device: text and path go
// on, while subject, MIME type and chooser title end in the log line.
VEL_REGISTER_COMPONENT(NativeShareHelper, [](auto& f) {
  f.Add("share_url", &NativeShareHelper::share_url);
  f.Add("share_body", &NativeShareHelper::share_body);
  f.Add("share_subject", &NativeShareHelper::share_subject);
});

NativeShareHelper* NativeShareHelper::_instance = nullptr;

void NativeShareHelper::onCreate() { _instance = this; }

void NativeShareHelper::onTeardown() {
  // A newer instance may have taken the pointer in onCreate, and tearing down an older one must
  // not clear it.
  if (_instance == this) _instance = nullptr;
}

void NativeShareHelper::Share(const std::string& text, const std::string& subject,
                              const std::string& path, const std::string& mime,
                              const std::string& chooser) {
  Log("NativeShareHelper: sharing " + (path.empty() ? std::string("text") : path) + " (" + mime +
      (chooser.empty() ? "" : ", chooser \"" + chooser + "\"") + ") subject \"" + subject + "\"");
  Device::Current().Share(text, path);
}

void NativeShareHelper::ShareSimple() {
  std::string text = share_body + (share_url.empty() ? "" : " " + share_url);
  Share(text, share_subject, {}, "text/html", {});
}

void NativeShareHelper::ShareScreenshotWithText(const std::string& text) {
  // The name is fixed, so a picture left from an earlier share would pass the first existence
  // check and be sent instead of the new one.
  DataFolder::Remove(ShareFileNames::kScreenshot);
  Device::Current().CaptureScreenshot(ShareFileNames::kScreenshot, nullptr);
  StartRoutine(ShareWhenWritten(ShareFileNames::kScreenshot, text, share_subject, "Share"));
}

void NativeShareHelper::Screenshot() {
  std::string name = ShareFileNames::TimedScreenshot(DateTools::LocalNow());
  // Both values are parameters, not captures: a coroutine copies parameters into its frame, while
  // captures would die with this temporary lambda before the routine resumes.
  StartRoutine([](NativeShareHelper* self, std::string file) -> Routine {
    co_await EndOfFrame();
    Device::Current().CaptureScreenshot(file, nullptr);
    // The routine ends with its component, so `self` is alive here.
    self->StartRoutine(
        self->ShareWhenWritten(file, "Test text", "Test subject.", "Select sharing app"));
  }(this, name));
}

Routine NativeShareHelper::ShareWhenWritten(std::string name, std::string text, std::string subject,
                                            std::string chooser) {
  const float started = Time::RealTime();
  while (!DataFolder::Exists(name)) {
    // Tested after the existence check, so a file that turns up during the last wait is still
    // shared.
    if (Time::RealTime() - started >= kGiveUpSeconds) {
      Log("NativeShareHelper: " + name + " was not written within 5 s; nothing is shared");
      co_return;
    }
    co_await WaitReal(kCheckSeconds);
  }
  Share(text, subject, DataFolder::PathOf(name), "image/png", chooser);
}

void NativeShareHelper::Clear_SavedScreenShots() {
  for (const std::string& name : DataFolder::List())
    if (ShareFileNames::IsOwnScreenshot(name)) DataFolder::Remove(name);
}

}  // namespace vel
