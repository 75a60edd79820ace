// Headless commands. Each line is a command and its arguments separated by spaces; the last
// argument of "pref set" may contain spaces. Lines starting with '#' and blank lines are skipped.
#include "engine/headless/HeadlessRunner.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipMaker.h"
#include "engine/core/MemoryPrefStore.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/launch.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

namespace {
// Runs text commands against the engine and answers each with a JSON object. Run reads the lines,
// passes over blanks and comments, and hands the rest to Execute, which cuts them up with Split
// and tries the built-in commands, then those added through AddCommand, then the game's own.
// Arguments are parsed and range-checked before they reach the engine, and a bad one comes back as
// a Fail reply. Run counts failures by the reply's "ok" field, and the quit flag set by Execute
// ends its loop.
std::vector<std::string> Split(const std::string& line, size_t maxParts) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    // The last part allowed takes the rest of the line with its inner spaces: "a b c  d" with
    // maxParts 3 gives "a", "b" and "c  d".
    if (parts.size() + 1 == maxParts) {
      parts.push_back(line.substr(i));
      break;
    }
    size_t j = line.find(' ', i);
    if (j == std::string::npos) j = line.size();
    parts.push_back(line.substr(i, j - i));
    i = j;
  }
  return parts;
}

Json Fail(const std::string& why) { return Json{{"ok", false}, {"error", why}}; }

// Milliseconds to a tenth of a microsecond (a headless frame takes a few microseconds).
double Millis(double ms) { return std::round(ms * 1e4) / 1e4; }

Json SpreadJson(const FrameStats::Spread& s) {
  return Json{{"mean", Millis(s.mean)},
              {"median", Millis(s.median)},
              {"p95", Millis(s.p95)},
              {"min", Millis(s.min)},
              {"max", Millis(s.max)}};
}

// The `stats` reply: times over the window of recent frames, counters of the last frame.
Json StatsJson(const FrameStats& stats) {
  // Summarized once, so that all the figures in a reply belong to the same set of frames.
  FrameStats::Summary s = stats.Summarize();
  return Json{{"ok", true},
              {"frames", s.frames},
              {"window", FrameStats::kWindow},
              {"fps", std::round(s.fps * 10.0) / 10.0},
              {"frameMs", SpreadJson(s.frameMillis)},
              {"logicMs", SpreadJson(s.logicMillis)},
              {"renderMs", SpreadJson(s.renderMillis)},
              {"drawn", s.drawn},
              {"drawCalls", s.counters.drawCalls},
              {"instances", s.counters.instances},
              {"triangles", s.counters.triangles},
              {"points", s.counters.points},
              {"particles", s.counters.particles},
              {"uiQuads", s.counters.uiQuads}};
}
Json Ok() { return Json{{"ok", true}}; }

