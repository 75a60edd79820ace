// Component types as content: every component type registers its name and a table of its content
// fields, so scene files and templates (JSON node trees under assets/) can create it and fill
// it, dumps can print it and Instantiate can copy it. Fields that link to nodes or components
// name them by a path inside the template ("Panel/CloseBtn"); links are resolved after the whole
// tree exists.
//
//   VEL_REGISTER_COMPONENT(Spinner, [](auto& f) {
//     f.Add("speed", &Spinner::speed);
//     f.Add("target", &Spinner::target);   // Ref<Node>: a path in the template
//   });
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tools.h"

namespace vel {

// Maps nodes of an original tree to their copies (Instantiate) or resolves template paths (load).
class LinkContext {
 public:
  virtual ~LinkContext() = default;
  // The node a link names. Returns false when the path names nothing (error filled in).
  virtual bool ResolvePath(const std::string& path, Node*& out, std::string& error) = 0;
  // Defers work until every node of the tree exists.
  virtual void Defer(std::function<void()> f) = 0;
  // Reports a problem found by deferred work (the load then fails with it).
  virtual void Error(const std::string& error) = 0;
};

// Remaps a node of the original tree to its copy; nodes outside the tree map to themselves.
using NodeRemap = std::function<Node*(Node*)>;

template <class M, class = void>
struct FieldCodec;

// How records (small structs inside a field, such as a prize entry) list their fields:
//   struct Prize { int amount; std::string picture;
//     static void ContentFields(FieldList<Prize>& f) { f.Add("amount", &Prize::amount); ... } };
template <class Owner>
class FieldList {
 public:
  struct Entry {
    std::string name;
    std::function<std::string(Owner&, const Json&, LinkContext&)> read;  // "" or an error
    std::function<Json(const Owner&)> write;
    std::function<void(Owner&, const NodeRemap&)> remap;
  };

  template <class M>
  FieldList& Add(std::string name, M Owner::*member) {
    Entry e;
    e.name = name;
    e.read = [member](Owner& o, const Json& j, LinkContext& ctx) {
      return FieldCodec<M>::Read(j, o.*member, ctx);
    };
    e.write = [member](const Owner& o) { return FieldCodec<M>::Write(o.*member); };
    e.remap = [member](Owner& o, const NodeRemap& r) { FieldCodec<M>::Remap(o.*member, r); };
    entries_.push_back(std::move(e));
    return *this;
  }
  void AddEntry(Entry e) { entries_.push_back(std::move(e)); }
  const std::vector<Entry>& Entries() const { return entries_; }
  const Entry* Find(std::string_view name) const {
    for (auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }

 private:
  std::vector<Entry> entries_;
};

// Field codecs: how a C++ member type reads from and writes to JSON content.
template <class M>
struct ScalarCodec {
  static std::string Read(const Json& j, M& out, LinkContext&) {
    if constexpr (std::is_same_v<M, bool>) {
      if (!j.is_boolean()) return "expected true or false";
      out = j.get<bool>();
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (!j.is_string()) return "expected a string";
      out = j.get<std::string>();
    } else if constexpr (std::is_enum_v<M>) {
      if (!j.is_number_integer()) return "expected an integer";
      out = static_cast<M>(j.get<long long>());
    } else if constexpr (std::is_integral_v<M>) {
      if (!j.is_number_integer()) return "expected an integer";
      out = j.get<M>();
    } else {
      if (!j.is_number()) return "expected a number";
      out = j.get<M>();
    }
    return {};
  }
  static Json Write(const M& v) {
    if constexpr (std::is_enum_v<M>)
      return static_cast<long long>(v);
    else
      return v;
  }
  static void Remap(M&, const NodeRemap&) {}
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M> || std::is_enum_v<M>>>
    : ScalarCodec<M> {};
template <>
struct FieldCodec<std::string> : ScalarCodec<std::string> {};

template <>
struct FieldCodec<Color> {
  static std::string Read(const Json& j, Color& out, LinkContext&) {
    if (!j.is_string() || !ColorTools::TryParseHex(j.get<std::string>(), out))
      return "expected a hex colour (\"RRGGBB\" or \"RRGGBBAA\")";
    return {};
  }
  static Json Write(const Color& c) {
    std::string hex = ColorTools::ColorToHex(c);
    if (c.a < 1.0f) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      unsigned a = Color::ToByte(c.a);
      hex += kDigits[a >> 4];
      hex += kDigits[a & 15];
    }
    return hex;
  }
  static void Remap(Color&, const NodeRemap&) {}
};

template <class V, int N>
struct VectorCodec {
  static std::string Read(const Json& j, V& out, LinkContext&) {
    if (!j.is_array() || j.size() != N)
      return "expected an array of " + std::to_string(N) + " numbers";
    float* f = &out.x;
    for (int i = 0; i < N; ++i) {
      if (!j[static_cast<size_t>(i)].is_number()) return "expected numbers";
      f[i] = j[static_cast<size_t>(i)].template get<float>();
    }
    return {};
  }
  static Json Write(const V& v) {
    const float* f = &v.x;
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(f[i]);
    return a;
  }
  static void Remap(V&, const NodeRemap&) {}
};
template <>
struct FieldCodec<Vector2> : VectorCodec<Vector2, 2> {};
template <>
struct FieldCodec<Vector3> : VectorCodec<Vector3, 3> {};
template <>
struct FieldCodec<Vector4> : VectorCodec<Vector4, 4> {};

// Quaternions are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static std::string Read(const Json& j, Quaternion& out, LinkContext& ctx) {
    Vector3 e;
    std::string err = FieldCodec<Vector3>::Read(j, e, ctx);
    if (err.empty()) out = Quaternion::Euler(e);
    return err;
  }
  static Json Write(const Quaternion& q) { return FieldCodec<Vector3>::Write(q.EulerAngles()); }
  static void Remap(Quaternion&, const NodeRemap&) {}
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static std::string Read(const Json& j, std::vector<E>& out, LinkContext& ctx) {
    if (!j.is_array()) return "expected an array";
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      std::string err = FieldCodec<E>::Read(j[i], out[i], ctx);
      if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
    }
    return {};
  }
  static Json Write(const std::vector<E>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<E>::Write(e));
    return a;
  }
  static void Remap(std::vector<E>& v, const NodeRemap& r) {
    for (auto& e : v) FieldCodec<E>::Remap(e, r);
  }
};

