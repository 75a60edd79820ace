// The resource cache of one running game: finds the file (or generator) for a resource path,
// reads and decodes it (on a worker for background loads), builds templates on the main thread
// and keeps each asset by kind and path until UnloadUnused finds nothing else holding it. Assets
// whose generators are safe on any thread can be made ahead on the background maker (Prefetch).
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/BackgroundMaker.h"
#include "engine/core/Engine.h"
#include "platform/resources.h"

namespace vel {

class ResourceCache : public std::enable_shared_from_this<ResourceCache> {
 public:
  explicit ResourceCache(Engine& engine) : engine_(engine) {}
  // The cache of `engine`, made on first use.
  static ResourceCache& Of(Engine& engine);

  std::shared_ptr<Asset> Load(const std::string& path, AssetKind kind);
  std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, AssetKind kind);
  bool Exists(const std::string& path, AssetKind kind) const;
  // See Resources::Prefetch and Resources::LoadIfReady.
  bool Prefetch(const std::string& path, AssetKind kind);
  std::shared_ptr<Asset> LoadIfReady(const std::string& path, AssetKind kind, bool& pending);
  int UnloadUnused();
  size_t CachedCount() const { return cache_.size(); }
  std::shared_ptr<Asset> Cached(const std::string& path, AssetKind kind) const;
  const std::string& AssetsDir() const { return engine_.AssetsDir(); }

  // What a worker hands back: the file found and its decoded content. Safe off the main thread.
  struct Loaded {
    std::string file;                // the file found, "" when none
    std::vector<std::string> tried;  // every file looked at
    std::vector<std::uint8_t> bytes;
    std::optional<Json> json;  // templates: the parsed text
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // pictures: the decoded pixels
    std::string error;               // a file that was found but could not be read or decoded
  };
  static Loaded ReadAndDecode(const std::string& assetsDir, const std::string& path,
                              AssetKind kind);
  // Main thread: turns a worker's result into an asset (building templates) and caches it; logs
  // and returns null when there is nothing usable. `generatorDeclined` only adds to the message.
  std::shared_ptr<Asset> Finish(const std::string& path, AssetKind kind, Loaded loaded,
                                bool generatorDeclined);
  // Main thread: the asset a registered generator makes for the path, cached; null when no
  // generator matches or they all decline (`declined` says whether one matched).
  std::shared_ptr<Asset> Generate(const std::string& path, AssetKind kind, bool& declined);
  Engine& GetEngine() const { return engine_; }

  // Generators registered by code (Resources::RegisterGenerator), for every engine.
  struct GeneratorEntry {
    int id;
    std::string pattern;
    AssetKind kind;
    Resources::Generator make;
    GeneratorThread thread = GeneratorThread::Main;
  };
  static std::vector<GeneratorEntry>& Generators();

 private:
  // The generators for the path, in order, when every one of them runs on any thread.
  static std::vector<GeneratorEntry> AnyThreadGenerators(const std::string& path, AssetKind kind);
  // A background make of the path taken into the cache (waiting for it, or making it here when
  // it has not begun); null with `declined` when it made nothing usable or there was none.
  std::shared_ptr<Asset> TakeMade(const std::string& path, AssetKind kind, bool& declined);
  // Checks what a generator made for the path and caches it; null (logged) when it is wrong.
  std::shared_ptr<Asset> Adopt(const std::string& pattern, const std::string& path, AssetKind kind,
                               std::shared_ptr<Asset> made);

  Engine& engine_;
  // Ordered by kind, then path; found by a (kind, path view) pair too, so a hit copies nothing.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.first != b.first) return a.first < b.first;
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  std::map<std::pair<AssetKind, std::string>, std::shared_ptr<Asset>, KeyLess> cache_;
  // Background makes not yet taken into the cache, and the generator pattern each ran.
  struct Making {
    std::shared_ptr<BackgroundMaker::Job> job;
    std::string pattern;
  };
  std::map<std::pair<AssetKind, std::string>, Making, KeyLess> making_;
};

// The shared state of a background load (see ResourceRequest).
struct ResourceRequest::State {
  std::string path;
  AssetKind kind = AssetKind::Text;
  std::weak_ptr<ResourceCache> cache;
  std::int64_t startFrame = 0;
  std::optional<std::future<ResourceCache::Loaded>> work;
  bool generatorDeclined = false;
  std::shared_ptr<Asset> asset;
  bool done = false;
};

}  // namespace vel
