// Tap pops and floating amounts (see VfxHelper.h).
#include "game/effects/VfxHelper.h"

#include "game/effects/ObjectPools.h"
#include "game/progress/Constants.h"
#include "game/settings/IAudio.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace vel {

// Shows a pop and a rising amount for a tap, using pooled copies of two templates loaded in
// onCreate. Each Play method takes a copy, resets what its last use changed and queues it in due_
// through ReturnLater. onFrame sends expired entries back to the pool, and onTeardown drops the
// queue and the pools.
VEL_REGISTER_COMPONENT(VfxHelper, [](auto& f) {
  f.Add("objectPoolTrans", &VfxHelper::objectPoolTrans);
  f.Add("touchPopGo", &VfxHelper::touchPopGo);
  f.Add("moneyTextGo", &VfxHelper::moneyTextGo);
});

namespace {
// Restarts every particle burst of a pop, the reused ones too.
void Replay(Node* node) {
  // Stopping first lets a burst start over on a reused copy; the recursion below reaches nested
  // bursts at any depth.
  if (auto* burst = node->GetComponent<ParticleSystem>()) {
    burst->Stop(true);
    burst->Play();
  }
  for (int i = 0; i < node->ChildCount(); ++i) Replay(node->Child(i));
}
}  // namespace

void VfxHelper::onCreate() {
  // An empty path leaves the template null, and the matching effect is then skipped; a tap still
  // plays its sound.
  pop_ = touchPopGo.empty() ? nullptr : Resources::LoadTemplate(touchPopGo);
  text_ = moneyTextGo.empty() ? nullptr : Resources::LoadTemplate(moneyTextGo);
  due_.reserve(64);
}

std::string VfxHelper::AmountText(int num) {
  std::string s = "+";
  s += Constants::FormatBigMoney(num);
  return s;
}

void VfxHelper::ReturnLater(Node* object) {
  due_.push_back({object, Time::Now().time + SecondsToTicks(kLifetime)});
}

void VfxHelper::PlayTouchPop(Vector3 position, int num) {
  Camera* camera = Camera::Main();
  Node* cameraNode = camera ? camera->GetNode() : nullptr;
  if (pop_) {
    Node* pop = ObjectPools::GetInstance().SwpanObject2(pop_->Root(), position, Quaternion{});
    if (cameraNode) pop->SetParent(cameraNode, true);
    pop->SetLocalScale({0.5f, 0.5f, 0.5f});
    pop->SetActive(true);
    Replay(pop);
    ReturnLater(pop);
  }
  PlayMoneyTextUp(position, num, cameraNode);
  Services::Get<IAudio>().PlayTapAudio();
}

void VfxHelper::PlayMoneyTextUp(Vector3 startPos, int cutNum, Node* parent) {
  if (!text_) return;
  const Node& original = text_->Root();
  Node* text = ObjectPools::GetInstance().SwpanObject2(original, startPos, original.Rotation());
  if (parent) text->SetParent(parent, true);
  text->SetLocalRotation(Quaternion{});
  text->SetActive(true);
  if (auto* mesh = text->GetComponent<TextMesh>()) {
    mesh->text = AmountText(cutNum);
    // A reused text was faded to 0 by its last use, so it must be made opaque before the new fade.
    mesh->color.a = 1.0f;
    // Fades over the second half of its rise.
    Tween::ToFloat(
        text, [mesh] { return mesh->color.a; }, [mesh](float a) { mesh->color.a = a; }, 0.0f,
        0.5f * kLifetime)
        .SetDelay(0.5f * kLifetime)
        .SetEase(Ease::InQuad);
  }
  Tween::MoveLocal(text, {0, 0.55f, 0}, kLifetime).SetRelative();
  Vector3 p = text->LocalPosition();
  // A sideways shift of up to 0.1 keeps amounts from quick taps apart.
  p.x += Random::Range(-0.1f, 0.1f);
  text->SetLocalPosition(p);
  ReturnLater(text);
}

void VfxHelper::onFrame() {
  Ticks now = Time::Now().time;
  size_t kept = 0;
  for (size_t i = 0; i < due_.size(); ++i) {
    // Entries not yet due are packed to the front in order: with only the second of three still
    // waiting, it moves to slot 0, kept becomes 1 and the resize drops the rest.
    if (due_[i].at > now) {
      due_[kept++] = due_[i];
      continue;
    }
    if (Node* n = due_[i].object.Get()) {
      // Tweens must end before the copy is filed, or an old rise or fade could go on driving it
      // after reuse.
      Tween::KillTarget(n);
      ObjectPools::GetInstance().DestoryObject2(n);
    }
  }
  due_.resize(kept);
}

void VfxHelper::onTeardown() {
  // Copies still showing are not filed; their pending returns are simply forgotten.
  due_.clear();
  ObjectPools::DestoryAllReal();
}

}  // namespace vel
