// The single-planet mode's four-part planet and its pictures.
#include "game/singleplanet/SPPlanetModel.h"

#include <algorithm>

#include "game/models/BodyPainter.h"
#include "platform/content.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/tools.h"

namespace vel {

// Builds a planet from nested spheres and paints the pictures they wear. onCreate makes one child
// node per part and asks for shell textures by path; the generators registered with Resources
// answer such paths through MakePicture, which paints from Look. Show then turns grades into each
// child's visibility and scale, using PartRadius for the limits. onFrame spins the parent node,
// which carries the children with it.
VEL_REGISTER_COMPONENT(SPPlanetModel,
                       [](auto& f) { f.Add("spinSpeed", &SPPlanetModel::spinSpeed); });

namespace {

constexpr int kSPTextureWidth = 256, kSPTextureHeight = 128, kSPPictureSize = 256;
const char* const kSPPartNames[SPPlanetModel::kParts] = {"Core", "Mantle", "Crust", "Clouds"};
const std::string kSPTexturePrefix = "Textures/SinglePlanet/";

// The constant exists for its initializer, which registers both generators during static
// initialization, before a scene can ask for these paths.
const int kSPPicturesRegistered = [] {
  Resources::RegisterGenerator(
      "Textures/SinglePlanet/*", AssetKind::Picture,
      [](const std::string& p) -> std::shared_ptr<Asset> { return SPPlanetModel::MakePicture(p); });
  return Resources::RegisterGenerator(
      SPPlanetModel::kPicturePath, AssetKind::Picture,
      [](const std::string& p) -> std::shared_ptr<Asset> { return SPPlanetModel::MakePicture(p); });
}();

}  // namespace

BodyLook SPPlanetModel::Look() {
  BodyLook look;
  look.kind = BodyLook::Kind::Ocean;
  look.radius = 1.6f;
  look.a = ColorTools::HexToColor("2F8FA8");  // teal seas
  look.b = ColorTools::HexToColor("7BC46A");  // green land
  look.c = ColorTools::HexToColor("E8F4FF");  // cloud white
  look.glow = ColorTools::HexToColor("B388FF");
  look.seed = 4001;
  look.frequency = 2.2f;
  look.caps = true;
  look.layers = 3;  // core, mantle, crust; the clouds are the atmosphere over them
  return look;
}

// Part 0 starts at 45% of its own full radius, and each later part starts at the full radius of
// the part beneath it. The clouds' full radius is 1.6 * 1.04 = 1.664. Both arguments are clamped,
// so an out-of-range part yields the nearest valid one.
float SPPlanetModel::PartRadius(int part, float fraction) {
  BodyLook look = Look();
  const float full[kParts] = {look.ShellRadius(1), look.ShellRadius(2), look.ShellRadius(3),
                              look.radius * 1.04f};
  part = std::clamp(part, 0, kParts - 1);
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  float from = part == 0 ? full[0] * 0.45f : full[part - 1];
  return from + (full[part] - from) * fraction;
}

std::shared_ptr<Picture> SPPlanetModel::MakePicture(const std::string& path) {
  BodyLook look = Look();
  if (path == kPicturePath)
    return std::make_shared<Picture>(path, kSPPictureSize, kSPPictureSize,
                                     BodyPainter::BodyPicture(look, kSPPictureSize));
  // Exactly one character may follow the prefix, and it must be a digit from 1 to look.layers.
  // "Textures/SinglePlanet/3" is painted, while 0, 4 and 12 give null.
  if (path.rfind(kSPTexturePrefix, 0) != 0 || path.size() != kSPTexturePrefix.size() + 1)
    return nullptr;
  int layer = path.back() - '0';
  if (layer < 1 || layer > look.layers) return nullptr;
  return std::make_shared<Picture>(
      path, kSPTextureWidth, kSPTextureHeight,
      BodyPainter::ShellTexture(look, layer, kSPTextureWidth, kSPTextureHeight));
}

void SPPlanetModel::onCreate() {
  parts_.clear();
  // One unit sphere is shared by the parts of every instance. Its radius of 1 lets Show use a
  // radius directly as the node's scale.
  static const auto sphere = Mesh::MakeSphere(48, 24, 1.0f);
  for (int i = 0; i < kParts; ++i) {
    Node* n = Node::Create(kSPPartNames[i], GetNode());
    n->layer = GetNode()->layer;
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = sphere;
    // The last part takes no texture, which is why the numbered textures stop at kParts - 1.
    if (i < kParts - 1) {
      auto m = std::make_shared<Material>("Lit");
      m->SetTexture("_MainTex", kSPTexturePrefix + std::to_string(i + 1));
      r->sharedMaterial = m;
    } else {
      // The clouds: a soft atmosphere over whatever is built below.
      auto m = std::make_shared<Material>("Rim", BlendMode::Additive);
      m->SetColor("_TintColor", ColorTools::HexToColor("9FD8FF"));
      m->SetFloat("_Alpha", 0.85f);
      r->sharedMaterial = m;
    }
    parts_.emplace_back(n);
  }
  // With empty lists every grade counts as 0, so a new planet shows just the core at its starting
  // size until Show is called with real grades.
  Show({}, {});
}

Node* SPPlanetModel::PartNode(int part) const {
  // Before onCreate has filled parts_ this gives null for every index, so an early Show changes
  // nothing.
  if (part < 0 || part >= static_cast<int>(parts_.size())) return nullptr;
  return parts_[static_cast<size_t>(part)].Get();
}

// Walks from the inside out, because each part starts at the radius actually reached beneath it,
// not at that part's full radius. If the core's full radius is R and it is at half grade, it
// reaches 0.45R + 0.55R * 0.5 = 0.725R, and a mantle at grade 1 of 10 goes a tenth of the way from
// there to its own full radius.
void SPPlanetModel::Show(const std::vector<int>& grades, const std::vector<int>& maxGrades) {
  float below = 0;  // the outer radius of what is built under the next part
  for (int i = 0; i < kParts; ++i) {
    int grade = i < static_cast<int>(grades.size()) ? grades[static_cast<size_t>(i)] : 0;
    int max = i < static_cast<int>(maxGrades.size()) ? maxGrades[static_cast<size_t>(i)] : 0;
    float fraction = max > 0 ? static_cast<float>(grade) / static_cast<float>(max) : 0.0f;
    bool built = i == 0 || grade > 0;
    // A part grows out of what is built below it, up to its own full radius.
    float full = PartRadius(i, 1.0f), from = i == 0 ? PartRadius(0, 0.0f) : std::min(below, full);
    float radius = from + (full - from) * std::clamp(fraction, 0.0f, 1.0f);
    // A part that is not built leaves this value alone, so the next built part starts from the
    // last visible surface and no gap is left for the hidden one.
    if (built) below = std::max(below, radius);
    if (Node* n = PartNode(i)) {
      n->SetActive(built);
      n->SetLocalScale(Vector3::One() * radius);
    }
  }
}

void SPPlanetModel::onFrame() { GetNode()->Rotate(Vector3{0, spinSpeed * Time::DeltaTime(), 0}); }

}  // namespace vel
