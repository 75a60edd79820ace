// The Resources entry points of the running game, asset helpers, and resource path rules.
#include "platform/resources.h"

#include "engine/content/ResourceCache.h"
#include "platform/log.h"

namespace vel {

namespace {
// Logs when no engine runs, which suits the loading calls; Exists, Prefetch and UnloadUnusedAssets
// ask Engine::Current themselves and stay quiet.
ResourceCache* Cache() {
  Engine* e = Engine::Current();
  if (!e) {
    Log("Resources: no running engine; nothing can be loaded");
    return nullptr;
  }
  return &ResourceCache::Of(*e);
}
}  // namespace

// The order is the search order of ReadAndDecode: with both "a.png" and "a.jpg" present, the
// picture "a" is the PNG.
const std::vector<std::string>& AssetExtensions(AssetKind kind) {
  static const std::vector<std::string> text{".json", ".txt", ".csv", ".tsv"}, templ{".json"},
      picture{".png", ".jpg"}, sound{".ogg", ".wav", ".mp3"};
  switch (kind) {
    case AssetKind::Text:
      return text;
    case AssetKind::Template:
      return templ;
    case AssetKind::Picture:
      return picture;
    case AssetKind::Sound:
      return sound;
  }
  return text;
}

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text:
      return "text";
    case AssetKind::Template:
      return "template";
    case AssetKind::Picture:
      return "picture";
    case AssetKind::Sound:
      return "sound";
  }
  return "asset";
}

const Json* TextAsset::AsJson() const {
  if (!parsed_) {
    // Set before parsing, so bad JSON is logged once and later calls return null without trying
    // again. The pointer returned belongs to this asset and must not outlive it.
    parsed_ = true;
    JsonResult r = ParseJson(text);
    if (r)
      json_ = std::move(r.value);
    else
      Log("Resources: text '" + Path() + "' is not valid JSON: " + r.error);
  }
  return json_ ? &*json_ : nullptr;
}

Node* NodeTemplate::Instantiate(Node* parent) const { return vel::Instantiate(*root_, parent); }

std::shared_ptr<Asset> Resources::Load(const std::string& path, AssetKind kind) {
  ResourceCache* c = Cache();
  return c ? c->Load(path, kind) : nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, AssetKind kind) {
  if (ResourceCache* c = Cache()) return c->LoadAsync(path, kind);
  auto state = std::make_shared<ResourceRequest::State>();
  state->path = path;
  state->kind = kind;
  // Done from the start with no asset, so callers get a request they can poll instead of a null
  // pointer.
  state->done = true;
  return std::make_shared<ResourceRequest>(state);
}

bool Resources::Exists(const std::string& path, AssetKind kind) {
  Engine* e = Engine::Current();
  return e && ResourceCache::Of(*e).Exists(path, kind);
}

int Resources::UnloadUnusedAssets() {
  Engine* e = Engine::Current();
  return e ? ResourceCache::Of(*e).UnloadUnused() : 0;
}

Node* Resources::Instantiate(const std::string& path, Node* parent) {
  std::shared_ptr<NodeTemplate> t = LoadTemplate(path);
  return t ? t->Instantiate(parent) : nullptr;
}

// Without a parent the view goes under the scene's node named "Canvas"; if there is none, nothing
// is loaded.
Node* Resources::InstantiateView(const std::string& path, Node* parent) {
  if (!parent) {
    parent = SceneManager::Find("Canvas");
    if (!parent) {
      Log("Resources: no 'Canvas' in scene '" + SceneManager::ActiveSceneName() +
          "' to hold the view '" + path + "'; not opened");
      return nullptr;
    }
  }
  return Instantiate(path, parent);
}

int Resources::RegisterGenerator(std::string pattern, AssetKind kind, Generator make,
                                 GeneratorThread thread) {
  // Ids start at 1 and are not reused when a generator is removed, so an old id cannot remove a
  // newer generator.
  static int nextId = 1;
  int id = nextId++;
  ResourceCache::Generators().push_back({id, std::move(pattern), kind, std::move(make), thread});
  return id;
}

namespace {
bool prefetching = true;  // see SetPrefetching; set once at start, on the main thread
}  // namespace

void Resources::SetPrefetching(bool on) { prefetching = on; }

bool Resources::Prefetch(const std::string& path, AssetKind kind) {
  Engine* e = Engine::Current();
  // False when prefetching is switched off or no engine runs; the asset can still be made by Load.
  return prefetching && e && ResourceCache::Of(*e).Prefetch(path, kind);
}

std::shared_ptr<Asset> Resources::LoadIfReady(const std::string& path, AssetKind kind,
                                              bool& pending) {
  pending = false;
  ResourceCache* c = Cache();
  return c ? c->LoadIfReady(path, kind, pending) : nullptr;
}

// Waits for the jobs to run but does not cache their results; each stays with its job until a load
// of that path takes it.
void Resources::FinishBackgroundMakes() { BackgroundMaker::Shared().Drain(); }

void Resources::RemoveGenerator(int id) {
  // Assets already cached stay, and queued background makes still run, as they hold their own
  // copies of the generators.
  std::erase_if(ResourceCache::Generators(),
                [id](const ResourceCache::GeneratorEntry& g) { return g.id == id; });
}

// With "a*c" and "abcc", the star first takes nothing, then "b", then "bc", after which the last
// "c" matches and the result is true. "a*" does not match "a/b", because the star may not take the
// '/'.
bool Resources::PatternMatches(std::string_view pattern, std::string_view path) {
  // '*' matches any run of characters other than '/'; backtracking over the last star only.
  size_t p = 0, s = 0, star = std::string_view::npos, mark = 0;
  while (s < path.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = s;
    } else if (p < pattern.size() && pattern[p] == path[s]) {
      ++p;
      ++s;
    } else if (star != std::string_view::npos && path[mark] != '/') {
      // A mismatch gives the last star one more character and retries the pattern just after it.
      // `mark` is the next character the star would take.
      p = star + 1;
      s = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The path is used up; the match holds only if the pattern is too, apart from trailing stars.
  return p == pattern.size();
}

// `why` may be null and is written only on refusal.
bool Resources::IsSafePath(std::string_view path, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (path.empty()) return fail("the path is empty");
  if (path.front() == '/') return fail("it must be relative to the assets folder, not absolute");
  if (path.find('\\') != std::string_view::npos) return fail("use '/' between folders");
  if (path.find('\0') != std::string_view::npos) return fail("it holds a NUL character");
  size_t start = 0;
  // `<=` lets a trailing '/' show up as an empty last name: for "ui/" the second round starts at
  // 3, the size, and finds nothing there.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty()) return fail("it has an empty folder name ('//' or a trailing '/')");
    // Only whole names are refused, so "a..b" passes.
    if (seg == "." || seg == "..") return fail("'.' and '..' may not leave the assets folder");
    start = end + 1;
  }
  return true;
}

}  // namespace vel
