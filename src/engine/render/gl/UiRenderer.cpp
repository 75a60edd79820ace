// UiRenderer: widget geometry (slices, fills), text through the atlas, batching by texture and
// clip.
#include "engine/render/gl/UiRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/physics/LiveList.h"
#include "engine/render/gl/VertexLayout.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vel {

namespace {
// Turns the UI's draw list, labels in the world and overlay lines into triangles in viewport
// pixels and sends them to GL in batches. The three entry points, Render, RenderWorldTexts and
// DrawOverlay, share one path: Begin sets the state, Use is called before vertices are added and
// flushes when texture or clip changes, and a last Flush draws what is left. Texts pass through a
// layout and the glyph atlas; plain rectangles take their texture from the atlas too, so LoadFonts
// has to run before Render.
constexpr float kPi = 3.14159265358979f;
// Frames a text's layout is kept after it was last drawn (ten seconds at 60 frames a second).
constexpr std::int64_t kForgetTextAfterFrames = 600;
// Position 2, texture coordinate 2, colour 4, then the mode and greyscale pair.
constexpr VertexLayout kUiVertex{10, 0, {{0, 2, 0}, {1, 2, 2}, {2, 4, 4}, {3, 2, 8}}};

// A widget's hash takes in 32-bit words: cheap enough for every vertex of the UI each frame.
std::uint64_t Mix(std::uint64_t h, std::uint32_t word) { return (h ^ word) * 0x100000001b3ull; }
std::uint64_t MixFloat(std::uint64_t h, float f) {
  std::uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  return Mix(h, w);
}
constexpr std::uint64_t kHashSeed = 0xcbf29ce484222325ull;

// A clip rectangle as whole pixels within `bounds`, rounded outwards so an edge pixel is not
// lost.
PixelBox ClipBox(const Rect& clip, const PixelBox& bounds) {
  if (clip == Rect::Everything()) return bounds;
  return PixelBox::Intersect({static_cast<int>(std::floor(std::max(clip.xMin(), -1e8f))),
                              static_cast<int>(std::floor(std::max(clip.yMin(), -1e8f))),
                              static_cast<int>(std::ceil(std::min(clip.xMax(), 1e8f))),
                              static_cast<int>(std::ceil(std::min(clip.yMax(), 1e8f)))},
                             bounds);
}

// The pixels a run of vertices covers, with a pixel to spare on each side.
template <class V>
PixelBox Reach(const V* v, size_t count) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < count; ++i) {
    x0 = std::min(x0, v[i].x);
    y0 = std::min(y0, v[i].y);
    x1 = std::max(x1, v[i].x);
    y1 = std::max(y1, v[i].y);
  }
  auto lo = [](float f) { return static_cast<int>(std::floor(std::max(f, -1e8f))) - 1; };
  auto hi = [](float f) { return static_cast<int>(std::ceil(std::min(f, 1e8f))) + 1; };
  return {lo(x0), lo(y0), hi(x1), hi(y1)};
}

// A turning group's picture may reach this far in either direction (its target's size).
constexpr int kMaxGroupPixels = 4096;
// A group's vertex that moved less than this (pixels) since its picture was drawn has not moved:
// turning and turning back moves vertices by rounding (up to some 0.03 pixels on a phone's screen,
// where a turn runs through several matrices in single precision). Measured from the picture as
// drawn, so a slow drift is drawn again once it adds up to this.
constexpr float kGroupTolerance = 0.125f;

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
  float a = degrees * kPi / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  // Dividing by the larger component pushes the point out to a side: 0 degrees gives (1, 0.5), 45
  // gives (1, 1) and 90 gives (0.5, 1). It is at least about 0.7, so the division is defined.
  float m = std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * 0.5f / m, 0.5f + s * 0.5f / m};
}
}  // namespace

UiRenderer::UiRenderer(ShaderLibrary& shaders, TextureCache& textures)
    : shaders_(shaders), textures_(textures), layout_(fonts_) {
  static_assert(sizeof(Vertex) == static_cast<size_t>(kUiVertex.Stride()) * sizeof(float));
  for (Stream& st : streams_) {
    glGenVertexArrays(1, &st.vao);
    glGenBuffers(1, &st.vbo);
    glBindVertexArray(st.vao);
    glBindBuffer(GL_ARRAY_BUFFER, st.vbo);
    kUiVertex.Apply();
  }
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  atlas_.reset();
  for (Stream& st : streams_) {
    glDeleteBuffers(1, &st.vbo);
    glDeleteVertexArrays(1, &st.vao);
  }
}

void UiRenderer::SetCachedLayer(bool on) {
  cachedLayer_ = on;
  for (auto& l : layers_) l->valid = false;
  for (auto& g : groups_) g->valid = false;
  if (!on) {
    layers_.clear();
    groups_.clear();
  }
}

bool UiRenderer::LoadFonts(const std::string& assetsDir, const std::string& language,
                           std::string& error) {
  assetsDir_ = assetsDir;
  // The atlas's pages go; what the layers hold was drawn from them.
  for (auto& l : layers_) l->valid = false;
  for (auto& g : groups_) g->valid = false;
  atlas_.reset();
  texts_.clear();
  fontFiles_.clear();
  bool ok = fonts_.Load(assetsDir, language, error);
  atlas_ = std::make_unique<GlyphAtlas>(fonts_);
  return ok;
}

