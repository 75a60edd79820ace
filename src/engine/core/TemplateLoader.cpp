// Node trees from JSON content, the component registry, and Instantiate.
#include "engine/core/TemplateLoader.h"

#include <map>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/LayerTable.h"
#include "platform/content.h"
#include "platform/log.h"

namespace vel {

// ---- layers ----

int TemplateLoader::NameToLayer(std::string_view name) {
  return LayerTable::Current().NameToLayer(name);
}

std::string TemplateLoader::LayerToName(int layer) {
  return LayerTable::Current().LayerToName(layer);
}

// ---- building ----

namespace {
// Holds the state of one BuildNode call: the root that link paths start from, the first error
// reported, and the work that must wait until the whole tree exists. Every field reader gets it
// through AddComponent.
class BuildContext : public LinkContext {
 public:
  BuildContext(Node* root, std::string source) : root_(root), source_(std::move(source)) {}

  // Paths start at the template root, not at the node whose component holds the link. A node that
  // is still to be built cannot be found yet, so a link that may point forward has to be resolved
  // from a function passed to Defer. On failure `out` is null and the message goes back to the
  // caller; it is not recorded in the `error` member.
  bool ResolvePath(const std::string& path, Node*& out, std::string& error) override {
    // "" or "." is the template root; otherwise a path below it.
    out = (path == ".") ? root_ : root_->Find(path);
    if (!out) error = "link '" + path + "' names no node below '" + root_->name + "'";
    return out != nullptr;
  }
  void Defer(std::function<void()> f) override { deferred_.push_back(std::move(f)); }
  void Error(const std::string& e) override {
    // Keeps the first message and ignores later ones. The source is added here, so BuildNode can
    // return the text as it is.
    if (error.empty()) error = source_ + ": " + e;
  }
  // Runs in the order of the Defer calls and does not stop at an Error; BuildNode looks at `error`
  // only after the last one.
  void RunDeferred() {
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
  }

  std::string error;

