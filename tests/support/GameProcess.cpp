/*
 * Runs the game binary as a child process and gathers what it printed, logged and returned; a
 * separate function decodes a picture file into pixels. Run builds one shell command in which
 * stderr goes to a file in a temporary directory, so log text cannot mix with the replies on
 * stdout. The script arrives as an argument or on stdin, and the directory is removed once the log
 * is read.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/PictureDecoder.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// One shell word, whatever it contains.
std::string Quote(const std::string& s) {
  std::string out = "'";
  // A quote inside the text closes the word, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

GameProcess::Result GameProcess::Run(const std::string& mode, const std::string& script,
                                     const std::vector<std::string>& args,
                                     const std::vector<std::string>& env, Feed feed) {
  static std::atomic<int> serial{0};
  // The process id separates test processes running side by side, the serial separates runs within
  // one.
  fs::path dir = fs::temp_directory_path() /
                 ("velunara-run-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
  fs::create_directories(dir);
  std::string cmd;
  for (const auto& e : env) cmd += e + " ";
  cmd += Quote(VELUNARA_BINARY) + " " + mode;
  std::string input = "/dev/null";
  if (!script.empty()) {
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the child starts.
    std::ofstream(dir / "script.txt") << script;
    if (feed == Feed::Argument)
      cmd += " " + Quote((dir / "script.txt").string());
    else
      input = (dir / "script.txt").string();
  }
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " 2>" + Quote((dir / "log.txt").string()) + " <" + Quote(input);

  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  std::string line;
  char buf[1 << 16];
  while (p && fgets(buf, sizeof buf, p)) {
    line += buf;
    if (line.empty() || line.back() != '\n') continue;  // a reply longer than the buffer
    line.pop_back();
    Json j = Json::parse(line, nullptr, false);
    // A line that is not JSON is kept as a JSON string, in its place among the replies.
    r.replies.push_back(j.is_discarded() ? Json(line) : j);
    line.clear();
  }
  int status = p ? pclose(p) : -1;
  // -1 stands for a command that could not be started or did not exit normally.
  r.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir / "log.txt");
  r.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

// A file that cannot be opened sets `error` and leaves w and h untouched.
bool ReadPicture(const std::filesystem::path& file, int& w, int& h, std::vector<std::uint8_t>& rgba,
                 std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "no picture at " + file.string();
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  w = h = 0;
  return PictureDecoder::Decode(bytes, w, h, rgba, error);
}

}  // namespace vel::test
