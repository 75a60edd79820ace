// The input step: events to touches, keys and axes, and touches to the UI (see InputSystem.h).
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/ui/UiSystem.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/time.h"

namespace vel {

// Turns queued input events into this frame's touches, keys, axes and mouse movement, and lets
// touches press buttons and drag lists. The Push methods only append to queue_; Apply, registered
// here for the Input phase, drains it. Apply ages last frame's touches, applies events in order,
// postpones a second change of the same finger or key, steps the smoothed axes and then passes
// each changed finger to Route. Route keeps what a finger pressed or drags in fingers_ from press
// to release. The static Input functions at the end read the running engine's instance and answer
// zero, false or an empty value when no engine runs.
InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  engine.AddSystem(FramePhase::Input, [this] { Apply(); });
}

InputSystem& InputSystem::Of(Engine& engine) { return EngineParts::Of<InputSystem>(engine); }

InputSystem* InputSystem::Current() {
  Engine* e = Engine::Current();
  return e ? &Of(*e) : nullptr;
}

// ---- feeding ----

void InputSystem::PushPress(int finger, Vector2 p) {
  queue_.push_back({EventType::Press, finger, p, true, false, 0});
}
void InputSystem::PushMove(int finger, Vector2 p) {
  queue_.push_back({EventType::Move, finger, p, true, false, 0});
}
// With hasPosition false, Apply leaves the touch at its last position instead of moving it to (0,
// 0).
void InputSystem::PushRelease(int finger) {
  queue_.push_back({EventType::Release, finger, {}, false, false, 0});
}
void InputSystem::PushRelease(int finger, Vector2 p) {
  queue_.push_back({EventType::Release, finger, p, true, false, 0});
}
void InputSystem::PushCancel(int finger) {
  queue_.push_back({EventType::Cancel, finger, {}, false, false, 0});
}
// The key code travels in the finger field, so code that matches events by finger must also look
// at the type.
void InputSystem::PushKey(KeyCode key, bool down) {
  queue_.push_back({EventType::Key, static_cast<int>(key), {}, false, down, 0});
}
void InputSystem::PushMousePosition(Vector2 p) {
  queue_.push_back({EventType::Mouse, 0, p, true, false, 0});
}
void InputSystem::PushScroll(float steps) {
  queue_.push_back({EventType::Scroll, 0, {}, false, false, steps});
}

// ---- reading ----

