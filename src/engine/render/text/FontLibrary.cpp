// FontLibrary: the chain file, families through fontconfig, FreeType faces with HarfBuzz fonts
// over the same files, glyph bitmaps.
#include "engine/render/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "platform/json.h"
#include "platform/log.h"

namespace vel {

namespace {

// The process's fontconfig set, read once and released at exit (with fontconfig's own caches,
// which it otherwise leaves behind).
FcConfig* Fontconfig() {
  // The function-local static loads the configuration on the first call only, and its destructor
  // runs at process exit. The pointer is null when loading failed, which FindFamily checks.
  struct Holder {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~Holder() {
      if (config) FcConfigDestroy(config);
      FcFini();
    }
  };
  static Holder holder;
  return holder.config;
}

// Family names compare without case and blanks, as fontconfig compares them.
bool SameFamily(const std::string& a, const std::string& b) {
  // The cast to unsigned char matters because tolower is undefined for negative values, which
  // bytes above 127 can be. "Noto Sans" and "notosans" compare equal.
  auto squeeze = [](const std::string& s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  return squeeze(a) == squeeze(b);
}

}  // namespace

// Asks fontconfig for its best match to an upright face of the family, then accepts the answer
// only if its family and weight are really the ones requested. Any rejection leaves the file
// empty.
FontLibrary::Location FontLibrary::FindFamily(const std::string& family, bool bold) {
  Location where;
  FcConfig* config = Fontconfig();
  if (!config || family.empty()) return where;
  FcPattern* want = FcPatternCreate();
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
  // FcFontMatch expects a pattern that has been through both substitutions. The configuration's
  // rules may add other families to it, so the match can belong to a different family.
  FcConfigSubstitute(config, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* got = FcFontMatch(config, want, &result);
  FcPatternDestroy(want);
  if (!got) return where;
  // fontconfig always answers with something; only the family asked for counts.
  bool same = false;
  FcChar8* name = nullptr;
  // A font can carry several family names, for example in different languages, so they are tried
  // in turn until one matches or the list ends.
  for (int n = 0; !same && FcPatternGetString(got, FC_FAMILY, n, &name) == FcResultMatch; ++n)
    same = SameFamily(reinterpret_cast<const char*>(name), family);
  // A bold request met by a regular face is marked for synthetic emboldening: no bold file.
  int weight = FC_WEIGHT_REGULAR;
  FcBool embolden = FcFalse;
  FcPatternGetInteger(got, FC_WEIGHT, 0, &weight);
  FcPatternGetBool(got, FC_EMBOLDEN, 0, &embolden);
  FcChar8* file = nullptr;
  // For bold, a weight the pattern does not state stays regular and fails the test, so the caller
  // goes on to its next source of a bold face.
  if (same && (!bold || (weight >= FC_WEIGHT_DEMIBOLD && !embolden)) &&
      FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch) {
    where.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(got, FC_INDEX, 0, &where.index);
  }
  // `name` and `file` point into this pattern, so it is released only after the path has been
  // copied into the result.
  FcPatternDestroy(got);
  return where;
}

// Either handle may still be null when Open gives up halfway.
FontLibrary::Face::~Face() {
  if (hb) hb_font_destroy(hb);
  if (ft) FT_Done_Face(ft);
}

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&ft_)) ft_ = nullptr;
}

FontLibrary::~FontLibrary() {
  // The faces must go before the library: FT_Done_FreeType frees the faces still open, and their
  // destructors would then release them a second time.
  faces_.clear();
  if (ft_) FT_Done_FreeType(ft_);
}

