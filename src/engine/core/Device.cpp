// The default device: the system clock and zone, the language of the process locale, and the
// random source.
#include "platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace vel {

namespace {
bool developerMode = false;
}  // namespace

bool Device::DeveloperMode() { return developerMode; }
void Device::SetDeveloperMode(bool on) { developerMode = on; }

std::int64_t Device::UtcNowMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The offset is the one in force at `utcMillis`, so the same zone can give different results in
// summer and winter. `tm_gmtoff` counts seconds east of UTC: 19800 becomes 330 minutes, and zones
// west of UTC come out negative.
int Device::LocalOffsetMinutes(std::int64_t utcMillis) const {
  std::time_t t = static_cast<std::time_t>(utcMillis / 1000);
  std::tm local{};
  // `localtime_r` fills the caller's own struct, so another thread converting a time cannot
  // overwrite `local` before it is read.
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

namespace {
std::string LocaleName() {
  // The first variable that is set and not empty wins, in the order POSIX gives them; an empty one
  // is passed over as if unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "";
}
}  // namespace

std::string Device::SystemLanguage() const {
  std::string loc = LocaleName();  // "zh_CN.UTF-8", "pt_BR", "zh_Hant_TW"
  // With no separator `find_first_of` gives npos and the whole name is kept, so "pt_BR" becomes
  // "pt" and "en" stays "en".
  std::string lang = loc.substr(0, loc.find_first_of("_.@-"));
  if (lang == "zh") {
    // The simplified markers are tested first, so "zh_Hans_HK" gives ChineseSimplified although it
    // also contains "_HK".
    if (loc.find("Hans") != std::string::npos || loc.find("_CN") != std::string::npos ||
        loc.find("_SG") != std::string::npos)
      return "ChineseSimplified";
    if (loc.find("Hant") != std::string::npos || loc.find("_TW") != std::string::npos ||
        loc.find("_HK") != std::string::npos || loc.find("_MO") != std::string::npos)
      return "ChineseTraditional";
    return "Chinese";
  }
  static const struct {
    const char* code;
    const char* name;
  } kNames[] = {{"en", "English"},    {"ru", "Russian"}, {"fr", "French"},   {"de", "German"},
                {"es", "Spanish"},    {"ar", "Arabic"},  {"ja", "Japanese"}, {"ko", "Korean"},
                {"pt", "Portuguese"}, {"it", "Italian"}, {"nl", "Dutch"},    {"tr", "Turkish"}};
  for (auto& n : kNames)
    if (lang == n.code) return n.name;
  // "C.UTF-8" lands here too, since the cut at the dot leaves "C". Only a code that is present but
  // not in the table ends as "Unknown".
  if (lang.empty() || lang == "C" || lang == "POSIX") return "English";
  return "Unknown";
}

NetworkReach Device::Reachability() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReach::None;
  NetworkReach reach = NetworkReach::None;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    unsigned flags = i->ifa_flags;
    // An entry may have no address, hence the null test. One interface that is up, running and not
    // loopback is enough, and later entries cannot undo the result.
    if (i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
      reach = NetworkReach::LocalArea;
  }
  freeifaddrs(list);
  return reach;
}

std::string Device::SystemRegion() const {
  std::string loc = LocaleName();
  size_t us = loc.find('_');
  if (us == std::string::npos) return "";
  return loc.substr(us + 1, 2);
}

// ---- Random ----

std::mt19937& Random::Engine() {
  // Seeded from the system once, on first use. Every draw below goes through this one generator,
  // so after InitState the same sequence of calls gives the same values.
  static std::mt19937 rng(std::random_device{}());
  return rng;
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

float Random::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1.
  return static_cast<float>(Engine()() >> 8) / 16777215.0f;
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

int Random::Range(int lo, int hi) {
  // `hi` is exclusive: Range(0, 3) gives 0, 1 or 2. An empty or reversed range returns `lo`
  // without drawing, because the distribution needs its lower bound not to exceed its upper one.
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Engine());
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    float m = v.SqrMagnitude();
    // Points of the cube outside the ball are thrown away, since scaling them too would favour the
    // directions of the corners. The lower bound, a length of 0.01, keeps the division away from
    // zero.
    if (m > 1e-4f && m <= 1.0f) return v / std::sqrt(m);
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.x * v.x + v.y * v.y <= 1.0f) return v;
  }
}

}  // namespace vel
