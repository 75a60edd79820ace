// The object pools (see ObjectPools.h).
#include "game/effects/ObjectPools.h"

#include <charconv>
#include <string>

#include "platform/log.h"

namespace vel {

// Keeps one process-wide pool object that hands out inactive copies before instantiating new ones.
// The Swpan methods take the oldest live entry or make a copy, and the Destory methods deactivate
// an object and file it again. In the per-template pool a copy's name is its only way home, so it
// must not be renamed while in use. DestoryAllReal drops the pool object, and the next GetInstance
// makes an empty one.
std::unique_ptr<ObjectPools>& ObjectPools::singleton() {
  static std::unique_ptr<ObjectPools> pools;
  return pools;
}

ObjectPools& ObjectPools::GetInstance() {
  if (!singleton()) singleton() = std::make_unique<ObjectPools>();
  return *singleton();
}

namespace {
// Takes the first live object of a list (dropping destroyed ones).
Node* TakeFirst(std::vector<Ref<Node>>& list) {
  while (!list.empty()) {
    Node* n = list.front().Get();
    list.erase(list.begin());
    if (n) return n;
  }
  return nullptr;
}

void Place(Node* n, Vector3 position, Quaternion rotation) {
  n->SetActive(true);
  n->SetPosition(position);
  n->SetRotation(rotation);
}
}  // namespace

Node* ObjectPools::SwpanObject(const Node& original, Vector3 position, Quaternion rotation) {
  // Any waiting object is taken, whatever template it came from; `original` matters only when the
  // pool is empty.
  if (Node* n = TakeFirst(pools1)) {
    Place(n, position, rotation);
    return n;
  }
  Node* copy = Instantiate(original);
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  return copy;
}

void ObjectPools::DestoryObject(Node* object) {
  if (!object || object->IsDestroyed()) return;
  object->SetActive(false);
  pools1.emplace_back(object);
}

Node* ObjectPools::SwpanObject2(const Node& original, Vector3 position, Quaternion rotation) {
  int key = original.InstanceId();
  auto it = pools2.find(key);
  if (it != pools2.end())
    if (Node* n = TakeFirst(it->second)) {
      Place(n, position, rotation);
      return n;
    }
  Node* copy = Instantiate(original);
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  // DestoryObject2 parses this name to find the list. Unlike a reused copy, a fresh one is not
  // activated here, so callers with an inactive template must do that.
  copy->name = std::to_string(key);
  return copy;
}

void ObjectPools::DestoryObject2(Node* object) {
  if (!object || object->IsDestroyed()) return;
  object->SetActive(false);
  int key = 0;
  const std::string& name = object->name;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), key);
  // The whole name must be a number: "12" is filed under 12, while "12a" stops early and an empty
  // name fails to parse.
  if (ec != std::errc() || end != name.data() + name.size()) {
    Log("ObjectPools: '" + name + "' is not a pooled copy (its name is not a template number); " +
        "destroying it instead");
    Destroy(object);
    return;
  }
  pools2[key].emplace_back(object);
}

Routine ObjectPools::IEDestory(Ref<Node> object, float time) {
  co_await Wait(time);
  // If the object was destroyed during the wait, the link gives null and the return does nothing.
  GetInstance().DestoryObject(object.Get());
}

Routine ObjectPools::IEDestory2(Ref<Node> object, float time) {
  co_await Wait(time);
  GetInstance().DestoryObject2(object.Get());
}

void ObjectPools::DestoryAllReal() {
  if (!singleton()) return;
  for (Ref<Node>& r : singleton()->pools1)
    if (Node* n = r.Get()) Destroy(n);
  singleton().reset();
}

int ObjectPools::CountInactive2(const Node& original) const {
  auto it = pools2.find(original.InstanceId());
  if (it == pools2.end()) return 0;
  int n = 0;
  // Links to destroyed objects stay listed until taken, so they count as 0 here.
  for (const Ref<Node>& r : it->second) n += r ? 1 : 0;
  return n;
}

}  // namespace vel
