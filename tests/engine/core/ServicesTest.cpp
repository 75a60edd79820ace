// Services::Get finds each shape of provider (provided object, scene component, singleton made on
// first use, the provider's own accessor), keeps them per engine, and stands in with a default
// that names the missing provider once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/services.h"
#include "platform/singleton.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Not abstract on purpose: the base bodies are the answers given when no provider is found. The
// name in VEL_FACE is the one the log line calls missing.
class IGreeter {
  VEL_FACE(IGreeter, "GreeterProvider")
 public:
  virtual ~IGreeter() = default;
  // No provider in these tests says "none", so this answer always means the default.
  virtual std::string Hello() { return "none"; }
};

class IOther {
  VEL_FACE(IOther, "OtherProvider")
 public:
  virtual ~IOther() = default;
  virtual int Value() { return 0; }
};

class GreeterComponent : public Component, public IGreeter {
  VEL_COMPONENT(GreeterComponent)
 public:
  std::string Hello() override { return "component"; }
};

struct PlainGreeter : IGreeter {
  std::string Hello() override { return "provided"; }
};

// A class-wide provider: made by the service table on first use, one per engine.
class ICounter {
  VEL_FACE(ICounter, "CounterService")
 public:
  virtual ~ICounter() = default;
  // A real counter starts at 1, so -1 can only come from the default.
  virtual int Next() { return -1; }
};
struct CounterService : ICounter {
  // Static counts outlive the engines and add up across tests, so compare them with a value taken
  // beforehand and not with fixed numbers.
  static inline int made = 0;
  static inline int destroyed = 0;
  // Belongs to the object, so a Next that returns 1 again proves that a new singleton was made.
  int count = 0;
  CounterService() { ++made; }
  ~CounterService() override { ++destroyed; }
  int Next() override { return ++count; }
};
VEL_SERVICE_SINGLETON(ICounter, CounterService);

// A scene singleton reached through its own accessor, which creates it.
class IAdsLike {
  VEL_FACE(IAdsLike, "AdsLikeManager")
 public:
  virtual ~IAdsLike() = default;
  virtual bool Ready() { return false; }
};
class AdsLikeManager : public SceneSingleton<AdsLikeManager>, public IAdsLike {
  VEL_COMPONENT(AdsLikeManager)
 public:
  bool Ready() override { return true; }
};
// The lookup calls this accessor, so asking for the service may itself add a node to the scene.
VEL_SERVICE_ACCESSOR(IAdsLike, AdsLikeManager::Instance());

// Counts the log lines that report this face as missing. The space after the name keeps it from
// also matching a longer name that begins with it.
int MissingLines(const LogCapture& log, const std::string& face) {
  return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](auto& line) {
    return line.find("Services: no provider of " + face + " ") != std::string::npos;
  }));
}

TEST(ServicesTest, FindsAComponentOnAnActiveNodeOnly) {
  Engine engine{TestOptions(), nullptr, nullptr};
  LogCapture log;
  Node* holder = Node::Create("Holder");
  holder->AddComponent<GreeterComponent>();
  EXPECT_EQ(Services::Get<IGreeter>().Hello(), "component");
  // Looks on the given node only, where Get searches the scene.
  EXPECT_EQ(Services::On<IGreeter>(holder).Hello(), "component");

  holder->SetActive(false);
  // The component was found a moment ago, so an earlier result must not be reused without checking
  // that its node is still active.
  EXPECT_EQ(Services::Get<IGreeter>().Hello(), "none") << "an inactive node provides nothing";
  EXPECT_EQ(Services::On<IGreeter>(nullptr).Hello(), "none");
}

TEST(ServicesTest, AProvidedObjectComesFirstUntilWithdrawn) {
  Engine engine{TestOptions(), nullptr, nullptr};
  LogCapture log;
  Node::Create("Holder")->AddComponent<GreeterComponent>();
  PlainGreeter plain;
  {
    // Provides the object for this block only. The object is declared outside it, so it outlives
    // its registration.
    ScopedService<IGreeter> keep(plain);
    EXPECT_EQ(Services::Get<IGreeter>().Hello(), "provided");
    PlainGreeter other;
    // Same type but another object: withdrawing goes by identity, so one owner cannot remove what
    // another has provided.
    Services::Withdraw<IGreeter>(other);
    EXPECT_EQ(Services::Get<IGreeter>().Hello(), "provided")
        << "withdrawing another object leaves the provided one";
  }
  // With the provided object gone, the lookup falls back to the component that was in the scene
  // all along.
  EXPECT_EQ(Services::Get<IGreeter>().Hello(), "component");
}

