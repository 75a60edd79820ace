// Buttons, their click listeners, and the component methods content may wire to them.
#include <map>

#include "platform/log.h"
#include "platform/ui.h"

namespace vel {

// Turns a press into calls. Component methods are registered in a table under "Type.Method"; the
// codec looks up each call in content there, checks its argument and defers finding its target
// node. Button::Press plays the sound and invokes onClick, which runs the calls from content first
// and then the listeners added in code.
VEL_REGISTER_COMPONENT(Button, [](auto& f) {
  f.Add("interactable", &Button::interactable);
  f.Add("clickSound", &Button::clickSound);
  f.Add("targetGraphic", &Button::targetGraphic);
  f.Add("normalColor", &Button::normalColor);
  f.Add("pressedColor", &Button::pressedColor);
  f.Add("disabledColor", &Button::disabledColor);
  f.Add("onClick", &Button::onClick);
});

// ---- registered actions ----

namespace {
// A static inside the function is built on first use, so registrations that run during static
// initialisation find the table ready whatever order the source files start in.
std::map<std::string, UIActions::Method, std::less<>>& ActionTable() {
  static std::map<std::string, UIActions::Method, std::less<>> table;
  return table;
}

const char* ArgName(UIActions::Arg a) {
  switch (a) {
    case UIActions::Arg::None:
      return "no argument";
    case UIActions::Arg::Int:
      return "an integer \"arg\"";
    case UIActions::Arg::Float:
      return "a number \"arg\"";
    case UIActions::Arg::Bool:
      return "a true or false \"arg\"";
    case UIActions::Arg::String:
      return "a string \"arg\"";
  }
  return "?";
}

// Content without an "arg" arrives here as null, which fits None alone. Float also takes whole
// numbers, but Int refuses 1.5.
bool ArgFits(UIActions::Arg a, const Json& j) {
  switch (a) {
    case UIActions::Arg::None:
      return j.is_null();
    case UIActions::Arg::Int:
      return j.is_number_integer();
    case UIActions::Arg::Float:
      return j.is_number();
    case UIActions::Arg::Bool:
      return j.is_boolean();
    case UIActions::Arg::String:
      return j.is_string();
  }
  return false;
}
}  // namespace

// The key is built before m is moved from. A second registration replaces the value inside the
// same map entry, so pointers handed out by Find stay valid and lead to the new method.
void UIActions::Register(Method m) {
  std::string key = m.type + "." + m.name;
  if (ActionTable().count(key)) Log("UIActions: '" + key + "' registered twice; keeping the last");
  ActionTable()[key] = std::move(m);
}

const UIActions::Method* UIActions::Find(std::string_view call) {
  auto it = ActionTable().find(call);
  return it == ActionTable().end() ? nullptr : &it->second;
}

// ---- click listeners ----

int ButtonClickedEvent::AddListener(std::function<void()> f) {
  // Ids count up and are not reused after a removal, so an old id cannot remove a newer listener.
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(f));
  return id;
}

// Removing a listener during Invoke takes effect from the next press, because Invoke runs through
// its own copy.
void ButtonClickedEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ButtonClickedEvent::Invoke() {
  // Copies: a call may close the view that holds this button, destroying it.
  std::vector<UIAction> calls = this->calls;
  std::vector<std::pair<int, std::function<void()>>> listeners = listeners_;
  for (const UIAction& c : calls) {
    Node* target = c.target.Get();
    // The component is looked up at the moment of the call, so a target lost since loading, or
    // through an earlier call in this list, is logged and skipped while the rest still run.
    Component* comp = target ? target->GetComponentByName(c.method->type) : nullptr;
    if (!comp) {
      Log("Button: the target of '" + c.method->type + "." + c.method->name +
          "' is gone; call skipped");
      continue;
    }
    c.method->call(*comp, c.arg);
  }
  for (auto& l : listeners) l.second();
}

std::string FieldCodec<ButtonClickedEvent, void>::Read(const Json& j, ButtonClickedEvent& out,
                                                       LinkContext& ctx) {
  if (!j.is_array())
    return "expected an array of calls ({\"target\": PATH, \"call\": \"Type.Method\"})";
  out.calls.clear();
  // Sized up front because the deferred steps below keep pointers to the elements; growing the
  // vector call by call could move them and leave those pointers dangling.
  out.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& c = j[i];
    std::string at = "[" + std::to_string(i) + "]: ";
    if (!c.is_object()) return at + "expected an object";
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
        return at + "unknown key '" + it.key() + "'";
    if (!c.contains("call") || !c["call"].is_string())
      return at + "needs \"call\": \"Type.Method\"";
    std::string call = c["call"].get<std::string>();
    const UIActions::Method* m = UIActions::Find(call);
    if (!m)
      return at + "unknown action '" + call + "' (a method registered with VEL_REGISTER_ACTIONS)";
    Json arg = c.contains("arg") ? c["arg"] : Json();
    if (!ArgFits(m->arg, arg)) return at + "'" + call + "' takes " + ArgName(m->arg);
    if (!c.contains("target") || !c["target"].is_string())
      return at + "needs \"target\": the path of the node with " + m->type;
    std::string path = c["target"].get<std::string>();
    UIAction* slot = &out.calls[i];
    slot->method = m;
    slot->arg = arg;
    // The path is resolved later, when the nodes it may name can exist. Until then slot->target
    // stays unset, and both out.calls and ctx must stay in place, since the callback refers to
    // them.
    ctx.Defer([slot, path, m, &ctx] {
      Node* n = nullptr;
      std::string err;
      if (!ctx.ResolvePath(path, n, err)) return ctx.Error(err);
      if (!n->GetComponentByName(m->type))
        return ctx.Error("link '" + path + "' names a node without " + m->type);
      slot->target = n;
    });
  }
  return {};
}

Json FieldCodec<ButtonClickedEvent, void>::Write(const ButtonClickedEvent& e) {
  Json a = Json::array();
  for (const UIAction& c : e.calls) {
    Json o = Json::object();
    o["target"] = FieldCodec<Ref<Node>>::Write(c.target);
    o["call"] = c.method ? c.method->type + "." + c.method->name : std::string();
    // Leaving out a null argument matches the reader, which treats a missing "arg" as null.
    if (!c.arg.is_null()) o["arg"] = c.arg;
    a.push_back(o);
  }
  return a;
}

// ---- Button ----

Button::Button(const Button& o)
    : Component(o),
      interactable(o.interactable),
      clickSound(o.clickSound),
      targetGraphic(o.targetGraphic),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      onClick(o.onClick) {}

// A target graphic set in content is kept; otherwise the image on the same node is used, if there
// is one.
void Button::onCreate() {
  if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

bool Button::IsInteractable() const { return interactable && IsActiveAndEnabled(); }

// Returns whether the press was taken. The sound comes before onClick because a call may destroy
// this button, and after Invoke no member is touched.
bool Button::Press() {
  if (!IsInteractable()) return false;
  if (clickSound && Services::Available<IButtonSound>())
    Services::Get<IButtonSound>().OnButtonPressed(*this);
  onClick.Invoke();
  return true;
}

Color Button::CurrentTint() const {
  // Disabled wins over pressed, so a button switched off while held shows disabledColor.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace vel
