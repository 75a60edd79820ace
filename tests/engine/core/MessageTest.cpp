// Messages to components: SendMessage reaches one node, BroadcastMessage the whole subtree
// (inactive branches only when asked); animation clips send their events as they pass them;
// particle systems wait out their start delay and run at their playback speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/content.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/TestSupport.h"

namespace vel {

// Keeps every message its node receives, in arrival order, so comparing the whole list shows a
// missing, repeated or misplaced message.
class MessageProbe : public Component {
  VEL_COMPONENT(MessageProbe)
 public:
  std::vector<std::string> got;
  void onMessage(std::string_view m) override { got.emplace_back(m); }
};
VEL_REGISTER_COMPONENT(MessageProbe, nullptr);

namespace {

class MessageTest : public ::testing::Test {
 protected:
  // One active and one inactive child under the same root, each with its own probe, so a single
  // call shows how far it reaches.
  MessageTest() : engine(test::TestOptions(), nullptr, nullptr) {
    engine.Scenes().LoadSceneNow("Plain");
    root = Node::Create("Root");
    child = Node::Create("Child", root);
    hidden = Node::Create("Hidden", root);
    hidden->SetActive(false);
    a = root->AddComponent<MessageProbe>();
    b = child->AddComponent<MessageProbe>();
    c = hidden->AddComponent<MessageProbe>();
  }
  Engine engine;
  Node *root, *child, *hidden;
  MessageProbe *a, *b, *c;
};

TEST_F(MessageTest, SendReachesOneNodeBroadcastTheActiveSubtree) {
  SendMessage(root, "One");
  BroadcastMessage(root, "All");
  BroadcastMessage(root, "Every", true);
  BroadcastMessage(nullptr, "Nobody");  // no receiver is fine
  EXPECT_EQ(a->got, (std::vector<std::string>{"One", "All", "Every"}));
  EXPECT_EQ(b->got, (std::vector<std::string>{"All", "Every"}));
  EXPECT_EQ(c->got, (std::vector<std::string>{"Every"}));
}

TEST_F(MessageTest, AnimationEventsFireOnceWhenPassedAndEachLoop) {
  auto* anim = root->AddComponent<Animator>();
  AnimationClip once{"Go", false, {}, {{0, "Start"}, {0.1f, "Rings"}, {0.5f, "Warp"}}};
  AnimationClip loop{"Spin", true, {}, {{0.25f, "Tick"}}};
  anim->clips = {once, loop};
  anim->SetTrigger("Go");
  // The event at time 0 fires inside SetTrigger itself, before any frame has run.
  EXPECT_EQ(a->got, (std::vector<std::string>{"Start"}));
  // A frame is 0.02 s, so six frames make 0.12 s: past 0.1 but well short of 0.5.
  engine.RunFrames(6);  // past 0.1 s
  EXPECT_EQ(a->got, (std::vector<std::string>{"Start", "Rings"}));
  // 0.12 + 0.6 = 0.72 s, past the last event. The full list also shows that the earlier events did
  // not fire again.
  engine.RunFrames(30);
  EXPECT_EQ(a->got, (std::vector<std::string>{"Start", "Rings", "Warp"}));
  EXPECT_FALSE(anim->IsPlaying());
  a->got.clear();
  anim->SetTrigger("Spin");
  // 1.01 / 0.25 = 4.04, so the fourth tick is passed and the fifth is not reached.
  engine.Advance(1.01);  // four loops of 0.25 s
  EXPECT_EQ(a->got.size(), 4u);
  EXPECT_EQ(b->got.size(), 0u) << "events go to the animator's own node";
}

TEST_F(MessageTest, ParticlesWaitTheirStartDelayAndRunAtTheirSpeed) {
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->burstCount = 5;
  // With no steady emission the burst is the only source, so the count can only be 0 or 5.
  ps->emissionRate = 0;
  ps->startDelay = 0.5f;
  // Longer than the whole test, so no particle of the burst dies before it is counted.
  ps->startLifetime = 10;
  ps->Play();
  engine.Advance(0.4);
  EXPECT_EQ(ps->ParticleCount(), 0) << "the burst waits for the delay";
  // 0.4 + 0.2 = 0.6 s since Play, past the 0.5 s delay.
  engine.Advance(0.2);
  EXPECT_EQ(ps->ParticleCount(), 5);
  auto* fast = child->AddComponent<ParticleSystem>();
  fast->playOnAwake = false;
  fast->emissionRate = 10;
  // 10 per second x 1 s x 2 = 20 particles; the tolerance of one allows for where the last frame
  // falls.
  fast->simulationSpeed = 2;
  fast->Play();
  engine.Advance(1.0);
  EXPECT_NEAR(fast->ParticleCount(), 20, 1) << "two seconds of emission in one";
  ParticleSystem::Particle fixed;
  fixed.lifetime = 1e9f;
  fixed.color = Color{1, 0, 0, 1};
  ps->AddParticle(fixed);
  // No frame runs after AddParticle, so the last entry is the particle just added, with its colour
  // as given.
  EXPECT_EQ(ps->Particles().back().color, fixed.color);
}

}  // namespace
}  // namespace vel
