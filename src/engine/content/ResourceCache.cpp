/*
 * Turns a resource path and kind into one shared asset, trying the cache, then the registered
 * generators, then files under the assets folder. Load does all of it on the caller's thread;
 * LoadAsync gives only the file reading and decoding to a worker, and Finish builds and caches the
 * asset once the request is polled. Prefetch queues generator work on the background maker and
 * notes it in making_, from where TakeMade moves the result into cache_. No lock guards either
 * map, so calls that touch them belong on the main thread, while other threads work on copies.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
// Finding, reading, decoding and caching assets (see ResourceCache.h).
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/PictureDecoder.h"
#include "engine/content/ResourceCache.h"
#include "engine/core/EngineParts.h"
#include "engine/core/TemplateLoader.h"
#include "platform/log.h"

namespace vel {

namespace {

// Replaces whatever `out` held. An empty file counts as a success with no bytes, so only the
// return value tells of a failure.
bool ReadBytes(const std::string& file, std::vector<std::uint8_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string Joined(const std::vector<std::string>& files) {
  std::string s;
  for (auto& f : files) s += (s.empty() ? "" : ", ") + f;
  return s;
}

}  // namespace

ResourceCache& ResourceCache::Of(Engine& engine) { return EngineParts::Of<ResourceCache>(engine); }

// Static, with all its input in the arguments, so LoadAsync can run it on a worker without
// reaching the cache or the engine. It logs nothing either: Finish reports what went wrong from
// `tried` and `error`.
ResourceCache::Loaded ResourceCache::ReadAndDecode(const std::string& assetsDir,
                                                   const std::string& path, AssetKind kind) {
  Loaded r;
  for (const std::string& ext : AssetExtensions(kind)) {
    std::string file = assetsDir + "/" + path + ext;
    r.tried.push_back(file);
    std::error_code ec;
    // With `ec` passed, a file system error reads as "not a file" instead of throwing, and the
    // next extension is tried.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    r.file = file;
    // The first extension present decides: if that file cannot be read the search ends here rather
    // than falling back to a later extension.
    if (!ReadBytes(file, r.bytes)) {
      r.error = "cannot read " + file;
      return r;
    }
    break;
  }
  if (r.file.empty()) return r;
  // Text and sounds have no branch here, as Finish uses their bytes as read.
  if (kind == AssetKind::Template) {
    JsonResult parsed = ParseJson(std::string(r.bytes.begin(), r.bytes.end()));
    if (!parsed)
      r.error = "not valid JSON (" + r.file + "): " + parsed.error;
    else
      r.json = std::move(parsed.value);
  } else if (kind == AssetKind::Picture) {
    std::string why;
    if (!PictureDecoder::Decode(r.bytes, r.width, r.height, r.rgba, why))
      r.error = why + " (" + r.file + ")";
    // Finish needs only the pixels of a picture, so the encoded bytes are let go before the result
    // is handed over.
    r.bytes.clear();
  }
  return r;
}

std::shared_ptr<Asset> ResourceCache::Cached(const std::string& path, AssetKind kind) const {
  auto it = cache_.find(std::pair<AssetKind, std::string_view>(kind, path));
  return it == cache_.end() ? nullptr : it->second;
}

// A function's static is built on the first call, so the list exists even for code that registers
// during static initialisation.
std::vector<ResourceCache::GeneratorEntry>& ResourceCache::Generators() {
  static std::vector<GeneratorEntry> generators;
  return generators;
}

// A generator's result is cached only under the key that was asked for. One that carries another
// kind or path is refused, since later lookups of this key would return the wrong asset.
std::shared_ptr<Asset> ResourceCache::Adopt(const std::string& pattern, const std::string& path,
                                            AssetKind kind, std::shared_ptr<Asset> made) {
  if (!made) return nullptr;
  if (made->Kind() != kind || made->Path() != path) {
    Log("Resources: the generator for '" + pattern + "' made a " + AssetKindName(made->Kind()) +
        " named '" + made->Path() + "' when asked for the " + AssetKindName(kind) + " '" + path +
        "'; ignored");
    return nullptr;
  }
  cache_[std::make_pair(kind, path)] = made;
  return made;
}

std::shared_ptr<Asset> ResourceCache::Generate(const std::string& path, AssetKind kind,
                                               bool& declined) {
  declined = false;
  // A prefetched path is settled by its background job alone: if that made nothing usable, the
  // generators are not asked a second time and Load goes on to the files.
  if (making_.count(std::pair<AssetKind, std::string_view>(kind, path)))
    return TakeMade(path, kind, declined);
  // A copy: a generator may register or remove generators.
  std::vector<GeneratorEntry> matching;
  for (auto& g : Generators())
    if (g.kind == kind && Resources::PatternMatches(g.pattern, path)) matching.push_back(g);
  // Registration order decides, and the first usable result wins. A generator that returns null or
  // a wrong asset sets `declined` and lets the next one try.
  for (auto& g : matching) {
    std::shared_ptr<Asset> made = Adopt(g.pattern, path, kind, g.make(path));
    if (made) return made;
    declined = true;
  }
  return nullptr;
}

std::vector<ResourceCache::GeneratorEntry> ResourceCache::AnyThreadGenerators(
    const std::string& path, AssetKind kind) {
  std::vector<GeneratorEntry> matching;
  for (auto& g : Generators())
    if (g.kind == kind && Resources::PatternMatches(g.pattern, path)) {
      // One main-thread generator among the matches rules out the background for the whole path.
      // Skipping just that one would change which generator gets the first say.
      if (g.thread != GeneratorThread::Any) return {};
      matching.push_back(g);
    }
  return matching;
}

// True means a job for the path is queued, running or waiting to be taken; false means there is
// nothing to wait for, as the asset is cached already, the path is refused or no generator may run
// in the background.
bool ResourceCache::Prefetch(const std::string& path, AssetKind kind) {
  auto key = std::pair<AssetKind, std::string_view>(kind, path);
  if (making_.count(key)) return true;
  if (!Resources::IsSafePath(path) || cache_.count(key)) return false;
  std::vector<GeneratorEntry> generators = AnyThreadGenerators(path, kind);
  if (generators.empty()) return false;
  Making m;
  // The generators in order, as Generate asks them, on the background thread.
  m.job = BackgroundMaker::Shared().Add([generators, path]() -> std::shared_ptr<Asset> {
    for (const GeneratorEntry& g : generators)
      if (std::shared_ptr<Asset> made = g.make(path)) return made;
    return nullptr;
  });
  m.pattern = generators.front().pattern;
  making_.emplace(std::make_pair(kind, path), std::move(m));
  return true;
}

std::shared_ptr<Asset> ResourceCache::TakeMade(const std::string& path, AssetKind kind,
                                               bool& declined) {
  auto it = making_.find(std::pair<AssetKind, std::string_view>(kind, path));
  declined = false;
  if (it == making_.end()) return nullptr;
  Making m = std::move(it->second);
  // The entry goes before Take, which may run the generators on this thread; `m` keeps the job
  // alive until its result is out.
  making_.erase(it);
  std::shared_ptr<Asset> made =
      Adopt(m.pattern, path, kind, BackgroundMaker::Shared().Take(*m.job));
  declined = !made;
  return made;
}

std::shared_ptr<Asset> ResourceCache::LoadIfReady(const std::string& path, AssetKind kind,
                                                  bool& pending) {
  pending = false;
  if (auto hit = Cached(path, kind)) return hit;
  auto it = making_.find(std::pair<AssetKind, std::string_view>(kind, path));
  // A finished job falls through to Load, which reaches TakeMade by way of Generate and so does
  // not wait.
  if (it != making_.end() && !BackgroundMaker::Shared().Done(*it->second.job)) {
    pending = true;
    return nullptr;
  }
  // Starts the make on the first call and reports it as pending. When Prefetch cannot start one,
  // Load does the work at once, file reading included.
  if (it == making_.end() && Prefetch(path, kind)) {
    pending = true;
    return nullptr;
  }
  return Load(path, kind);
}

std::shared_ptr<Asset> ResourceCache::Finish(const std::string& path, AssetKind kind, Loaded loaded,
                                             bool generatorDeclined) {
  const char* kindName = AssetKindName(kind);
  if (auto hit = Cached(path, kind)) return hit;  // another load got there first
  if (loaded.file.empty()) {
    Log(std::string("Resources: no ") + kindName + " at '" + path + "' (looked in " +
        Joined(loaded.tried) + (generatorDeclined ? "; its generator made nothing" : "") + ")");
    return nullptr;
  }
  if (!loaded.error.empty()) {
    Log(std::string("Resources: cannot load ") + kindName + " '" + path + "': " + loaded.error);
    return nullptr;
  }
  std::shared_ptr<Asset> asset;
  std::string ext = std::filesystem::path(loaded.file).extension().string();
  // extension() keeps the dot, so ".ogg" becomes "ogg".
  if (!ext.empty()) ext.erase(0, 1);
  switch (kind) {
    case AssetKind::Text:
      asset =
          std::make_shared<TextAsset>(path, std::string(loaded.bytes.begin(), loaded.bytes.end()));
      break;
    case AssetKind::Template: {
      std::string source = path + ".json";
      // `json` is set by now: ReadAndDecode fills either it or `error` for a template, and an
      // error has already returned above.
      TemplateResult built = TemplateLoader::BuildNode(*loaded.json, source);
      if (!built.root) {
        Log("Resources: cannot load template '" + path + "': " + built.error);
        return nullptr;
      }
      asset = std::make_shared<NodeTemplate>(path, std::move(built.root));
      break;
    }
    case AssetKind::Picture:
      asset = std::make_shared<Picture>(path, loaded.width, loaded.height, std::move(loaded.rgba));
      break;
    case AssetKind::Sound:
      asset = std::make_shared<SoundClip>(path, loaded.file, ext, std::move(loaded.bytes));
      break;
  }
  // Failures return before this point and are not remembered, so the next request for the path
  // searches the disk again.
  cache_[std::make_pair(kind, path)] = asset;
  return asset;
}

// The order matters: the path is checked before it is joined to the folder, and a generator wins
// over a file of the same path.
std::shared_ptr<Asset> ResourceCache::Load(const std::string& path, AssetKind kind) {
  std::string why;
  if (!Resources::IsSafePath(path, &why)) {
    Log(std::string("Resources: refused ") + AssetKindName(kind) + " path '" + path + "': " + why);
    return nullptr;
  }
  if (auto hit = Cached(path, kind)) return hit;
  bool declined = false;
  if (auto made = Generate(path, kind, declined)) return made;
  return Finish(path, kind, ReadAndDecode(AssetsDir(), path, kind), declined);
}

std::shared_ptr<ResourceRequest> ResourceCache::LoadAsync(const std::string& path, AssetKind kind) {
  auto state = std::make_shared<ResourceRequest::State>();
  state->path = path;
  state->kind = kind;
  // A weak pointer, so a request still held by game code does not keep the cache alive.
  state->cache = weak_from_this();
  state->startFrame = engine_.GetClock().frameCount;
  std::string why;
  if (!Resources::IsSafePath(path, &why)) {
    Log(std::string("Resources: refused ") + AssetKindName(kind) + " path '" + path + "': " + why);
  } else if (auto hit = Cached(path, kind)) {
    state->asset = hit;
  } else if (auto made = Generate(path, kind, state->generatorDeclined)) {
    // Generators run right here even for a background load; only files go to the worker.
    state->asset = made;
  } else {
    // Copied here and captured by value, since the worker may outlast this call and must not touch
    // the engine.
    std::string dir = AssetsDir();
    state->work = std::async(std::launch::async,
                             [dir, path, kind] { return ReadAndDecode(dir, path, kind); });
  }
  return std::make_shared<ResourceRequest>(state);
}

bool ResourceCache::Exists(const std::string& path, AssetKind kind) const {
  if (!Resources::IsSafePath(path)) return false;
  if (Cached(path, kind)) return true;
  // A matching pattern is enough. The generator is not run, so Load may still find that it
  // declines.
  for (auto& g : Generators())
    if (g.kind == kind && Resources::PatternMatches(g.pattern, path)) return true;
  for (const std::string& ext : AssetExtensions(kind)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(AssetsDir() + "/" + path + ext, ec)) return true;
  }
  return false;
}

int ResourceCache::UnloadUnused() {
  int dropped = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of 1 is the map's own reference. An asset held only by one dropped later in this
    // pass stays until the next call.
    if (it->second.use_count() == 1) {
      it = cache_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

// ---- ResourceRequest ----

bool ResourceRequest::IsDone() const {
  State& s = *state_;
  if (s.done) return true;
  // Holding the cache keeps it alive through Finish. If it is already gone, the frame check is
  // skipped and the request ends with no asset.
  std::shared_ptr<ResourceCache> cache = s.cache.lock();
  // Finishes on the first frame after the request, whatever the worker's speed, so a load takes
  // the same number of frames on every machine.
  if (cache && cache->GetEngine().GetClock().frameCount <= s.startFrame) return false;
  if (s.work) {
    // get() blocks until the worker is done. A request made in frame 10 is not done during frame
    // 10, and a poll in frame 11 waits here if the file is still being read.
    ResourceCache::Loaded loaded = s.work->get();
    s.work.reset();
    if (cache) s.asset = cache->Finish(s.path, s.kind, std::move(loaded), s.generatorDeclined);
  }
  s.done = true;
  return true;
}

const std::string& ResourceRequest::Path() const { return state_->path; }

std::shared_ptr<Asset> ResourceRequest::GetAsset() const {
  // Asking for the asset also drives the load, so a caller may poll this alone.
  return IsDone() ? state_->asset : nullptr;
}

}  // namespace vel
