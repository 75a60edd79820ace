// What the game draws, as data on nodes: meshes with materials (named shader properties such as
// "_Color", "_TintColor", "_MainTex", "_Alpha", "_RefractionFactor"), lights, line renderers,
// particle systems and the star sky. The desktop renderer draws whatever is active; headless runs
// keep it as data (particles still simulate, so a frame looks the same wherever it is drawn).
//
// Drawing rules the renderer keeps:
//   - Cameras draw in depth order, then the UI canvas over everything.
//   - Within a camera: the star sky, then opaque renderers, then transparent and additive ones
//     (far to near), each group by material render queue.
//   - Every MeshRenderer that shares one mesh and one material with others is drawn with them in
//     one instanced draw call (the per-renderer `color` travels as instance data), so thousands of
//     planet pieces cost a handful of draw calls. Give pieces the same shared material to profit.
//   - An opaque piece smaller on screen than a few pixels is drawn as a round point of its lit
//     colour (its shape would not show; the software renderer pays per triangle).
//   - Triangles wind clockwise seen from their front, as in the game's left-handed frame; back
//     faces are culled unless the material is double-sided.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

// An axis-aligned box: centre and half sizes.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  float Radius() const { return extents.Magnitude(); }
};

// Vertex data of a model: positions with optional normals, texture coordinates and colours (one
// per vertex when present), and triangles as index triples. Shared by renderers through
// shared_ptr; after changing the data call MarkChanged() so the GPU copy is refreshed.
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<std::uint32_t> triangles;

  void MarkChanged();
  std::uint64_t Version() const { return version_; }
  const Bounds& GetBounds() const { return bounds_; }
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // Smooth normals from the triangles.
  void RecalculateNormals();

  // Built-in shapes (shared, do not modify): "Sphere" (radius 0.5), "Icosphere" (radius 0.5, 80
  // faces, a cheap piece), "Quad" (1 x 1 in the xy plane, facing -z), "Cube" (edge 1). Null for
  // any other name.
  static std::shared_ptr<const Mesh> Builtin(std::string_view shape);
  static std::shared_ptr<Mesh> MakeSphere(int segments, int rings, float radius = 0.5f);
  static std::shared_ptr<Mesh> MakeIcosphere(int subdivisions, float radius = 0.5f);
  static std::shared_ptr<Mesh> MakeQuad(float width = 1.0f, float height = 1.0f);
  static std::shared_ptr<Mesh> MakeCube(float edge = 1.0f);

 private:
  std::uint64_t version_ = 1;
  Bounds bounds_;
};

enum class BlendMode { Opaque = 0, Transparent = 1, Additive = 2 };

// A shader and its named properties. Built-in shaders: "Unlit" (colour x texture), "Lit" (lit by
// the scene's Light, for planets), "Glow" (soft radial halo on a quad, for suns and glows),
// "Rim" (a fresnel atmosphere on a sphere), "Particle" (soft additive sprites), "Refraction" (a
// shimmering see-through surface for warp tunnels). Every shader reads "_Color" and "_TintColor"
// (multiplied; white when absent), "_MainTex" (a picture path or "Builtin/White", "Builtin/Glow",
// "Builtin/Dot"), "_Alpha" (1 when absent); "Refraction" also "_RefractionFactor". Other names
// are kept and readable, so game code may use any property its effects need.
class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName, BlendMode blendMode = BlendMode::Opaque)
      : shader(std::move(shaderName)), blend(blendMode) {}

  std::string shader = "Unlit";
  BlendMode blend = BlendMode::Opaque;
  int renderQueue = -1;  // -1: 2000 for opaque, 3000 for transparent and additive
  bool doubleSided = false;
  // A further colour property the shader multiplies in, for effects whose colour lives under a
  // name of their own (the warp tunnel's "_node_6523"); "" for none. Content: "colorProperty".
  std::string colorProperty;

  enum class Kind { Float, Color, Vector, Texture };
  struct Property {
    std::string name;
    Kind kind = Kind::Float;
    Vector4 value;        // float in x; colour as r, g, b, a
    std::string texture;  // picture path for textures
  };

  void SetColor(std::string_view name, Color c);
  // White when the material has no such colour.
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  void SetVector(std::string_view name, Vector4 v);
  Vector4 GetVector(std::string_view name) const;
  // The path is copied into the property's own text, whose storage a later path reuses (a video
  // shows a frame after another without allocating).
  void SetTexture(std::string_view name, std::string_view path);
  // Empty when the material has no such texture.
  const std::string& GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
  const std::vector<Property>& Properties() const { return properties_; }

  // "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(Color c) { SetColor("_Color", c); }
  int Queue() const {
    return renderQueue >= 0 ? renderQueue : blend == BlendMode::Opaque ? 2000 : 3000;
  }
  // Rises with every change (the renderer re-reads properties when it moves).
  std::uint64_t Version() const { return version_; }

 private:
  const Property* Find(std::string_view name) const;
  Property& Slot(std::string_view name, Kind kind);
  std::vector<Property> properties_;
  std::uint64_t version_ = 1;
};

