// Moons and stations from the satellite table.
#include "game/models/SatelliteFactory.h"

#include <array>
#include <cstring>

#include "game/models/BodyLook.h"
#include "game/models/BodyPainter.h"
#include "platform/json.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/tools.h"

namespace vel {

namespace {

// Turns a satellite name into a small model and paints moon surfaces. Build asks PlanetOf for the
// parent planet, sizes the model from that planet's radius and then branches on FindMoon: a name
// in kMoons becomes a textured sphere, another name becomes a station assembled through AddPart.
// The moon's material carries a texture path, and MoonTexture serves such a path by finding the
// name again and painting its MoonLook. Names link these steps and must match exactly.
struct Moon {
  const char* name;
  BodyLook::Kind kind;
  const char *a, *b, *c;
};

const Moon kMoons[] = {
    {"Sate_Moon", BodyLook::Kind::Rocky, "C8C6C2", "7A7874", "5A5856"},
    {"Sate_Phobos", BodyLook::Kind::Rocky, "9A8470", "5E4C3E", "3E3028"},
    {"Sate_Io", BodyLook::Kind::Rocky, "F2E27A", "C8A040", "E86A2A"},
    {"Sate_Europa", BodyLook::Kind::Ice, "F2EEE4", "C8B49A", "A88A6A"},
    {"Sate_Ganymede", BodyLook::Kind::Rocky, "B8AC9E", "6E6458", "DCD4C8"},
    {"Sate_Titan", BodyLook::Kind::Cloudy, "E8B058", "B87A30", "F2D090"},
    {"Sate_Titania", BodyLook::Kind::Rocky, "B4ACA8", "6A625E", "D2CCC8"},
    {"Sate_Triton", BodyLook::Kind::Ice, "F2D8D0", "B8A0A8", "FFFFFF"},
};

const Moon* FindMoon(const std::string& name) {
  for (const Moon& m : kMoons)
    if (name == m.name) return &m;
  return nullptr;
}

BodyLook MoonLook(const Moon& m) {
  BodyLook look;
  look.kind = m.kind;
  look.a = ColorTools::HexToColor(m.a);
  look.b = ColorTools::HexToColor(m.b);
  look.c = ColorTools::HexToColor(m.c);
  look.layers = 1;
  look.frequency = 3.0f;
  // The seed comes from the name alone, so a moon keeps its pattern: "Sate_Io" gives 7 * 31 + 73
  // ('I') = 290. Index 5 is the first letter after "Sate_".
  look.seed =
      static_cast<std::uint32_t>(std::strlen(m.name) * 31u + static_cast<unsigned>(m.name[5]));
  return look;
}

// The planet a satellite of the shipped table belongs to, or -1.
int PlanetOf(int galaxy, const std::string& name) {
  auto text = Resources::LoadText("JsonData/satellite_data");
  const Json* table = text ? text->AsJson() : nullptr;
  std::string key = "sateDataList" + std::to_string(galaxy);
  if (!table || !table->contains(key)) return -1;
  // The first entry with the name wins; one without planetIndex also gives -1, so Build returns
  // null for it.
  for (const Json& s : (*table)[key])
    if (s.value("name", std::string()) == name) return s.value("planetIndex", -1);
  return -1;
}

void AddPart(Node* parent, const char* name, std::shared_ptr<const Mesh> mesh, Color colour,
             Vector3 position, Vector3 scale, Vector3 euler = {}) {
  Node* n = Node::Create(name, parent);
  n->layer = parent->layer;
  n->SetLocalPosition(position);
  n->SetLocalScale(scale);
  n->SetLocalEulerAngles(euler);
  auto* r = n->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  // One material serves the parts of every station; the colour sits on the renderer, so parts can
  // still differ.
  static const auto lit = std::make_shared<Material>("Lit");
  r->sharedMaterial = lit;
  r->color = colour;
}

}  // namespace

std::shared_ptr<Picture> SatelliteFactory::MoonTexture(const std::string& path) {
  const std::string prefix = "Textures/Moons/";
  // Searching from position 0 can match only at the start, which makes this a prefix test.
  if (path.rfind(prefix, 0) != 0) return nullptr;
  const Moon* m = FindMoon(path.substr(prefix.size()));
  if (!m) return nullptr;
  return std::make_shared<Picture>(path, 128, 64,
                                   BodyPainter::ShellTexture(MoonLook(*m), 1, 128, 64));
}

std::unique_ptr<Node> SatelliteFactory::Build(int galaxy, const std::string& name) {
  int planet = PlanetOf(galaxy, name);
  if (planet < 0) return nullptr;
  float planetRadius = BodyLook::For(galaxy, planet).radius;
  auto root = std::make_unique<Node>(name);
  root->layer = 0;
  root->SetLocalPosition({planetRadius * 1.9f + 0.5f, 0, 0});
  if (FindMoon(name)) {
    Node* body = Node::Create("Body", root.get());
    // The 0.16 floor applies below a planet radius of about 0.59: radius 0.5 would give 0.135,
    // radius 1 gives 0.27.
    float size = std::max(0.16f, planetRadius * 0.27f);
    body->SetLocalScale(Vector3::One() * size);
    auto* r = body->AddComponent<MeshRenderer>();
    static const auto sphere = Mesh::MakeSphere(20, 10, 0.5f);
    r->mesh = sphere;
    auto material = std::make_shared<Material>("Lit");
    material->SetTexture("_MainTex", "Textures/Moons/" + name);
    r->sharedMaterial = material;
    return root;
  }
  // A built station: a hull, two solar wings and a beacon, in the galaxy's trim colour.
  Node* station = Node::Create("Station", root.get());
  float s = std::max(0.18f, planetRadius * 0.22f);
  station->SetLocalScale(Vector3::One() * s);
  static const std::array<const char*, 6> trims = {"E0E4EC", "F2C84A", "7AD8FF",
                                                   "FF8A6A", "9AF2A8", "D0A8FF"};
  // The length of the name picks the trim: 9 characters give 9 % 6 = 3, "FF8A6A". The modulo keeps
  // the index in range.
  Color trim = ColorTools::HexToColor(trims[static_cast<size_t>(name.size() % trims.size())]);
  auto cube = Mesh::Builtin("Cube");
  auto ico = Mesh::Builtin("Icosphere");
  // Offsets and scales are in the station's space and shrink with s: at planet radius 1, s is 0.22
  // and a wing's centre lies 0.95 * 0.22 = 0.209 from the middle.
  AddPart(station, "Hull", cube, Color{0.82f, 0.84f, 0.9f, 1}, {0, 0, 0}, {0.5f, 0.5f, 1.1f});
  AddPart(station, "WingL", cube, Color{0.2f, 0.32f, 0.75f, 1}, {-0.95f, 0, 0},
          {1.2f, 0.05f, 0.6f});
  AddPart(station, "WingR", cube, Color{0.2f, 0.32f, 0.75f, 1}, {0.95f, 0, 0}, {1.2f, 0.05f, 0.6f});
  AddPart(station, "Beacon", ico, trim, {0, 0.35f, 0.45f}, {0.3f, 0.3f, 0.3f});
  AddPart(station, "Dish", ico, trim, {0, 0, -0.7f}, {0.55f, 0.55f, 0.15f});
  return root;
}

}  // namespace vel