// The answer is remembered per name, -1 included, so the disk is probed once for a name until
// LoadFonts clears the map. An empty name gives -1, the same value a run without its own font gets
// in DrawText.
int UiRenderer::FaceOf(const std::string& font) {
  if (font.empty() || fonts_.FaceCount() == 0) return -1;
  auto it = fontFiles_.find(font);
  if (it != fontFiles_.end()) return it->second;
  // A font file under assets/ by its resource path, else a family by name.
  int face = -1;
  bool looked = false;
  if (Resources::IsSafePath(font)) {
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
      std::string file = assetsDir_ + "/" + font + ext;
      if (FILE* f = std::fopen(file.c_str(), "rb")) {
        std::fclose(f);
        face = fonts_.AddFile(file);
        // A file that opens settles the matter: the family lookup is skipped whatever AddFile
        // returned.
        looked = true;
        break;
      }
    }
  }
  if (!looked) face = fonts_.FaceOfFamily(font);
  return fontFiles_[font] = face;
}

void UiRenderer::Begin(const Viewport& vp) {
  vp_ = vp;
  vertices_.clear();
  batches_.clear();
  batchStart_ = 0;
  texture_ = 0;
  clip_ = Rect::Everything();
}

void UiRenderer::Flush(RenderStats& stats) {
  size_t count = vertices_.size() - batchStart_;
  if (count == 0) return;
  batches_.push_back({texture_, clip_, batchStart_, count});
  batchStart_ = vertices_.size();
  stats.uiQuads += static_cast<int>(count / 6);
  stats.triangles += static_cast<int>(count / 3);
}

void UiRenderer::Submit(StreamUse use, int originX, int originY,
                        const std::vector<PixelBox>* limits, RenderStats& stats) {
  if (batches_.empty()) return;
  // All of the list in one upload.
  Upload(streams_[use], vertices_);
  DrawBatches(0, batches_.size(), originX, originY, {0, 0, vp_.width, vp_.height}, limits, stats);
  glBindVertexArray(0);
}

