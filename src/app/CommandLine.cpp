/*
 * Turns argv into the fields of CommandLine, or into an exit code with a message already printed.
 * CLI11 writes most options straight into the members while it parses; the mode, the final script
 * and the screen size are worked out afterwards, because they depend on which options appeared
 * together. A chain of checks then refuses combinations that make no sense, and each check leans
 * on what the earlier ones ruled out, so their order matters. Options declared by game areas are
 * registered beside the built-in ones and handed back through LaunchOptions.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/launch.h"

namespace vel {
namespace {

// A script is a file: a folder given as one would read as no commands at all.
const CLI::Validator NotAFolder(
    [](std::string& s) {
      // The error_code overload keeps a path that cannot be examined from throwing; such a path,
      // or a missing one, passes here. An empty result means the value is accepted.
      std::error_code ec;
      return !s.empty() && std::filesystem::is_directory(s, ec) ? "'" + s + "' is a folder"
                                                                : std::string();
    },
    "FILE");

// An empty folder name would put the save in the current folder without saying so.
const CLI::Validator NotEmpty(
    [](std::string& s) { return s.empty() ? std::string("must not be empty") : std::string(); },
    "DIR");

// Writes w and h even when it returns false, so a caller must not use them after a refusal.
bool ParseSize(const std::string& s, int& w, int& h) {
  char x = 0, extra = 0;
  // The second %c catches trailing text: "1080x1920" fills three fields and passes, "1080x1920p"
  // fills four and "1080x" only two, so both are refused.
  return std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &extra) == 3 && x == 'x' && w > 0 &&
         h > 0 && w <= 8192 && h <= 8192;
}

}  // namespace

// After an exit code the fields may be partly filled and should not be used.
std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
  CLI::App app{
      "Velunara, an idle space game. With no mode option it opens the game in a window (the "
      "mouse is the finger; F3 overlay, F12 screenshot, F11 full screen).",
      "velunara"};
  app.set_version_flag("--version", std::string("velunara ") + VELUNARA_VERSION);
  app.get_formatter()->column_width(30);

  // With expected(0, 1) a bare --headless still counts as given and leaves the script empty. Both
  // modes can share the one script member because giving both is refused below.
  auto* headless =
      app.add_option("--headless", script,
                     "No window, a virtual clock: commands from SCRIPT (or standard input), one "
                     "JSON reply each")
          ->expected(0, 1)
          ->type_name("[SCRIPT]")
          ->check(NotAFolder);
  auto* offscreen =
      app.add_option("--offscreen", script,
                     "The window with no display: commands from SCRIPT (or standard input), "
                     "each frame drawn; with --frames, the game loop")
          ->expected(0, 1)
          ->type_name("[SCRIPT]")
          ->check(NotAFolder);
  // The script may also stand anywhere on the line as the mode's operand:
  // `--headless --memory-prefs SCRIPT`, `--data-dir D --headless SCRIPT`.
  std::string operand;
  // Kept apart from the script member so that a second script can be noticed instead of
  // overwriting the first.
  auto* operandOpt =
      app.add_option("script", operand,
                     "The script of the headless or offscreen run, wherever it stands")
          ->type_name("SCRIPT")
          ->check(NotAFolder);
  // Held as text until the mode is known, since the default it replaces differs between the window
  // and the other modes.
  std::string size;
  auto* sizeOpt = app.add_option("--size", size,
                                 "The window in points (540x960), or the screen of --headless "
                                 "and --offscreen in pixels (1080x1920)")
                      ->type_name("WxH");
  app.add_option("--data-dir", dataDir,
                 "Where the save and F12 screenshots live (also $VELUNARA_DATA_DIR)")
      ->type_name("DIR")
      ->check(NotEmpty);
  app.add_flag("--memory-prefs", memoryPrefs, "Keep the save in memory only (nothing written)");
  app.add_option("--assets", assets, "Another content folder (also $VELUNARA_ASSETS)")
      ->type_name("DIR");
  app.add_flag("--no-start", noStart, "Do not load the first scene");
  app.add_flag("--developer", developer, "Show the developer buttons of the main screen");
  app.add_flag("--verbose", verbose,
               "Also log the game's debug lines (records, ad checks); warnings always show");
  auto* framesOpt =
      app.add_option("--frames", frames, "Stop the game loop after N frames")->type_name("N");
  auto* shotOpt =
      app.add_option("--screenshot", screenshot, "Write the last frame of --frames to FILE as PNG")
          ->type_name("FILE");
  auto* stepOpt = app.add_flag("--fixed-step", fixedStep,
                               "Every frame of the game loop advances 20 ms, for repeatable runs");
  auto* overlayOpt = app.add_flag("--overlay", overlay, "Start with the F3 overlay shown");
  auto* vsyncOpt = app.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
  auto* listOpt =
      app.add_flag("--list-backups", listBackups,
                   "List the save's backups (newest first: date, galaxy, level) and end");
  auto* restoreOpt =
      app.add_option("--restore-backup", restoreBackup,
                     "Restore backup N of --list-backups (the current save is kept as a backup "
                     "first) and end")
          ->type_name("N");
  auto* exportOpt =
      app.add_option("--export-save", exportSave,
                     "Write the save as a code to copy to another machine to FILE and end")
          ->type_name("FILE");
  auto* importOpt = app.add_option("--import-save", importSave,
                                   "Replace the save by the code in FILE (checked first; the "
                                   "current save is kept as a backup) and end")
                        ->type_name("FILE");
  // Options that game areas declare for themselves (platform/launch.h), for every mode.
  std::vector<LaunchOptions::Option> declared = LaunchOptions::Declared();
  // Sized once, before the loop: each option keeps a reference to its element, so growing this
  // vector later would leave those references dangling.
  std::vector<std::string> declaredValues(declared.size());
  std::vector<CLI::Option*> declaredOpts;
  for (size_t i = 0; i < declared.size(); ++i) {
    const LaunchOptions::Option& o = declared[i];
    if (o.valueName.empty())
      declaredOpts.push_back(app.add_flag("--" + o.name, o.help));
    else
      declaredOpts.push_back(
          app.add_option("--" + o.name, declaredValues[i], o.help)->type_name(o.valueName));
  }

  // Help and version requests are ParseError subclasses in CLI11, so they must be caught first to
  // end with 0 rather than 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);  // the message and a pointer to --help
    // The library's own error code is dropped, so that every usage error ends with 2.
    return 2;
  }
  // Only options that were given are passed on; a plain flag has no text of its own and is stored
  // as "1".
  for (size_t i = 0; i < declared.size(); ++i)
    if (declaredOpts[i]->count() > 0)
      LaunchOptions::Set(declared[i].name, declared[i].valueName.empty() ? "1" : declaredValues[i]);

  // If both modes were given this picks Headless for the moment; the first check below refuses
  // that line.
  mode = headless->count() > 0    ? Mode::Headless
         : offscreen->count() > 0 ? Mode::Offscreen
                                  : Mode::Window;
  gameLoop = mode == Mode::Window || (mode == Mode::Offscreen && framesOpt->count() > 0);
  auto refuse = [](const std::string& message) -> std::optional<int> {
    std::cerr << "velunara: " << message << "\nRun with --help for the options.\n";
    return 2;
  };
  // Also reads "--offscreen" for the window, so it may be used only where the window has been
  // ruled out.
  const char* modeName = mode == Mode::Headless ? "--headless" : "--offscreen";
  if (headless->count() > 0 && offscreen->count() > 0)
    return refuse("--headless and --offscreen are two modes; choose one");
  if (operandOpt->count() > 0) {
    if (mode == Mode::Window)
      return refuse("'" + operand + "' is a script; give --headless or --offscreen to run it");
    // For example, `--headless a.txt b.txt` binds a.txt to the mode and b.txt to the operand, and
    // is refused here.
    if (!script.empty())
      return refuse(std::string(modeName) + " takes one script (got '" + script + "' and '" +
                    operand + "')");
    script = operand;
  }
  // Tests the count, not the value, because -1 is also what frames holds when the option is
  // absent.
  if (framesOpt->count() > 0 && frames <= 0)
    return refuse("--frames wants a number of frames above 0 (got " + std::to_string(frames) + ")");
  if (shotOpt->count() > 0 && framesOpt->count() == 0)
    return refuse("--screenshot is written after the last frame of --frames N; give --frames");
  // Runs after the operand was merged into script, so `--offscreen --frames 10 a.txt` is refused
  // too.
  if (mode == Mode::Offscreen && gameLoop && !script.empty())
    return refuse("--offscreen runs either a script or, with --frames, the game loop; not both");
  // Without the game loop the mode is Headless, or Offscreen without --frames, so modeName is
  // right here.
  if (!gameLoop) {
    for (auto* o : {framesOpt, shotOpt, stepOpt})
      if (o->count() > 0)
        return refuse(o->get_name() + " is for the game loop; " + modeName +
                      " runs commands (use 'frames N' and 'screenshot FILE' in the script)");
  }
  if (mode != Mode::Window && vsyncOpt->count() > 0)
    return refuse(std::string("--no-vsync is for the window; ") + modeName + " has no display");
  if (mode == Mode::Headless && overlayOpt->count() > 0)
    return refuse("--overlay needs a renderer; --headless draws nothing until a screenshot");

  if (listOpt->count() > 0 || restoreOpt->count() > 0) {
    if (listOpt->count() > 0 && restoreOpt->count() > 0)
      return refuse("--list-backups and --restore-backup are two tasks; choose one");
    if (restoreOpt->count() > 0 && restoreBackup < 1)
      return refuse("--restore-backup wants a backup number from 1 (see --list-backups)");
    if (memoryPrefs) return refuse("--memory-prefs keeps no backups to list or restore");
    // The mode stays Window and gameLoop stays true for these tasks, so a caller has to look at
    // the task fields before it opens anything.
    if (headless->count() > 0 || offscreen->count() > 0 || framesOpt->count() > 0)
      return refuse("--list-backups and --restore-backup end at once; they take no mode");
  }
  // Each comparison adds 0 or 1: `--list-backups --export-save F` gives 2 and is refused below.
  int tasks = (listOpt->count() > 0) + (restoreOpt->count() > 0) + (exportOpt->count() > 0) +
              (importOpt->count() > 0);
  if (exportOpt->count() > 0 || importOpt->count() > 0) {
    if (tasks > 1)
      return refuse(
          "--export-save, --import-save, --list-backups and --restore-backup are separate "
          "tasks; choose one");
    // An empty file name would look the same as the option not being given, and the task would be
    // silently lost.
    if (exportSave.empty() && exportOpt->count() > 0)
      return refuse("--export-save wants the file to write the code to");
    if (importSave.empty() && importOpt->count() > 0)
      return refuse("--import-save wants the file that holds the code");
    if (memoryPrefs) return refuse("--memory-prefs has no save to export or import");
    if (headless->count() > 0 || offscreen->count() > 0 || framesOpt->count() > 0)
      return refuse("--export-save and --import-save end at once; they take no mode");
  }
  // Must come before --size is read, or these defaults would overwrite the size asked for.
  if (mode != Mode::Window) {
    width = kScreenWidth;
    height = kScreenHeight;
  }
  if (sizeOpt->count() > 0 && !ParseSize(size, width, height))
    return refuse("--size wants WIDTHxHEIGHT in 1..8192, e.g. 1080x1920 (got '" + size + "')");
  return std::nullopt;
}

}  // namespace vel