// Draws a mesh with a material at its node's transform. Content: "mesh" (a built-in shape name;
// code may set `mesh` directly), "material" (an object: {"shader": "Lit", "blend": "Additive",
// "queue": 3100, "doubleSided": true, "_Color": "FFAA00", "_Alpha": 0.5, "_MainTex": "..."}),
// "color" (this renderer's own tint), "billboard" (turn to face the camera), "sortingOrder".
class MeshRenderer : public Component {
  VEL_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  // A copy shares the material it draws with, and makes its own on its first OwnMaterial().
  MeshRenderer(const MeshRenderer& o);

  std::string meshName;
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> sharedMaterial;
  // Multiplies the material's colour for this renderer only (instance data: keeps batching).
  Color color = Color::White();
  bool billboard = false;
  int sortingOrder = 0;

  // The material of this renderer alone: on first use a copy of the shared one is made, so later
  // changes touch only this renderer (and it leaves its batch).
  Material& OwnMaterial();
  // The mesh to draw: `mesh`, else the built-in shape named by `meshName` (null when neither).
  const Mesh* DrawnMesh();

 private:
  bool ownsMaterial_ = false;
};

// The light of the scene for "Lit" materials: the Sun as a point light, or a directional light
// (shining along its node's forward axis). The first active Light is used. Content names the
// type "lightType".
class Light : public Component {
  VEL_COMPONENT(Light)
 public:
  enum class Type { Directional = 0, Point = 1 };
  Type type = Type::Point;
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambient{0.12f, 0.12f, 0.16f, 1.0f};
};

// A polyline drawn as a ribbon that faces the camera. Positions are in world space, or in the
// node's space when `useWorldSpace` is false; width and colour run from start to end.
class LineRenderer : public Component {
  VEL_COMPONENT(LineRenderer)
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool additive = false;

  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }
};

// One key of a colour gradient over a particle's life (time 0 = born, 1 = dies).
struct ColorKey {
  float time = 0.0f;
  Color color = Color::White();
  static void ContentFields(FieldList<ColorKey>& f) {
    f.Add("time", &ColorKey::time);
    f.Add("color", &ColorKey::color);
  }
};

// A simple particle emitter, enough for glows, fire and star fields. Particles start at the
// node's position (spread over the shape), fly out at `startSpeed` and die after `startLifetime`;
// colour follows `colorOverLifetime` (times the start colour), size scales from 1 to
// `endSizeScale`. With `streakLength` > 0 each particle is stretched along its velocity by
// speed x streakLength (warp stars). Simulated every frame in scaled time from its own seeded
// random source, so runs are repeatable and the game's random draws are untouched.
class ParticleSystem : public Component {
  VEL_COMPONENT(ParticleSystem)
 public:
  enum class Shape { Point = 0, Sphere = 1, Cone = 2, Box = 3 };

  bool playOnAwake = true;
  bool looping = true;
  bool prewarm = false;          // start as if one full lifetime had already run
  float duration = 5.0f;         // seconds of emission per loop
  float startDelay = 0.0f;       // seconds after Play before the first emission (and the burst)
  float simulationSpeed = 1.0f;  // playback speed: the frame hook advances frame time x this
  float emissionRate = 10.0f;    // particles per second
  int burstCount = 0;            // emitted at once when play starts
  int maxParticles = 1000;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  float lifetimeSpread = 0.0f;  // fraction: 0.5 gives lifetimes within +-50 %
  float speedSpread = 0.0f;
  float sizeSpread = 0.0f;
  Color startColor = Color::White();
  std::vector<ColorKey> colorOverLifetime;  // empty: constant
  float endSizeScale = 1.0f;
  float streakLength = 0.0f;
  float gravity = 0.0f;  // units per second squared, along -y
  Shape shape = Shape::Sphere;
  float shapeRadius = 1.0f;
  float coneAngle = 25.0f;  // degrees, around the node's forward (+z)
  bool worldSpace = false;  // particles left behind when the node moves
  bool additive = true;
  std::uint32_t seed = 1;
  std::shared_ptr<Material> sharedMaterial;  // null: soft dots ("Particle", "Builtin/Dot")

