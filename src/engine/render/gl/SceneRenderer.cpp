// SceneRenderer: gathering, culling, batching and drawing of the 3D scene.
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/render/gl/VertexLayout.h"

namespace vel {

namespace {
// A particle is a unit quad's corners, stepped per vertex, and per instance its centre and size,
// colour and streak.
constexpr VertexLayout kParticleCorner{2, 0, {{0, 2, 0}}};
// Twelve floats per particle: centre and size at 0, colour at 4, streak at 8 with a spare fourth
// float. DrawParticles pushes them in this order and divides by 12 to count them, so the two must
// change together.
constexpr VertexLayout kParticleInstance{12, 1, {{1, 4, 0}, {2, 4, 4}, {3, 4, 8}}};
// Line vertices: position, colour.
constexpr VertexLayout kLineVertex{7, 0, {{0, 3, 0}, {1, 4, 3}}};
// Point pieces: centre and size, colour.
constexpr VertexLayout kPointVertex{8, 0, {{0, 4, 0}, {1, 4, 4}}};
// Stars: direction, then size, brightness and phase, then colour.
constexpr VertexLayout kStarVertex{9, 0, {{0, 3, 0}, {1, 3, 3}, {2, 3, 6}}};

// The transform has no position, so its inverse only turns: the sky follows the camera's rotation
// but does not shift as the camera moves.
Matrix4x4 RotationOnlyView(Quaternion q) {
  return Matrix4x4::TRS(Vector3::Zero(), q, Vector3::One()).Inverse();
}

float MaxScale(const Matrix4x4& m) {
  auto len2 = [&](int c) {
    return m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2];
  };
  return std::sqrt(std::max({len2(0), len2(1), len2(2)}));
}

// Grows a GL buffer to hold `bytes` and uploads them (the old contents are dropped).
void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  // Fresh storage each time (orphaning), so the driver need not wait for the last draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Uploads into the buffer's own storage, growing it only when `bytes` do not fit.
void Rewrite(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}
}  // namespace

// The planes face inwards and have unit normals, so each sum is the centre's distance from a
// plane, negative when outside. At -3 a sphere of radius 2 is dropped and one of radius 4 is kept.
// A sphere near a corner can pass without being visible, which costs a draw but loses nothing from
// the picture.
bool SceneRenderer::Frustum::Sees(Vector3 c, float r) const {
  for (const Vector4& p : planes)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
  return true;
}

