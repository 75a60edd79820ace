// Animation triggers: short keyed property animations named in content ("OnEnter", "OnExit").
#include <cmath>

#include "engine/ui/UiSystem.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace vel {

// Plays one clip at a time by writing interpolated key values into nodes. SetTrigger finds a clip
// by name, keeps its index in playing_ and its position in time_, and shows time 0 at once;
// onFrame then advances time_, sends the events it passes and samples the tracks. A clip that does
// not loop ends by setting playing_ to -1 and calling onClipEnd. Tracks read from content are
// checked by the codec, and Sample builds on what it enforces: keys in time order, each as wide as
// its property needs.
VEL_REGISTER_COMPONENT(Animator, [](auto& f) {
  f.Add("clips", &Animator::clips);
  f.Add("playOnActivate", &Animator::playOnActivate);
  f.Add("unscaledTime", &Animator::unscaledTime);
  f.Add("speed", &Animator::speed);
});

// Counts the values a key holds after its time. The reader checks keys against this and Sample
// indexes v by the same layout, so a new property must be added here and in Sample's switch
// together.
int AnimPropertyWidth(AnimProperty p) {
  switch (p) {
    case AnimProperty::Scale:
    case AnimProperty::LocalPosition:
      return 3;
    case AnimProperty::AnchoredPosition:
    case AnimProperty::SizeDelta:
      return 2;
    case AnimProperty::Color:
      return 4;
    case AnimProperty::Rotation:
    case AnimProperty::Alpha:
    case AnimProperty::FillAmount:
    case AnimProperty::Active:
      return 1;
  }
  return 1;
}

std::string FieldCodec<AnimationTrack, void>::Read(const Json& j, AnimationTrack& out,
                                                   LinkContext& ctx) {
  if (!j.is_object()) return "expected an object with \"property\" and \"keys\"";
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "property" && it.key() != "keys")
      return "unknown field '" + it.key() + "'";
  if (!j.contains("property")) return "needs a \"property\"";
  std::string err = FieldCodec<AnimProperty>::Read(j["property"], out.property, ctx);
  if (!err.empty()) return "property: " + err;
  if (j.contains("target")) {
    err = FieldCodec<Ref<Node>>::Read(j["target"], out.target, ctx);
    if (!err.empty()) return "target: " + err;
  }
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    return "needs \"keys\": [[time, values...], ...]";
  // A key is the time followed by the values, so a Scale key has 1 + 3 = 4 numbers and an Alpha
  // key has 2.
  size_t width = 1 + static_cast<size_t>(AnimPropertyWidth(out.property));
  std::string pname = FieldCodec<AnimProperty>::Write(out.property).get<std::string>();
  out.keys.clear();
  float lastTime = -1;
  for (size_t k = 0; k < j["keys"].size(); ++k) {
    const Json& key = j["keys"][k];
    std::string at = "keys[" + std::to_string(k) + "]: ";
    if (!key.is_array() || key.size() != width)
      return at + "expected " + std::to_string(width) + " numbers (the time and " +
             std::to_string(width - 1) + " of " + pname + ")";
    std::vector<float> v;
    for (const Json& x : key) {
      if (!x.is_number()) return at + "expected numbers";
      v.push_back(x.get<float>());
    }
    // Equal times are accepted: two keys at the same time make a jump instead of a blend. Sample's
    // search for the key pair needs times that never go back.
    if (v[0] < 0 || v[0] < lastTime) return at + "times must start at 0 or later and not go back";
    lastTime = v[0];
    out.keys.push_back(std::move(v));
  }
  return {};
}

Json FieldCodec<AnimationTrack, void>::Write(const AnimationTrack& t) {
  Json o = Json::object();
  o["target"] = FieldCodec<Ref<Node>>::Write(t.target);
  o["property"] = FieldCodec<AnimProperty>::Write(t.property);
  o["keys"] = t.keys;
  return o;
}

// The last key is enough for a track because its keys are in time order; events have no such
// order, so each is looked at. With last keys at 0.5 and 0.8 and an event at 1.2 the clip lasts
// 1.2.
float AnimationClip::Duration() const {
  float d = 0;
  for (const AnimationTrack& t : tracks)
    if (!t.keys.empty()) d = std::max(d, t.keys.back()[0]);
  for (const AnimationEvent& e : events) d = std::max(d, e.time);
  return d;
}

// Copies the settings but not playing_, time_ or onClipEnd, so a copy does not carry on the clip
// its source was in.
Animator::Animator(const Animator& o)
    : Component(o),
      clips(o.clips),
      playOnActivate(o.playOnActivate),
      unscaledTime(o.unscaledTime),
      speed(o.speed) {}

const AnimationClip* Animator::FindClip(std::string_view name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// The index is checked against clips because the list can shrink while a clip is playing.
std::string Animator::CurrentClip() const {
  return playing_ >= 0 && playing_ < static_cast<int>(clips.size())
             ? clips[static_cast<size_t>(playing_)].name
             : std::string();
}

// An unknown name leaves the current clip running; a known one starts from 0 even if it is already
// playing. The first pose is applied before the events at time 0 go out, so receivers see the
// nodes already posed.
void Animator::SetTrigger(const std::string& name) {
  const AnimationClip* c = FindClip(name);
  if (!c) return;
  playing_ = static_cast<int>(c - clips.data());
  time_ = 0;
  Sample(*c, 0);
  // The range leaves out its start, so starting from -1 is what lets events at exactly 0 through.
  FireEvents(*c, -1, 0);
}

// Sends the events in (from, to]. With the start left out and the end included, back-to-back steps
// such as (0, 0.1] and (0.1, 0.2] send an event at 0.1 once.
void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
  if (clip.events.empty()) return;
  // Copies: a receiver may change the clips or destroy this animator.
  std::vector<std::string> due;
  for (const AnimationEvent& e : clip.events)
    if (e.time > from && e.time <= to) due.push_back(e.message);
  Node* node = GetNode();
  for (const std::string& m : due) SendMessage(node, m);
}

