// Moons and stations from the satellite table.
#include "game/models/SatelliteFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "game/models/BodyLook.h"
#include "game/models/BodyPainter.h"
#include "platform/json.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/tools.h"

namespace vel {

namespace {

// Makes the 3D node, the surface texture and the menu picture of a satellite from its name. The
// moon table decides the kind: a listed name is painted as a small body through BodyPainter, while
// another name found in the satellite JSON becomes a station built of simple parts. Build gives a
// moon's material a texture path in the form MoonTexture answers, so the two must agree on the
// prefix. Build and Icon share the same look and trim helpers, which keeps a satellite and its
// picture alike.
struct Moon {
  const char* name;
  BodyLook::Kind kind;
  const char *a, *b, *c;
};

// Names must match the JSON exactly, since a satellite missing here is drawn as a station.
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
  // The seed comes from the name's length and its first letter after "Sate_", so a moon looks the
  // same on each run: "Sate_Io" gives 7 * 31 + 73 = 290. Names must reach past that prefix, and
  // two with equal length and initial would share a seed.
  look.seed =
      static_cast<std::uint32_t>(std::strlen(m.name) * 31u + static_cast<unsigned>(m.name[5]));
  return look;
}

// The planet a satellite of the shipped table belongs to, or -1.
int PlanetOf(int galaxy, const std::string& name) {
  // Galaxy 2 reads the list "sateDataList2". A missing file, list, name or planetIndex ends as -1,
  // which callers take as no such satellite.
  auto text = Resources::LoadText("JsonData/satellite_data");
  const Json* table = text ? text->AsJson() : nullptr;
  std::string key = "sateDataList" + std::to_string(galaxy);
  if (!table || !table->contains(key)) return -1;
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
  // One material serves all the parts; their colours differ because the colour sits on the
  // renderer.
  static const auto lit = std::make_shared<Material>("Lit");
  r->sharedMaterial = lit;
  r->color = colour;
}

}  // namespace

std::shared_ptr<Picture> SatelliteFactory::MoonTexture(const std::string& path) {
  const std::string prefix = "Textures/Moons/";
  // rfind from position 0 tests whether the path starts with the prefix.
  if (path.rfind(prefix, 0) != 0) return nullptr;
  const Moon* m = FindMoon(path.substr(prefix.size()));
  if (!m) return nullptr;
  return std::make_shared<Picture>(path, 128, 64,
                                   BodyPainter::ShellTexture(MoonLook(*m), 1, 128, 64));
}

namespace {

// Smooth coverage of a signed distance (negative inside), over about one pixel.
float IconCover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Measures to a box shrunk by the corner radius r, then takes r off again, which rounds the
// corners. At the centre of a wing (half sizes 0.3 and 0.2, r 0.03) it gives -0.17 - 0.03 = -0.2,
// the depth to the nearest edge.
float IconBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
  float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void IconOver(std::uint8_t* px, Color c, float a) {
  // Leaving early also avoids dividing by zero when the pixel below is empty.
  if (a <= 0) return;
  float under = px[3] / 255.0f;
  // Colour is divided by the combined alpha, so soft edges do not darken: half-covered white on an
  // empty pixel stores 255 with alpha 128.
  float out = a + under * (1 - a);
  const float src[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k)
    px[k] = static_cast<std::uint8_t>(
        std::clamp((src[k] * 255.0f * a + px[k] * under * (1 - a)) / out + 0.5f, 0.0f, 255.0f));
  px[3] = static_cast<std::uint8_t>(out * 255.0f + 0.5f);
}

// A station seen from above at a slant: two panelled solar wings on a truss, the hull, its dish
// and the beacon in the trim colour.
std::vector<std::uint8_t> StationIcon(Color trim, int size) {
  std::vector<std::uint8_t> px(static_cast<size_t>(size * size * 4), 0);
  const float c = std::cos(-0.45f), s = std::sin(-0.45f);
  const Color wing{0.2f, 0.32f, 0.75f, 1}, grid{0.42f, 0.58f, 0.98f, 1};
  const Color hull{0.86f, 0.88f, 0.93f, 1}, shade{0.58f, 0.62f, 0.72f, 1};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Picture units: -1..1 across, turned so the station lies on a diagonal.
      float fx = (x + 0.5f) / size * 2 - 1, fy = (y + 0.5f) / size * 2 - 1;
      float u = fx * c - fy * s, v = fx * s + fy * c;
      float pxl = 2.0f / size;  // one pixel in picture units
      std::uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
      // Parts are painted back to front, each over the last: truss, wings, hull shade, hull, dish,
      // beacon. Distances are divided by pxl because IconCover expects pixels.
      IconOver(p, shade, IconCover(IconBoxDistance(u, v, 0, 0, 0.86f, 0.025f, 0.01f) / pxl));
      for (float side : {-1.0f, 1.0f}) {
        float wx = side * 0.55f;
        float d = IconBoxDistance(u, v, wx, 0, 0.3f, 0.2f, 0.03f) / pxl;
        IconOver(p, wing, IconCover(d));
        // Cell lines of the panel.
        float cell = std::abs(std::fmod(u - wx + 10.0f, 0.15f) - 0.075f);
        float row = std::abs(v) - 0.0f;
        // Grid lines keep 1.5 pixels inside the wing's edge. The 10 added before fmod keeps its
        // argument positive, as fmod keeps the sign of its input and the spacing would break left
        // of the wing's centre.
        if (d < -1.5f && (cell < 0.012f || row < 0.012f)) IconOver(p, grid, 0.8f);
      }
      IconOver(p, shade, IconCover(IconBoxDistance(u, v, 0, 0.02f, 0.17f, 0.25f, 0.08f) / pxl));
      IconOver(p, hull, IconCover(IconBoxDistance(u, v, 0, -0.01f, 0.15f, 0.23f, 0.07f) / pxl));
      float dish = std::sqrt(u * u + (v + 0.36f) * (v + 0.36f)) - 0.13f;
      IconOver(p, trim, IconCover(dish / pxl));
      float beacon = std::sqrt(u * u + (v - 0.3f) * (v - 0.3f)) - 0.065f;
      // A faint white ring 0.05 wide around the beacon; the second factor cuts out the disc
      // itself.
      IconOver(p, Color{1, 1, 1, 1},
               0.6f * IconCover((beacon - 0.05f) / pxl) * (1 - IconCover(beacon / pxl)));
      IconOver(p, trim, IconCover(beacon / pxl));
    }
  return px;
}