 private:
  Node* root_;
  std::string source_;
  std::vector<std::function<void()>> deferred_;
};

std::string Where(const std::string& source, const std::string& path) {
  return source + " at node '" + path + "'";
}

// Creates the component `cj` describes ({"type": ..., fields}) on `node`; returns an error or "".
std::string AddComponent(Node& node, const Json& cj, BuildContext& ctx) {
  // Callers must have made sure that "type" is a string, since get would throw otherwise. FillNode
  // checks it for "components" entries and writes it itself for "rect".
  std::string typeName = cj["type"].get<std::string>();
  const ComponentType* type = ComponentRegistry::Global().Find(typeName);
  if (!type) return "unknown component type '" + typeName + "'";
  // The component stays owned here until every field has been read, so an error return destroys it
  // and the node never holds a half-filled one. Fields absent from the JSON keep what create()
  // gave them.
  std::unique_ptr<Component> c = type->create();
  for (auto f = cj.begin(); f != cj.end(); ++f) {
    if (f.key() == "type") continue;
    // Handled before the field table is searched, so a content field registered under the name
    // "enabled" would never be read from here.
    if (f.key() == "enabled") {
      if (!f.value().is_boolean()) return typeName + ".enabled must be true or false";
      c->SetEnabled(f.value().get<bool>());
      continue;
    }
    const auto* field = type->fields.Find(f.key());
    if (!field) return "unknown field '" + f.key() + "' of " + typeName;
    std::string fe = field->read(*c, f.value(), ctx);
    if (!fe.empty()) return typeName + "." + f.key() + ": " + fe;
  }
  node.AttachComponent(std::move(c));
  return {};
}

// Builds `j` into `node` (already named); returns an error or "".
std::string FillNode(Node& node, const Json& j, const std::string& path, const std::string& source,
                     BuildContext& ctx) {
  if (!j.is_object()) return Where(source, path) + ": a node must be an object";
  // Keys come in the Json object's own order, so no branch may count on another key having been
  // applied already.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    std::string err;
    // The caller named the node when it created it. A name that is not a string counts as missing
    // there and gives "Node".
    if (key == "name") {
      continue;
    } else if (key == "tag") {
      if (!v.is_string())
        err = "tag must be a string";
      else
        node.tag = v.get<std::string>();
    } else if (key == "layer") {
      // A whole number is stored without asking the LayerTable, while a name must be known to it
      // (-1 means unknown). A number such as 2.0 is not an integer to the parser and ends in the
      // error.
      if (v.is_number_integer())
        node.layer = v.get<int>();
      else if (v.is_string() && TemplateLoader::NameToLayer(v.get<std::string>()) >= 0)
        node.layer = TemplateLoader::NameToLayer(v.get<std::string>());
      else
        err = "layer must be a number or a known layer name";
    } else if (key == "active") {
      if (!v.is_boolean())
        err = "active must be true or false";
      else
        node.SetActive(v.get<bool>());
    } else if (key == "position" || key == "scale" || key == "rotation") {
      Vector3 vec;
      err = FieldCodec<Vector3>::Read(v, vec, ctx);
      if (err.empty()) {
        if (key == "position")
          node.SetLocalPosition(vec);
        else if (key == "scale")
          node.SetLocalScale(vec);
        else
          node.SetLocalEulerAngles(vec);
      }
    } else if (key == "components") {
      if (!v.is_array()) err = "components must be an array";
      // The first bad entry ends the loop through `err`. Components attached before it stay on the
      // node, which does no harm because BuildNode gives up the whole tree on an error.
      for (size_t i = 0; err.empty() && v.is_array() && i < v.size(); ++i) {
        if (!v[i].is_object() || !v[i].contains("type") || !v[i]["type"].is_string())
          err = "component " + std::to_string(i) + " needs a \"type\"";
        else
          err = AddComponent(node, v[i], ctx);
      }
    } else if (key == "rect") {
      // A widget's rectangle: the fields of a RectTransform component.
      if (!v.is_object() || v.contains("type")) {
        err = "rect must be an object of RectTransform fields";
      } else {
        // Works on a copy because `v` is const and AddComponent needs a "type". The check above
        // refuses a "type" in the content, which this would silently overwrite.
        Json cj = v;
        cj["type"] = "RectTransform";
        err = AddComponent(node, cj, ctx);
      }
    } else if (key == "children") {
      if (!v.is_array()) {
        err = "children must be an array";
      } else {
        for (const Json& cj : v) {
          std::string childName = cj.is_object() && cj.contains("name") && cj["name"].is_string()
                                      ? cj["name"].get<std::string>()
                                      : "Node";
          Node* child = Node::Create(childName, &node);
          // The root's path is "", so it adds nothing: child "A" of the root gets the path "A" and
          // its child "B" gets "A/B".
          std::string childPath = path.empty() ? childName : path + "/" + childName;
          std::string ce = FillNode(*child, cj, childPath, source, ctx);
          // Returned directly because the nested call has already put the source and node path in
          // front; going through the return below would add them twice.
          if (!ce.empty()) return ce;
        }
      }
    } else {
      err = "unknown key '" + key + "'";
    }
    if (!err.empty()) return Where(source, path.empty() ? node.name : path) + ": " + err;
  }
  return {};
}
}  // namespace

TemplateResult TemplateLoader::BuildNode(const Json& nodeJson, const std::string& source) {
  TemplateResult r;
  std::string name =
      nodeJson.is_object() && nodeJson.contains("name") && nodeJson["name"].is_string()
          ? nodeJson["name"].get<std::string>()
          : "Node";
  auto root = std::make_unique<Node>(name);
  BuildContext ctx(root.get(), source);
  std::string err = FillNode(*root, nodeJson, "", source, ctx);
  if (err.empty()) {
    // Only now does every node exist, so links to nodes listed later can be found. Reading
    // ctx.error afterwards also picks up errors reported while the tree was being filled.
    ctx.RunDeferred();
    err = ctx.error;
  }
  // On an error r.root stays null and the partly built tree is destroyed with the local `root`, so
  // callers get either a whole tree or a message.
  if (!err.empty()) {
    r.error = err;
    return r;
  }
  r.root = std::move(root);
  return r;
}

