// Draws the 3D scene of the running game: every camera in depth order into its part of the
// viewport. Per camera: clear (colour, or the star sky for skybox cameras: its nebula from a
// cached quarter-size picture, SkyCache), opaque meshes grouped into instanced draws by mesh and
// material, then lines, transparent and additive meshes and particles sorted far to near, with
// glows and large soft particles drawn at half size and laid over the scene (ReducedTarget).
// Nothing on this path allocates once its pools have grown.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/PassTimer.h"
#include "engine/render/gl/ReducedTarget.h"
#include "engine/render/gl/ShaderLibrary.h"
#include "engine/render/gl/SkyCache.h"
#include "engine/render/gl/TextureCache.h"
#include "platform/camera.h"
#include "platform/render.h"

namespace vel {

// A rectangle of the bound framebuffer in pixels, origin bottom-left.
struct Viewport {
  int x = 0, y = 0, width = 1, height = 1;
};

class SceneRenderer {
 public:
  // `passes` is told where each pass ends (it measures only when on).
  SceneRenderer(ShaderLibrary& shaders, TextureCache& textures, MeshCache& meshes,
                gl::Profile profile, PassTimer& passes);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws every enabled camera; with none, clears the viewport to black. `seconds` drives
  // twinkling and shimmering (real time, so a paused game still shimmers).
  void Render(const Viewport& vp, float seconds, RenderStats& stats);

  // Opaque pieces whose on-screen radius is below this many pixels are drawn as round points
  // of their shaded colour: the software renderer's cost follows triangles, and a piece of a
  // few pixels shows no shape anyway. 0 draws every piece as its mesh.
  void SetPointRadius(float pixels) { pointRadius_ = pixels; }
  float PointRadius() const { return pointRadius_; }

  // Glows, haze and large soft particles are drawn at half the viewport's size and laid over the
  // scene (the default); off draws them at full size.
  // `minOverdraw` 0 takes that way whenever there is anything soft (for tests).
  void SetReducedGlows(bool on, float minOverdraw = ReducedTarget::kMinOverdraw) {
    reducedGlows_ = on;
    minOverdraw_ = minOverdraw;
  }
  const SkyCache& SkyPicture() const { return skyCache_; }
  // How the glow target gets the scene's depth (see ReducedTarget).
  ReducedTarget::DepthPath GlowDepthPath() const { return soft_.Path(); }
  // Draws the scene into a target of its own and copies it out, as where a driver refuses the
  // depth copy (for measuring that way).
  void UseSceneTarget() { soft_.UseSceneTarget(); }
  // The size factor the last camera's soft particles were drawn with (below 1 over budget).
  float SoftParticleScale() const { return softScale_; }

 private:
  struct MeshItem {
    MeshRenderer* renderer;
    Material* material;
    Matrix4x4 model;
    float depth;  // along the camera's forward axis
    int queue;
  };
  // Consecutive opaque items of one batch, as gathered.
  struct OpaqueRun {
    size_t first, count;
  };
  struct TransparentItem {
    float depth;
    int queue;
    int kind;  // 0 mesh run, 1 particles, 2 line
    size_t first, count;
    size_t order;       // place in the list before sorting
    bool soft = false;  // drawn into the reduced target
  };
  struct Frustum {
    Vector4 planes[6];
    static Frustum Of(const Matrix4x4& viewProj);
    bool Sees(Vector3 center, float radius) const;
  };

