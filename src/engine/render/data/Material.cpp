// Materials: named shader properties, and how scene files write them.
#include "platform/log.h"
#include "platform/render.h"

namespace vel {

namespace {
// GetTexture returns a reference, so its "not found" answer needs a string that outlives the call.
const std::string kNoTexture;

// Decides whether Read takes a string value as a picture path or a hex colour. The match is
// case-sensitive: "_MainTex" is a path, while "_maintex" is parsed as a colour.
bool IsTextureName(std::string_view name) {
  return name.ends_with("Tex") || name.ends_with("Texture");
}

// These names must stay the ones Read accepts for "blend", or a written material would no longer
// load.
const char* BlendName(BlendMode b) {
  switch (b) {
    case BlendMode::Transparent:
      return "Transparent";
    case BlendMode::Additive:
      return "Additive";
    default:
      return "Opaque";
  }
}
}  // namespace

// The pointer goes straight into properties_, so it holds only until Slot appends a new property.
const Material::Property* Material::Find(std::string_view name) const {
  for (const Property& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

// Finds or appends the property, so names stay unique and keep the order of their first use. The
// version rises on every call, even when the caller then stores an equal value. A property set
// under another kind is retyped in place: after SetColor, a SetFloat on the same name makes
// GetColor answer white.
Material::Property& Material::Slot(std::string_view name, Kind kind) {
  ++version_;
  for (Property& p : properties_)
    if (p.name == name) {
      p.kind = kind;
      return p;
    }
  Property p;
  p.name = std::string(name);
  p.kind = kind;
  properties_.push_back(std::move(p));
  return properties_.back();
}

void Material::SetColor(std::string_view name, Color c) {
  Slot(name, Kind::Color).value = {c.r, c.g, c.b, c.a};
}

Color Material::GetColor(std::string_view name) const {
  const Property* p = Find(name);
  if (!p || p->kind != Kind::Color) return Color::White();
  return {p->value.x, p->value.y, p->value.z, p->value.w};
}

void Material::SetFloat(std::string_view name, float v) { Slot(name, Kind::Float).value = {v}; }

float Material::GetFloat(std::string_view name, float fallback) const {
  const Property* p = Find(name);
  return p && p->kind == Kind::Float ? p->value.x : fallback;
}

void Material::SetVector(std::string_view name, Vector4 v) { Slot(name, Kind::Vector).value = v; }

// Unlike the other getters this ignores the kind, so a Color property reads as its r, g, b, a in
// x, y, z, w.
Vector4 Material::GetVector(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->value : Vector4{};
}

void Material::SetTexture(std::string_view name, std::string_view path) {
  if (!Find(name)) {
    // A new property may move the others, and `path` may be one of their textures: copy it first.
    std::string copy(path);
    Slot(name, Kind::Texture).texture = std::move(copy);
    return;
  }
  // An existing slot stays where it is, so `path` remains valid here even when it views another
  // property's text.
  Slot(name, Kind::Texture).texture.assign(path);
}

const std::string& Material::GetTexture(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == Kind::Texture ? p->texture : kNoTexture;
}

// Returns an error text, empty on success. The material is built aside and handed to `out` only at
// the end, so a failed read leaves the old one in place. Keys other than the five settings become
// properties whose kind follows from the JSON value.
std::string FieldCodec<std::shared_ptr<Material>>::Read(const Json& j,
                                                        std::shared_ptr<Material>& out,
                                                        LinkContext&) {
  if (j.is_null()) {
    out = nullptr;
    return {};
  }
  if (!j.is_object()) return "expected a material object ({\"shader\": \"Lit\", ...})";
  auto m = std::make_shared<Material>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    // The setting names are tested before the value's type, so content cannot define a shader
    // property called, say, "queue".
    if (key == "shader") {
      if (!v.is_string()) return "shader: expected a shader name";
      m->shader = v.get<std::string>();
    } else if (key == "blend") {
      std::string b = v.is_string() ? v.get<std::string>() : "";
      if (b == "Opaque")
        m->blend = BlendMode::Opaque;
      else if (b == "Transparent")
        m->blend = BlendMode::Transparent;
      else if (b == "Additive")
        m->blend = BlendMode::Additive;
      else
        return "blend: expected \"Opaque\", \"Transparent\" or \"Additive\"";
    } else if (key == "queue") {
      if (!v.is_number_integer()) return "queue: expected an integer";
      m->renderQueue = v.get<int>();
    } else if (key == "colorProperty") {
      if (!v.is_string()) return "colorProperty: expected a property name";
      m->colorProperty = v.get<std::string>();
    } else if (key == "doubleSided") {
      if (!v.is_boolean()) return "doubleSided: expected true or false";
      m->doubleSided = v.get<bool>();
    } else if (v.is_number()) {
      // Whole numbers land here too: 2 is stored as 2.0.
      m->SetFloat(key, v.get<float>());
    } else if (v.is_string() && IsTextureName(key)) {
      m->SetTexture(key, v.get<std::string>());
    } else if (v.is_string()) {
      Color c;
      if (!ColorTools::TryParseHex(v.get<std::string>(), c))
        return key + ": expected a hex colour (\"RRGGBB\" or \"RRGGBBAA\")";
      m->SetColor(key, c);
    } else if (v.is_array() && v.size() == 4) {
      Vector4 vec;
      float* f = &vec.x;
      for (size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number()) return key + ": expected four numbers";
        f[i] = v[i].get<float>();
      }
      m->SetVector(key, vec);
    } else {
      return key + ": expected a number, a hex colour, a picture path or four numbers";
    }
  }
  out = std::move(m);
  return {};
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m) {
  if (!m) return nullptr;
  Json o = Json::object();
  o["shader"] = m->shader;
  o["blend"] = BlendName(m->blend);
  // A negative queue is left out, so reading the result keeps the value a new Material starts
  // with.
  if (m->renderQueue >= 0) o["queue"] = m->renderQueue;
  if (m->doubleSided) o["doubleSided"] = true;
  if (!m->colorProperty.empty()) o["colorProperty"] = m->colorProperty;
  for (const Material::Property& p : m->Properties()) {
    // The kind itself is not written. Read works it out again from the JSON value and, for
    // strings, from the name, so a texture needs a name ending in "Tex" or "Texture" to come back
    // as one.
    switch (p.kind) {
      case Material::Kind::Float:
        o[p.name] = p.value.x;
        break;
      case Material::Kind::Color:
        o[p.name] = FieldCodec<Color>::Write({p.value.x, p.value.y, p.value.z, p.value.w});
        break;
      case Material::Kind::Vector:
        o[p.name] = FieldCodec<Vector4>::Write(p.value);
        break;
      case Material::Kind::Texture:
        o[p.name] = p.texture;
        break;
    }
  }
  return o;
}

}  // namespace vel