TEST(ServicesTest, ASingletonIsMadeOnFirstUseOncePerEngineAndDiesWithIt) {
  // Other tests may have made counters already, so both checks work with differences.
  int madeBefore = CounterService::made;
  int destroyedBefore = CounterService::destroyed;
  {
    Engine engine{TestOptions(), nullptr, nullptr};
    EXPECT_EQ(CounterService::made, madeBefore) << "nothing is made before it is asked for";
    EXPECT_EQ(Services::Get<ICounter>().Next(), 1);
    EXPECT_EQ(Services::Get<ICounter>().Next(), 2);
    EXPECT_EQ(CounterService::made, madeBefore + 1);
  }
  // The singleton belongs to the engine's service table and is destroyed together with the engine.
  EXPECT_EQ(CounterService::destroyed, destroyedBefore + 1);
  Engine fresh{TestOptions(), nullptr, nullptr};
  EXPECT_EQ(Services::Get<ICounter>().Next(), 1) << "a new engine starts a new singleton";
}

TEST(ServicesTest, TheProvidersAccessorMayCreateASceneSingleton) {
  Engine engine{TestOptions(), nullptr, nullptr};
  LogCapture log;
  EXPECT_TRUE(Services::Get<IAdsLike>().Ready());
  ASSERT_NE(SceneManager::Find("AdsLikeManager"), nullptr);
  // The lookup must give the very object the accessor returns. The cast compares both as IAdsLike,
  // which is only one of the manager's base classes.
  EXPECT_EQ(&Services::Get<IAdsLike>(), static_cast<IAdsLike*>(AdsLikeManager::Instance()));
  EXPECT_EQ(MissingLines(log, "IAdsLike"), 0);
}

TEST(ServicesTest, ProvidersStayWithTheirEngine) {
  PlainGreeter plain;
  // Stays alive while a second engine comes and goes. The inner one is current in its block, and
  // afterwards this one must be current again with its providers intact.
  auto first = std::make_unique<Engine>(TestOptions(), nullptr, nullptr);
  Services::Provide<IGreeter>(plain);
  // Brings the first engine's counter to 1, so the 2 further down shows that the inner engine
  // neither reset nor advanced it.
  Services::Get<ICounter>().Next();
  {
    Engine second{TestOptions(), nullptr, nullptr};
    LogCapture log;
    EXPECT_EQ(Services::Get<IGreeter>().Hello(), "none");
    EXPECT_EQ(Services::Get<ICounter>().Next(), 1) << "the other engine's singleton is not shared";
  }
  EXPECT_EQ(Services::Get<IGreeter>().Hello(), "provided");
  EXPECT_EQ(Services::Get<ICounter>().Next(), 2);
  Services::Withdraw<IGreeter>(plain);
}

TEST(ServicesTest, TheDefaultNamesTheMissingProviderOncePerFacePerEngine) {
  // Declared outside the engines, so it collects the lines of both and the count can go from 1 to
  // 2.
  LogCapture log;
  {
    Engine engine{TestOptions(), nullptr, nullptr};
    EXPECT_EQ(Services::Get<IGreeter>().Hello(), "none");
    EXPECT_EQ(Services::Get<IOther>().Value(), 0);
    // Get and On share one record per face, so neither of these repeats adds a line.
    Services::Get<IGreeter>();
    Services::On<IGreeter>(nullptr);
    EXPECT_EQ(MissingLines(log, "IGreeter"), 1);
    EXPECT_EQ(MissingLines(log, "IOther"), 1);
    EXPECT_TRUE(log.Contains("Services: no provider of IGreeter yet (GreeterProvider is missing)"));
    // "Yet" in the message is meant literally: a provider that appears later is found even though
    // the default has already been handed out.
    Node::Create("Holder")->AddComponent<GreeterComponent>();
    Services::Get<IGreeter>();
    EXPECT_EQ(MissingLines(log, "IGreeter"), 1) << "a found provider logs nothing";
  }
  // The record of what has been reported belongs to the engine, so a new one reports the same face
  // again.
  Engine next{TestOptions(), nullptr, nullptr};
  Services::Get<IGreeter>();
  EXPECT_EQ(MissingLines(log, "IGreeter"), 2) << "each engine says it once";
}

}  // namespace
}  // namespace vel::test
