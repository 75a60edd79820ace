// One-shot, delayed and looping sound effects on reusable nodes (see BaseAudioController.h).
#include "game/settings/BaseAudioController.h"

#include "game/progress/Constants.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/time.h"

namespace vel {

// Plays sound effects on a small pool of nodes, shots_, that are switched off when done and used
// again. The play calls differ only in the point, parent, delay and loop flag they pass to Start,
// which takes an idle shot or makes one and stamps the real time of its end. onFrame retires shots
// whose time has come, StopAll retires them early, and onTeardown destroys the nodes.
VEL_REGISTER_COMPONENT(BaseAudioController, nullptr);

namespace {
// Nodes kept for reuse; more sounds at once than this are made and destroyed as they come.
constexpr size_t kKeptShots = 24;

// The part after the last slash: "Sounds/tap" gives "tap", and a path without a slash is used
// whole.
std::string_view ClipName(const SoundClip& clip) {
  std::string_view p = clip.Path();
  size_t slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}
}  // namespace

bool BaseAudioController::SoundAllowed() const { return Constants::IsUseAudio(); }

AudioSource* BaseAudioController::Play(const Clip& clip, Node* emitter, float volume, float pitch) {
  // Without an emitter the sound still plays, unparented at the default point.
  if (!emitter) return Start(clip, {}, nullptr, volume, pitch, 0, false);
  return Start(clip, emitter->Position(), emitter, volume, pitch, 0, false);
}

AudioSource* BaseAudioController::Play(const Clip& clip, Vector3 point, float volume, float pitch) {
  if (!SoundAllowed()) return nullptr;
  return Start(clip, point, nullptr, volume, pitch, 0, false);
}

AudioSource* BaseAudioController::PlayDelay(const Clip& clip, Vector3 point, float delay) {
  return Start(clip, point, nullptr, 1, 1, delay, false);
}

AudioSource* BaseAudioController::PlayLoop(const Clip& clip, Vector3 point) {
  return Start(clip, point, nullptr, 1, 1, 0, true);
}

AudioSource* BaseAudioController::Start(const Clip& clip, Vector3 point, Node* parent, float volume,
                                        float pitch, float delay, bool loop) {
  if (!clip) {
    Log("Audio: " + (GetNode() ? GetNode()->Path() : std::string("a sound player")) +
        " has no clip linked for this sound; nothing plays");
    return nullptr;
  }
  // Takes the first idle shot whose node still exists; a node may have been destroyed along with
  // the emitter it was parented to.
  Shot* shot = nullptr;
  for (Shot& s : shots_)
    if (!s.busy && s.node) {
      shot = &s;
      break;
    }
  if (!shot) {
    // Entries whose nodes are gone are removed first, busy or not, so they do not use up the 24
    // kept places.
    std::erase_if(shots_, [](const Shot& s) { return !s.node; });
    Node* node = Node::Create("Audio");
    Shot made{node, node->AddComponent<AudioSource>(), 0, false};
    if (shots_.size() < kKeptShots) {
      shots_.push_back(made);
      shot = &shots_.back();
    } else {
      // Beyond the kept nodes: this one goes when it ends, as any one-shot.
      made.source->clip = clip;
      made.source->volume = volume;
      made.source->pitch = pitch;
      made.source->loop = loop;
      node->SetPosition(point);
      if (parent) node->SetParent(parent, true);
      made.source->PlayDelayed(delay);
      // A 2 s clip at pitch 2 with a delay of 0.5 s goes after 1.5 s. A pitch of zero or less
      // counts as 1, and a loop gets no end time.
      if (!loop) Destroy(node, (ClipLength(clip.get()) / (pitch > 0 ? pitch : 1)) + delay);
      return made.source;
    }
  }
  Node* node = shot->node;
  std::string_view name = ClipName(*clip);
  // 7 is the length of "Audio: ". The name is rewritten only when the clip differs, so repeating a
  // sound builds no string.
  if (node->name.size() != 7 + name.size() || node->name.compare(7, name.size(), name) != 0) {
    node->name.assign("Audio: ");
    node->name.append(name);
  }
  // Also done with a null parent, to detach a reused node from its former emitter. The position is
  // set afterwards, so it applies under the new parent.
  node->SetParent(parent, true);
  node->SetPosition(point);
  // A reused node was switched off when its last sound ended and must be active again before its
  // source plays.
  node->SetActive(true);
  AudioSource* source = shot->source;
  source->clip = clip;
  source->volume = volume;
  source->pitch = pitch;
  source->loop = loop;
  source->PlayDelayed(delay);
  float seconds = ClipLength(clip.get()) / (pitch > 0 ? pitch : 1) + delay;
  // The -1 of a loop makes onFrame skip it, so only StopAll or the loss of its node ends it.
  shot->until = loop ? -1 : Time::Now().realTime + SecondsToTicks(seconds);
  shot->busy = true;
  return source;
}

void BaseAudioController::onFrame() {
  // The same real-time clock that Start stamped, so the game's time scale does not shift the end.
  Ticks now = Time::Now().realTime;
  for (Shot& s : shots_)
    if (s.busy && s.until >= 0 && now >= s.until) {
      s.busy = false;
      if (Node* n = s.node) n->SetActive(false);  // stops its source
    }
}

void BaseAudioController::StopAll() {
  for (Shot& s : shots_)
    if (s.busy) {
      // The shot becomes idle but keeps its node for the next sound.
      s.busy = false;
      if (Node* n = s.node) n->SetActive(false);
    }
}

int BaseAudioController::PlayingCount() const {
  int n = 0;
  // The node is tested before the source, because the plain source pointer is valid only while its
  // node exists.
  for (const Shot& s : shots_) n += s.busy && s.node && s.source->IsPlaying() ? 1 : 0;
  return n;
}

void BaseAudioController::onTeardown() {
  // The nodes hang on emitters or on no parent, not on this controller, so they are destroyed here
  // explicitly.
  for (Shot& s : shots_)
    if (Node* n = s.node) Destroy(n);
  shots_.clear();
}

}  // namespace vel