std::unique_ptr<FontLibrary::Face> FontLibrary::Open(const std::string& path, int index,
                                                     const std::string& name) {
  if (!ft_) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  auto f = std::make_unique<Face>();
  if (FT_New_Face(ft_, path.c_str(), index, &f->ft)) {
    f->ft = nullptr;
    return nullptr;
  }
  // A face without outlines cannot take an arbitrary pixel size, so its first strike is selected
  // here once and RasterizeStrike scales from it. On failure the Face destructor closes the
  // FreeType handle.
  f->bitmapStrike = !FT_IS_SCALABLE(f->ft);
  if (f->bitmapStrike && (f->ft->num_fixed_sizes < 1 || FT_Select_Size(f->ft, 0))) return nullptr;
  hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
  f->hb = hb_font_create(face);
  // HarfBuzz objects are reference counted: the font keeps the face and the face keeps the blob,
  // so dropping the local references leaves `hb` as sole owner.
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  f->name = name;
  f->file = path;
  f->index = index;
  // Bitmap-only faces may report 0 units per em; 1000 avoids a division by zero below. With the
  // HarfBuzz scale set to the same number, shaping results come out in font units.
  f->unitsPerEm = f->ft->units_per_EM > 0 ? f->ft->units_per_EM : 1000;
  hb_font_set_scale(f->hb, f->unitsPerEm, f->unitsPerEm);
  f->ascender = static_cast<float>(f->ft->ascender) / static_cast<float>(f->unitsPerEm);
  // FreeType gives the descender as negative below the baseline: -200 of 1000 units becomes 0.2.
  f->descender = -static_cast<float>(f->ft->descender) / static_cast<float>(f->unitsPerEm);
  return f;
}

bool FontLibrary::Load(const std::string& assetsDir, const std::string& language,
                       std::string& error) {
  // Indices handed out before this call no longer hold, and a failed load leaves no faces.
  faces_.clear();
  if (!ft_) {
    error = "Text: FreeType could not start";
    return false;
  }
  std::string dir = assetsDir + "/Fonts";
  std::ifstream in(dir + "/fonts.json");
  std::stringstream text;
  text << in.rdbuf();
  JsonResult parsed = ParseJson(text.str());
  if (!in || !parsed || !parsed.value->is_object() || !parsed.value->contains("faces")) {
    error = "Text: cannot read the font list " + dir +
            "/fonts.json (expected an object with "
            "\"faces\")";
    return false;
  }
  const Json& root = *parsed.value;
  float lineHeight = root.value("lineHeight", 1.0f);
  auto resolve = [&](const std::string& p) {
    return !p.empty() && p[0] == '/' ? p : dir + "/" + p;
  };
  for (const Json& f : root["faces"]) {
    if (!f.is_object()) continue;
    std::string name = f.value("name", std::string("?"));
    // Looks up a per-language override and returns `fallback` when the key, the language or the
    // expected type is absent. The type of `fallback` decides whether an integer or a string is
    // read, since every return must have one type.
    auto byLanguage = [&](const char* key, auto fallback) {
      if (f.contains(key) && f[key].is_object() && f[key].contains(language)) {
        const Json& v = f[key][language];
        if constexpr (std::is_same_v<decltype(fallback), int>) {
          if (v.is_number_integer()) return v.get<int>();
        } else {
          if (v.is_string()) return v.get<std::string>();
        }
      }
      return fallback;
    };
    int index = byLanguage("indexByLanguage", f.value("index", 0));
    std::string family = byLanguage("familyByLanguage", f.value("family", name));
    // The family as the system has it, else the files listed for it.
    auto first = [&](const char* key, bool bold) -> std::unique_ptr<Face> {
      // The collection index from fontconfig belongs to its own file; the index from the JSON is
      // used only with the listed files.
      Location at = FindFamily(family, bold);
      if (!at.file.empty())
        if (auto face = Open(at.file, at.index, name)) return face;
      if (!f.contains(key) || !f[key].is_array()) return nullptr;
      for (const Json& p : f[key])
        if (p.is_string())
          if (auto face = Open(resolve(p.get<std::string>()), index, name)) return face;
      return nullptr;
    };
    Entry e;
    e.regular = first("regular", false);
    if (!e.regular) {
      std::string package = f.value("package", std::string());
      Log("Text: font family '" + family + "' (" + dir +
          "/fonts.json) is not installed and none of its files could be opened; its characters "
          "fall back to the next font" +
          (package.empty() ? std::string() : " (Debian package " + package + ")"));
      // A skipped entry takes no slot, so a face's index counts the opened faces, not the
      // positions in the JSON list.
      continue;
    }
    e.bold = e.regular->bitmapStrike ? nullptr : first("bold", true);
    if (!e.bold) {
      // Bold by thickening the regular outlines.
      e.bold = Open(e.regular->file, e.regular->index, name);
      // The mark sits on a second Face over the same file, so the regular one stays unthickened.
      // If that opening fails, Get returns the regular face for bold.
      if (e.bold) e.bold->syntheticBold = true;
    }
    faces_.push_back(std::move(e));
  }
  if (faces_.empty()) {
    error = "Text: none of the fonts in " + dir + "/fonts.json could be opened";
    return false;
  }
  // The first opened face sets the metrics for the whole library. An ascender of 0.9, a descender
  // of 0.3 and a factor of 1.1 give a line height of 1.32 em.
  const Face& lead = *faces_.front().regular;
  ascenderEm_ = lead.ascender;
  lineHeightEm_ = (lead.ascender + lead.descender) * lineHeight;
  return true;
}

