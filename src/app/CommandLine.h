// The velunara command line: which mode runs (the window, the offscreen window, headless), the
// script it reads and the options of that mode. Options a mode would ignore are refused, so a
// mistyped run fails loudly instead of doing something else.
#pragma once

#include <optional>
#include <string>

namespace vel {

class CommandLine {
 public:
  enum class Mode { Window, Offscreen, Headless };

  // Headless and offscreen runs see the phone's screen; the window opens at half that in
  // screen points so it fits a desktop display.
  static constexpr int kScreenWidth = 1080, kScreenHeight = 1920;
  static constexpr int kWindowWidth = 540, kWindowHeight = 960;

  Mode mode = Mode::Window;
  std::string script;     // headless and offscreen: "" reads standard input
  bool gameLoop = false;  // offscreen: the real-time game loop for `frames` frames, no commands
  int width = kWindowWidth, height = kWindowHeight;  // window points, or the screen's pixels
  std::string dataDir;                               // "" : the default data folder
  std::string assets;                                // "" : the default content folder
  bool memoryPrefs = false, noStart = false;
  bool developer = false;  // the main screen shows its developer buttons
  bool verbose = false;    // debug lines reach the log too
  bool fixedStep = false, noVsync = false, overlay = false;
  int frames = -1;
  std::string screenshot;
  // Backups of the save in --data-dir: list them, or restore number N (1 = the newest), and end.
  bool listBackups = false;
  int restoreBackup = 0;
  // Save transfer: write the save in --data-dir as a code to FILE, or replace it by FILE's code
  // (the current save is kept as a backup first), and end.
  std::string exportSave, importSave;

  // Parses argv. Returns an exit code when the run should end here (0 after --help or
  // --version, 2 after a usage error, with the message already printed), else nothing.
  std::optional<int> Parse(int argc, const char* const* argv);
};

}  // namespace vel
