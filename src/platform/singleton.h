// The two singleton bases of scene-wide services.
//
// SceneSingleton<T>: one live instance. Instance() returns it; when there is none it searches
// the loaded scene for a T, failing that creates a node named after the type carrying a new T,
// and logs an error naming the type if even that yields nothing. At onCreate a second instance
// destroys its own node at once; the first becomes the instance and survives scene changes. At
// onAppQuit the instance is cleared. Derived classes that override onCreate or onAppQuit call the
// base first.
//
// BehaviourSingleton<T>: GetSingleton() returns the live instance, or creates a node named after
// the type with a new T, keeps it and marks it to survive scene changes. It never searches the
// scene and never destroys duplicates.
#pragma once

#include <string>

#include "platform/log.h"
#include "platform/scene.h"

namespace vel {

template <class T>
class SceneSingleton : public Component {
 public:
  static T* Instance() {
    if (T* live = instance_.Get()) return live;
    T* found = SceneManager::FindObjectOfType<T>();
    if (!found) {
      Node* node = Node::Create(std::string(T::ClassTypeName()));
      found = node ? node->template AddComponent<T>() : nullptr;
      if (found && found->IsDestroyed()) found = nullptr;
    }
    if (!found) {
      Log("SceneSingleton: no instance of " + std::string(T::ClassTypeName()) +
          " could be found or created");
      return nullptr;
    }
    instance_ = found;
    return found;
  }
  static bool HasInstance() { return instance_.Get() != nullptr; }

  void onCreate() override {
    if (T* live = instance_.Get(); live && live != this) {
      Destroy(GetNode());
      return;
    }
    instance_ = static_cast<T*>(this);
    DontDestroyOnLoad(GetNode());
  }
  void onAppQuit() override { instance_ = nullptr; }

 private:
  inline static Ref<T> instance_;
};

template <class T>
class BehaviourSingleton : public Component {
 public:
  static T* GetSingleton() {
    if (T* live = instance_.Get()) return live;
    Node* node = Node::Create(std::string(T::ClassTypeName()));
    T* made = node->template AddComponent<T>();
    DontDestroyOnLoad(node);
    instance_ = made;
    return made;
  }

 private:
  inline static Ref<T> instance_;
};

}  // namespace vel
