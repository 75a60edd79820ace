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

// A clip rectangle as whole pixels of a `w` x `h` viewport, rounded outwards so an edge pixel
// is not lost.
PixelBox ClipBox(const Rect& clip, int w, int h) {
  if (clip == Rect::Everything()) return {0, 0, w, h};
  auto lo = [](float v, int size) {
    return static_cast<int>(std::floor(std::clamp(v, 0.0f, static_cast<float>(size))));
  };
  auto hi = [](float v, int size) {
    return static_cast<int>(std::ceil(std::clamp(v, 0.0f, static_cast<float>(size))));
  };
  return PixelBox::Intersect(
      {lo(clip.xMin(), w), lo(clip.yMin(), h), hi(clip.xMax(), w), hi(clip.yMax(), h)},
      {0, 0, w, h});
}

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
  float a = degrees * kPi / 180.0f;
  float c = std::cos(a), s = std::sin(a);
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
  layerValid_ = false;
  if (!on) layer_.Free();
}

bool UiRenderer::LoadFonts(const std::string& assetsDir, const std::string& language,
                           std::string& error) {
  assetsDir_ = assetsDir;
  atlas_.reset();
  texts_.clear();
  fontFiles_.clear();
  bool ok = fonts_.Load(assetsDir, language, error);
  atlas_ = std::make_unique<GlyphAtlas>(fonts_);
  return ok;
}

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
  glViewport(originX, originY, vp_.width, vp_.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  ShaderProgram& sp = shaders_.Ui();
  sp.Use();
  sp.Set("uViewport", Vector2{static_cast<float>(vp_.width), static_cast<float>(vp_.height)});
  sp.Set("uTex", 0);
  glActiveTexture(GL_TEXTURE0);
  // All of the list in one upload.
  Upload(streams_[use], vertices_);
  GLuint bound = 0;
  auto draw = [&](const Batch& b, const PixelBox& box) {
    if (box.Empty()) return;
    glScissor(originX + box.x0, originY + box.y0, box.x1 - box.x0, box.y1 - box.y0);
    if (b.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    stats.drawCalls += 1;
  };
  for (const Batch& b : batches_) {
    // The batch's own extent, so a box it does not reach costs no draw call.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = b.first; i < b.first + b.count; ++i) {
      x0 = std::min(x0, vertices_[i].x);
      y0 = std::min(y0, vertices_[i].y);
      x1 = std::max(x1, vertices_[i].x);
      y1 = std::max(y1, vertices_[i].y);
    }
    PixelBox reach = PixelBox::Intersect(
        ClipBox(b.clip, vp_.width, vp_.height),
        {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
         static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1});
    if (!limits)
      draw(b, reach);
    else
      for (const PixelBox& limit : *limits) draw(b, PixelBox::Intersect(reach, limit));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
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

void UiRenderer::MarkItem(size_t first, const Rect& clip) {
  if (first == vertices_.size()) return;  // drew nothing
  std::uint64_t h = itemHash_;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = first; i < vertices_.size(); ++i) {
    const Vertex& v = vertices_[i];
    for (float f : {v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a, v.mode, v.grey}) h = MixFloat(h, f);
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  PixelBox box = PixelBox::Intersect(
      ClipBox(clip, vp_.width, vp_.height),
      {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
       static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1});
  if (!box.Empty()) damage_.Marks().push_back({h, box});
}

bool UiRenderer::RenderLayer(const Viewport& vp, RenderStats& stats) {
  if (!cachedLayer_ || layerRefused_) return false;
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  bool fresh = layer_.Width() != vp.width || layer_.Height() != vp.height;
  if (!layer_.Resize(vp.width, vp.height, false)) {
    Log("Renderer: the driver refused the UI's " + std::to_string(vp.width) + "x" +
        std::to_string(vp.height) + " layer; the UI is drawn straight over the scene from now on");
    layerRefused_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return false;
  }
  // A picture or glyph uploaded since the layer was drawn may be one it shows: all again.
  std::int64_t uploads = textures_.Uploads() + atlas_->Rasterized();
  bool everything = fresh || !layerValid_ || uploads != layerFirstDraws_;
  layerFirstDraws_ = uploads;
  layerValid_ = true;
  const PixelBox screen{0, 0, vp.width, vp.height};
  const std::vector<PixelBox>& damage = damage_.Compare(everything, screen);
  redrawnPixels_ = 0;
  if (!damage.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, layer_.Framebuffer());
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    for (const PixelBox& b : damage) {
      glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
      glClear(GL_COLOR_BUFFER_BIT);
      redrawnPixels_ += b.Area();
    }
    Submit(kCanvasStream, 0, 0, &damage, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  }
  costs_.drawMs = Lap();
  // Over the scene: premultiplied colour, only in the cells the widgets touch.
  const std::vector<PixelBox>& cover = damage_.Coverage();
  if (cover.empty()) return true;
  layerVertices_.clear();
  for (const PixelBox& c : cover) {
    compositePixels_ += c.Area();
    Frame f{{static_cast<float>(c.x0), static_cast<float>(c.y0)},
            {static_cast<float>(c.x1 - c.x0), 0},
            {0, static_cast<float>(c.y1 - c.y0)}};
    Vector2 p00 = f.At(0, 0), p01 = f.At(0, 1), p11 = f.At(1, 1), p10 = f.At(1, 0);
    auto at = [](Vector2 p) { return Vertex{p.x, p.y, 0, 0, 1, 1, 1, 1, 0, 0}; };
    for (Vector2 p : {p00, p01, p11, p00, p11, p10}) layerVertices_.push_back(at(p));
  }
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ShaderProgram& sp = shaders_.Layer();
  sp.Use();
  sp.Set("uViewport", Vector2{static_cast<float>(vp.width), static_cast<float>(vp.height)});
  sp.Set("uOrigin", Vector2{static_cast<float>(vp.x), static_cast<float>(vp.y)});
  sp.Set("uPicture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, layer_.Texture());
  Upload(streams_[kLayerStream], layerVertices_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(layerVertices_.size()));
  stats.drawCalls += 1;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  costs_.compositeMs = Lap();
  return true;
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

void UiRenderer::Render(const Viewport& vp, RenderStats& stats) {
  ++frame_;
  items_.clear();
  UI::CollectDrawList(items_);
  redrawnPixels_ = compositePixels_ = 0;
  costs_ = {};
  if (items_.empty()) {
    layerValid_ = false;  // nothing laid over; the next list starts the layer afresh
    return;
  }
  Begin(vp);
  for (const UIDrawItem& item : items_) {
    if (item.color.a <= 0.0f) continue;
    size_t first = vertices_.size();
    itemHash_ = kHashSeed;
    if (item.image)
      DrawImage(item, stats);
    else if (item.text)
      DrawText(item, stats);
    MarkItem(first, item.clip);
  }
  Flush(stats);
  Lap();  // what came before (the scene) is not the UI's
  if (!RenderLayer(vp, stats)) {
    Submit(kCanvasStream, vp.x, vp.y, nullptr, stats);
    redrawnPixels_ = 0;
    for (const UiMark& m : damage_.Marks()) redrawnPixels_ += m.box.Area();
    damage_.Marks().clear();
    costs_.drawMs = Lap();
  }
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
    if (a.page < 0) continue;
    Use(atlas_->PageTexture(a.page), clip, stats);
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