// The search by name also covers faces added by earlier calls, so asking again for a family
// already added returns the same index.
int FontLibrary::FaceOfFamily(const std::string& family) {
  for (int i = 0; i < FaceCount(); ++i)
    if (SameFamily(faces_[static_cast<size_t>(i)].regular->name, family)) return i;
  Location at = FindFamily(family, false);
  auto face = at.file.empty() ? nullptr : Open(at.file, at.index, family);
  if (!face) {
    Log("Text: the font family '" + family + "' is not installed; using the fallback chain");
    return -1;
  }
  Entry e;
  Location boldAt = face->bitmapStrike ? Location{} : FindFamily(family, true);
  if (!boldAt.file.empty()) e.bold = Open(boldAt.file, boldAt.index, family);
  if (!e.bold && !face->bitmapStrike) {
    e.bold = Open(face->file, face->index, family);
    if (e.bold) e.bold->syntheticBold = true;
  }
  e.regular = std::move(face);
  // Appending keeps the earlier indices valid, and Face references too, because each Face is held
  // by pointer. The new face also joins the end of the search in FaceFor.
  faces_.push_back(std::move(e));
  return FaceCount() - 1;
}

// The path serves as the face's name, the first face in the file is used, and bold is made from
// the same outlines. Each successful call adds a new entry, even for a path added before.
int FontLibrary::AddFile(const std::string& path) {
  auto face = Open(path, 0, path);
  if (!face) {
    Log("Text: cannot open the font file '" + path + "'; using the fallback chain");
    return -1;
  }
  Entry e;
  e.bold = Open(path, 0, path);
  if (e.bold) e.bold->syntheticBold = true;
  e.regular = std::move(face);
  faces_.push_back(std::move(e));
  return FaceCount() - 1;
}

// Glyph 0 means the character is missing. Only the regular face is asked, even for text that will
// be drawn bold.
bool FontLibrary::HasChar(int face, char32_t cp) const {
  if (face < 0 || face >= FaceCount()) return false;
  return FT_Get_Char_Index(faces_[static_cast<size_t>(face)].regular->ft, cp) != 0;
}

int FontLibrary::FaceFor(char32_t cp, int preferred) const {
  if (preferred >= 0 && HasChar(preferred, cp)) return preferred;
  for (int i = 0; i < FaceCount(); ++i)
    if (HasChar(i, cp)) return i;
  return preferred >= 0 && preferred < FaceCount() ? preferred : 0;
}

// An index out of range falls back to face 0, so at least one face must be loaded.
const FontLibrary::Face& FontLibrary::Get(int face, bool bold) const {
  const Entry& e = faces_[static_cast<size_t>(face < 0 || face >= FaceCount() ? 0 : face)];
  return bold && e.bold ? *e.bold : *e.regular;
}

