// Reuse of short-lived objects (tap pops, floating amounts): a shared pool that does not tell
// templates apart, and a per-template pool keyed by the template's identity number, whose copies
// carry that number in decimal as their name. A pooled object is either handed out (active) or
// inactive in exactly one list. Objects are held by weak links, so one destroyed meanwhile (its
// scene was left) is never handed out again. Once the lists have grown to the busiest moment,
// taking and returning allocate nothing.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace vel {

class ObjectPools {
 public:
  // The pool object, made on first use.
  static ObjectPools& GetInstance();

  Node* SwpanObject(const Node& original, Vector3 position, Quaternion rotation);
  void DestoryObject(Node* object);
  Node* SwpanObject2(const Node& original, Vector3 position, Quaternion rotation);
  // A copy whose name is not a number cannot be filed: it is destroyed, with a log line.
  void DestoryObject2(Node* object);
  // Routines that return an object after `time` seconds of game time.
  static Routine IEDestory(Ref<Node> object, float time);
  static Routine IEDestory2(Ref<Node> object, float time);
  // Destroys what the shared pool holds and forgets both pools and the pool object itself.
  static void DestoryAllReal();

  // Inactive objects waiting in the per-template pool of `original`.
  int CountInactive2(const Node& original) const;

 private:
  std::vector<Ref<Node>> pools1;
  std::map<int, std::vector<Ref<Node>>> pools2;
  static std::unique_ptr<ObjectPools>& singleton();
};

}  // namespace vel