  struct Particle {
    Vector3 position;  // in the node's space, or world space when worldSpace
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::White();  // multiplies the colour over life (fixed star fields)
  };

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles play out unless cleared
  void Pause();
  void Clear();
  void Emit(int count);
  // Adds one particle exactly as given (a field of fixed points: zero velocity, long life).
  void AddParticle(const Particle& p);
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Advances the simulation (the frame hook calls it with the scaled frame time).
  void Simulate(float seconds);
  // Colour of a particle at life fraction t in 0..1.
  Color ColorAt(float t) const;

  void onStart() override;
  void onFrame() override;

 private:
  void SpawnOne();
  float Spread(float base, float fraction);
  std::vector<Particle> particles_;
  std::minstd_rand random_;
  bool playing_ = false;
  bool paused_ = false;
  bool begun_ = false;
  float elapsed_ = 0.0f;
  float emitDebt_ = 0.0f;
  float delayLeft_ = 0.0f;
};

// A text in the 3D scene (the floating "+amount" of a tap, a label beside a body): drawn through
// the UI's text path (shaping, fallback fonts, right-to-left, CJK) over the scene, facing the
// screen, each line `characterSize` world units tall at the node's scale, so it shrinks with
// distance; its glyphs are rasterised at the size it is seen (in steps of about 6 %, so a text
// that moves away does not make a new size every frame), so it stays sharp. It is seen by the
// main camera, or, when none is on, by the frontmost camera. `alignment` says which point of the
// text's box sits on the node (MiddleCenter: its centre; MiddleLeft: the middle of its left
// edge) and how lines align; the box is `boxWidth` character heights wide and as tall as its
// lines ("\n" breaks a line). Content: "text", "characterSize", "color", "bold", "alignment",
// "boxWidth", "lineSpacing".
class TextMesh : public Component {
  VEL_COMPONENT(TextMesh)
 public:
  std::string text;
  float characterSize = 0.1f;
  Color color = Color::White();
  bool bold = true;
  Text::Alignment alignment = Text::Alignment::MiddleCenter;
  float boxWidth = 10;
  float lineSpacing = 1;

  // The pixel size glyphs are drawn at for a text seen `pixels` tall: exact up to 24, then on a
  // ladder of steps of about 6 %.
  static float SharpPixelSize(float pixels);

  void onActivate() override;
  void onDeactivate() override;
};

// A sky full of stars behind everything a camera draws (on the camera's node or anywhere in the
// scene): small points of varied size and warmth, brighter ones twinkling, on a deep gradient
// with a faint band of nebula. Turns with the camera's rotation, never with its position.
class StarSky : public Component {
  VEL_COMPONENT(StarSky)
 public:
  int starCount = 2500;
  std::uint32_t seed = 7;
  float brightness = 1.0f;
  float starSize = 2.0f;  // pixels at 1080 px screen height
  Color topColor{0.02f, 0.02f, 0.07f, 1.0f};
  Color bottomColor{0.05f, 0.02f, 0.10f, 1.0f};
  Color nebulaColor{0.25f, 0.10f, 0.45f, 0.35f};
};

// Immediate-mode debug text for the onDrawOverlay hook: lines written during a frame are drawn
// in a corner of the window over everything (F3 shows the renderer's own figures there too).
class DebugOverlay {
 public:
  static void Line(std::string_view text);
  // The lines of the last frame (the renderer takes them; the list is emptied each frame).
  static std::vector<std::string>& Pending();
};

// Figures of the last rendered frame (the F3 overlay and benchmarks read them).
struct RenderStats {
  int drawCalls = 0;
  int instances = 0;  // copies drawn by instanced calls
  int points = 0;     // pieces too small on screen, drawn as points
  int triangles = 0;
  int particles = 0;
  int uiQuads = 0;
  // Images and meshes left out of the frame while their pictures are painted in the background
  // (drawn once they are ready): 0 when the frame shows everything.
  int heldBack = 0;
  double frameMillis = 0.0;  // wall time of the last frame, input to present
  double renderMillis = 0.0;
};

// Materials in content: an object of the shader, blend mode and named properties (numbers are
// floats, hex text colours, other text a picture path for names ending in "Tex" or "Texture",
// arrays of four vectors). Copies of a renderer share the material, as a scene's pieces should.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static std::string Read(const Json& j, std::shared_ptr<Material>& out, LinkContext& ctx);
  static Json Write(const std::shared_ptr<Material>& m);
  static void Remap(std::shared_ptr<Material>&, const NodeRemap&) {}
};

}  // namespace vel
