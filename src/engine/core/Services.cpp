// The service tables behind platform/services.h: objects provided to each engine, singletons made
// on first use and owned by their engine, the registered factories, and the faces whose missing
// provider has been named in the log.
#include "platform/services.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/EngineParts.h"
#include "platform/log.h"

namespace vel {

namespace {

struct ServiceTable {
  ServiceTable() = default;
  explicit ServiceTable(Engine&) {}
  struct Owned {
    std::shared_ptr<void> keep;
    void* face = nullptr;
  };
  std::unordered_map<const ServiceKey*, void*> provided;
  std::unordered_map<const ServiceKey*, Owned> owned;
  std::unordered_set<const ServiceKey*> noted;
};

// The running engine's table; with no engine, one table for the process.
ServiceTable& Table() {
  if (Engine* engine = Engine::Current()) return EngineParts::Of<ServiceTable>(*engine);
  static ServiceTable noEngine;
  return noEngine;
}

std::unordered_map<const ServiceKey*, ServiceFactory>& Factories() {
  static std::unordered_map<const ServiceKey*, ServiceFactory> factories;
  return factories;
}

}  // namespace

bool Services::RegisterFactory(const ServiceKey& key, ServiceFactory factory) {
  auto [it, added] = Factories().emplace(&key, factory);
  if (!added)
    Log("Services: a second provider of " + std::string(key.face) +
        " was registered and is ignored; keep one VEL_SERVICE_* line per face");
  return added;
}

void* Services::FindProvided(const ServiceKey& key) {
  ServiceTable& table = Table();
  auto it = table.provided.find(&key);
  return it == table.provided.end() ? nullptr : it->second;
}

void* Services::MakeSingleton(const ServiceKey& key) {
  ServiceTable& table = Table();
  if (auto it = table.owned.find(&key); it != table.owned.end()) return it->second.face;
  auto factory = Factories().find(&key);
  if (factory == Factories().end()) return nullptr;
  std::shared_ptr<void> keep;
  void* face = factory->second(keep);
  // The factory may have used services itself; look the table up again before inserting.
  if (keep && face) Table().owned[&key] = {std::move(keep), face};
  return face;
}

void Services::ProvideObject(const ServiceKey& key, void* object) {
  Table().provided[&key] = object;
}

void Services::WithdrawObject(const ServiceKey& key, void* object) {
  ServiceTable& table = Table();
  if (auto it = table.provided.find(&key); it != table.provided.end() && it->second == object)
    table.provided.erase(it);
}

void Services::NoteMissing(const ServiceKey& key) {
  if (!Table().noted.insert(&key).second) return;
  Log("Services: no provider of " + std::string(key.face) + " yet (" + std::string(key.provider) +
      " is missing); its calls do nothing");
}

}  // namespace vel