  // Which particles of a system a draw takes: all, or those under or over the soft size.
  enum class ParticleSizes { All, Sharp, Soft };
  void Gather();
  void GatherNode(Node& n);
  // Whether `cam` writes every pixel and the depth of the whole viewport when it begins.
  static bool FillsViewport(const Camera& cam);
  void DrawCamera(Camera& cam, const Viewport& vp, float seconds, RenderStats& stats);
  // The steps of one camera, in the order DrawCamera runs them.
  // Sets the camera's viewport, scissor and matrices and clears (or draws the sky); returns the
  // camera's part of `vp`.
  Viewport BeginCamera(const Camera& cam, const Viewport& vp, float seconds, RenderStats& stats);
  // Culls the gathered meshes to the camera: opaque and transparent items, and far small pieces
  // as points.
  void GatherVisible(const Camera& cam, const Viewport& cv);
  // Opaque items grouped for batching (their runs put in order, the items left where they are),
  // transparent ones far to near.
  void SortVisible();
  // Every item's model matrix and tint into the instance buffer, opaque first in run order.
  void UploadInstances();
  // Instanced runs of equal opaque pieces, then the points.
  void DrawOpaque(float seconds, RenderStats& stats);
  // Transparent mesh runs, particle systems and lines merged far to near, then blending off.
  void DrawTransparent(const Camera& cam, float seconds, RenderStats& stats);
  // Marks the glows and large soft particles of the sorted list and covers their screen area;
  // true when there are any.
  bool MarkSoft(const Viewport& cv);
  void EndTransparent();
  // Draws a sorted item; of a soft particle system, only the particles of `sizes`.
  void DrawTransparentItem(const TransparentItem& t, const Camera& cam, float seconds,
                           ParticleSizes sizes, RenderStats& stats);
  static bool SameBatch(const MeshItem& a, const MeshItem& b);
  // The opaque order: by queue, material, then mesh.
  static bool OpaqueBefore(const MeshItem& a, const MeshItem& b);
  void DrawSky(const Camera& cam, const StarSky& sky, const Viewport& vp, float seconds,
               RenderStats& stats);
  void DrawMeshRun(const std::vector<MeshItem>& items, size_t first, size_t count,
                   size_t instanceOffset, float seconds, RenderStats& stats);
  void DrawParticles(ParticleSystem& ps, RenderStats& stats,
                     ParticleSizes sizes = ParticleSizes::All);
  void DrawLine(LineRenderer& line, const Camera& cam, RenderStats& stats);
  void DrawPoints(RenderStats& stats);
  // The colour a lit piece shows at `center`, facing away from its parent.
  Color PointColor(const MeshItem& item, Vector3 center) const;
  void SetBlend(BlendMode blend, bool doubleSided);
  void UploadStars(const StarSky& sky);
  // Compiles the programs of soft particles drawn into the glow target, as SkyCache::WarmUp does
  // the sky's (the software driver compiles each program and state at its first draw).
  void WarmUpGlows();

  ShaderLibrary& shaders_;
  TextureCache& textures_;
  MeshCache& meshes_;
  gl::Profile profile_;
  PassTimer& passes_;

  // Gathered once per frame.
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<LineRenderer*> lines_;
  StarSky* sky_ = nullptr;
  Light* light_ = nullptr;

  // Per camera, reused.
  std::vector<MeshItem> opaque_, transparent_;
  std::vector<OpaqueRun> opaqueRuns_;
  std::vector<TransparentItem> sorted_;
  std::vector<float> instanceData_;
  std::vector<float> particleData_;
  std::vector<float> lineData_;
  std::vector<float> pointData_;
  float pointRadius_ = 2.5f;
  Matrix4x4 view_, proj_, viewProj_;
  Vector3 cameraPos_, cameraForward_;
  Quaternion cameraRot_;

  // Instance data goes into one of a few buffers in turn, each rewritten in place: fresh storage
  // every upload would have the driver allocate and free a large block each frame, and the
  // turn keeps a rewrite off the buffer the frame's earlier cameras still draw from.
  static constexpr int kInstanceBuffers = 3;
  GLuint instanceBuffers_[kInstanceBuffers] = {};
  size_t instanceCapacities_[kInstanceBuffers] = {};
  int instanceTurn_ = 0;
  GLuint instanceBuffer_ = 0;  // this camera's
  GLuint particleVao_ = 0, particleQuad_ = 0, particleBuffer_ = 0;
  size_t particleCapacity_ = 0;
  GLuint lineVao_ = 0, lineBuffer_ = 0;
  size_t lineCapacity_ = 0;
  GLuint pointVao_ = 0, pointBuffer_ = 0;
  size_t pointCapacity_ = 0;
  GLuint emptyVao_ = 0;
  GLuint starVao_ = 0, starBuffer_ = 0;
  int starCount_ = 0;
  std::uint32_t starSeed_ = 0;
  int starRequested_ = -1;
  StarSky defaultSky_;
  GLuint target_ = 0;  // the framebuffer being drawn into, bound again after offscreen steps
  SkyCache skyCache_;
  // Glows and soft particles at half size; off draws them at full size.
  ReducedTarget soft_;
  bool reducedGlows_ = true;
  float minOverdraw_ = ReducedTarget::kMinOverdraw;
  bool inReduced_ = false;
  float softScale_ = 1.0f;  // of this camera's soft particles, from the area budget
  Viewport frameViewport_, cameraViewport_;
  int heldBack_ = 0;     // meshes of this frame whose pictures are still being painted
  bool warmed_ = false;  // the sky's programs compiled ahead (SkyCache::WarmUp)
};

}  // namespace vel
