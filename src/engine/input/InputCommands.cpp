// The headless input commands (listed in InputCommands.h).
#include "engine/input/InputCommands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/input/InputSystem.h"
#include "platform/ui.h"

namespace vel {

namespace {
// Adds the commands that play fingers, the mouse, keys and button clicks. Most check their
// arguments, push an event into the InputSystem and run a frame, so that the game has handled the
// event before the reply is built. Finger state lasts between commands: `press` needs the finger
// up, `move` and `release` need it down, and `tap` does both ends itself. `click` takes another
// way: it finds a Button by its node and presses it directly, with no pointer and no frame.
Json Fail(const std::string& why) { return Json{{"ok", false}, {"error", why}}; }

// `out` is written only on success; trailing characters, empty text, infinities and NaN are
// refused.
bool Number(const std::string& s, float& out) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || !end || *end != '\0' || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

// A missing argument is valid and means finger 0, so "release" alone lifts finger 0. A given one
// must be a whole number from 0 to 31.
bool FingerArg(const std::vector<std::string>& a, size_t at, int& finger) {
  finger = 0;
  if (a.size() <= at) return true;
  auto r = std::from_chars(a[at].data(), a[at].data() + a[at].size(), finger);
  return r.ec == std::errc() && r.ptr == a[at].data() + a[at].size() && finger >= 0 && finger < 32;
}

Json WidgetAt(Vector2 p) {
  // The hit test may find nothing, and the reply then carries null in place of a path.
  Graphic* g = UI::Raycast(p);
  return g ? Json(g->GetNode()->Path()) : Json();
}

Json Clicked(const InputSystem& in, int finger) {
  const std::string& c = in.LastClick(finger);
  return c.empty() ? Json() : Json(c);
}

// A node by path from the scene root or the surviving nodes, or by name; inactive ones too.
Node* FindAny(Engine& engine, const std::string& path) {
  // The active scene comes before the persistent nodes, so it wins when both hold the same path.
  for (Node* root : {engine.Scenes().ActiveRoot(), engine.Scenes().PersistentRoot()})
    if (Node* n = root->Find(path)) return n;
  // Text with a slash can only be a path, so the search by name below is for bare names.
  if (path.find('/') != std::string::npos) return nullptr;
  for (Node* root : {engine.Scenes().ActiveRoot(), engine.Scenes().PersistentRoot()}) {
    Node* found = nullptr;
    root->Walk([&](Node& n) {
      // The walk goes on after a match, so the !found test is what keeps the first one. The root
      // itself does not count.
      if (!found && &n != root && !n.IsDestroyed() && n.name == path) found = &n;
    });
    if (found) return found;
  }
  return nullptr;
}
}  // namespace

namespace {
// What press and move answer: where the finger is and what it is over, after its frame ran.
Json FingerReply(Engine& e, int finger, Vector2 p) {
  return Json{{"ok", true},
              {"finger", finger},
              {"overWidget", Input::IsPointerOverWidget(finger)},
              {"widget", WidgetAt(p)},
              {"frame", e.GetClock().frameCount}};
}
}  // namespace

void AddInputCommands(HeadlessRunner& runner, Engine& engine) {
  // The handlers are stored in the runner and run after this function has returned, so each copies
  // this pointer; the engine must outlive their use.
  Engine* e = &engine;
  auto pointAndFinger = [](const std::vector<std::string>& a, const char* usage, Vector2& p,
                           int& finger, std::string& error) {
    // a[0] is the command name, so three entries mean X and Y alone and four include the finger.
    if (a.size() < 3 || a.size() > 4 || !Number(a[1], p.x) || !Number(a[2], p.y) ||
        !FingerArg(a, 3, finger)) {
      error = usage;
      return false;
    }
    return true;
  };

  runner.AddCommand("press", [e, pointAndFinger](const std::vector<std::string>& a) {
    Vector2 p;
    int f;
    std::string err;
    if (!pointAndFinger(a, "usage: press X Y [FINGER]", p, f, err)) return Fail(err);
    InputSystem& in = InputSystem::Of(*e);
    if (in.IsFingerDown(f))
      return Fail("press: finger " + std::to_string(f) + " is already down; release it first");
    in.PushPress(f, p);
    // The frame runs before the reply is built, so the widget reported is the one under the finger
    // after the game has reacted.
    e->RunFrames(1);
    return FingerReply(*e, f, p);
  });

  runner.AddCommand("move", [e, pointAndFinger](const std::vector<std::string>& a) {
    Vector2 p;
    int f;
    std::string err;
    if (!pointAndFinger(a, "usage: move X Y [FINGER]", p, f, err)) return Fail(err);
    InputSystem& in = InputSystem::Of(*e);
    if (!in.IsFingerDown(f))
      return Fail("move: finger " + std::to_string(f) + " is not down; press it first");
    in.PushMove(f, p);
    e->RunFrames(1);
    return FingerReply(*e, f, p);
  });

  runner.AddCommand("hover", [e](const std::vector<std::string>& a) {
    Vector2 p;
    if (a.size() != 3 || !Number(a[1], p.x) || !Number(a[2], p.y)) return Fail("usage: hover X Y");
    // Moves the mouse without pressing, so no finger has to be down.
    InputSystem::Of(*e).PushMousePosition(p);
    e->RunFrames(1);
    return Json{{"ok", true}, {"widget", WidgetAt(p)}, {"frame", e->GetClock().frameCount}};
  });

  runner.AddCommand("release", [e](const std::vector<std::string>& a) {
    int f;
    if (a.size() > 2 || !FingerArg(a, 1, f)) return Fail("usage: release [FINGER]");
    InputSystem& in = InputSystem::Of(*e);
    if (!in.IsFingerDown(f)) return Fail("release: finger " + std::to_string(f) + " is not down");
    in.PushRelease(f);
    e->RunFrames(1);
    // The click is read after the release frame, since it is letting go that completes it.
    return Json{{"ok", true},
                {"finger", f},
                {"clicked", Clicked(in, f)},
                {"frame", e->GetClock().frameCount}};
  });

  runner.AddCommand("tap", [e, pointAndFinger](const std::vector<std::string>& a) {
    Vector2 p;
    int f;
    std::string err;
    if (!pointAndFinger(a, "usage: tap X Y [FINGER]", p, f, err)) return Fail(err);
    InputSystem& in = InputSystem::Of(*e);
    if (in.IsFingerDown(f))
      return Fail("tap: finger " + std::to_string(f) + " is already down; release it first");
    // Press and release go into separate frames, so the game sees the finger down for one frame.
    in.PushPress(f, p);
    e->RunFrames(1);
    // The finger is still where it went down, so one hit test answers both questions.
    Graphic* hit = UI::Raycast(p);
    bool over = hit != nullptr;
    // The path is copied before the release, because the click it causes may remove the node that
    // was hit.
    Json widget = hit ? Json(hit->GetNode()->Path()) : Json();
    in.PushRelease(f);
    e->RunFrames(1);
    return Json{{"ok", true},
                {"finger", f},
                {"overWidget", over},
                {"widget", widget},
                {"clicked", Clicked(in, f)},
                {"frame", e->GetClock().frameCount}};
  });

  // A key pressed in one frame and let go in the next, as a quick press on a keyboard is.
  runner.AddCommand("key", [e](const std::vector<std::string>& a) {
    KeyCode k = a.size() == 2 ? Input::KeyFromName(a[1]) : KeyCode::None;
    // Codes from Mouse0 upwards are refused, so this command cannot stand in for a mouse button.
    if (k == KeyCode::None || k >= KeyCode::Mouse0)
      return Fail("usage: key NAME (Space, Escape, Tab, LeftShift, Alpha1, A, F1, Slash, ...)");
    InputSystem& in = InputSystem::Of(*e);
    in.PushKey(k, true);
    e->RunFrames(1);
    in.PushKey(k, false);
    e->RunFrames(1);
    return Json{{"ok", true}, {"key", a[1]}, {"frame", e->GetClock().frameCount}};
  });
  // A key held down (LeftShift for Shift+Tab) until `key-up NAME`.
  runner.AddCommand("key-down", [e](const std::vector<std::string>& a) {
    KeyCode k = a.size() == 2 ? Input::KeyFromName(a[1]) : KeyCode::None;
    if (k == KeyCode::None || k >= KeyCode::Mouse0) return Fail("usage: key-down NAME");
    // Nothing lets the key go by itself: it stays down through later commands, which is how key
    // combinations are played.
    InputSystem::Of(*e).PushKey(k, true);
    e->RunFrames(1);
    return Json{{"ok", true}, {"key", a[1]}};
  });
  runner.AddCommand("key-up", [e](const std::vector<std::string>& a) {
    KeyCode k = a.size() == 2 ? Input::KeyFromName(a[1]) : KeyCode::None;
    if (k == KeyCode::None || k >= KeyCode::Mouse0) return Fail("usage: key-up NAME");
    InputSystem::Of(*e).PushKey(k, false);
    e->RunFrames(1);
    return Json{{"ok", true}, {"key", a[1]}};
  });

  runner.AddCommand("click", [e](const std::vector<std::string>& a) {
    if (a.size() != 2) return Fail("usage: click NODE/PATH");
    Node* n = FindAny(*e, a[1]);
    if (!n) return Fail("click: no node '" + a[1] + "'");
    Button* b = n->GetComponent<Button>();
    if (!b) return Fail("click: '" + n->Path() + "' has no Button");
    // FindAny returns inactive nodes too, so this is checked here and gets its own message.
    if (!n->ActiveInHierarchy()) return Fail("click: '" + n->Path() + "' is inactive");
    if (!b->IsInteractable())
      return Fail("click: the button '" + n->Path() + "' is not interactable");
    // Copied first, since what the button does may destroy the node.
    std::string path = n->Path();
    // No frame runs afterwards, so effects that wait for the next frame need a `frames` command
    // before they show.
    b->Press();
    return Json{{"ok", true}, {"clicked", path}};
  });
}

}  // namespace vel