Color StationTrim(const std::string& name) {
  static const std::array<const char*, 6> trims = {"E0E4EC", "F2C84A", "7AD8FF",
                                                   "FF8A6A", "9AF2A8", "D0A8FF"};
  // Only the name's length picks the colour: 10 letters give 10 % 6 = 4, the fifth entry.
  return ColorTools::HexToColor(trims[static_cast<size_t>(name.size() % trims.size())]);
}

}  // namespace

std::shared_ptr<Picture> SatelliteFactory::Icon(const std::string& path) {
  const std::string prefix = "Sprites/Satellite/";
  size_t slash = path.find('/', prefix.size());
  // The path must be the prefix, one galaxy digit, a slash and the name. Checking the slash first
  // ensures that the digit read below exists.
  if (path.rfind(prefix, 0) != 0 || slash != prefix.size() + 1) return nullptr;
  char g = path[prefix.size()];
  if (g < '1' || g > '6') return nullptr;
  std::string name = path.substr(slash + 1);
  // Without this check any unknown name would get a station picture.
  if (PlanetOf(g - '0', name) < 0) return nullptr;
  if (const Moon* m = FindMoon(name))
    return std::make_shared<Picture>(path, kIconSize, kIconSize,
                                     BodyPainter::BodyPicture(MoonLook(*m), kIconSize));
  return std::make_shared<Picture>(path, kIconSize, kIconSize,
                                   StationIcon(StationTrim(name), kIconSize));
}

// Returns a detached tree owned by the caller, or null when the table lacks the name.
std::unique_ptr<Node> SatelliteFactory::Build(int galaxy, const std::string& name) {
  int planet = PlanetOf(galaxy, name);
  if (planet < 0) return nullptr;
  float planetRadius = BodyLook::For(galaxy, planet).radius;
  auto root = std::make_unique<Node>(name);
  root->layer = 0;
  // The offset grows with the planet so the satellite stays outside it: radius 1 puts it at 2.4.
  root->SetLocalPosition({planetRadius * 1.9f + 0.5f, 0, 0});
  if (FindMoon(name)) {
    Node* body = Node::Create("Body", root.get());
    // The floor keeps moons of small planets visible: radius 0.5 would give 0.135 and is raised to
    // 0.16.
    float size = std::max(0.16f, planetRadius * 0.27f);
    body->SetLocalScale(Vector3::One() * size);
    auto* r = body->AddComponent<MeshRenderer>();
    static const auto sphere = Mesh::MakeSphere(20, 10, 0.5f);
    r->mesh = sphere;
    // The sphere mesh is shared, but each moon needs its own material because the texture differs.
    auto material = std::make_shared<Material>("Lit");
    material->SetTexture("_MainTex", "Textures/Moons/" + name);
    r->sharedMaterial = material;
    return root;
  }
  // A built station: a hull, two solar wings and a beacon, in the galaxy's trim colour.
  Node* station = Node::Create("Station", root.get());
  float s = std::max(0.18f, planetRadius * 0.22f);
  // Part positions and sizes below are in station units, scaled together here.
  station->SetLocalScale(Vector3::One() * s);
  Color trim = StationTrim(name);
  auto cube = Mesh::Builtin("Cube");
  auto ico = Mesh::Builtin("Icosphere");
  AddPart(station, "Hull", cube, Color{0.82f, 0.84f, 0.9f, 1}, {0, 0, 0}, {0.5f, 0.5f, 1.1f});
  AddPart(station, "WingL", cube, Color{0.2f, 0.32f, 0.75f, 1}, {-0.95f, 0, 0},
          {1.2f, 0.05f, 0.6f});
  AddPart(station, "WingR", cube, Color{0.2f, 0.32f, 0.75f, 1}, {0.95f, 0, 0}, {1.2f, 0.05f, 0.6f});
  AddPart(station, "Beacon", ico, trim, {0, 0.35f, 0.45f}, {0.3f, 0.3f, 0.3f});
  AddPart(station, "Dish", ico, trim, {0, 0, -0.7f}, {0.55f, 0.55f, 0.15f});
  return root;
}

}  // namespace vel