Touch* InputSystem::Find(int finger) {
  for (Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

const Touch* InputSystem::FindTouch(int finger) const {
  for (const Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

// Starts from the applied touch and replays the queue over it: a finger that is down with Release
// and then Press queued counts as down. Key events may carry the same number, but only the finger
// event types change the answer.
bool InputSystem::IsFingerDown(int finger) const {
  const Touch* t = FindTouch(finger);
  bool down = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
  for (const Event& e : queue_)
    if (e.finger == finger) {
      if (e.type == EventType::Press) down = true;
      if (e.type == EventType::Release || e.type == EventType::Cancel) down = false;
    }
  return down;
}

// Entries stay after a release, so LastClick can still be read. Adding a new id can move the
// vector, so a returned reference is good only until then.
InputSystem::Finger& InputSystem::FingerState(int finger) {
  for (Finger& f : fingers_)
    if (f.id == finger) return f;
  fingers_.push_back({});
  fingers_.back().id = finger;
  return fingers_.back();
}

const std::string& InputSystem::LastClick(int finger) const {
  static const std::string none;
  for (const Finger& f : fingers_)
    if (f.id == finger) return f.lastClick;
  return none;
}

float InputSystem::DragThreshold() const {
  // Scales with density: 10 pixels at 160 dpi, 20 at 320.
  return 10.0f * engine_.GetDevice().ScreenDpi() / 160.0f;
}

float InputSystem::Axis(std::string_view name, bool raw) {
  auto key = [this](KeyCode k) { return held_[Index(k)] ? 1.0f : 0.0f; };
  if (name == "Horizontal") {
    // Clamping each side makes two keys for one direction count once: D and RightArrow with A held
    // give 1 - 1 = 0, not 1.
    float r = std::clamp(key(KeyCode::D) + key(KeyCode::RightArrow), 0.0f, 1.0f) -
              std::clamp(key(KeyCode::A) + key(KeyCode::LeftArrow), 0.0f, 1.0f);
    return raw ? r : horizontal_;
  }
  if (name == "Vertical") {
    float r = std::clamp(key(KeyCode::W) + key(KeyCode::UpArrow), 0.0f, 1.0f) -
              std::clamp(key(KeyCode::S) + key(KeyCode::DownArrow), 0.0f, 1.0f);
    return raw ? r : vertical_;
  }
  if (name == "Mouse X") return mouseDelta_.x * 0.1f;
  if (name == "Mouse Y") return mouseDelta_.y * 0.1f;
  if (name == "Mouse ScrollWheel") return scroll_;
  std::string n(name);
  // Remembering the name limits the log to one line per unknown axis, even when it is asked for
  // every frame.
  if (std::find(unknownAxes_.begin(), unknownAxes_.end(), n) == unknownAxes_.end()) {
    unknownAxes_.push_back(n);
    Log("Input: no axis named '" + n +
        "' (there are Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel); it reads 0");
  }
  return 0.0f;
}

void InputSystem::StepAxes(float dt) {
  auto step = [dt](float& value, float target) {
    constexpr float kSensitivity = 3.0f, kGravity = 3.0f;
    // Without this a reversal would first have to travel back through zero: 0.6 with target -1
    // drops to 0 and, at dt 0.1, reaches -0.3 in the same step.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;  // snap on reversal
    value = Mathf::MoveTowards(value, target, (target != 0 ? kSensitivity : kGravity) * dt);
  };
  // The raw values come from held_, so the frame's key events must already be applied.
  step(horizontal_, Axis("Horizontal", true));
  step(vertical_, Axis("Vertical", true));
}

// ---- the input step ----

void InputSystem::Apply() {
  // Last frame's ends are gone; the rest are stationary until an event says otherwise.
  std::erase_if(touches_, [](const Touch& t) {
    // An ended touch thus stays readable for the whole frame in which it ended and goes at the
    // next step.
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  anyDown_ = false;
  mouseDelta_ = {};
  scroll_ = 0;

  // Iterating over work_ leaves queue_ free to take new events without disturbing the loop.
  work_.swap(queue_);
  queue_.clear();
  later_.clear();
  changedFingers_.clear();
  changedKeys_.clear();
  auto changed = [](std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  };
  for (const Event& e : work_) {
    switch (e.type) {
      case EventType::Mouse:
        // Movements add up over the frame: from x = 10, events at 12 and 15 give 2 + 3 = 5.
        mouseDelta_ += e.position - mouse_;
        mouse_ = e.position;
        continue;
      case EventType::Scroll:
        scroll_ += e.value;
        continue;
      case EventType::Key: {
        size_t k = Index(static_cast<KeyCode>(e.finger));
        // A key that goes down and up within one frame reads as down now and up in the next frame,
        // so neither edge is lost.
        if (changed(changedKeys_, e.finger)) {
          later_.push_back(e);
        } else if (held_[k] != e.down) {
          // Reached only on a real change; a repeated "down" for a held key is dropped and sets no
          // edge.
          held_[k] = e.down;
          (e.down ? down_ : up_)[k] = true;
          anyDown_ = anyDown_ || e.down;
          changedKeys_.push_back(e.finger);
        }
        continue;
      }
      default:
        break;
    }
    // Finger events: the first change of a finger in a frame applies, moves after a move
    // merge, and anything else waits for the next frame (in order).
    Touch* t = Find(e.finger);
    bool busy = changed(changedFingers_, e.finger);
    // Key, mouse and scroll events are left out because their finger field is not a finger.
    bool waiting = std::any_of(later_.begin(), later_.end(), [&e](const Event& l) {
      return l.finger == e.finger && l.type != EventType::Key && l.type != EventType::Mouse &&
             l.type != EventType::Scroll;
    });
    // The waiting test keeps order: in Move, Release, Move the last move must not slip in ahead of
    // the postponed release. A touch that began this frame takes no move either, so its Began
    // phase stays visible for one frame.
    if (e.type == EventType::Move && t && !waiting &&
        (t->phase == TouchPhase::Moved || (!busy && t->phase == TouchPhase::Stationary))) {
      // Measured from the touch's current position, so merged moves sum: 100 to 104 to 109 gives a
      // delta of 9.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = TouchPhase::Moved;
      if (!busy) changedFingers_.push_back(e.finger);
      continue;
    }
    // A press and release queued together therefore span two frames: Began in this one, Ended in
    // the next.
    if (busy || waiting) {
      later_.push_back(e);
      continue;
    }
    switch (e.type) {
      case EventType::Press:
        if (t) {
          Log("Input: finger " + std::to_string(e.finger) + " pressed again while down; ignored");
          continue;
        }
        touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
        break;
      case EventType::Move:
        continue;  // a finger that is not down
      case EventType::Release:
      case EventType::Cancel:
        // A release or cancel of a finger that is not down has nothing to end and is dropped.
        if (!t) continue;
        if (e.hasPosition) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
        }
        t->phase = e.type == EventType::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
      default:
        break;
    }
    // Only a press, release or cancel that took effect gets here; the ignored ones continued
    // earlier and are not routed.
    changedFingers_.push_back(e.finger);
  }
  // Kept events go before anything pushed while they were applied (a click handler's).
  later_.insert(later_.end(), queue_.begin(), queue_.end());
  queue_.swap(later_);
  work_.clear();

  StepAxes(static_cast<float>(TicksToSeconds(engine_.GetClock().realDeltaTime)));
  // Routing comes last, so click handlers see the frame's final keys and axes. Events they push
  // land behind the kept ones in queue_ and wait for the next step.
  for (int id : changedFingers_)
    if (Touch* t = Find(id)) {
      Touch copy = *t;  // a click handler may push events; touches_ itself stays put
      Route(copy);
    }
}

void InputSystem::Route(Touch& t) {
  UiSystem& ui = UiSystem::Of(engine_);
  Finger& f = FingerState(t.fingerId);
  switch (t.phase) {
    case TouchPhase::Began: {
      f.lastClick.clear();
      f.dragAccum = {};
      f.dragging = false;
      // One hit test answers both: nothing between the two asks moves the UI.
      Graphic* hit = ui.Raycast(t.position);
      // Both the list and the button are remembered at the press; later movement decides which of
      // them gets the finger.
      f.list = UiSystem::HandlerOf<ScrollList>(hit);
      Button* b = UiSystem::HandlerOf<Button>(hit);
      f.pressed = b && b->IsInteractable() ? b : nullptr;
      if (Button* p = f.pressed.Get()) p->pressed_ = true;
      break;
    }
    case TouchPhase::Moved: {
      ScrollList* list = f.list.Get();
      // Without a list under the press, movement never cancels the button; only the place of
      // release matters then.
      if (!list) break;
      if (f.dragging) {
        list->Drag(t.deltaPosition);
        break;
      }
      // This sums vectors, not path length: 6 pixels right and 6 back leave 0 and start no drag.
      f.dragAccum += t.deltaPosition;
      if (f.dragAccum.Magnitude() >= DragThreshold()) {
        f.dragging = true;
        // The button gives up its press before the list starts, so the release that ends a drag
        // cannot click.
        if (Button* p = f.pressed.Get()) p->pressed_ = false;
        f.pressed = nullptr;
        list->BeginDrag();
        // Passes the whole distance so far, so the list catches up with the finger: with a
        // threshold of 10, moves of 6 and 5 scroll by 11 at once.
        list->Drag(f.dragAccum);
      }
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      // EndDrag pairs with BeginDrag, so a finger that never passed the threshold does not call
      // it.
      if (ScrollList* list = f.list.Get(); list && f.dragging) list->EndDrag();
      f.list = nullptr;
      f.dragging = false;
      Button* p = f.pressed.Get();
      f.pressed = nullptr;
      if (!p) break;
      p->pressed_ = false;
      // A click needs a real release, a button that is still interactable, and that same button
      // under the finger; a cancel only clears the pressed look.
      if (t.phase == TouchPhase::Ended && p->IsInteractable() &&
          ui.HandlerAt<Button>(t.position) == p) {
        // Recorded before Press, because the handler may change the scene and with it the button's
        // path.
        f.lastClick = p->GetNode()->Path();
        p->Press();
      }
      break;
    }
    case TouchPhase::Stationary:
      break;
  }
}

// ---- Input ----

namespace {
InputSystem* In() { return InputSystem::Current(); }

// Indexed by KeyCode value, so the order must follow the enum.
constexpr const char* kKeyNames[] = {
    "None",      "Backspace", "Tab",        "Return",      "Escape",
    "Space",     "Delete",    "UpArrow",    "DownArrow",   "RightArrow",
    "LeftArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",  "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",    "Alpha9",    "A",          "B",           "C",
    "D",         "E",         "F",          "G",           "H",
    "I",         "J",         "K",          "L",           "M",
    "N",         "O",         "P",          "Q",           "R",
    "S",         "T",         "U",          "V",           "W",
    "X",         "Y",         "Z",          "F1",          "F2",
    "F3",        "F4",        "F5",         "F6",          "F7",
    "F8",        "F9",        "F10",        "F11",         "F12",
    "Slash",     "Mouse0",    "Mouse1",     "Mouse2"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count));

struct NamedButton {
  const char* name;
  // None in the second place means the button has one key.
  KeyCode keys[2];
};
constexpr NamedButton kButtons[] = {{"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}},
                                    {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}},
                                    {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}},
                                    {"Jump", {KeyCode::Space, KeyCode::None}},
                                    {"Submit", {KeyCode::Return, KeyCode::None}},
                                    {"Cancel", {KeyCode::Escape, KeyCode::None}}};

// Applies test to the button's keys until one passes. An unknown name is logged on every call,
// unlike an unknown axis.
template <class F>
bool AnyButtonKey(std::string_view name, F test) {
  for (const NamedButton& b : kButtons)
    if (name == b.name) {
      for (KeyCode k : b.keys)
        if (k != KeyCode::None && test(k)) return true;
      return false;
    }
  Log("Input: no button named '" + std::string(name) +
      "' (there are Fire1, Fire2, Fire3, Jump, Submit, Cancel)");
  return false;
}
}  // namespace

// Counts touches that ended or were canceled this frame too.
int Input::touchCount() {
  InputSystem* in = In();
  return in ? static_cast<int>(in->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  InputSystem* in = In();
  if (!in || index < 0 || index >= static_cast<int>(in->Touches().size())) return {};
  return in->Touches()[static_cast<size_t>(index)];
}

bool Input::IsPointerOverWidget(int fingerId) {
  InputSystem* in = In();
  const Touch* t = in ? in->FindTouch(fingerId) : nullptr;
  return t && UI::IsOverWidget(t->position);
}

// Each asks for the running engine's input once (the camera and the hotkeys ask every frame).
bool Input::GetKey(KeyCode k) {
  InputSystem* in = In();
  return in && in->KeyHeld(k);
}
bool Input::GetKeyDown(KeyCode k) {
  InputSystem* in = In();
  return in && in->KeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
  InputSystem* in = In();
  return in && in->KeyUp(k);
}
bool Input::anyKeyDown() {
  InputSystem* in = In();
  return in && in->AnyKeyDown();
}
Vector2 Input::mousePosition() {
  InputSystem* in = In();
  return in ? in->MousePosition() : Vector2{};
}

bool Input::GetButton(std::string_view name) {
  return AnyButtonKey(name, [](KeyCode k) { return GetKey(k); });
}
// Looks at the keys separately: with LeftControl held, pressing Mouse0 still reports Fire1 as
// down.
bool Input::GetButtonDown(std::string_view name) {
  return AnyButtonKey(name, [](KeyCode k) { return GetKeyDown(k); });
}
// Likewise true when one key is let go while the other is still held.
bool Input::GetButtonUp(std::string_view name) {
  return AnyButtonKey(name, [](KeyCode k) { return GetKeyUp(k); });
}

float Input::GetAxis(std::string_view name) {
  InputSystem* in = In();
  return in ? in->Axis(name, false) : 0.0f;
}
// Raw skips the smoothing of Horizontal and Vertical; the mouse axes read the same either way.
float Input::GetAxisRaw(std::string_view name) {
  InputSystem* in = In();
  return in ? in->Axis(name, true) : 0.0f;
}

std::string_view Input::KeyName(KeyCode key) {
  // A negative code becomes a huge size_t here and so falls into the "None" case.
  size_t i = static_cast<size_t>(key);
  return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

// Matching is exact, including case; an unknown name gives the same answer as "None".
KeyCode Input::KeyFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kKeyNames); ++i)
    if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

}  // namespace vel
