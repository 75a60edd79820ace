// Draws the UI canvases over the 3D scene from the UI model's draw list: images (simple,
// nine-slice, filled horizontally, vertically or radially, preserved aspect, greyscale) and texts
// (laid out by TextLayout, glyphs from the atlas), clipped by the masks above them. Widgets keep
// their rotation and scale: every quad is mapped through the widget's four screen corners.
// Consecutive widgets with one texture and one clip share a draw call. Also draws the debug
// overlay's text.
//
// The canvases are drawn into a cached layer the size of the viewport (premultiplied colour and
// coverage), and only where widgets changed since the last frame (UiDamage) is it drawn again;
// the layer is then laid over the scene where it holds anything. Most of the HUD is still between
// taps, so a frame redraws a wallet's digits and a few floating amounts, not the whole screen.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ShaderLibrary.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/TextureTarget.h"
#include "engine/render/gl/UiDamage.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextLayout.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace vel {

class UiRenderer {
 public:
  UiRenderer(ShaderLibrary& shaders, TextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Opens the font chain (for the given language's CJK face).
  bool LoadFonts(const std::string& assetsDir, const std::string& language, std::string& error);
  const FontLibrary& Fonts() const { return fonts_; }

  // Draws every active canvas: Prepare, then Composite.
  void Render(const Viewport& vp, RenderStats& stats);
  // The frame's two halves. Prepare takes the draw list and draws what changed into the layers
  // (their own framebuffers); called before the scene, so the frame's target is not left for
  // them in the middle of its drawing (a software rasterizer would rasterize the scene there
  // and take the target up again from memory for the UI; a tiled GPU would store and reload its
  // tiles). Composite, after the scene, lays the layers over it (or, without the layer, draws
  // every widget over it).
  void Prepare(const Viewport& vp, RenderStats& stats);
  void Composite(const Viewport& vp, RenderStats& stats);
  // The cached layer (on by default); off draws every widget straight over the scene each frame
  // (also the way taken when the driver refuses the layer's target).
  void SetCachedLayer(bool on);
  bool CachedLayer() const { return cachedLayer_; }
  // Pixels of widgets drawn again into the layer in the last frame (all of them without it).
  long RedrawnPixels() const { return redrawnPixels_; }
  // Pixels the layer was laid over the scene in the last frame (none without it).
  long CompositePixels() const { return compositePixels_; }
  // What the last frame's UI cost, split into Prepare (drawing widgets into the layers) and
  // Composite (laying the layers over the scene, or drawing every widget without them), in
  // milliseconds. Measured only
  // while timed: the GPU is waited for before and after each part, which costs the overlap of
  // the scene's drawing with the UI's, so it is for benchmarks.
  struct Costs {
    double drawMs = 0, compositeMs = 0;
  };
  void SetTimed(bool on) { timed_ = on; }
  const Costs& LastCosts() const { return costs_; }
  // Draws the 3D texts (TextMesh) of the running game over the scene, seen by the main camera
  // (or the frontmost one while the main camera is off).
  void RenderWorldTexts(const Viewport& vp, RenderStats& stats);
  // Texts laid out and glyphs rasterised for the first time so far: a frame that raises it did
  // work later frames reuse.
  std::int64_t FirstDraws() const;
  // Text lines on a dark panel at the top left, over everything.
  void DrawOverlay(const Viewport& vp, const std::vector<std::string>& lines, RenderStats& stats);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a, mode, grey;
  };
  // Maps fractions of a widget's rectangle (0..1, origin bottom-left) to screen pixels.
  struct Frame {
    Vector2 origin, right, up;
    Vector2 At(float u, float v) const { return origin + right * u + up * v; }
  };
  struct CachedText {
    std::vector<TextRun> runs;
    float pixelSize = 0, smallest = 0, width = 0, height = 0;
    float drawnSize = 0;  // the size the layout was made at (fitted to the box)
    Text::Alignment alignment{};
    bool wrap = true;
    float lineSpacing = 1;
    std::string font;
    TextLayoutResult layout;
    std::int64_t usedFrame = 0;
  };

  // A run of vertices sharing a texture and a clip: one draw call.
  struct Batch {
    GLuint texture;
    Rect clip;
    size_t first, count;
  };
  // A vertex buffer of one use (world texts, canvases, overlay), rewritten in place each frame.
  struct Stream {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;
  };
  enum StreamUse { kWorldStream, kCanvasStream, kLayerStream, kOverlayStream, kStreams };
  // Uploads `vertices` into a stream's buffer, in place (grown when they do not fit).
  void Upload(Stream& st, const std::vector<Vertex>& vertices);

  // One layer of the cached drawing: the widgets before, between or after the turning groups.
  struct LayerPart {
    TextureTarget target;
    UiDamage damage;
    std::int64_t drawnUploads = -1;  // pictures and glyphs uploaded when it was drawn
    bool valid = false;
  };
  // A turning group's picture: its subtree drawn in the group's unturned frame. Turning the
  // group and back again moves its vertices by rounding, so they are compared with those of the
  // picture within a tolerance; everything else they carry is compared exactly, by hash.
  struct GroupPart {
    const Node* node = nullptr;
    TextureTarget target;
    std::uint64_t hash = 0, drawnHash = 0;
    std::vector<Vector2> positions, drawnPositions;
    std::int64_t drawnUploads = -1;
    PixelBox reach;  // this frame's extent in the unturned frame, in pixels
    PixelBox box;    // the picture's
    bool valid = false, used = false;
  };
  // A run of the draw list, items [first, end) with batches [batchFirst, batchEnd): laid over
  // the scene from a layer, or as a group's picture turned about `pivot` by (cos, sin).
  struct Segment {
    size_t first = 0, end = 0, batchFirst = 0, batchEnd = 0;
    int layer = -1, group = -1;
    Vector2 pivot;
    float cos = 1, sin = 0;
    Rect clip;
    size_t overFirst = 0, overCount = 0;  // its vertices in the stream laid over the scene
  };

  // Starts recording a list of batches for `vp`.
  void Begin(const Viewport& vp);
  // Closes the current batch.
  void Flush(RenderStats& stats);
  // Uploads the recorded batches and draws them into the bound framebuffer at `origin` (the
  // viewport's corner in it), each clipped to every box of `limits` in turn (none: unlimited).
  void Submit(StreamUse use, int originX, int originY, const std::vector<PixelBox>* limits,
              RenderStats& stats);
  // Draws batches [first, end) of what is uploaded, `bounds` being the extent (in viewport
  // pixels) that nothing is drawn outside.
  void DrawBatches(size_t first, size_t end, int originX, int originY, const PixelBox& bounds,
                   const std::vector<PixelBox>* limits, RenderStats& stats);
  // Ends a widget begun at vertex `first`: its mark (hash of its vertices and textures, box
  // within `bounds`) into `marks`.
  void MarkItem(size_t first, const Rect& clip, const PixelBox& bounds, std::vector<UiMark>& marks);
  // Draws one widget (none when fully transparent) and leaves its mark in `marks`.
  void DrawAndMark(const UIDrawItem& item, const PixelBox& bounds, std::vector<UiMark>& marks,
                   RenderStats& stats);
  // Which items belong to a turning group (itemGroup_), when the layer is used.
  void FindGroups();
  int GroupFor(const Node* node);
  // Records every item's geometry into segments: with the layer, into layers and groups' pictures.
  void Record(bool layered, RenderStats& stats);
  void RecordLayered(size_t first, size_t end, RenderStats& stats);
  bool RecordGroup(int group, size_t first, size_t end, RenderStats& stats);
  void DrawItem(const UIDrawItem& item, RenderStats& stats);
  // Draws the layers and pictures that changed. False when the driver refuses a target: from
  // then on the UI is drawn straight over the scene.
  bool RedrawLayers(const Viewport& vp, RenderStats& stats);
  // Lays the layers and pictures over the scene, in order.
  void LayOver(const Viewport& vp, RenderStats& stats);
  enum Prepared { kNothing, kDirect, kLayered };
  Prepared prepared_ = kNothing;
  bool RefuseLayer(GLint target, int width, int height);
  void Use(GLuint texture, const Rect& clip, RenderStats& stats);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  void Quad(const Frame& f, float u0, float v0, float u1, float v1, float tu0, float tv0, float tu1,
            float tv1, Color c, float mode, float grey);
  void DrawImage(const UIDrawItem& item, RenderStats& stats);
  void DrawImageGeometry(const UIDrawItem& item, const std::shared_ptr<const Picture>& pic);
  // A UI text at the player's text size (followTextSize) or at its own size (a 3D text).
  void DrawText(const UIDrawItem& item, RenderStats& stats, bool followTextSize = true);
  void DrawGlyphs(const TextLayoutResult& layout, const Frame& f, float boxW, float boxH,
                  float pixelSize, Color tint, const Rect& clip, RenderStats& stats);
  int FaceOf(const std::string& font);

  ShaderLibrary& shaders_;
  TextureCache& textures_;
  FontLibrary fonts_;
  std::unique_ptr<GlyphAtlas> atlas_;
  TextLayout layout_;
  TextLayout::Box box_;  // reused: its run faces keep their storage

  Stream streams_[kStreams];
  std::vector<Vertex> vertices_, layerVertices_;
  std::vector<Batch> batches_;
  size_t batchStart_ = 0;
  std::uint64_t itemHash_ = 0;  // the widget being drawn: textures and clips it used
  bool cachedLayer_ = true, layerRefused_ = false;
  std::vector<std::unique_ptr<LayerPart>> layers_;
  std::vector<std::unique_ptr<GroupPart>> groups_;
  std::vector<Segment> segments_;
  std::vector<int> itemGroup_;  // per item: its group's index in groups_, or -1
  std::vector<TurningGroup*> liveGroups_;
  std::vector<UiMark> directMarks_;  // without the layer: only to count what is drawn
  long redrawnPixels_ = 0, compositePixels_ = 0;
  bool timed_ = false;
  Costs costs_;
  // While timed: waits for the GPU and returns the milliseconds since the last mark.
  double Lap();
  std::int64_t lapNanos_ = 0;
  GLuint texture_ = 0;
  Rect clip_ = Rect::Everything();
  Viewport vp_;
  std::vector<UIDrawItem> items_;
  std::unordered_map<const Text*, CachedText> texts_;
  // A label per 3D text, laid out like any UI text.
  std::unordered_map<const TextMesh*, std::unique_ptr<Text>> worldLabels_;
  std::vector<TextMesh*> worldTexts_;
  std::vector<Camera*> worldCameras_;
  std::unordered_map<std::string, int> fontFiles_;
  std::int64_t frame_ = 0;
  std::int64_t newTexts_ = 0;
  std::string assetsDir_;
  std::vector<TextRun> overlayRuns_;
  TextLayoutResult overlayLayout_;
};

}  // namespace vel
