// How the economy reaches the parts of the game it calls into (main screen, camera, planet
// models, ads, haptics, achievements): the component that implements the interface, on a given
// node or anywhere in the loaded scenes, or a default that does nothing when there is none yet.
#pragma once

#include "platform/scene.h"

namespace vel {

class EconomyLinks {
 public:
  // The implementation carried by `node`, or the do-nothing default.
  template <class I>
  static I& On(const Node* node) {
    if (node)
      if (I* found = node->GetComponent<I>()) return *found;
    return Default<I>();
  }
  // The first implementation on an active node of the scene or of the surviving nodes.
  template <class I>
  static I& Find() {
    if (I* found = SceneManager::FindObjectOfType<I>()) return *found;
    return Default<I>();
  }
  // True when some component implements the interface on `node`.
  template <class I>
  static bool Has(const Node* node) {
    return node && node->GetComponent<I>() != nullptr;
  }

 private:
  // The interfaces hold no state, so one shared default each serves every caller.
  template <class I>
  static I& Default() {
    static I none;
    return none;
  }
};

}  // namespace vel