void UiRenderer::DrawBatches(size_t first, size_t end, int originX, int originY,
                             const PixelBox& bounds, const std::vector<PixelBox>* limits,
                             RenderStats& stats) {
  if (first >= end) return;
  // `bounds` is what the viewport spans, so nothing in it is clipped away (a turning group's
  // unturned picture may reach past the screen's edges).
  const int w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
  glViewport(originX + bounds.x0, originY + bounds.y0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  ShaderProgram& sp = shaders_.Ui();
  sp.Use();
  sp.Set("uViewport", Vector2{static_cast<float>(w), static_cast<float>(h)});
  sp.Set("uOffset", Vector2{static_cast<float>(-bounds.x0), static_cast<float>(-bounds.y0)});
  sp.Set("uTex", 0);
  glActiveTexture(GL_TEXTURE0);
  GLuint bound = 0;
  auto draw = [&](const Batch& b, const PixelBox& box) {
    if (box.Empty()) return;
    glScissor(originX + box.x0, originY + box.y0, box.x1 - box.x0, box.y1 - box.y0);
    if (b.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    stats.drawCalls += 1;
  };
  for (size_t i = first; i < end; ++i) {
    const Batch& b = batches_[i];
    // The batch's own extent, so a box it does not reach costs no draw call.
    PixelBox reach =
        PixelBox::Intersect(ClipBox(b.clip, bounds), Reach(&vertices_[b.first], b.count));
    if (!limits)
      draw(b, reach);
    else
      for (const PixelBox& limit : *limits) draw(b, PixelBox::Intersect(reach, limit));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void UiRenderer::Upload(Stream& st, const std::vector<Vertex>& vertices) {
  // Into the buffer's own storage: fresh storage each frame would have the driver allocate and
  // free it every time.
  glBindVertexArray(st.vao);
  glBindBuffer(GL_ARRAY_BUFFER, st.vbo);
  size_t bytes = vertices.size() * sizeof(Vertex);
  if (bytes > st.capacity) {
    st.capacity = std::max(bytes, st.capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(st.capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void UiRenderer::MarkItem(size_t first, const Rect& clip, const PixelBox& bounds,
                          std::vector<UiMark>& marks) {
  if (first == vertices_.size()) return;  // drew nothing
  std::uint64_t h = itemHash_;
  for (size_t i = first; i < vertices_.size(); ++i) {
    const Vertex& v = vertices_[i];
    for (float f : {v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a, v.mode, v.grey}) h = MixFloat(h, f);
  }
  PixelBox box = PixelBox::Intersect(ClipBox(clip, bounds),
                                     Reach(&vertices_[first], vertices_.size() - first));
  if (!box.Empty()) marks.push_back({h, box});
}

bool UiRenderer::RefuseLayer(GLint target, int width, int height) {
  Log("Renderer: the driver refused the UI's " + std::to_string(width) + "x" +
      std::to_string(height) + " layer; the UI is drawn straight over the scene from now on");
  layerRefused_ = true;
  layers_.clear();
  groups_.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  return false;
}

bool UiRenderer::RedrawLayers(const Viewport& vp, RenderStats& stats) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  // A picture uploaded since a layer was drawn may be one it shows (a texture's pixels replaced
  // in place): all of it again. A glyph new to the atlas is not: it fills a part of a page no
  // glyph drawn before reaches, even filtered (glyphs keep a texel apart), and what shows it
  // changed anyway.
  const std::int64_t uploads = textures_.Uploads();
  const PixelBox screen{0, 0, vp.width, vp.height};
  Upload(streams_[kCanvasStream], vertices_);
  bool bound = false;  // a layer's or picture's framebuffer is bound
  for (const Segment& seg : segments_) {
    if (seg.layer >= 0) {
      LayerPart& l = *layers_[static_cast<size_t>(seg.layer)];
      bool fresh = l.target.Width() != vp.width || l.target.Height() != vp.height;
      if (!l.target.Resize(vp.width, vp.height, false))
        return RefuseLayer(target, vp.width, vp.height);
      if (fresh) {
        glBindTexture(GL_TEXTURE_2D, l.target.Texture());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      }
      bool everything = fresh || !l.valid || uploads != l.drawnUploads;
      l.drawnUploads = uploads;
      l.valid = true;
      const std::vector<PixelBox>& damage = l.damage.Compare(everything, screen);
      if (damage.empty()) continue;
      glBindFramebuffer(GL_FRAMEBUFFER, l.target.Framebuffer());
      bound = true;
      glEnable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 0);
      for (const PixelBox& d : damage) {
        glScissor(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
        glClear(GL_COLOR_BUFFER_BIT);
        redrawnPixels_ += d.Area();
      }
      glBindVertexArray(streams_[kCanvasStream].vao);
      DrawBatches(seg.batchFirst, seg.batchEnd, 0, 0, screen, &damage, stats);
      continue;
    }
    GroupPart& g = *groups_[static_cast<size_t>(seg.group)];
    bool same = g.valid && g.drawnUploads == uploads && g.hash == g.drawnHash &&
                g.positions.size() == g.drawnPositions.size();
    for (size_t i = 0; same && i < g.positions.size(); ++i) {
      Vector2 d = g.positions[i] - g.drawnPositions[i];
      same = std::fabs(d.x) < kGroupTolerance && std::fabs(d.y) < kGroupTolerance;
    }
    if (same) continue;
    std::swap(g.positions, g.drawnPositions);
    g.drawnHash = g.hash;
    const PixelBox box = g.reach;
    int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Grown in steps and never shrunk while the group shows, so a size that changes every frame
    // (the pop-up's opening) does not make a new target every frame.
    auto step = [](int v, int have) { return std::max(have, (v + 63) / 64 * 64); };
    if (!g.target.Resize(step(w, g.target.Width()), step(h, g.target.Height()), false))
      return RefuseLayer(target, w, h);
    g.box = box;
    g.drawnUploads = uploads;
    g.valid = true;
    glBindFramebuffer(GL_FRAMEBUFFER, g.target.Framebuffer());
    bound = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, w, h);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    redrawnPixels_ += box.Area();
    glBindVertexArray(streams_[kCanvasStream].vao);
    DrawBatches(seg.batchFirst, seg.batchEnd, -box.x0, -box.y0, box, nullptr, stats);
  }
  if (bound) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glBindVertexArray(0);
  return true;
}

void UiRenderer::LayOver(const Viewport& vp, RenderStats& stats) {
  const PixelBox screen{0, 0, vp.width, vp.height};
  // Over the scene, in draw order: each layer's premultiplied colour only in the cells its
  // widgets touch, each group's picture as one quad turned as the group is.
  layerVertices_.clear();
  const float iw = 1.0f / static_cast<float>(vp.width), ih = 1.0f / static_cast<float>(vp.height);
  for (Segment& seg : segments_) {
    seg.overFirst = layerVertices_.size();
    if (seg.layer >= 0) {
      for (const PixelBox& c : layers_[static_cast<size_t>(seg.layer)]->damage.Coverage()) {
        compositePixels_ += c.Area();
        float x0 = static_cast<float>(c.x0), y0 = static_cast<float>(c.y0);
        float x1 = static_cast<float>(c.x1), y1 = static_cast<float>(c.y1);
        auto at = [&](float x, float y) { return Vertex{x, y, x * iw, y * ih, 1, 1, 1, 1, 0, 0}; };
        for (const Vertex& v :
             {at(x0, y0), at(x0, y1), at(x1, y1), at(x0, y0), at(x1, y1), at(x1, y0)})
          layerVertices_.push_back(v);
      }
    } else {
      const GroupPart& g = *groups_[static_cast<size_t>(seg.group)];
      compositePixels_ += g.box.Area();
      float tw = static_cast<float>(g.target.Width()), th = static_cast<float>(g.target.Height());
      auto at = [&](int x, int y) {
        // Back from the unturned frame: about the pivot by the group's turn.
        float dx = static_cast<float>(x) - seg.pivot.x, dy = static_cast<float>(y) - seg.pivot.y;
        return Vertex{seg.pivot.x + seg.cos * dx - seg.sin * dy,
                      seg.pivot.y + seg.sin * dx + seg.cos * dy,
                      static_cast<float>(x - g.box.x0) / tw,
                      static_cast<float>(y - g.box.y0) / th,
                      1,
                      1,
                      1,
                      1,
                      0,
                      0};
      };
      const PixelBox& b = g.box;
      for (const Vertex& v : {at(b.x0, b.y0), at(b.x0, b.y1), at(b.x1, b.y1), at(b.x0, b.y0),
                              at(b.x1, b.y1), at(b.x1, b.y0)})
        layerVertices_.push_back(v);
    }
    seg.overCount = layerVertices_.size() - seg.overFirst;
  }
  if (layerVertices_.empty()) return;
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  Upload(streams_[kLayerStream], layerVertices_);
  const Vector2 size{static_cast<float>(vp.width), static_cast<float>(vp.height)};
  for (const Segment& seg : segments_) {
    if (seg.overCount == 0) continue;
    bool layer = seg.layer >= 0;
    // One sample of a premultiplied picture for both: a layer's texture is sampled nearest (texel
    // for texel), a group's bilinear (turned).
    ShaderProgram& sp = shaders_.Layer();
    sp.Use();
    sp.Set("uViewport", size);
    sp.Set("uOffset", Vector2{0, 0});
    sp.Set("uPicture", 0);
    if (layer) {
      glDisable(GL_SCISSOR_TEST);
      glBindTexture(GL_TEXTURE_2D, layers_[static_cast<size_t>(seg.layer)]->target.Texture());
    } else {
      // The clip of the masks above the group, on the screen.
      PixelBox clip = ClipBox(seg.clip, screen);
      if (clip.Empty()) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(vp.x + clip.x0, vp.y + clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
      glBindTexture(GL_TEXTURE_2D, groups_[static_cast<size_t>(seg.group)]->target.Texture());
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(seg.overFirst),
                 static_cast<GLsizei>(seg.overCount));
    stats.drawCalls += 1;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

double UiRenderer::Lap() {
  if (!timed_) return 0;
  glFinish();
  std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
  double ms = static_cast<double>(now - lapNanos_) / 1e6;
  lapNanos_ = now;
  return ms;
}

void UiRenderer::Use(GLuint texture, const Rect& clip, RenderStats& stats) {
  itemHash_ = Mix(itemHash_, texture);
  for (float f : {clip.x, clip.y, clip.width, clip.height}) itemHash_ = MixFloat(itemHash_, f);
  if (texture == texture_ && clip == clip_) return;
  Flush(stats);
  texture_ = texture;
  clip_ = clip;
}

void UiRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

// The first four numbers place the quad as fractions of the frame, v going up; the next four
// choose the part of the texture. Taking all corners through the frame lets rotated widgets use
// the same code.
void UiRenderer::Quad(const Frame& f, float u0, float v0, float u1, float v1, float tu0, float tv0,
                      float tu1, float tv1, Color c, float mode, float grey) {
  Vector2 p00 = f.At(u0, v0), p01 = f.At(u0, v1), p11 = f.At(u1, v1), p10 = f.At(u1, v0);
  Vertex a{p00.x, p00.y, tu0, tv0, c.r, c.g, c.b, c.a, mode, grey};
  Vertex b{p01.x, p01.y, tu0, tv1, c.r, c.g, c.b, c.a, mode, grey};
  Vertex d{p11.x, p11.y, tu1, tv1, c.r, c.g, c.b, c.a, mode, grey};
  Vertex e{p10.x, p10.y, tu1, tv0, c.r, c.g, c.b, c.a, mode, grey};
  Triangle(a, b, d);
  Triangle(a, d, e);
}

int UiRenderer::GroupFor(const Node* node) {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i]->node == node) return static_cast<int>(i);
  groups_.push_back(std::make_unique<GroupPart>());
  groups_.back()->node = node;
  return static_cast<int>(groups_.size() - 1);
}

void UiRenderer::FindGroups() {
  itemGroup_.assign(items_.size(), -1);
  liveGroups_.clear();
  if (auto* list = LiveList<TurningGroup>::Current()) list->Collect(liveGroups_);
  if (liveGroups_.empty()) return;
  for (size_t i = 0; i < items_.size(); ++i) {
    // The outermost group above the item (a group inside another turns with it).
    const Node* found = nullptr;
    for (const Node* n = items_[i].node; n; n = n->Parent())
      for (const TurningGroup* g : liveGroups_)
        if (g->GetNode() == n) found = n;
    if (found) itemGroup_[i] = GroupFor(found);
  }
}

void UiRenderer::DrawAndMark(const UIDrawItem& item, const PixelBox& bounds,
                             std::vector<UiMark>& marks, RenderStats& stats) {
  if (item.color.a <= 0.0f) return;
  size_t v = vertices_.size();
  itemHash_ = kHashSeed;
  DrawItem(item, stats);
  MarkItem(v, item.clip, bounds, marks);
}

void UiRenderer::DrawItem(const UIDrawItem& item, RenderStats& stats) {
  if (item.image)
    DrawImage(item, stats);
  else if (item.text)
    DrawText(item, stats);
}

void UiRenderer::RecordLayered(size_t first, size_t end, RenderStats& stats) {
  // Joined to the layer of the run before it, if that is a layer's too.
  if (segments_.empty() || segments_.back().layer < 0) {
    Flush(stats);
    Segment seg;
    seg.first = first;
    seg.batchFirst = batches_.size();
    int count = 0;
    for (const Segment& s : segments_) count += s.layer >= 0 ? 1 : 0;
    seg.layer = count;
    if (layers_.size() <= static_cast<size_t>(count))
      layers_.push_back(std::make_unique<LayerPart>());
    segments_.push_back(seg);
  }
  Segment& seg = segments_.back();
  std::vector<UiMark>& marks = layers_[static_cast<size_t>(seg.layer)]->damage.Marks();
  const PixelBox screen{0, 0, vp_.width, vp_.height};
  for (size_t i = first; i < end; ++i) DrawAndMark(items_[i], screen, marks, stats);
  Flush(stats);
  seg.end = end;
  seg.batchEnd = batches_.size();
}

bool UiRenderer::RecordGroup(int group, size_t first, size_t end, RenderStats& stats) {
  GroupPart& g = *groups_[static_cast<size_t>(group)];
  // The group's pivot and turn on the screen; its widgets are drawn turned back by it.
  const Matrix4x4& m = g.node->LocalToWorld();
  Vector3 pivot = m.MultiplyPoint3x4({0, 0, 0});
  Vector3 axis = m.MultiplyPoint3x4({1, 0, 0}) - pivot;
  float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
  if (!(len > 1e-6f)) return false;
  float c = axis.x / len, sn = axis.y / len;
  // One clip for all of it (the masks above the group): a mask inside it would turn with it.
  for (size_t i = first + 1; i < end; ++i)
    if (!(items_[i].clip == items_[first].clip)) return false;
  Flush(stats);
  const size_t vertexStart = vertices_.size(), batchStart = batches_.size();
  Segment seg;
  seg.first = first;
  seg.end = end;
  seg.batchFirst = batchStart;
  seg.group = group;
  seg.pivot = pivot.XY();
  seg.cos = c;
  seg.sin = sn;
  seg.clip = items_[first].clip;
  itemHash_ = kHashSeed;  // textures and clips of the whole group
  for (size_t i = first; i < end; ++i) {
    UIDrawItem item = items_[i];
    if (item.color.a <= 0.0f) continue;
    for (Vector3& corner : item.corners) {
      float dx = corner.x - pivot.x, dy = corner.y - pivot.y;
      corner.x = pivot.x + c * dx + sn * dy;
      corner.y = pivot.y - sn * dx + c * dy;
    }
    item.clip = Rect::Everything();
    DrawItem(item, stats);
  }
  Flush(stats);
  const size_t count = vertices_.size() - vertexStart;
  PixelBox box = count ? Reach(&vertices_[vertexStart], count) : PixelBox{};
  if (box.Empty() || box.x1 - box.x0 > kMaxGroupPixels || box.y1 - box.y0 > kMaxGroupPixels) {
    // Nothing to keep, or too large a picture: drawn widget by widget in the layer instead.
    vertices_.resize(vertexStart);
    batches_.resize(batchStart);
    batchStart_ = vertexStart;
    texture_ = 0;
    clip_ = Rect::Everything();
    return false;
  }
  std::uint64_t h = itemHash_;
  g.positions.clear();
  for (size_t i = vertexStart; i < vertices_.size(); ++i) {
    const Vertex& v = vertices_[i];
    for (float f : {v.u, v.v, v.r, v.g, v.b, v.a, v.mode, v.grey}) h = MixFloat(h, f);
    g.positions.push_back({v.x, v.y});
  }
  g.hash = h;
  g.reach = box;
  seg.batchEnd = batches_.size();
  g.used = true;
  segments_.push_back(seg);
  return true;
}

void UiRenderer::Record(bool layered, RenderStats& stats) {
  Begin(vp_);
  segments_.clear();
  if (!layered) {
    directMarks_.clear();
    const PixelBox screen{0, 0, vp_.width, vp_.height};
    for (const UIDrawItem& item : items_) DrawAndMark(item, screen, directMarks_, stats);
    Flush(stats);
    return;
  }
  FindGroups();
  for (auto& g : groups_) g->used = false;
  for (size_t i = 0; i < items_.size();) {
    int group = itemGroup_[i];
    size_t end = i;
    while (end < items_.size() && itemGroup_[end] == group) ++end;
    if (group < 0 || !RecordGroup(group, i, end, stats)) RecordLayered(i, end, stats);
    i = end;
  }
  // Layers and pictures this frame did not use are let go.
  int layerCount = 0;
  for (const Segment& seg : segments_) layerCount += seg.layer >= 0 ? 1 : 0;
  while (layers_.size() > static_cast<size_t>(layerCount)) layers_.pop_back();
  for (size_t i = 0; i < groups_.size();)
    if (!groups_[i]->used) {
      groups_.erase(groups_.begin() + static_cast<long>(i));
      for (Segment& seg : segments_)
        if (seg.group > static_cast<int>(i)) --seg.group;
    } else {
      ++i;
    }
}

void UiRenderer::Render(const Viewport& vp, RenderStats& stats) {
  Prepare(vp, stats);
  Composite(vp, stats);
}

void UiRenderer::Prepare(const Viewport& vp, RenderStats& stats) {
  ++frame_;
  items_.clear();
  UI::CollectDrawList(items_);
  redrawnPixels_ = compositePixels_ = 0;
  costs_ = {};
  prepared_ = kNothing;
  if (items_.empty()) {
    // Nothing laid over; the next list starts the layers afresh.
    for (auto& l : layers_) l->valid = false;
    return;
  }
  vp_ = vp;
  Lap();  // what came before is not the UI's
  prepared_ = kDirect;
  if (cachedLayer_ && !layerRefused_) {
    Record(true, stats);
    if (RedrawLayers(vp, stats)) prepared_ = kLayered;
  }
  costs_.drawMs = Lap();
}

void UiRenderer::Composite(const Viewport& vp, RenderStats& stats) {
  if (prepared_ == kNothing) return;
  Lap();  // the scene in between is not the UI's
  if (prepared_ == kLayered) {
    LayOver(vp, stats);
  } else {
    // Recorded now: the world texts drawn since share the vertex list.
    vp_ = vp;
    Record(false, stats);
    Submit(kCanvasStream, vp.x, vp.y, nullptr, stats);
    for (const UiMark& m : directMarks_) redrawnPixels_ += m.box.Area();
  }
  prepared_ = kNothing;
  costs_.compositeMs = Lap();
  // Forget layouts of texts not drawn for a while. A text hidden for a moment (a blinking hint,
  // a pooled label) keeps its layout, so showing it again neither allocates nor lays out; a
  // new text at the address of a gone one is laid out again when anything it shows differs.
  for (auto it = texts_.begin(); it != texts_.end();)
    it = it->second.usedFrame + kForgetTextAfterFrames < frame_ ? texts_.erase(it) : std::next(it);
}

void UiRenderer::RenderWorldTexts(const Viewport& vp, RenderStats& stats) {
  worldTexts_.clear();
  if (auto* list = LiveList<TextMesh>::Current()) list->Collect(worldTexts_);
  // The main camera, or the frontmost one when it is off (the telescope's own camera).
  Camera* camera = Camera::Main();
  if (!camera && !worldTexts_.empty()) {
    worldCameras_.clear();
    Camera::AllCameras(worldCameras_);
    if (!worldCameras_.empty()) camera = worldCameras_.back();
  }
  if (worldTexts_.empty() || !camera || fonts_.FaceCount() == 0) {
    if (!worldLabels_.empty() && worldTexts_.empty()) worldLabels_.clear();
    return;
  }
  Begin(vp);
  Vector3 up = camera->GetNode()->Up();
  for (TextMesh* mesh : worldTexts_) {
    if (mesh->text.empty() || mesh->color.a <= 0.0f) continue;
    Node* node = mesh->GetNode();
    Vector3 at = node->Position();
    Vector3 screen = camera->WorldToScreenPoint(at);
    if (screen.z <= 0.0f) continue;  // behind the camera
    float tall = mesh->characterSize * node->LossyScale().y;
    Vector3 top = camera->WorldToScreenPoint(at + up * tall);
    float seen = (top.XY() - screen.XY()).Magnitude();
    if (seen < 2.0f) continue;
    // Drawn at a pixel size of its own ladder, so glyphs are rasterised at the size they show.
    float px = TextMesh::SharpPixelSize(seen);
    std::unique_ptr<Text>& label = worldLabels_[mesh];
    if (!label) label = std::make_unique<Text>();
    if (label->text != mesh->text) label->text = mesh->text;
    label->color = mesh->color;
    label->bold = mesh->bold;
    label->richText = false;
    label->wrap = false;
    label->fontSize = 100;
    label->alignment = mesh->alignment;
    label->lineSpacing = mesh->lineSpacing;
    int lines = 1;
    for (char ch : mesh->text) lines += ch == '\n' ? 1 : 0;
    // The box: boxWidth character heights wide, tall enough for its lines, placed so that the
    // alignment's point of it sits on the node.
    float w = px * std::max(mesh->boxWidth, 1.0f);
    float h = px * (0.4f + 1.25f * mesh->lineSpacing * static_cast<float>(lines));
    int a = static_cast<int>(mesh->alignment);
    float fx = (a % 3) * 0.5f, fy = 1.0f - (a / 3) * 0.5f;  // the point's fraction of the box
    float x0 = screen.x - w * fx, y0 = screen.y - h * fy;
    UIDrawItem item;
    item.node = node;
    item.text = label.get();
    item.corners[0] = {x0, y0, 0};
    item.corners[1] = {x0, y0 + h, 0};
    item.corners[2] = {x0 + w, y0 + h, 0};
    item.corners[3] = {x0 + w, y0, 0};
    item.scale = {px / 100.0f, px / 100.0f};
    item.color = mesh->color;
    item.clip = Rect::Everything();
    DrawText(item, stats, false);
  }
  Flush(stats);
  Submit(kWorldStream, vp.x, vp.y, nullptr, stats);
  if (worldLabels_.size() > 2 * worldTexts_.size() + 16)
    for (auto it = worldLabels_.begin(); it != worldLabels_.end();)
      it = std::find(worldTexts_.begin(), worldTexts_.end(), it->first) == worldTexts_.end()
               ? worldLabels_.erase(it)
               : std::next(it);
}

// Adds the texts laid out without a kept entry to the atlas's own count. The atlas part starts
// over when LoadFonts makes a new atlas.
std::int64_t UiRenderer::FirstDraws() const {
  return newTexts_ + (atlas_ ? atlas_->Rasterized() : 0);
}

void UiRenderer::DrawImage(const UIDrawItem& item, RenderStats& stats) {
  const Image& img = *item.image;
  bool pending = false;
  std::shared_ptr<const Picture> pic = img.sprite.empty() ? nullptr : img.ReadyPicture(pending);
  if (pending) {
    ++stats.heldBack;
    return;
  }
  if (pic) {
    Use(textures_.Get(pic).id, item.clip, stats);
    DrawImageGeometry(item, pic);
    return;
  }
  // A plain rectangle: drawn as full coverage from the glyph atlas's solid block, so it
  // shares a draw call with the text around it.
  float su = 0, sv = 0;
  Use(atlas_->SolidBlock(su, sv), item.clip, stats);
  size_t first = vertices_.size();
  DrawImageGeometry(item, nullptr);
  for (size_t i = first; i < vertices_.size(); ++i) {
    vertices_[i].u = su;
    vertices_[i].v = sv;
    vertices_[i].mode = 1;
  }
}

void UiRenderer::DrawImageGeometry(const UIDrawItem& item,
                                   const std::shared_ptr<const Picture>& pic) {
  const Image& img = *item.image;
  Vector2 c0 = item.corners[0].XY(), c1 = item.corners[1].XY(), c3 = item.corners[3].XY();
  Frame f{c0, c3 - c0, c1 - c0};
  Color col = item.color;
  float grey = Mathf::Clamp01(img.grey);

  // Keep the picture's proportions inside the rectangle.
  if (img.preserveAspect && pic) {
    float w = (c3 - c0).Magnitude(), h = (c1 - c0).Magnitude();
    float pa = static_cast<float>(pic->width) / static_cast<float>(pic->height);
    if (w > 0 && h > 0) {
      if (w / h > pa) {
        float k = pa * h / w;
        f.origin = f.At((1 - k) * 0.5f, 0);
        f.right = f.right * k;
      } else {
        float k = w / pa / h;
        f.origin = f.At(0, (1 - k) * 0.5f);
        f.up = f.up * k;
      }
    }
  }

  float fill = img.FillFraction();
  if (img.fillMethod == Image::FillMethod::Horizontal) {
    if (fill <= 0) return;
    // Right to left a bar fills from the other end (a flipped picture's corners already are).
    bool fromRight = (img.fillOrigin == 1) != (item.mirrored && !img.flipInRightToLeft);
    float u0 = fromRight ? 1 - fill : 0, u1 = fromRight ? 1 : fill;
    Quad(f, u0, 0, u1, 1, u0, 0, u1, 1, col, 0, grey);
    return;
  }
  if (img.fillMethod == Image::FillMethod::Vertical) {
    if (fill <= 0) return;
    float v0 = img.fillOrigin == 1 ? 1 - fill : 0, v1 = img.fillOrigin == 1 ? 1 : fill;
    Quad(f, 0, v0, 1, v1, 0, v0, 1, v1, col, 0, grey);
    return;
  }
  if (img.fillMethod == Image::FillMethod::Radial360) {
    if (fill <= 0) return;
    static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(img.fillOrigin, 0, 3)];
    float dir = img.fillClockwise ? -1.0f : 1.0f;
    float sweep = fill * 360.0f;
    // The sweep's edge points: its start, every corner (45 + 90 m degrees) it passes, its end.
    float angles[8];
    int n = 0;
    angles[n++] = start;
    for (int m = -4; m <= 8; ++m) {
      float corner = 45.0f + 90.0f * static_cast<float>(m);
      float travelled = (corner - start) * dir;
      if (travelled > 0 && travelled < sweep && n < 7) angles[n++] = corner;
    }
    // In the order the sweep reaches them (a handful: insertion sort).
    for (int i = 2; i < n; ++i)
      for (int j = i; j > 1 && (angles[j] - start) * dir < (angles[j - 1] - start) * dir; --j)
        std::swap(angles[j], angles[j - 1]);
    angles[n++] = start + dir * sweep;
    auto vertexAt = [&](Vector2 uv) {
      Vector2 p = f.At(uv.x, uv.y);
      return Vertex{p.x, p.y, uv.x, uv.y, col.r, col.g, col.b, col.a, 0, grey};
    };
    Vertex centre = vertexAt({0.5f, 0.5f});
    for (int i = 0; i + 1 < n; ++i)
      Triangle(centre, vertexAt(SquareEdge(angles[i])), vertexAt(SquareEdge(angles[i + 1])));
    return;
  }

  // Nine-slice: the border keeps its size (picture pixels in canvas units), the middle stretches.
  bool sliced =
      pic && (img.border.x > 0 || img.border.y > 0 || img.border.z > 0 || img.border.w > 0);
  if (!sliced) {
    Quad(f, 0, 0, 1, 1, 0, 0, 1, 1, col, 0, grey);
    return;
  }
  float w = f.right.Magnitude(), h = f.up.Magnitude();
  if (w <= 0 || h <= 0) return;
  float l = img.border.x * item.scale.x / w, b = img.border.y * item.scale.y / h;
  float r = img.border.z * item.scale.x / w, t = img.border.w * item.scale.y / h;
  if (l + r > 1) {
    float k = 1 / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > 1) {
    float k = 1 / (b + t);
    b *= k;
    t *= k;
  }
  float pw = static_cast<float>(pic->width), ph = static_cast<float>(pic->height);
  const float xs[4] = {0, l, 1 - r, 1}, ys[4] = {0, b, 1 - t, 1};
  const float us[4] = {0, img.border.x / pw, 1 - img.border.z / pw, 1};
  const float vs[4] = {0, img.border.y / ph, 1 - img.border.w / ph, 1};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix)
      if (xs[ix + 1] > xs[ix] && ys[iy + 1] > ys[iy])
        Quad(f, xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1], vs[iy + 1], col,
             0, grey);
}

void UiRenderer::DrawText(const UIDrawItem& item, RenderStats& stats, bool followTextSize) {
  const Text& text = *item.text;
  if (text.text.empty() || fonts_.FaceCount() == 0) return;
  Vector2 c0 = item.corners[0].XY(), c1 = item.corners[1].XY(), c3 = item.corners[3].XY();
  Frame f{c0, c3 - c0, c1 - c0};
  float w = f.right.Magnitude(), h = f.up.Magnitude();
  if (w <= 0.5f || h <= 0.5f) return;
  // The player's text size, with the label shrunk back as far as its box needs (3D texts keep
  // the size their distance gives them).
  UI::TextSizes sizes = UI::TextPixelSizes(text, item.scale.y);
  if (!followTextSize) sizes.wanted = sizes.smallest = sizes.own;
  const float pixelSize = sizes.wanted;
  if (pixelSize < 1) return;

  const std::vector<TextRun>& runs = text.Runs();
  Text::Alignment alignment =
      item.mirrored ? Text::MirroredAlignment(text.alignment) : text.alignment;
  CachedText& c = texts_[&text];
  if (c.usedFrame == 0) ++newTexts_;
  if (c.usedFrame == 0 || c.runs != runs || c.pixelSize != pixelSize ||
      c.smallest != sizes.smallest || c.width != w || c.height != h || c.alignment != alignment ||
      c.wrap != text.wrap || c.lineSpacing != text.lineSpacing || c.font != text.font) {
    c.runs = runs;
    c.pixelSize = pixelSize;
    c.smallest = sizes.smallest;
    c.width = w;
    c.height = h;
    c.alignment = alignment;
    c.wrap = text.wrap;
    c.lineSpacing = text.lineSpacing;
    c.font = text.font;
    TextLayout::Box& box = box_;
    box.width = w;
    box.height = h;
    box.alignment = alignment;
    box.wrap = text.wrap;
    box.lineSpacing = text.lineSpacing;
    box.preferredFace = FaceOf(text.font);
    box.runFaces.clear();
    for (const TextRun& run : runs)
      if (!run.font.empty()) {
        box.runFaces.resize(runs.size(), -1);
        box.runFaces[static_cast<size_t>(&run - runs.data())] = FaceOf(run.font);
      }
    c.drawnSize = sizes.smallest < pixelSize
                      ? layout_.LayoutToFit(runs, pixelSize, sizes.smallest, box, c.layout)
                      : (layout_.Layout(runs, pixelSize, box, c.layout), pixelSize);
  }
  c.usedFrame = frame_;
  // The button's tint on top of the runs' own colours.
  Color base = text.color, shown = item.color;
  auto ratio = [](float s, float b) { return b > 0 ? s / b : 1.0f; };
  Color tint{ratio(shown.r, base.r), ratio(shown.g, base.g), ratio(shown.b, base.b),
             ratio(shown.a, base.a)};
  DrawGlyphs(c.layout, f, w, h, c.drawnSize, tint, item.clip, stats);
}

void UiRenderer::DrawGlyphs(const TextLayoutResult& layout, const Frame& f, float boxW, float boxH,
                            float pixelSize, Color tint, const Rect& clip, RenderStats& stats) {
  int px = static_cast<int>(pixelSize);
  for (const LaidGlyph& g : layout.glyphs) {
    const AtlasGlyph& a = atlas_->Get(g.face, g.bold, g.glyph, px);
    // A negative page means the glyph has no place in the atlas, so there is no texture to bind.
    if (a.page < 0) continue;
    Use(atlas_->PageTexture(a.page), clip, stats);
    // Positions are rounded so glyph pixels keep whole offsets in the box. With y = 20.3, top 12
    // and height 15, the glyph spans 8 to 23 down from the top; in a box 40 high that becomes
    // 0.425 to 0.8 upwards.
    float x0 = std::round(g.x) + static_cast<float>(a.left);
    float yTop = std::round(g.y) - static_cast<float>(a.top);
    float x1 = x0 + static_cast<float>(a.width), yBottom = yTop + static_cast<float>(a.height);
    Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
    // Box pixels (y down from the top) to fractions of the rectangle (y up).
    Quad(f, x0 / boxW, 1 - yBottom / boxH, x1 / boxW, 1 - yTop / boxH, a.u0, a.v1, a.u1, a.v0, c, 1,
         0);
  }
}

void UiRenderer::DrawOverlay(const Viewport& vp, const std::vector<std::string>& lines,
                             RenderStats& stats) {
  if (lines.empty() || fonts_.FaceCount() == 0) return;
  Begin(vp);
  float px = std::max(12.0f, std::round(static_cast<float>(vp.height) / 55.0f));
  // One run per line, refilled in place so the overlay's frame reuses their storage.
  overlayRuns_.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    TextRun& run = overlayRuns_[i];
    run.text = lines[i];
    if (i + 1 < lines.size()) run.text += '\n';
    run.color = {0.75f, 1.0f, 0.75f, 1};
    run.bold = false;
    run.font.clear();
  }
  TextLayout::Box box;
  box.width = static_cast<float>(vp.width) - px;
  box.height = static_cast<float>(vp.height);
  box.wrap = true;
  layout_.Layout(overlayRuns_, px, box, overlayLayout_);
  float pad = px * 0.4f;
  float panelW = overlayLayout_.width + pad * 2, panelH = overlayLayout_.height + pad * 2;
  float top = static_cast<float>(vp.height);
  Use(textures_.White().id, Rect::Everything(), stats);
  Frame panel{{0, top - panelH}, {panelW, 0}, {0, panelH}};
  Quad(panel, 0, 0, 1, 1, 0, 0, 1, 1, {0, 0, 0, 0.6f}, 0, 0);
  // The text box: the whole viewport, inset by the padding.
  Frame textFrame{{pad, -pad}, {box.width, 0}, {0, box.height}};
  DrawGlyphs(overlayLayout_, textFrame, box.width, box.height, px, Color::White(),
             Rect::Everything(), stats);
  Flush(stats);
  Submit(kOverlayStream, vp.x, vp.y, nullptr, stats);
}

}  // namespace vel