// Links: a path inside the template ("" or null for none). Ref<Node> names the node; Ref<T> of a
// component type names the node that carries the T.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string Read(const Json& j, Ref<T>& out, LinkContext& ctx) {
    out = nullptr;
    if (j.is_null()) return {};
    if (!j.is_string()) return "expected a node path";
    std::string path = j.get<std::string>();
    if (path.empty()) return {};
    Ref<T>* slot = &out;
    ctx.Defer([slot, path, &ctx] {
      Node* n = nullptr;
      std::string err;
      if (!ctx.ResolvePath(path, n, err)) return ctx.Error(err);
      if constexpr (std::is_same_v<T, Node>) {
        *slot = n;
      } else {
        T* c = n->GetComponent<T>();
        if (!c)
          return ctx.Error("link '" + path + "' names a node without " +
                           std::string(T::ClassTypeName()));
        *slot = c;
      }
    });
    return {};
  }
  static Json Write(const Ref<T>& r) {
    T* p = r.Get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, Node>)
      return p->Path();
    else
      return p->GetNode() ? p->GetNode()->Path() : std::string();
  }
  static void Remap(Ref<T>& r, const NodeRemap& remap) {
    T* p = r.Get();
    if (!p) return;
    if constexpr (std::is_same_v<T, Node>) {
      r = remap(p);
    } else {
      Node* from = p->GetNode();
      Node* to = remap(from);
      if (to == from) return;
      // The component at the same position among its node's components of type T.
      std::vector<T*> a, b;
      from->GetComponents(a);
      to->GetComponents(b);
      for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] == p) r = b[i];
    }
  }
};

// Records with a static ContentFields(FieldList<R>&).
template <class R>
struct FieldCodec<R, std::void_t<decltype(R::ContentFields(std::declval<FieldList<R>&>()))>> {
  static const FieldList<R>& List() {
    static const FieldList<R> list = [] {
      FieldList<R> l;
      R::ContentFields(l);
      return l;
    }();
    return list;
  }
  static std::string Read(const Json& j, R& out, LinkContext& ctx) {
    if (!j.is_object()) return "expected an object";
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto* e = List().Find(it.key());
      if (!e) return "unknown field '" + it.key() + "'";
      std::string err = e->read(out, it.value(), ctx);
      if (!err.empty()) return it.key() + ": " + err;
    }
    return {};
  }
  static Json Write(const R& r) {
    Json o = Json::object();
    for (auto& e : List().Entries()) o[e.name] = e.write(r);
    return o;
  }
  static void Remap(R& r, const NodeRemap& remap) {
    for (auto& e : List().Entries()) e.remap(r, remap);
  }
};

// One registered component type.
struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  FieldList<Component> fields;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Global();

  template <class T>
  void Register(const std::function<void(FieldList<T>&)>& describe) {
    FieldList<T> typed;
    if (describe) describe(typed);
    ComponentType type;
    type.name = std::string(T::ClassTypeName());
    type.create = [] { return std::make_unique<T>(); };
    type.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    for (auto& e : typed.Entries()) {
      // Wrap the typed entry so the registry can call it on a Component.
      FieldList<Component>::Entry w;
      w.name = e.name;
      auto read = e.read;
      auto write = e.write;
      auto remap = e.remap;
      w.read = [read](Component& c, const Json& j, LinkContext& ctx) {
        return read(static_cast<T&>(c), j, ctx);
      };
      w.write = [write](const Component& c) { return write(static_cast<const T&>(c)); };
      w.remap = [remap](Component& c, const NodeRemap& r) { remap(static_cast<T&>(c), r); };
      type.fields.AddEntry(std::move(w));
    }
    Add(std::move(type));
  }
  const ComponentType* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  void Add(ComponentType type);
  std::map<std::string, ComponentType, std::less<>> types_;
};

// Content fields of a live component as a JSON object (for dumps).
Json ComponentFieldsToJson(const Component& c);

namespace detail {
template <class T>
struct ComponentRegistration {
  explicit ComponentRegistration(const std::function<void(FieldList<T>&)>& describe) {
    ComponentRegistry::Global().Register<T>(describe);
  }
};
}  // namespace detail

#define VEL_CONCAT_INNER(a, b) a##b
#define VEL_CONCAT(a, b) VEL_CONCAT_INNER(a, b)
// Registers a component type at start-up (the libraries are linked whole, so this always runs).
// The object is numbered by __COUNTER__, so registrations stay apart when a unity build compiles
// several sources as one.
#define VEL_REGISTER_COMPONENT(Type, ...)                                              \
  static const ::vel::detail::ComponentRegistration<Type> VEL_CONCAT(velRegistration_, \
                                                                     __COUNTER__) {    \
    __VA_ARGS__                                                                        \
  }

}  // namespace vel