void Animator::Stop() { playing_ = -1; }

void Animator::onActivate() {
  if (!playOnActivate.empty()) SetTrigger(playOnActivate);
}

void Animator::onFrame() {
  if (playing_ < 0 || playing_ >= static_cast<int>(clips.size())) {
    playing_ = -1;
    return;
  }
  const AnimationClip& clip = clips[static_cast<size_t>(playing_)];
  const int playing = playing_;
  const float before = time_;
  time_ += (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
  float d = clip.Duration();
  if (clip.loop) {
    // A loop without length has nothing to wrap around, and fmod by 0 would give NaN, so the first
    // pose is simply held.
    if (d <= 0) {
      Sample(clip, 0);
      return;
    }
    // The clip's time is kept within one loop: wrapped by a subtraction as it passes the end
    // (a division only after a long step or a change of clips), and as precise after hours.
    float from = before >= 0 && before < d ? before : std::fmod(before, d);
    // With d = 1, before = 0.75 and a step of 0.5, now becomes 1.25 - 1 = 0.25, and the loop below
    // sends the events in (0.75, 1], then those at 0, then those in (0, 0.25].
    float span = time_ - before;
    float now = from == before ? time_ : from + span;
    if (now >= d) now -= d;
    if (now < 0 || now >= d) now = std::fmod(now, d);
    // Events of every loop passed in this step.
    while (span > 0) {
      float step = std::min(span, d - from);
      FireEvents(clip, from, from + step);
      span -= step;
      from = 0;
      if (span > 0) FireEvents(clip, -1, 0);
    }
    if (playing_ != playing) return;  // a receiver stopped or changed the clip
    time_ = now;
    Sample(clip, now);
    return;
  }
  // Clamping to d keeps the range within the clip on the step that overshoots its end.
  FireEvents(clip, before, std::min(time_, d));
  if (playing_ != playing) return;  // a receiver stopped or changed the clip
  if (time_ < d) {
    Sample(clip, time_);
    return;
  }
  // The end pose is sampled at exactly d, so the last keys are reached however long the step was.
  // playing_ is cleared before onClipEnd so that a clip started from that callback is not
  // cancelled here.
  Sample(clip, d);
  playing_ = -1;
  if (onClipEnd) onClipEnd(clip.name);
}

// Poses the nodes for time t without touching time_ or sending events. A track without a target
// moves the animator's own node.
void Animator::Sample(const AnimationClip& clip, float t) {
  for (const AnimationTrack& track : clip.tracks) {
    Node* n = track.target ? track.target.Get() : GetNode();
    if (!n || track.keys.empty()) continue;
    // The key pair around t; held before the first and after the last.
    const auto& keys = track.keys;
    float v[4] = {0, 0, 0, 0};
    size_t w = keys[0].size() - 1;
    size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1][0] <= t) ++k;
    // k is the last key at or before t, or the first key if t comes earlier. Keys of 0 at time 1
    // and 10 at time 3 give f = 0.5 and the value 5 at t = 2; with two keys at the same time the
    // later one wins.
    if (k + 1 >= keys.size() || t <= keys[k][0]) {
      for (size_t i = 0; i < w && i < 4; ++i) v[i] = keys[k][i + 1];
    } else {
      float span = keys[k + 1][0] - keys[k][0];
      float f = span > 0 ? (t - keys[k][0]) / span : 1.0f;
      for (size_t i = 0; i < w && i < 4; ++i)
        v[i] = keys[k][i + 1] + (keys[k + 1][i + 1] - keys[k][i + 1]) * f;
    }
    switch (track.property) {
      case AnimProperty::Scale:
        n->SetLocalScale({v[0], v[1], v[2]});
        break;
      // A node without a RectTransform gets the two values as its local x and y, and its z is
      // kept.
      case AnimProperty::AnchoredPosition:
        if (RectTransform* rt = UiSystem::Find<RectTransform>(*n))
          rt->SetAnchoredPosition({v[0], v[1]});
        else
          n->SetLocalPosition({v[0], v[1], n->LocalPosition().z});
        break;
      case AnimProperty::LocalPosition:
        n->SetLocalPosition({v[0], v[1], v[2]});
        break;
      case AnimProperty::Rotation:
        n->SetLocalEulerAngles({0, 0, v[0]});
        break;
      case AnimProperty::SizeDelta:
        if (RectTransform* rt = UiSystem::Find<RectTransform>(*n)) rt->SetSizeDelta({v[0], v[1]});
        break;
      case AnimProperty::Alpha:
      case AnimProperty::Color:
        // Applies to every graphic on the node, not just the first; Alpha leaves the other colour
        // channels as they are.
        for (int i = 0; i < n->ComponentCount(); ++i)
          if (Graphic* g = UiSystem::AsGraphic(n->ComponentAt(i)); g && !g->IsDestroyed()) {
            if (track.property == AnimProperty::Alpha)
              g->color.a = v[0];
            else
              g->color = {v[0], v[1], v[2], v[3]};
          }
        break;
      case AnimProperty::FillAmount:
        if (Image* img = UiSystem::Find<Image>(*n)) img->fillAmount = v[0];
        break;
      case AnimProperty::Active:
        // The value is still blended between keys, so going from 0 to 1 switches the node on just
        // past the halfway point.
        n->SetActive(v[0] > 0.5f);
        break;
    }
  }
}

}  // namespace vel
