// Sharing through the system share sheet (a scene component; nothing in the game opens it yet).
// A screenshot is captured at the end of a frame into the data folder (written under a
// temporary name and renamed, so it is never shared half-written), then checked for every
// 0.05 s of real time and shared once it is there; after 5 s without it the share is given up
// with a log line. The share subject names this game.
#pragma once

#include <string>

#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class NativeShareHelper : public Component {
  VEL_COMPONENT(NativeShareHelper)
 public:
  static constexpr float kCheckSeconds = 0.05f;
  static constexpr float kGiveUpSeconds = 5.0f;
  static NativeShareHelper* _instance;

  std::string share_url;
  std::string share_body = "Have fun with this game!";
  std::string share_subject = "Share Velunara:";

  void onCreate() override;
  void onTeardown() override;

  // The body, the address and the subject as text ("text/html"), no file, no chooser.
  void ShareSimple();
  // A new "screenshot.png" shared with `text` ("image/png", with the chooser).
  void ShareScreenshotWithText(const std::string& text);
  // A screenshot named by the local time, shared with a test text.
  void Screenshot();
  // Deletes the game's own screenshots from the data folder (ShareFileNames), nothing else.
  void Clear_SavedScreenShots();

 private:
  Routine ShareWhenWritten(std::string name, std::string text, std::string subject,
                           std::string chooser);
  void Share(const std::string& text, const std::string& subject, const std::string& path,
             const std::string& mime, const std::string& chooser);
};

}  // namespace vel