// A finite number (strtod also takes "inf" and "nan", which no command wants).
bool ToDouble(const std::string& s, double& out) {
  // strtod stops at the first character it cannot use, so `end` must have reached the terminator:
  // "1.5x" fails. Empty text would pass that test, hence the separate check.
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// The most one command may run: a day of game time, or that many frames at 60 a second.
constexpr double kMaxAdvanceSeconds = 86400.0;
// 86400 * 60 = 5184000, which fits the int that the `frames` command casts to.
constexpr long long kMaxFrames = 86400LL * 60;
constexpr double kMaxTimeScale = 100.0;
bool ToLong(const std::string& s, long long& out) {
  // The whole text must be used up: "12x" stops at the x and fails, and so does "+5", since
  // from_chars takes no plus sign.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "2026-12-23T10:00:00Z" (UTC) or milliseconds since 1970, within years 1970 to 9999.
bool ParseWallClock(const std::string& s, std::int64_t& ms) {
  long long n;
  // Plain digits are taken as milliseconds, so "2026" means about two seconds into 1970. A date
  // stops the integer parse at its first dash and falls through to the calendar form.
  if (ToLong(s, n)) {
    ms = n;
    return WallClockInRange(ms);
  }
  std::tm tm{};
  std::istringstream in(s);
  in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
  // tm_year counts from 1900, so 1970 is 70 and 9999 is 8099.
  if (in.fail() || tm.tm_year < 70 || tm.tm_year > 9999 - 1900) return false;
  // timegm reads the fields as UTC, so the time zone of the machine running the script does not
  // shift the result.
  ms = static_cast<std::int64_t>(timegm(&tm)) * 1000;
  return WallClockInRange(ms);
}
}  // namespace

// The cast yields null when the engine runs on another kind of device; the clock, timezone and
// language commands are then refused while the others still work. A headless device is tied to the
// engine's own clock here, so its wall time moves with the frames.
HeadlessRunner::HeadlessRunner(Engine& engine)
    : engine_(engine), device_(dynamic_cast<HeadlessDevice*>(&engine.GetDevice())) {
  if (device_) device_->SetClock(&engine.GetClock());
}

// Name and active flag are written for each node; tag, layer, position, components and children
// appear just where they differ from the default or exist, which keeps dumps short. Destroyed
// components and children are left out.
Json HeadlessRunner::DumpNode(const Node& node, int depth) {
  Json j = Json::object();
  j["name"] = node.name;
  j["active"] = node.ActiveSelf();
  // Written only when a node is active itself but switched off by a node above it, or the two
  // flags otherwise disagree.
  if (node.ActiveSelf() != node.ActiveInHierarchy())
    j["activeInHierarchy"] = node.ActiveInHierarchy();
  if (node.tag != "Untagged") j["tag"] = node.tag;
  if (node.layer != 0) j["layer"] = node.layer;
  Vector3 p = node.LocalPosition();
  if (!(p == Vector3{})) j["position"] = {p.x, p.y, p.z};
  Json comps = Json::array();
  for (int i = 0; i < node.ComponentCount(); ++i) {
    const Component* c = node.ComponentAt(i);
    if (!c->IsDestroyed()) comps.push_back(ComponentFieldsToJson(*c));
  }
  if (!comps.empty()) j["components"] = comps;
  // `depth` counts the levels still allowed below this node: with 1 the direct children are
  // written and theirs are not.
  if (depth > 0 && node.ChildCount() > 0) {
    Json kids = Json::array();
    for (int i = 0; i < node.ChildCount(); ++i)
      if (!node.Child(i)->IsDestroyed()) kids.push_back(DumpNode(*node.Child(i), depth - 1));
    j["children"] = kids;
  }
  return j;
}

// Tries the built-in commands first, so an added or game command with the same name as one of them
// is not reached. The reply is returned, not printed, so callers other than Run can use it.
Json HeadlessRunner::Execute(const std::string& rawLine) {
  std::string line = rawLine;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  std::vector<std::string> a = Split(line, 16);
  // A line that trimming leaves empty, such as a lone carriage return, is answered with ok.
  if (a.empty()) return Ok();
  const std::string& cmd = a[0];
  // True when at least n arguments follow the command name. It must be tested before a[n] is read,
  // which is why it stands first in the conditions below.
  auto need = [&](size_t n) { return a.size() >= n + 1; };

  if (cmd == "load") {
    if (!need(1)) return Fail("usage: load SCENE");
    // Collects what is logged during the load, so that the last line can serve as the reason in
    // the error reply.
    LogCapture capture(false);
    if (!engine_.Scenes().LoadSceneNow(a[1]))
      return Fail(capture.Lines().empty() ? "scene not loaded" : capture.Lines().back());
    return Json{{"ok", true}, {"scene", engine_.Scenes().ActiveSceneName()}};
  }
  if (cmd == "frames") {
    long long n = 1;
    // Without an argument one frame runs. The range is checked on the 64-bit value, before the
    // cast to int below could cut it.
    if (need(1) && (!ToLong(a[1], n) || n < 0 || n > kMaxFrames))
      return Fail("usage: frames N (0 to " + std::to_string(kMaxFrames) + ")");
    engine_.RunFrames(static_cast<int>(n));
    return Json{{"ok", true},
                {"frame", engine_.GetClock().frameCount},
                {"time", TicksToSeconds(engine_.GetClock().time)}};
  }
  if (cmd == "advance") {
    double s;
    if (!need(1) || !ToDouble(a[1], s) || s < 0 || s > kMaxAdvanceSeconds)
      return Fail("usage: advance SECONDS (a number from 0 to 86400; repeat it for longer)");
    engine_.Advance(s);
    return Json{{"ok", true},
                {"frame", engine_.GetClock().frameCount},
                {"time", TicksToSeconds(engine_.GetClock().time)}};
  }
  if (cmd == "settle") {
    // Waits for the background threads' work asked for so far: the pictures being painted
    // and the sound clips being made (a check that measures the frames, not the start-up).
    Resources::FinishBackgroundMakes();
    ClipMaker::Shared().Drain();
    return Ok();
  }
  if (cmd == "timescale") {
    double s;
    if (!need(1) || !ToDouble(a[1], s) || s < 0 || s > kMaxTimeScale)
      return Fail("usage: timescale X (a number from 0 to 100)");
    engine_.GetClock().timeScale = static_cast<float>(s);
    return Ok();
  }
  if (cmd == "stats") {
    if (need(1) && a[1] == "reset") {
      engine_.Stats().Reset();
      return Ok();
    }
    // An unknown word after `stats` is an error, so a misspelt "reset" does not pass for a plain
    // query.
    if (need(1)) return Fail("usage: stats | stats reset");
    return StatsJson(engine_.Stats());
  }
  if (cmd == "scene") return Json{{"ok", true}, {"scene", engine_.Scenes().ActiveSceneName()}};
  if (cmd == "clock" || cmd == "timezone" || cmd == "language") {
    if (!device_) return Fail("this engine's device is not settable");
    if (!need(1)) return Fail("usage: clock ISO8601Z|MILLIS, timezone MINUTES, language NAME");
    if (cmd == "clock") {
      std::int64_t ms;
      if (!ParseWallClock(a[1], ms))
        return Fail(
            "clock: expected 2026-12-23T10:00:00Z or milliseconds since 1970, from "
            "1970-01-01T00:00:00Z to 9999-12-31T23:59:59Z (0 to " +
            std::to_string(kMaxWallClockMillis) + ")");
      // The reply below reads the time back from the device, so it shows what the game will see.
      device_->SetUtcMillis(ms);
      return Json{{"ok", true}, {"utcMillis", device_->UtcNowMillis()}};
    }
    if (cmd == "timezone") {
      long long m;
      if (!ToLong(a[1], m) || m < -14 * 60 || m > 14 * 60)
        return Fail("timezone: minutes east of UTC, -840..840");
      device_->offsetMinutes = static_cast<int>(m);
      return Ok();
    }
    device_->language = a[1];
    return Ok();
  }
  if (cmd == "pause" || cmd == "focus") {
    // With no argument the flag is off; "0" and "false" turn it off as well, and other text counts
    // as on.
    bool on = need(1) && a[1] != "0" && a[1] != "false";
    if (cmd == "pause")
      engine_.SendAppPause(on);
    else
      engine_.SendAppFocus(on);
    return Ok();
  }
  if (cmd == "sound") {
    // sound log | sound save CLIP FILE | sound capture start | sound capture FILE
    AudioSystem& audio = AudioSystem::Of(engine_);
    if (need(1) && a[1] == "log") {
      Json events = Json::array();
      for (const AudioSystem::Event& e : audio.Events())
        events.push_back(Json{{"time", e.time},
                              {"what", std::string(e.what)},
                              {"clip", e.clip ? e.clip->Path() : std::string()},
                              {"volume", e.volume},
                              {"pitch", e.pitch},
                              {"loop", e.loop}});
      return Json{{"ok", true}, {"events", events}};
    }
    if (need(3) && a[1] == "save") {
      if (!Resources::IsSafePath(a[2])) return Fail("sound save: not a resource path");
      auto clip = Resources::LoadSound(a[2]);
      if (!clip) return Fail("sound save: no sound at '" + a[2] + "'");
      // Binary mode keeps the sound's bytes unchanged on platforms that translate line ends in
      // text files.
      std::ofstream out(a[3], std::ios::binary);
      if (!out || !out.write(reinterpret_cast<const char*>(clip->Data().data()),
                             static_cast<std::streamsize>(clip->Data().size())))
        return Fail("sound save: cannot write " + a[3]);
      return Json{{"ok", true}, {"file", a[3]}, {"seconds", ClipLength(clip.get())}};
    }
    if (need(2) && a[1] == "capture") {
      // "start" is a keyword here; another word is taken as the file to write the running capture
      // to.
      if (a[2] == "start") {
        audio.StartCapture();
        return Ok();
      }
      std::string error;
      if (!audio.Capturing())
        return Fail("sound capture: no capture running ('sound capture start')");
      if (!audio.WriteCapture(a[2], error)) return Fail("sound capture: " + error);
      return Json{{"ok", true}, {"file", a[2]}};
    }
    return Fail(
        "usage: sound log | sound save CLIP FILE | sound capture start | sound capture FILE");
  }
  if (cmd == "pref") {
    PrefStore& p = engine_.Prefs();
    if (need(2) && a[1] == "get") {
      // Only the in-memory store exposes its values with their types, so other stores cannot
      // answer this command.
      auto* m = dynamic_cast<MemoryPrefStore*>(&p);
      if (!m) return Fail("pref get: this store cannot report types");
      auto it = m->Values().find(a[2]);
      // A key that is not stored is reported as null with ok true, which tells it apart from a
      // stored 0 or empty text.
      Json v = nullptr;
      if (it != m->Values().end()) std::visit([&v](auto& x) { v = x; }, it->second);
      return Json{{"ok", true}, {"key", a[2]}, {"value", v}};
    }
    if (need(1) && a[1] == "set") {
      // The line is split again with a limit of 5 because the first split broke the value at its
      // spaces: "pref set string greeting hello  there" stores "hello  there" with both spaces.
      std::vector<std::string> s = Split(line, 5);
      if (s.size() < 5) return Fail("usage: pref set int|float|string KEY VALUE");
      bool stored = false;
      if (s[2] == "int") {
        long long v;
        // Parsed as 64 bits and then compared, so 2147483648 is refused and does not wrap to a
        // negative number.
        if (!ToLong(s[4], v) || v < INT32_MIN || v > INT32_MAX)
          return Fail("pref set int: not a 32-bit integer");
        stored = p.SetInt(s[3], static_cast<int>(v));
      } else if (s[2] == "float") {
        double v;
        if (!ToDouble(s[4], v)) return Fail("pref set float: not a number");
        stored = p.SetFloat(s[3], static_cast<float>(v));
      } else if (s[2] == "string") {
        stored = p.SetString(s[3], s[4]);
      } else {
        return Fail("pref set: type must be int, float or string");
      }
      // A value kept in memory only is not a success: whoever scripts the game must know it is lost
      // at exit.
      if (!stored) {
        std::string why = p.Status().writeError;
        return Fail("pref set: '" + s[3] + "' is kept for this run only, not saved (" +
                    (why.empty() ? "the store refused the write" : why) + ")");
      }
      return Ok();
    }
    if (need(2) && a[1] == "delete") {
      p.DeleteKey(a[2]);
      return Ok();
    }
    if (need(1) && a[1] == "keys") return Json{{"ok", true}, {"keys", p.Keys()}};
    return Fail(
        "usage: pref get KEY | pref set int|float|string KEY VALUE | pref delete KEY | pref keys");
  }
  if (cmd == "dump") {
    Node* n = engine_.Scenes().ActiveRoot();
    if (need(1)) {
      // A name is looked up by the scene manager first, then as a path under the active scene's
      // root, then under the persistent one; the first hit wins. Without a name the active scene
      // is dumped from its root.
      n = SceneManager::Find(a[1]);
      if (!n) n = engine_.Scenes().ActiveRoot()->Find(a[1]);
      if (!n) n = engine_.Scenes().PersistentRoot()->Find(a[1]);
      if (!n) return Fail("dump: no node '" + a[1] + "'");
    }
    return Json{{"ok", true}, {"node", DumpNode(*n)}};
  }
  if (cmd == "components") {
    // The content reference: every registered component type (or the named ones) with its
    // content fields in declared order and the value each takes when a file leaves it out.
    Json list = Json::array();
    const ComponentRegistry& registry = ComponentRegistry::Global();
    std::vector<std::string> names(a.begin() + 1, a.end());
    if (names.empty()) names = registry.Names();
    for (const std::string& name : names) {
      const ComponentType* type = registry.Find(name);
      // One unknown name fails the whole command, and the entries gathered so far are dropped.
      if (!type) return Fail("components: no component type '" + name + "'");
      // The defaults are read from a newly created component that belongs to no node: each field's
      // writer runs on it, and it is freed at the end of this pass.
      std::unique_ptr<Component> made = type->create();
      Json fields = Json::array();
      for (const auto& field : type->fields.Entries())
        fields.push_back(Json{{"name", field.name}, {"default", field.write(*made)}});
      list.push_back(Json{{"type", name}, {"fields", fields}});
    }
    return Json{{"ok", true}, {"components", list}};
  }
  if (cmd == "quit") {
    // The game is told first; the flag then stops Run once the reply to `quit` has been written.
    engine_.SendAppQuit();
    quit_ = true;
    return Ok();
  }
  // Searched in the order of adding, so the first of two commands with one name answers. The
  // handler gets the command name itself as a[0].
  for (auto& [name, handler] : extra_)
    if (name == cmd) return handler(a);
  if (const GameCommands::Handler* game = GameCommands::Find(cmd)) return (*game)(a);
  return Fail("unknown command '" + cmd + "'");
}

int HeadlessRunner::Run(std::istream& in, std::ostream& out) {
  int failures = 0;
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') continue;
    Json r = Execute(line);
    // A reply with no "ok" field also counts as a failure.
    if (!r.value("ok", false)) ++failures;
    // Flushed after each reply, so a program driving the runner through a pipe can wait for one
    // answer before sending the next command.
    out << ToCompactJson(r) << '\n' << std::flush;  // bytes that are not UTF-8 as U+FFFD
  }
  return failures;
}

}  // namespace vel
