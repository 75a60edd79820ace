// The census of live component kinds behind ComponentCensus (see platform/scene.h): a number per
// dynamic type, the live components of each, and per searched type which kinds are one, learnt
// from the first component of a kind asked about. Main thread only, as the scene is.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"

namespace vel {

namespace {

struct CensusKind {
  std::vector<Component*> live;  // attached and not yet destroyed or freed
  std::vector<signed char> is;   // per searched type: 1 it is one, 0 it is not, -1 not known yet
  size_t known = 0;              // entries of `is` that are known
};

struct CensusQuery {
  bool (*caster)(Component*) = nullptr;
  std::vector<int> kinds;  // the kinds known to be one
};

struct Census {
  std::unordered_map<const std::type_info*, int> numbers;
  std::vector<CensusKind> kinds;
  std::vector<CensusQuery> queries;
};

// Never destroyed: components freed during the process's exit still sign off here.
Census& TheCensus() {
  static Census* census = new Census;
  return *census;
}

// Whether kind `k` is searched type `q`, learnt from `sample` if not known yet.
bool Learn(Census& census, int k, int q, Component* sample) {
  CensusKind& kind = census.kinds[static_cast<size_t>(k)];
  auto qi = static_cast<size_t>(q);
  if (kind.is.size() <= qi) kind.is.resize(census.queries.size(), -1);
  if (kind.is[qi] < 0) {
    kind.is[qi] = census.queries[qi].caster(sample) ? 1 : 0;
    ++kind.known;
    if (kind.is[qi] == 1) census.queries[qi].kinds.push_back(k);
  }
  return kind.is[qi] == 1;
}

}  // namespace

int ComponentCensus::Register(Caster caster) {
  Census& census = TheCensus();
  census.queries.push_back({caster, {}});
  int q = static_cast<int>(census.queries.size()) - 1;
  // Every kind with a live component learns its answer now; the others as their next one comes.
  for (size_t k = 0; k < census.kinds.size(); ++k)
    if (!census.kinds[k].live.empty())
      Learn(census, static_cast<int>(k), q, census.kinds[k].live.front());
  return q;
}

void ComponentCensus::Added(Component* c) {
  Census& census = TheCensus();
  if (c->censusSlot_ >= 0) return;
  auto [it, fresh] = census.numbers.try_emplace(&typeid(*c), static_cast<int>(census.kinds.size()));
  if (fresh) census.kinds.emplace_back();
  int k = it->second;
  c->censusKind_ = k;
  CensusKind& kind = census.kinds[static_cast<size_t>(k)];
  c->censusSlot_ = static_cast<int>(kind.live.size());
  kind.live.push_back(c);
  // What this kind is, for every search asked so far, while an instance is at hand.
  if (kind.known < census.queries.size())
    for (size_t q = 0; q < census.queries.size(); ++q) Learn(census, k, static_cast<int>(q), c);
}

void ComponentCensus::Removed(Component* c) {
  if (c->censusSlot_ < 0 || c->censusKind_ < 0) return;
  Census& census = TheCensus();
  std::vector<Component*>& live = census.kinds[static_cast<size_t>(c->censusKind_)].live;
  auto slot = static_cast<size_t>(c->censusSlot_);
  if (slot < live.size() && live[slot] == c) {
    live[slot] = live.back();
    live[slot]->censusSlot_ = static_cast<int>(slot);
    live.pop_back();
  }
  c->censusSlot_ = -1;
}

size_t ComponentCensus::Count(int query) {
  Census& census = TheCensus();
  size_t n = 0;
  for (int k : census.queries[static_cast<size_t>(query)].kinds)
    n += census.kinds[static_cast<size_t>(k)].live.size();
  return n;
}

bool ComponentCensus::Is(const Component* c, int query) {
  Census& census = TheCensus();
  auto* mutableC = const_cast<Component*>(c);
  if (c->censusKind_ < 0) return census.queries[static_cast<size_t>(query)].caster(mutableC);
  const std::vector<signed char>& is = census.kinds[static_cast<size_t>(c->censusKind_)].is;
  auto q = static_cast<size_t>(query);
  if (q < is.size() && is[q] >= 0) return is[q] == 1;
  return Learn(census, c->censusKind_, query, mutableC);
}

bool ComponentCensus::Gather(int query, std::vector<Component*>& out, size_t most) {
  out.clear();
  Census& census = TheCensus();
  for (int k : census.queries[static_cast<size_t>(query)].kinds) {
    const std::vector<Component*>& live = census.kinds[static_cast<size_t>(k)].live;
    if (out.size() + live.size() > most) {
      out.clear();
      return false;
    }
    out.insert(out.end(), live.begin(), live.end());
  }
  return true;
}

}  // namespace vel