bool FontLibrary::Rasterize(int face, bool bold, std::uint32_t glyph, int pixelSize,
                            GlyphBitmap& out) const {
  out = {};
  if (faces_.empty()) return false;
  const Face& f = Get(face, bold);
  if (f.bitmapStrike) return RasterizeStrike(f, glyph, pixelSize, out);
  // The size is state of the shared FreeType face, so it is set on each call. A width of 0 means
  // the same as the height.
  if (FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixelSize < 1 ? 1 : pixelSize)))
    return false;
  // Embedded bitmaps are refused so that the slot holds an outline, which the thickening below
  // needs.
  if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return false;
  FT_GlyphSlot slot = f.ft->glyph;
  // The strength is in 1/64 pixel and amounts to 1/24 of the size: 48 pixels give 128, which is 2
  // pixels.
  if (f.syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&slot->outline, pixelSize * 64 / 24);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return false;
  const FT_Bitmap& b = slot->bitmap;
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  // Source rows are `pitch` bytes apart, which can exceed the width, while the output rows are
  // packed without gaps.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y * out.width + x)] = b.buffer[y * b.pitch + x];
  return true;
}

bool FontLibrary::RasterizeStrike(const Face& f, std::uint32_t glyph, int pixelSize,
                                  GlyphBitmap& out) const {
  if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_COLOR)) return false;
  FT_GlyphSlot slot = f.ft->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP) return false;
  const FT_Bitmap& b = slot->bitmap;
  // The strike's own pixels per em set the scale: a glyph 120 wide in a 100-pixel strike becomes
  // 60 wide at size 50.
  const int strike = std::max(1, static_cast<int>(f.ft->size->metrics.y_ppem));
  const float scale = static_cast<float>(std::max(pixelSize, 1)) / static_cast<float>(strike);
  const int sw = static_cast<int>(b.width), sh = static_cast<int>(b.rows);
  // Sizes are kept to at least 1, so an empty glyph yields a single pixel with zero coverage.
  out.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * scale)));
  out.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * scale)));
  out.left = static_cast<int>(std::lround(static_cast<float>(slot->bitmap_left) * scale));
  out.top = static_cast<int>(std::lround(static_cast<float>(slot->bitmap_top) * scale));
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  // The coverage of one strike pixel: colour strikes (premultiplied BGRA) keep their shading
  // as coverage (alpha times brightness), so the picture reads in the text's colour.
  auto at = [&](int x, int y) -> float {
    const unsigned char* p = b.buffer + y * b.pitch;
    if (b.pixel_mode == FT_PIXEL_MODE_BGRA) {
      const unsigned char* q = p + x * 4;
      float a = q[3] / 255.0f;
      if (a <= 0) return 0;
      // Dividing by alpha undoes the premultiplication; the weights follow the blue, green, red
      // byte order. Opaque black keeps 0.35 coverage, so dark parts stay visible, and opaque white
      // gets 1.
      float luma = (0.0722f * q[0] + 0.7152f * q[1] + 0.2126f * q[2]) / 255.0f / a;
      return a * (0.35f + 0.65f * std::min(luma, 1.0f));
    }
    // Eight pixels share a byte, the leftmost in the highest bit: x = 10 reads byte 1 shifted
    // right by 5.
    if (b.pixel_mode == FT_PIXEL_MODE_MONO) return (p[x / 8] >> (7 - x % 8)) & 1 ? 1.0f : 0.0f;
    if (b.pixel_mode == FT_PIXEL_MODE_GRAY) return p[x] / 255.0f;
    return 0;
  };
  // Box filter: each output pixel averages the strike pixels it covers.
  for (int y = 0; y < out.height; ++y) {
    // Shrinking 10 rows to 4, output row 1 covers source rows 2 to 4. When enlarging, the range
    // could be empty, so it is widened to one row and source rows repeat.
    int y0 = y * sh / out.height, y1 = std::max(y0 + 1, (y + 1) * sh / out.height);
    for (int x = 0; x < out.width; ++x) {
      int x0 = x * sw / out.width, x1 = std::max(x0 + 1, (x + 1) * sw / out.width);
      float sum = 0;
      for (int yy = y0; yy < y1 && yy < sh; ++yy)
        for (int xx = x0; xx < x1 && xx < sw; ++xx) sum += at(xx, yy);
      float mean = sum / static_cast<float>((y1 - y0) * (x1 - x0));
      out.pixels[static_cast<size_t>(y * out.width + x)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(mean, 0.0f, 1.0f) * 255.0f));
    }
  }
  return true;
}

}  // namespace vel
