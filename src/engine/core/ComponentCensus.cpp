// The census of live component kinds behind ComponentCensus::MayHold (see platform/scene.h): a
// count per dynamic type, one live sample of each, and per search type the answer kept until a
// kind that had no live component gets one. Main thread only, as the scene is.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"

namespace vel {

namespace {

struct CensusKind {
  long live = 0;
  Ref<Component> sample;        // the latest attached; null once it is gone
  std::vector<signed char> is;  // per search type: 1 it is one, 0 it is not, -1 not known yet
};

struct CensusAnswer {
  std::uint64_t version = 0;
  bool may = true;
};

struct Census {
  std::unordered_map<const std::type_info*, CensusKind> kinds;
  std::vector<bool (*)(Component*)> casters;
  std::vector<CensusAnswer> answers;
  std::uint64_t version = 1;  // moves when a kind with no live component gets one
};

Census& TheCensus() {
  static Census census;
  return census;
}

}  // namespace

int ComponentCensus::Register(Caster caster) {
  Census& census = TheCensus();
  census.casters.push_back(caster);
  census.answers.emplace_back();
  return static_cast<int>(census.casters.size()) - 1;
}

void ComponentCensus::Added(Component* c) {
  Census& census = TheCensus();
  CensusKind& kind = census.kinds[&typeid(*c)];
  if (kind.live++ == 0) ++census.version;
  kind.sample = c;
  // What this kind is, for every search asked so far, while an instance is at hand.
  if (kind.is.size() < census.casters.size()) kind.is.resize(census.casters.size(), -1);
  for (size_t q = 0; q < kind.is.size(); ++q)
    if (kind.is[q] < 0) kind.is[q] = census.casters[q](c) ? 1 : 0;
}

void ComponentCensus::Removed(Component* c) {
  Census& census = TheCensus();
  auto it = census.kinds.find(&typeid(*c));
  if (it != census.kinds.end() && it->second.live > 0) --it->second.live;
}

bool ComponentCensus::MayHold(int query) {
  Census& census = TheCensus();
  auto q = static_cast<size_t>(query);
  CensusAnswer& answer = census.answers[q];
  if (answer.version == census.version) return answer.may;
  bool may = false, known = true;
  for (auto& [type, kind] : census.kinds) {
    if (kind.live <= 0) continue;
    if (kind.is.size() <= q) kind.is.resize(census.casters.size(), -1);
    if (kind.is[q] < 0) {
      // Known from a live sample; with none at hand the kind may be one.
      if (Component* sample = kind.sample.Get())
        kind.is[q] = census.casters[q](sample) ? 1 : 0;
      else {
        may = true;
        known = false;
        break;
      }
    }
    if (kind.is[q] == 1) {
      may = true;
      break;
    }
  }
  // A "maybe" for want of a sample is asked again: the next instance attached tells.
  answer = {known ? census.version : 0, may};
  return may;
}

}  // namespace vel