TemplateResult TemplateLoader::BuildScene(const Json& sceneJson, const std::string& source) {
  TemplateResult r;
  if (!sceneJson.is_object() || !sceneJson.contains("nodes") || !sceneJson["nodes"].is_array()) {
    r.error = source + ": a scene file is an object with a \"nodes\" array";
    return r;
  }
  // Refuses other keys, so a misspelled or misplaced one is reported and not silently dropped.
  for (auto it = sceneJson.begin(); it != sceneJson.end(); ++it)
    if (it.key() != "nodes") {
      r.error = source + ": unknown key '" + it.key() + "' (a scene file holds \"nodes\")";
      return r;
    }
  // Wraps the array as the children of a made-up root, so scenes follow the same path as
  // templates. Link paths and messages then start at the top-level nodes.
  Json rootJson = Json::object();
  rootJson["name"] = "<scene>";
  rootJson["children"] = sceneJson["nodes"];
  return BuildNode(rootJson, source);
}

// ---- registry ----

ComponentRegistry& ComponentRegistry::Global() {
  // Created on first use, so types can be added during static initialisation, whatever order the
  // source files are initialised in.
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(ComponentType type) {
  std::string name = type.name;
  if (types_.count(name)) Log("Components: type '" + name + "' registered twice; keeping the last");
  // A repeated name overwrites the entry in place, so a pointer that Find returned earlier then
  // shows the new type.
  types_[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> n;
  for (auto& [k, v] : types_) n.push_back(k);
  return n;
}

// Writes the same shape that AddComponent reads. A component whose type is not registered yields
// just "type" and "enabled".
Json ComponentFieldsToJson(const Component& c) {
  Json o = Json::object();
  o["type"] = std::string(c.TypeName());
  o["enabled"] = c.Enabled();
  if (const ComponentType* t = ComponentRegistry::Global().Find(c.TypeName()))
    for (auto& f : t->fields.Entries()) o[f.name] = f.write(c);
  return o;
}

// ---- Instantiate ----

namespace {
// First pass of Instantiate: copies node state and components depth-first, and records each
// original node with its copy in `map` and each new component in `made`. The name is not copied
// here because `to` was created with it.
void CopyTree(const Node& from, Node& to, std::unordered_map<const Node*, Node*>& map,
              std::vector<std::pair<Component*, const ComponentType*>>& made) {
  map[&from] = &to;
  to.tag = from.tag;
  to.layer = from.layer;
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  to.SetActive(from.ActiveSelf());
  for (int i = 0; i < from.ComponentCount(); ++i) {
    const Component* c = from.ComponentAt(i);
    if (c->IsDestroyed()) continue;
    const ComponentType* type = ComponentRegistry::Global().Find(c->TypeName());
    if (!type) {
      Log("Instantiate: component type '" + std::string(c->TypeName()) + "' on '" + from.Path() +
          "' is not registered and was not copied");
      continue;
    }
    // Links in the clone may still point into the original tree; Instantiate redirects them once
    // `map` is complete.
    Component* copy = to.AttachComponent(type->clone(*c));
    made.emplace_back(copy, type);
  }
  for (int i = 0; i < from.ChildCount(); ++i) {
    const Node* ch = from.Child(i);
    if (ch->IsDestroyed()) continue;
    Node* n = Node::Create(ch->name, &to);
    CopyTree(*ch, *n, map, made);
  }
}
}  // namespace

Node* Instantiate(const Node& original, Node* parent) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // Build detached, so no hook runs before every copy and link exists.
  auto holder = std::make_unique<Node>("<instantiate>");
  Node* copy = Node::Create(original.name, holder.get());
  std::unordered_map<const Node*, Node*> map;
  std::vector<std::pair<Component*, const ComponentType*>> made;
  CopyTree(original, *copy, map, made);
  // A node inside the copied tree is swapped for its copy. Any other node, and null, is not in the
  // map and comes back unchanged, so links leading out of the tree keep their target.
  NodeRemap remap = [&map](Node* n) -> Node* {
    auto it = map.find(n);
    return it == map.end() ? n : it->second;
  };
  for (auto& [c, type] : made)
    for (auto& f : type->fields.Entries()) f.remap(*c, remap);
  // Moves the copy out of `holder` before that is destroyed on return, and before AwakenTree, so
  // that hooks find it in its final place.
  copy->SetParent(parent ? parent : e->Scenes().ActiveRoot(), false);
  e->Scenes().AwakenTree(copy);
  return copy;
}

}  // namespace vel
