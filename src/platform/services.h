// How game code reaches a service that another area provides, whatever shape its provider has.
// A service is reached through its face: an interface whose every method has a do-nothing (or
// safe-value) default, declared with VEL_FACE(Face, "ProviderName"). `Services::Get<Face>()`
// returns a reference, never null; the provider is looked up per engine, so tests stay isolated:
//
//   1. an object provided to the running engine      Services::Provide<IAchievementStore>(store)
//   2. a component implementing the face on an active node of the loaded scenes (the active
//      scene first, then the surviving nodes)          class MainCanvasController : public
//                                                        Component, public IMainCanvas {...}
//   3. a singleton made on first use, registered by the provider's own .cpp, so the game never
//      names the provider:
//        VEL_SERVICE_SINGLETON(IHaptics, HapticSoupManager)   one T per engine, made by T(),
//                                                             destroyed with the engine
//        VEL_SERVICE_ACCESSOR(IAdsFacade, AdsManager::Instance())   the provider's own
//                                                             accessor (may create a scene
//                                                             singleton); asked on each miss
//   4. otherwise the face's do-nothing default. The first time this happens for a face in an
//      engine, one line names the missing provider:
//        "Services: no provider of IHaptics yet (HapticSoupManager is missing); its calls do
//        nothing"
//
// Examples:
//   Services::Get<IHaptics>().Vibrate(ImpactFeedback::Light);
//   Services::On<IMainCamera>(mainCameraScript.Get()).ShowPlanetView(2, false);  // a linked node
//   ScopedService<IAchievementStore> keep(myStore);  // Provide now, Withdraw when it goes
//
// A provided object is not owned: the provider withdraws it before it dies (ScopedService does).
// Provide and Get are for the main thread; with no engine running, one process-wide table serves.
// Get walks the scene for step 2, so call it when an event happens, not for every piece per frame.
#pragma once

#include <memory>
#include <string_view>

#include "platform/scene.h"

// Declares a face: its own name and the name of the provider that stands behind it.
#define VEL_FACE(Face, Provider)                                        \
 public:                                                                \
  static constexpr std::string_view FaceName() { return #Face; }        \
  static constexpr std::string_view ProviderName() { return Provider; } \
                                                                        \
 private:

namespace vel {

// Identity of a face in the service tables: one per face, at a fixed address.
struct ServiceKey {
  std::string_view face;
  std::string_view provider;
};

// Makes a provider on a miss. It returns the face's object (as void*, cast from Face*), or null;
// when it sets `owned`, the running engine keeps that object and returns it from then on.
using ServiceFactory = void* (*)(std::shared_ptr<void>& owned);

class Services {
 public:
  // The provider of face I (see the lookup order above), or the do-nothing default.
  template <class I>
  static I& Get() {
    const ServiceKey& key = KeyOf<I>();
    if (void* provided = FindProvided(key)) return *static_cast<I*>(provided);
    if (I* component = SceneManager::FindObjectOfType<I>()) return *component;
    if (void* made = MakeSingleton(key)) return *static_cast<I*>(made);
    return Default<I>();
  }

  // The implementation of I carried by `node` (a scene link), or the do-nothing default.
  template <class I>
  static I& On(const Node* node) {
    if (node)
      if (I* found = node->GetComponent<I>()) return *found;
    return Default<I>();
  }

  // True when some component implements I on `node`.
  template <class I>
  static bool Has(const Node* node) {
    return node && node->GetComponent<I>() != nullptr;
  }

  // True when Get<I>() would find a real provider (it may make the singleton to know).
  template <class I>
  static bool Available() {
    const ServiceKey& key = KeyOf<I>();
    return FindProvided(key) || SceneManager::FindObjectOfType<I>() || MakeSingleton(key);
  }

  // Registers `object` as the provider of I for the running engine, replacing an earlier one.
  template <class I>
  static void Provide(I& object) {
    ProvideObject(KeyOf<I>(), static_cast<void*>(&object));
  }
  // Removes `object` as the provider of I; a different provided object stays.
  template <class I>
  static void Withdraw(I& object) {
    WithdrawObject(KeyOf<I>(), static_cast<void*>(&object));
  }

  // Called by the registration macros at start-up; one factory per face (a second is refused).
  static bool RegisterFactory(const ServiceKey& key, ServiceFactory factory);

  template <class I, class T>
  static void* MakeOwned(std::shared_ptr<void>& owned) {
    auto made = std::make_shared<T>();
    I* face = made.get();
    owned = std::move(made);
    return static_cast<void*>(face);
  }

  template <class I>
  static const ServiceKey& KeyOf() {
    static const ServiceKey key{I::FaceName(), I::ProviderName()};
    return key;
  }

 private:
  template <class I>
  static I& Default() {
    NoteMissing(KeyOf<I>());
    // Faces hold no state, so one default each serves every caller and every engine.
    static I none;
    return none;
  }

  static void* FindProvided(const ServiceKey& key);
  static void* MakeSingleton(const ServiceKey& key);
  static void ProvideObject(const ServiceKey& key, void* object);
  static void WithdrawObject(const ServiceKey& key, void* object);
  static void NoteMissing(const ServiceKey& key);
};

// Provides an object for its lifetime: Provide at construction, Withdraw at destruction.
template <class I>
class ScopedService {
 public:
  explicit ScopedService(I& object) : object_(object) { Services::Provide<I>(object_); }
  ~ScopedService() { Services::Withdraw<I>(object_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  I& object_;
};

}  // namespace vel

#define VEL_SERVICE_CONCAT2(a, b) a##b
#define VEL_SERVICE_CONCAT(a, b) VEL_SERVICE_CONCAT2(a, b)

// In the provider's .cpp: one Type per engine, made by Type() on first use of Face.
#define VEL_SERVICE_SINGLETON(Face, Type)                                    \
  static const bool VEL_SERVICE_CONCAT(velServiceRegistered_, __COUNTER__) = \
      ::vel::Services::RegisterFactory(::vel::Services::KeyOf<Face>(),       \
                                       &::vel::Services::MakeOwned<Face, Type>)

// In the provider's .cpp: the provider's own accessor (an expression yielding Face* or a
// pointer to a class derived from it), asked each time no other provider is found.
#define VEL_SERVICE_ACCESSOR(Face, accessor)                                 \
  static const bool VEL_SERVICE_CONCAT(velServiceRegistered_, __COUNTER__) = \
      ::vel::Services::RegisterFactory(::vel::Services::KeyOf<Face>(),       \
                                       [](std::shared_ptr<void>&) -> void* { \
                                         Face* face = (accessor);            \
                                         return static_cast<void*>(face);    \
                                       })
