// Runs the real velunara binary with a script of commands and collects what it answered: one JSON
// value per reply line, the exit code and what it logged. Used by every test that drives the
// whole game from the outside (the scenario files, the window and offscreen runs).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/json.h"

namespace vel::test {

class GameProcess {
 public:
  struct Result {
    int exitCode = -1;          // -1 when the process did not exit normally
    std::vector<Json> replies;  // a reply that is not JSON is kept as a string
    std::string log;            // standard error
  };

  enum class Feed { Argument, StandardInput };
  // `mode` is "--headless" or "--offscreen" (or any first word); the script (when not empty) is
  // written to a temporary file passed right after the mode, or fed on standard input; `args`
  // follow, each passed as one word. `env` is prepended to the command as NAME=VALUE words.
  static Result Run(const std::string& mode, const std::string& script,
                    const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                    Feed feed = Feed::Argument);
};

// A screenshot the game wrote (a PNG file), decoded into RGBA rows from the top; false, with
// `error` set, when the file is missing or not a picture.
bool ReadPicture(const std::filesystem::path& file, int& w, int& h, std::vector<std::uint8_t>& rgba,
                 std::string& error);

}  // namespace vel::test
