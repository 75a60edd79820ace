// The tables of declared command-line options, their given values and the game's headless
// commands (see platform/launch.h). Declared at start-up; read and set on the main thread.
#include <map>
#include <mutex>

#include "platform/launch.h"
#include "platform/log.h"

namespace vel {

namespace {

// One mutex guards all three tables. It is not recursive, so code holding it must not call back
// into LaunchOptions or GameCommands.
struct Tables {
  std::mutex lock;
  std::vector<LaunchOptions::Option> options;
  std::map<std::string, std::string> values;
  std::map<std::string, std::pair<std::string, GameCommands::Handler>> commands;
};

Tables& T() {
  // Built on the first call, so a static initialiser in another source file can declare options
  // whatever the order in which files are initialised.
  static Tables tables;
  return tables;
}

}  // namespace

bool LaunchOptions::Declare(std::string name, std::string valueName, std::string help) {
  std::lock_guard lock(T().lock);
  // The linear search keeps the options in a vector, so Declared lists them in the order of their
  // declaration.
  for (const Option& o : T().options)
    if (o.name == name) {
      Log("LaunchOptions: --" + name + " is declared twice; the first declaration stands");
      return false;
    }
  T().options.push_back({std::move(name), std::move(valueName), std::move(help)});
  return true;
}

std::vector<LaunchOptions::Option> LaunchOptions::Declared() {
  std::lock_guard lock(T().lock);
  // Returns a copy made under the lock, which the caller can go through after the lock is
  // released.
  return T().options;
}

void LaunchOptions::Set(const std::string& name, std::string value) {
  std::lock_guard lock(T().lock);
  // A later value replaces an earlier one, and the name is not checked against the declared
  // options.
  T().values[name] = std::move(value);
}

void LaunchOptions::Unset(const std::string& name) {
  std::lock_guard lock(T().lock);
  T().values.erase(name);
}

std::optional<std::string> LaunchOptions::Value(const std::string& name) {
  std::lock_guard lock(T().lock);
  auto it = T().values.find(name);
  // An option set to an empty string still returns a value; nullopt means that it was not set or
  // was unset again.
  if (it == T().values.end()) return std::nullopt;
  return it->second;
}

bool GameCommands::Add(std::string name, std::string usage, Handler handler) {
  std::lock_guard lock(T().lock);
  if (T().commands.count(name)) {
    Log("GameCommands: '" + name + "' is added twice; the first one stands");
    return false;
  }
  T().commands.emplace(std::move(name), std::make_pair(std::move(usage), std::move(handler)));
  return true;
}

const GameCommands::Handler* GameCommands::Find(const std::string& name) {
  std::lock_guard lock(T().lock);
  auto it = T().commands.find(name);
  // The pointer outlives the lock: adding to a std::map does not move its entries, and nothing
  // here removes or replaces a command. The caller can therefore run the handler without holding
  // the lock.
  return it == T().commands.end() ? nullptr : &it->second.second;
}

std::vector<std::string> GameCommands::Usages() {
  std::lock_guard lock(T().lock);
  std::vector<std::string> out;
  // The map hands out commands sorted by name, not in the order they were added.
  for (auto& [name, entry] : T().commands) out.push_back(name + " " + entry.first);
  return out;
}

}  // namespace vel