SceneRenderer::SceneRenderer(ShaderLibrary& shaders, TextureCache& textures, MeshCache& meshes,
                             gl::Profile profile, PassTimer& passes)
    : shaders_(shaders), textures_(textures), meshes_(meshes), profile_(profile), passes_(passes) {
  glGenBuffers(kInstanceBuffers, instanceBuffers_);
  instanceBuffer_ = instanceBuffers_[0];
  glGenVertexArrays(1, &emptyVao_);

  // Particles: a unit quad per instance, with per-particle centre/size, colour and stretch.
  const float corners[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleQuad_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  kParticleCorner.Apply();
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  kParticleInstance.Apply();

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineBuffer_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  kLineVertex.Apply();

  glGenVertexArrays(1, &pointVao_);
  glGenBuffers(1, &pointBuffer_);
  glBindVertexArray(pointVao_);
  glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
  kPointVertex.Apply();

  glGenVertexArrays(1, &starVao_);
  glGenBuffers(1, &starBuffer_);
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(kInstanceBuffers, instanceBuffers_);
  GLuint buffers[] = {particleQuad_, particleBuffer_, lineBuffer_, starBuffer_, pointBuffer_};
  glDeleteBuffers(5, buffers);
  GLuint vaos[] = {emptyVao_, particleVao_, lineVao_, starVao_, pointVao_};
  glDeleteVertexArrays(5, vaos);
}

// Walks the tree depth first. An inactive or destroyed node returns before its children are
// reached, so its whole subtree is left out. The first sky and the first light met are kept and
// later ones ignored.
void SceneRenderer::GatherNode(Node& n) {
  if (!n.ActiveSelf() || n.IsDestroyed()) return;
  for (int i = 0; i < n.ComponentCount(); ++i) {
    Component* c = n.ComponentAt(i);
    if (c->IsDestroyed() || !c->Enabled()) continue;
    // The type name is a constant per class: cheaper than a cast chain over every component.
    std::string_view t = c->TypeName();
    // The equal name is what makes the static_cast valid. A derived class that reports a name of
    // its own would not be gathered.
    if (t == MeshRenderer::ClassTypeName())
      renderers_.push_back(static_cast<MeshRenderer*>(c));
    else if (t == ParticleSystem::ClassTypeName())
      particleSystems_.push_back(static_cast<ParticleSystem*>(c));
    else if (t == LineRenderer::ClassTypeName())
      lines_.push_back(static_cast<LineRenderer*>(c));
    else if (t == StarSky::ClassTypeName() && !sky_)
      sky_ = static_cast<StarSky*>(c);
    else if (t == Light::ClassTypeName() && !light_)
      light_ = static_cast<Light*>(c);
  }
  for (int i = 0; i < n.ChildCount(); ++i) GatherNode(*n.Child(i));
}

// Clearing first drops last frame's raw pointers, whose components may be gone by now. The new
// ones serve every camera of the frame, so nothing gathered may be destroyed until Render returns.
// The scene is walked before the persistent root, so its sky and light win.
void SceneRenderer::Gather() {
  renderers_.clear();
  particleSystems_.clear();
  lines_.clear();
  sky_ = nullptr;
  light_ = nullptr;
  GatherNode(*SceneManager::SceneRoot());
  GatherNode(*SceneManager::PersistentRoot());
}

void SceneRenderer::Render(const Viewport& outer, float seconds, RenderStats& stats) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  target_ = static_cast<GLuint>(target);
  // Where the framebuffer's depth cannot be copied into the glow target, the scene is drawn into
  // a target of ours at the origin and its colour copied out at the end.
  Viewport vp = outer;
  const GLuint outerTarget = target_;
  bool ownScene = false;
  if (reducedGlows_ && soft_.DrawsSceneItself())
    if (GLuint own = soft_.BeginScene(outer)) {
      ownScene = true;
      target_ = own;
      vp = {0, 0, outer.width, outer.height};
    }
  if (!warmed_) {
    // The renderer's first frame (the launch's splash, which shows no sky) compiles the sky's
    // programs, so the first scene with a sky does not.
    warmed_ = true;
    skyCache_.WarmUp(shaders_, target_);
    // The stars as DrawSky draws them, one of them, into the empty viewport.
    UploadStars(defaultSky_);
    if (starCount_ > 0) {
      ShaderProgram& sp = shaders_.Star();
      sp.Use();
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glBindVertexArray(starVao_);
      glDrawArrays(GL_POINTS, 0, 1);
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    WarmUpGlows();
  }
  Gather();
  heldBack_ = 0;
  Camera::AllCameras(cameras_);
  passes_.Mark(PassTimer::Prepare);
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Where the first camera fills the whole viewport with its sky or colour and clears the depth
  // itself, a clear here would only be written over.
  if (cameras_.empty() || !FillsViewport(*cameras_.front())) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  passes_.Mark(PassTimer::Clear);
  glFrontFace(GL_CW);
#ifndef __ANDROID__
  // Desktop GL sizes points from the shader only when asked; ES always does.
  if (profile_ == gl::Profile::Core33) glEnable(GL_PROGRAM_POINT_SIZE);
#endif
  for (Camera* cam : cameras_) DrawCamera(*cam, vp, seconds, stats);
  stats.heldBack += heldBack_;
  if (ownScene) {
    stats.drawCalls += soft_.EndScene(shaders_, outer, outerTarget);
    passes_.Mark(PassTimer::SceneCopy);
    target_ = outerTarget;
    glViewport(outer.x, outer.y, outer.width, outer.height);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

bool SceneRenderer::FillsViewport(const Camera& cam) {
  const ViewRect& r = cam.rect;
  return (cam.clearFlags == Camera::ClearFlags::Skybox ||
          cam.clearFlags == Camera::ClearFlags::SolidColor) &&
         r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 && r.y + r.height >= 1;
}

void SceneRenderer::WarmUpGlows() {
  // A target like the glow target (with a depth of the kind copied from `target_`), drawn into
  // through an empty viewport: nothing is written, the programs are compiled.
  TextureTarget glow;
  if (!glow.Resize(ReducedTarget::kDivisor, ReducedTarget::kDivisor,
                   ReducedTarget::DepthFormatOf(target_)))
    return glBindFramebuffer(GL_FRAMEBUFFER, target_);
  // The depth copy in at half size, as ReducedTarget::Begin makes it (the driver draws a blit
  // with a program of its own): a corner of the target's depth into the throwaway target.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glow.Framebuffer());
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, 2 * ReducedTarget::kDivisor, 2 * ReducedTarget::kDivisor, 0, 0,
                    ReducedTarget::kDivisor, ReducedTarget::kDivisor, GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  gl::TakeError();  // a driver that refuses it is found and handled by the glow pass itself
  glBindFramebuffer(GL_FRAMEBUFFER, glow.Framebuffer());
  glViewport(0, 0, 0, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  const float one[12] = {};
  Stream(particleBuffer_, particleCapacity_, one, sizeof one);
  ShaderProgram& sp = shaders_.Particle();
  sp.Use();
  glActiveTexture(GL_TEXTURE0);
  sp.Set("uMainTex", 0);
  glBindVertexArray(particleVao_);
  // Pictures of their own (sharp like the built-in white, smooth like every picture): the
  // texture cache's would count as uploads, and the UI's layer would draw everything again.
  const unsigned char white[4] = {255, 255, 255, 255};
  const GLuint pictures[2] = {TextureCache::Upload(1, 1, white, false),
                              TextureCache::Upload(1, 1, white, true)};
  // Additive and see-through, each plain and with a (smooth) picture.
  for (int k = 0; k < 4; ++k) {
    bool picture = k % 2 == 1;
    ReducedTarget::Blend(k < 2 ? BlendMode::Additive : BlendMode::Transparent);
    glBindTexture(GL_TEXTURE_2D, pictures[picture ? 1 : 0]);
    sp.Set("uUseTexture", picture ? 1.0f : 0.0f);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, 1);
  }
  glDeleteTextures(2, pictures);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

// Depth writes follow the blend mode. See-through things are still tested against depth, so bodies
// hide them, but they write none and cannot hide each other. The mask stays off afterwards until
// someone opens it, which EndTransparent does for the camera.
void SceneRenderer::SetBlend(BlendMode blend, bool doubleSided) {
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  } else {
    glEnable(GL_BLEND);
    // In the half-size target alpha holds the share of the scene that still shows, and the
    // ordinary factors would spoil it.
    if (inReduced_)
      ReducedTarget::Blend(blend);
    else
      glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  if (doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
}

// One camera's frame, in order: its viewport and clear (the sky for skybox cameras), the pieces
// it sees, sorted into draw order, their instance data uploaded once, then the opaque pass and
// the see-through pass.
void SceneRenderer::DrawCamera(Camera& cam, const Viewport& vp, float seconds, RenderStats& stats) {
  Node* cn = cam.GetNode();
  if (!cn) return;
  Viewport cv = BeginCamera(cam, vp, seconds, stats);
  frameViewport_ = vp;
  cameraViewport_ = cv;
  GatherVisible(cam, cv);
  SortVisible();
  UploadInstances();
  passes_.Mark(PassTimer::Prepare);
  DrawOpaque(seconds, stats);
  passes_.Mark(PassTimer::Opaque);
  DrawTransparent(cam, seconds, stats);
  passes_.Mark(PassTimer::Transparent);
}

SceneRenderer::Frustum SceneRenderer::Frustum::Of(const Matrix4x4& viewProj) {
  // Planes from the view-projection rows (Gribb and Hartmann), normalised.
  auto row = [&](int r) {
    return Vector4{viewProj.At(r, 0), viewProj.At(r, 1), viewProj.At(r, 2), viewProj.At(r, 3)};
  };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vector4 a, Vector4 b, float s) {
    return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
  };
  Frustum fr;
  // A visible point has clip x between -w and w, so the last row plus the x row gives one side and
  // the last row minus it the other; y and z work alike. With an identity matrix the first plane
  // is (1, 0, 0, 1), which means x + 1 >= 0.
  fr.planes[0] = add(r3, r0, 1);
  fr.planes[1] = add(r3, r0, -1);
  fr.planes[2] = add(r3, r1, 1);
  fr.planes[3] = add(r3, r1, -1);
  fr.planes[4] = add(r3, r2, 1);
  fr.planes[5] = add(r3, r2, -1);
  for (Vector4& p : fr.planes) {
    float m = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Unit normals turn the sum in Sees into a real distance that can be compared with a radius. A
    // plane with a zero normal is left alone to avoid dividing by zero.
    if (m > 0) p = {p.x / m, p.y / m, p.z / m, p.w / m};
  }
  return fr;
}

Viewport SceneRenderer::BeginCamera(const Camera& cam, const Viewport& vp, float seconds,
                                    RenderStats& stats) {
  const Node* cn = cam.GetNode();
  Viewport cv{vp.x + static_cast<int>(std::lround(cam.rect.x * vp.width)),
              vp.y + static_cast<int>(std::lround(cam.rect.y * vp.height)),
              std::max(1, static_cast<int>(std::lround(cam.rect.width * vp.width))),
              std::max(1, static_cast<int>(std::lround(cam.rect.height * vp.height)))};
  glViewport(cv.x, cv.y, cv.width, cv.height);
  glScissor(cv.x, cv.y, cv.width, cv.height);
  glEnable(GL_SCISSOR_TEST);
  cameraPos_ = cn->Position();
  cameraRot_ = cn->Rotation();
  cameraForward_ = cn->Forward();
  view_ = cam.WorldToCameraMatrix();
  proj_ = cam.ProjectionMatrix();
  viewProj_ = proj_ * view_;

  glDepthMask(GL_TRUE);
  if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
    Color b = cam.backgroundColor;
    glClearColor(b.r, b.g, b.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == Camera::ClearFlags::Skybox) {
    glClear(GL_DEPTH_BUFFER_BIT);
    passes_.Mark(PassTimer::Clear);
    DrawSky(cam, sky_ ? *sky_ : defaultSky_, cv, seconds, stats);
    passes_.Mark(PassTimer::Sky);
  } else if (cam.clearFlags == Camera::ClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  passes_.Mark(PassTimer::Clear);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  return cv;
}

void SceneRenderer::GatherVisible(const Camera& cam, const Viewport& cv) {
  Frustum fr = Frustum::Of(viewProj_);
  opaque_.clear();
  transparent_.clear();
  pointData_.clear();
  // Pixels per world unit at depth 1 (perspective) or anywhere (orthographic).
  float pixelsPerUnit =
      cam.orthographic
          ? static_cast<float>(cv.height) / (2.0f * std::max(cam.orthographicSize, 1e-4f))
          : static_cast<float>(cv.height) /
                (2.0f * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f));
  // The pieces of a body share a mesh: its bounds' radius is worked out once for a run of them.
  const Mesh* lastMesh = nullptr;
  float meshRadius = 0;
  for (MeshRenderer* r : renderers_) {
    Node* n = r->GetNode();
    if (!Layers::InMask(n->layer, cam.cullingMask)) continue;
    const Mesh* mesh = r->DrawnMesh();
    if (!mesh || mesh->triangles.empty()) continue;
    if (mesh != lastMesh) {
      lastMesh = mesh;
      meshRadius = mesh->GetBounds().Radius();
    }
    Material* mat = r->sharedMaterial.get();
    Matrix4x4 model = r->billboard ? Matrix4x4::TRS(n->Position(), cameraRot_, n->LossyScale())
                                   : n->LocalToWorld();
    Vector3 center = model.MultiplyPoint3x4(mesh->GetBounds().center);
    float radius = meshRadius * MaxScale(model);
    if (!fr.Sees(center, radius)) continue;
    // A body whose texture is still being painted is left out until it can be drawn whole.
    if (mat && !textures_.Ready(mat->GetTexture("_MainTex"))) {
      ++heldBack_;
      continue;
    }
    int queue = mat ? mat->Queue() : 2000;
    float depth = Vector3::Dot(center - cameraPos_, cameraForward_);
    MeshItem item{r, mat, model, depth, queue};
    bool opaque = !mat || mat->blend == BlendMode::Opaque;
    if (opaque && pointRadius_ > 0 && !r->billboard && mesh->TriangleCount() > 2) {
      float px = radius * pixelsPerUnit / (cam.orthographic ? 1.0f : std::max(depth, 1e-3f));
      if (px < pointRadius_) {
        Color c = PointColor(item, center);
        pointData_.insert(pointData_.end(), {center.x, center.y, center.z,
                                             std::max(1.0f, px * 2.0f), c.r, c.g, c.b, c.a});
        continue;
      }
    }
    if (opaque)
      opaque_.push_back(item);
    else
      transparent_.push_back(item);
  }
}

void SceneRenderer::SortVisible() {
  // Opaque: grouped by queue, material and mesh so equal pieces share one draw. The pieces of a
  // body are gathered one after another, so the runs of equal items are put in order, not the
  // items: thousands of pieces make a handful of runs.
  opaqueRuns_.clear();
  for (size_t i = 0; i < opaque_.size();) {
    size_t j = i + 1;
    while (j < opaque_.size() && !OpaqueBefore(opaque_[i], opaque_[j]) &&
           !OpaqueBefore(opaque_[j], opaque_[i]))
      ++j;
    opaqueRuns_.push_back({i, j - i});
    i = j;
  }
  std::sort(opaqueRuns_.begin(), opaqueRuns_.end(), [&](const OpaqueRun& a, const OpaqueRun& b) {
    const MeshItem &x = opaque_[a.first], &y = opaque_[b.first];
    if (OpaqueBefore(x, y)) return true;
    if (OpaqueBefore(y, x)) return false;
    return a.first < b.first;
  });
  // Transparent meshes far to near; equal neighbours still share a draw.
  std::sort(transparent_.begin(), transparent_.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.depth > b.depth;
  });
}

void SceneRenderer::UploadInstances() {
  // Instance data of every mesh item, opaque first, uploaded once for the camera.
  instanceData_.clear();
  auto pushInstances = [&](const std::vector<MeshItem>& items, size_t first, size_t count) {
    for (size_t i = first; i < first + count; ++i) {
      const MeshItem& it = items[i];
      const auto& m = it.model.m;
      Color c = it.renderer->color;
      instanceData_.insert(instanceData_.end(),
                           {m[0][0], m[0][1], m[0][2], c.r, m[1][0], m[1][1], m[1][2], c.g, m[2][0],
                            m[2][1], m[2][2], c.b, m[3][0], m[3][1], m[3][2], c.a});
    }
  };
  for (const OpaqueRun& run : opaqueRuns_) pushInstances(opaque_, run.first, run.count);
  pushInstances(transparent_, 0, transparent_.size());
  instanceTurn_ = (instanceTurn_ + 1) % kInstanceBuffers;
  instanceBuffer_ = instanceBuffers_[instanceTurn_];
  Rewrite(instanceBuffer_, instanceCapacities_[instanceTurn_], instanceData_.data(),
          instanceData_.size() * sizeof(float));
}

// Both are compared by address, so two materials with equal settings still make two draws. The
// matrix and tint may differ within a batch because they are per instance.
bool SceneRenderer::SameBatch(const MeshItem& a, const MeshItem& b) {
  return a.material == b.material && a.renderer->mesh == b.renderer->mesh;
}

bool SceneRenderer::OpaqueBefore(const MeshItem& a, const MeshItem& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  if (a.material != b.material) return a.material < b.material;
  return a.renderer->mesh.get() < b.renderer->mesh.get();
}

void SceneRenderer::DrawOpaque(float seconds, RenderStats& stats) {
  // Neighbouring runs of one batch lie one after another in the instance buffer: one draw.
  size_t offset = 0;
  for (size_t i = 0; i < opaqueRuns_.size();) {
    const MeshItem& head = opaque_[opaqueRuns_[i].first];
    size_t count = opaqueRuns_[i].count, j = i + 1;
    for (; j < opaqueRuns_.size() && SameBatch(head, opaque_[opaqueRuns_[j].first]); ++j)
      count += opaqueRuns_[j].count;
    DrawMeshRun(opaque_, opaqueRuns_[i].first, count, offset, seconds, stats);
    offset += count;
    i = j;
  }
  DrawPoints(stats);
}

void SceneRenderer::DrawTransparent(const Camera& cam, float seconds, RenderStats& stats) {
  // Everything see-through, far to near: runs of transparent meshes, particle systems, lines.
  sorted_.clear();
  for (size_t i = 0; i < transparent_.size();) {
    size_t j = i + 1;
    while (j < transparent_.size() && SameBatch(transparent_[i], transparent_[j])) ++j;
    sorted_.push_back({transparent_[i].depth, transparent_[i].queue, 0, i, j - i, sorted_.size()});
    i = j;
  }
  for (size_t i = 0; i < particleSystems_.size(); ++i) {
    ParticleSystem* ps = particleSystems_[i];
    if (ps->ParticleCount() == 0 || !Layers::InMask(ps->GetNode()->layer, cam.cullingMask))
      continue;
    int queue = ps->sharedMaterial ? ps->sharedMaterial->Queue() : 3000;
    float depth = Vector3::Dot(ps->GetNode()->Position() - cameraPos_, cameraForward_);
    sorted_.push_back({depth, queue, 1, i, 1, sorted_.size()});
  }
  for (size_t i = 0; i < lines_.size(); ++i) {
    LineRenderer* l = lines_[i];
    if (l->PositionCount() < 2 || !Layers::InMask(l->GetNode()->layer, cam.cullingMask)) continue;
    float depth = Vector3::Dot(l->GetNode()->Position() - cameraPos_, cameraForward_);
    sorted_.push_back({depth, 3000, 2, i, 1, sorted_.size()});
  }
  // Equal neighbours keep the order they were listed in (std::stable_sort would take a buffer
  // from the heap every frame).
  std::sort(sorted_.begin(), sorted_.end(), [](const TransparentItem& a, const TransparentItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  // The sharp things farther than every soft one at full size; then the soft ones at half size
  // laid over them (at full size when the driver cannot); then the remaining sharp things, so
  // those in front of a glow stay in front of it.
  softScale_ = 1.0f;
  bool soft = reducedGlows_ && MarkSoft(cameraViewport_);
  size_t firstSoft = 0;
  while (soft && !sorted_[firstSoft].soft) ++firstSoft;
  if (!soft) firstSoft = sorted_.size();
  for (size_t i = 0; i < firstSoft; ++i)
    DrawTransparentItem(sorted_[i], cam, seconds, ParticleSizes::All, stats);
  if (!soft) return EndTransparent();
  passes_.Mark(PassTimer::Transparent);
  inReduced_ = soft_.Begin(frameViewport_, cameraViewport_, target_);
  softScale_ = soft_.SoftScale(cameraViewport_.width * cameraViewport_.height);
  for (const TransparentItem& t : sorted_)
    if (t.soft) DrawTransparentItem(t, cam, seconds, ParticleSizes::Soft, stats);
  passes_.Mark(PassTimer::GlowDraw);
  if (inReduced_) stats.drawCalls += soft_.End(shaders_, cameraViewport_, target_);
  inReduced_ = false;
  passes_.Mark(PassTimer::GlowComposite);
  for (size_t i = firstSoft; i < sorted_.size(); ++i)
    if (!sorted_[i].soft || sorted_[i].kind == 1)
      DrawTransparentItem(sorted_[i], cam, seconds, ParticleSizes::Sharp, stats);
  EndTransparent();
}

void SceneRenderer::EndTransparent() {
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawTransparentItem(const TransparentItem& t, const Camera& cam, float seconds,
                                        ParticleSizes sizes, RenderStats& stats) {
  // Transparent instances follow the opaque ones in the buffer, hence the added opaque_.size(). A
  // system not marked soft has no large particles, so it is drawn whole without testing each one.
  if (t.kind == 0)
    DrawMeshRun(transparent_, t.first, t.count, opaque_.size() + t.first, seconds, stats);
  else if (t.kind == 1)
    DrawParticles(*particleSystems_[t.first], stats, t.soft ? sizes : ParticleSizes::All);
  else
    DrawLine(*lines_[t.first], cam, stats);
}

// Decides which items go to the half-size target and adds up the screen area they cover. Particle
// systems qualify by having large particles, mesh runs by the Glow shader their pieces share, and
// lines are not considered. With minOverdraw_ at 2, soft things that cover their common rectangle
// 1.5 times are not worth the extra pass, and the result is false.
bool SceneRenderer::MarkSoft(const Viewport& cv) {
  soft_.Reset();
  bool any = false;
  for (TransparentItem& t : sorted_) {
    if (t.kind == 1) {
      t.soft = soft_.CoverParticles(*particleSystems_[t.first], viewProj_, proj_, cv.height);
    } else if (t.kind == 0) {
      const MeshItem& head = transparent_[t.first];
      t.soft = head.material && head.material->shader == "Glow";
      if (t.soft)
        for (size_t i = t.first; i < t.first + t.count; ++i) {
          const MeshItem& it = transparent_[i];
          const Bounds& b = it.renderer->DrawnMesh()->GetBounds();
          soft_.Cover(viewProj_, proj_, it.model.MultiplyPoint3x4(b.center),
                      b.Radius() * MaxScale(it.model));
        }
    }
    any = any || t.soft;
  }
  return any && soft_.Pays(minOverdraw_);
}

void SceneRenderer::DrawMeshRun(const std::vector<MeshItem>& items, size_t first, size_t count,
                                size_t instanceOffset, float seconds, RenderStats& stats) {
  const MeshItem& head = items[first];
  static const Material kDefault("Unlit");
  const Material& mat = head.material ? *head.material : kDefault;
  GpuMesh& gm = meshes_.Get(head.renderer->mesh);
  if (gm.indexCount == 0) return;

  // An untextured mesh without vertex colours takes the plain shader: the same look from fewer
  // values per vertex.
  const GpuTexture& texture = textures_.Get(mat.GetTexture("_MainTex"));
  ShaderProgram* plain = !gm.hasColors && texture.id == textures_.White().id
                             ? shaders_.PlainMesh(mat.shader)
                             : nullptr;
  ShaderProgram& sp = plain ? *plain : shaders_.Mesh(mat.shader);
  sp.Use();
  sp.Set("uViewProj", viewProj_);
  Color a = mat.GetColor("_Color"), b = mat.GetColor("_TintColor");
  Color own = mat.colorProperty.empty() ? Color::White() : mat.GetColor(mat.colorProperty);
  sp.Set("uColor",
         Color{a.r * b.r * own.r, a.g * b.g * own.g, a.b * b.b * own.b, a.a * b.a * own.a});
  sp.Set("uAlpha", mat.GetFloat("_Alpha", 1.0f));
  sp.Set("uCameraPos", cameraPos_);
  sp.Set("uTime", seconds);
  sp.Set("uRefraction", mat.GetFloat("_RefractionFactor", 0.0f));
  sp.Set("uRimPower", mat.GetFloat("_RimPower", 3.0f));
  if (light_ && light_->GetNode()) {
    Node* ln = light_->GetNode();
    Vector3 p = light_->type == Light::Type::Point ? ln->Position() : -ln->Forward();
    sp.Set("uLightPos", Vector4{p.x, p.y, p.z, light_->type == Light::Type::Point ? 1.0f : 0.0f});
    Color lc = light_->color;
    sp.Set("uLightColor", Vector3{lc.r, lc.g, lc.b} * light_->intensity);
    sp.Set("uAmbient", Vector3{light_->ambient.r, light_->ambient.g, light_->ambient.b});
  } else {
    sp.Set("uLightPos", Vector4{0.3f, 0.5f, -1.0f, 0.0f});
    sp.Set("uLightColor", Vector3{1, 1, 1});
    sp.Set("uAmbient", Vector3{0.15f, 0.15f, 0.18f});
  }
  if (!plain) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    sp.Set("uMainTex", 0);
  }
  SetBlend(mat.blend, mat.doubleSided || head.renderer->billboard);

  glBindVertexArray(gm.vao);
  MeshCache::BindInstances(gm, instanceBuffer_, instanceOffset * kInstanceFloats * sizeof(float));
  glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  stats.drawCalls += 1;
  stats.instances += static_cast<int>(count);
  stats.triangles += static_cast<int>(count) * gm.indexCount / 3;
}

void SceneRenderer::DrawParticles(ParticleSystem& ps, RenderStats& stats, ParticleSizes sizes) {
  Node* n = ps.GetNode();
  const Matrix4x4& m = n->LocalToWorld();
  float scale = ps.worldSpace ? 1.0f : MaxScale(m);
  particleData_.clear();
  for (const ParticleSystem::Particle& p : ps.Particles()) {
    // The share of its life a particle has used. A lifetime of 0 counts as the end, which avoids a
    // division by zero.
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    Vector3 pos = ps.worldSpace ? p.position : m.MultiplyPoint3x4(p.position);
    Vector3 vel = ps.worldSpace ? p.velocity : m.MultiplyVector(p.velocity);
    // Grows or shrinks evenly over the lifetime: with endSizeScale 0.5, halfway through, the
    // factor is 1 - 0.5 * 0.5 = 0.75. ReducedTarget::CoverParticles repeats this formula and has
    // to agree with it, or the covered area would not fit what is drawn.
    float size = p.size * scale * (1.0f + (ps.endSizeScale - 1.0f) * t);
    // Keeps a particle when its softness matches the pass, so the soft and sharp passes split the
    // system with nothing drawn twice or left out. The test uses the size before softScale_; a
    // shrunken size could fail it in both passes.
    if (sizes != ParticleSizes::All && soft_.Soft(viewProj_, proj_, cameraViewport_.height, pos,
                                                  size) != (sizes == ParticleSizes::Soft))
      continue;
    if (sizes == ParticleSizes::Soft) size *= softScale_;
    Color c = ps.ColorAt(t);
    c = {c.r * p.color.r, c.g * p.color.g, c.b * p.color.b, c.a * p.color.a};
    Vector3 s = vel * ps.streakLength;
    particleData_.insert(particleData_.end(),
                         {pos.x, pos.y, pos.z, size, c.r, c.g, c.b, c.a, s.x, s.y, s.z, 0});
  }
  size_t count = particleData_.size() / 12;
  if (!count) return;
  Stream(particleBuffer_, particleCapacity_, particleData_.data(),
         particleData_.size() * sizeof(float));

  ShaderProgram& sp = shaders_.Particle();
  sp.Use();
  sp.Set("uView", view_);
  sp.Set("uProj", proj_);
  const Material* mat = ps.sharedMaterial.get();
  Color a = mat ? mat->GetColor("_Color") : Color::White();
  Color b = mat ? mat->GetColor("_TintColor") : Color::White();
  float alpha = mat ? mat->GetFloat("_Alpha", 1.0f) : 1.0f;
  sp.Set("uColor", Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha});
  // Both sides name a kept string: a temporary on one side would copy the path every frame.
  static const std::string kNoTexture;
  const std::string& tex = mat ? mat->GetTexture("_MainTex") : kNoTexture;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(tex).id);
  sp.Set("uMainTex", 0);
  sp.Set("uUseTexture", tex.empty() ? 0.0f : 1.0f);
  // The blend comes from the system's own flag, not from its material's blend mode.
  SetBlend(ps.additive ? BlendMode::Additive : BlendMode::Transparent, true);

  glBindVertexArray(particleVao_);
  // Four corners as a fan make two triangles per particle, which is what the count below assumes.
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(count));
  stats.drawCalls += 1;
  stats.particles += static_cast<int>(count);
  stats.triangles += static_cast<int>(count) * 2;
}

// Builds a ribbon that faces the camera: each point is pushed half the width to either side,
// across both the line and the direction to the camera, and neighbouring points are joined by two
// triangles. It depends on the camera and is rebuilt for each one. There must be at least one
// position, as the index is taken modulo their number; DrawTransparent skips lines with fewer than
// two.
void SceneRenderer::DrawLine(LineRenderer& line, const Camera& cam, RenderStats& stats) {
  Node* n = line.GetNode();
  const Matrix4x4& m = n->LocalToWorld();
  const std::vector<Vector3>& pts = line.positions;
  // A loop visits its first point again at the end: 3 positions give a count of 4, index 3 wraps
  // to 0, and three stretches result.
  size_t count = pts.size() + (line.loop ? 1 : 0);
  auto point = [&](size_t i) {
    Vector3 p = pts[i % pts.size()];
    return line.useWorldSpace ? p : m.MultiplyPoint3x4(p);
  };
  lineData_.clear();
  Vector3 camForward = cameraRot_ * Vector3::Forward();
  Vector3 prevL, prevR;
  Color prevC;
  for (size_t i = 0; i < count; ++i) {
    float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    Vector3 p = point(i);
    // At an open end the point stands in for its absent neighbour. In a loop the first point and
    // its repeat both use the last position and position 1, so they get the same tangent and the
    // ribbon's direction matches at the seam.
    Vector3 before = i > 0 ? point(i - 1) : (line.loop ? point(pts.size() - 1) : p);
    Vector3 after = i + 1 < count ? point(i + 1) : (line.loop ? point(1) : p);
    Vector3 tangent = (after - before).Normalized();
    // Orthographic view rays are parallel, so one direction serves every point; in perspective it
    // differs from point to point.
    Vector3 toCam = cam.orthographic ? -camForward : (cameraPos_ - p).Normalized();
    Vector3 side = Vector3::Cross(tangent, toCam).Normalized();
    float w = Mathf::Lerp(line.startWidth, line.endWidth, t) * 0.5f;
    Color c = Color::Lerp(line.startColor, line.endColor, t);
    Vector3 l = p - side * w, r = p + side * w;
    if (i > 0) {
      // The two triangles share the edge from prevL to r. Three positions without a loop give 2
      // stretches and so 12 vertices. Winding does not matter because lines are drawn with culling
      // off.
      const Vector3 quad[6] = {prevL, prevR, r, prevL, r, l};
      const Color cs[6] = {prevC, prevC, c, prevC, c, c};
      for (int k = 0; k < 6; ++k)
        lineData_.insert(lineData_.end(),
                         {quad[k].x, quad[k].y, quad[k].z, cs[k].r, cs[k].g, cs[k].b, cs[k].a});
    }
    prevL = l;
    prevR = r;
    prevC = c;
  }
  if (lineData_.empty()) return;
  Stream(lineBuffer_, lineCapacity_, lineData_.data(), lineData_.size() * sizeof(float));
  ShaderProgram& sp = shaders_.Line();
  sp.Use();
  sp.Set("uViewProj", viewProj_);
  SetBlend(line.additive ? BlendMode::Additive : BlendMode::Transparent, true);
  glBindVertexArray(lineVao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineData_.size() / kLineVertex.Stride()));
  stats.drawCalls += 1;
  stats.triangles += static_cast<int>(lineData_.size() / kLineVertex.Stride() / 3);
}

// Works out on the CPU the single colour of a piece drawn as a point, from the material's colour
// and tint and the renderer's tint. Only the Lit shader adds light on top; other materials return
// the plain product.
Color SceneRenderer::PointColor(const MeshItem& item, Vector3 center) const {
  Color c = item.material ? item.material->GetColor("_Color") : Color::White();
  if (item.material) {
    Color t = item.material->GetColor("_TintColor");
    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
  }
  Color tint = item.renderer->color;
  c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  if (!item.material || item.material->shader != "Lit") return c;
  // Lit like the mesh's side that faces away from its body (the piece's parent).
  Node* parent = item.renderer->GetNode()->Parent();
  // A point has no surface, so a normal is made up: away from the parent's position if that parent
  // has a parent itself, otherwise towards the camera.
  Vector3 n = parent && parent->Parent() ? (center - parent->Position()).Normalized()
                                         : (cameraPos_ - center).Normalized();
  Vector3 toLight{0.3f, 0.5f, -1.0f};
  Color light = Color::White();
  Color ambient{0.15f, 0.15f, 0.18f, 1};
  if (light_ && light_->GetNode()) {
    Node* ln = light_->GetNode();
    toLight = light_->type == Light::Type::Point ? ln->Position() - center : -ln->Forward();
    float k = light_->intensity;
    light = {light_->color.r * k, light_->color.g * k, light_->color.b * k, 1};
    ambient = light_->ambient;
  }
  // Light from behind gives a negative product, cut to 0 so that only the ambient part remains.
  // With ambient 0.15, light 1 and d 0.5, a channel of 0.8 becomes 0.8 * 0.65 = 0.52. Strong light
  // is clamped at 1, and alpha is not lit.
  float d = std::max(0.0f, Vector3::Dot(n, toLight.Normalized()));
  return {Mathf::Clamp01(c.r * (ambient.r + light.r * d)),
          Mathf::Clamp01(c.g * (ambient.g + light.g * d)),
          Mathf::Clamp01(c.b * (ambient.b + light.b * d)), c.a};
}

void SceneRenderer::DrawPoints(RenderStats& stats) {
  if (pointData_.empty()) return;
  Stream(pointBuffer_, pointCapacity_, pointData_.data(), pointData_.size() * sizeof(float));
  ShaderProgram& sp = shaders_.Point();
  sp.Use();
  sp.Set("uViewProj", viewProj_);
  // Points write depth like the meshes they replace, so they hide what lies behind them.
  SetBlend(BlendMode::Opaque, true);
  glBindVertexArray(pointVao_);
  auto count = static_cast<GLsizei>(pointData_.size() / kPointVertex.Stride());
  glDrawArrays(GL_POINTS, 0, count);
  stats.drawCalls += 1;
  stats.points += count;
}

// The random numbers start from the sky's seed, so on one standard library the same seed and count
// give the same stars. The order of the draws from rng is part of that: one more call inside the
// loop would change every star after it.
void SceneRenderer::UploadStars(const StarSky& sky) {
  std::mt19937 rng(sky.seed);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  int n = std::clamp(sky.starCount, 0, 50000);
  std::vector<float> data;
  data.reserve(static_cast<size_t>(n) * kStarVertex.Stride());
  for (int i = 0; i < n; ++i) {
    // An even height and an even angle spread the directions evenly over the sphere. A height of
    // 0.6 leaves a ring radius of 0.8, so the direction has length 1. The height is stored as y.
    float z = u(rng) * 2 - 1, a = u(rng) * 2 * Mathf::PI, r = std::sqrt(1 - z * z);
    // Most stars are faint pin pricks; a few are big and bright.
    float k = u(rng);
    // The fourth power keeps most stars near the smallest size: k of 0.5 gives 0.96, and only k
    // close to 1 nears 3.4. The largest, about 7 in 100, also get full brightness below.
    float size = 0.8f + 2.6f * k * k * k * k;
    float bright = 0.25f + 0.75f * std::pow(u(rng), 2.0f);
    if (k > 0.93f) bright = 1.0f;
    float temp = u(rng);
    Color c = temp < 0.15f   ? Color{0.70f, 0.80f, 1.00f}
              : temp < 0.75f ? Color{1.00f, 1.00f, 1.00f}
              : temp < 0.92f ? Color{1.00f, 0.92f, 0.75f}
                             : Color{1.00f, 0.72f, 0.60f};
    data.insert(data.end(),
                {r * std::cos(a), z, r * std::sin(a), size, bright, u(rng) * 6.28f, c.r, c.g, c.b});
  }
  glBindVertexArray(starVao_);
  glBindBuffer(GL_ARRAY_BUFFER, starBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  kStarVertex.Apply();
  glBindVertexArray(0);
  starCount_ = n;
  starSeed_ = sky.seed;
  // Stores the count asked for, not the clamped one, because DrawSky compares against it.
  // Otherwise a request for 60000 would differ from the 50000 made and upload again every frame.
  starRequested_ = sky.starCount;
}

void SceneRenderer::DrawSky(const Camera& cam, const StarSky& sky, const Viewport& vp,
                            float seconds, RenderStats& stats) {
  // An orthographic camera would see a single direction of sky, so it borrows a 60 degree view.
  float fov = cam.orthographic ? 60.0f : cam.fieldOfView;
  Matrix4x4 skyProj =
      Matrix4x4::Perspective(fov, static_cast<float>(vp.width) / vp.height, 0.1f, 10.0f);
  Matrix4x4 skyViewProj = skyProj * RotationOnlyView(cameraRot_);
  // Without depth test or depth writes the sky stays behind everything, whatever the distance of
  // the things drawn later.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  stats.drawCalls += skyCache_.Draw(shaders_, sky, skyViewProj.Inverse(), vp, target_);

  // Only the seed and count need new star data. Size, brightness and time are set as uniforms and
  // can change each frame for free.
  if (starSeed_ != sky.seed || starRequested_ != sky.starCount) UploadStars(sky);
  if (starCount_ > 0) {
    ShaderProgram& sp = shaders_.Star();
    sp.Use();
    sp.Set("uViewProj", skyViewProj);
    // Scales with the viewport's height, so stars keep their share of the picture: at 540 pixels
    // the scale is half of what it is at 1080.
    sp.Set("uPixelScale", sky.starSize * 0.5f * static_cast<float>(vp.height) / 1080.0f);
    sp.Set("uTime", seconds);
    sp.Set("uBrightness", sky.brightness);
    glEnable(GL_BLEND);
    // Stars add their light to the sky already drawn, so they have to come after it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindVertexArray(starVao_);
    glDrawArrays(GL_POINTS, 0, starCount_);
    stats.drawCalls += 1;
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
}

}  // namespace vel
