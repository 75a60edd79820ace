// What game areas add to the ways the game is driven from outside: command-line options (the
// front end lists them in --help and stores what was given) and headless script commands (the
// headless runner answers them like its own). Both are declared by static registration in the
// area's .cpp, so the front ends never name a game area:
//
//   static const bool kDeclared = LaunchOptions::Declare("event-log", "FILE",
//       "write analytics events to FILE as JSON lines");
//   static const bool kAdded = GameCommands::Add("ads", "ads ready|fill-delay S|...",
//       [](const std::vector<std::string>& args) { return Json{{"ok", true}}; });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace vel {

class LaunchOptions {
 public:
  struct Option {
    std::string name;       // without the leading "--"
    std::string valueName;  // empty for a flag
    std::string help;
  };
  static bool Declare(std::string name, std::string valueName, std::string help);
  static std::vector<Option> Declared();
  // The front end records each given option (a flag's value is "1"); tests set them by hand.
  static void Set(const std::string& name, std::string value);
  static void Unset(const std::string& name);
  static std::optional<std::string> Value(const std::string& name);
};

class GameCommands {
 public:
  // args[0] is the command's own name. Returns a JSON object with "ok".
  using Handler = std::function<Json(const std::vector<std::string>& args)>;
  static bool Add(std::string name, std::string usage, Handler handler);
  // Null when no area added `name`.
  static const Handler* Find(const std::string& name);
  // "name usage" of every command, for help texts.
  static std::vector<std::string> Usages();
};

}  // namespace vel
