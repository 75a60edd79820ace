// FontLibrary: the chain file, FreeType faces with HarfBuzz fonts over the same files, glyph
// bitmaps.
#include "engine/render/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/json.h"
#include "platform/log.h"

namespace vel {

FontLibrary::Face::~Face() {
  if (hb) hb_font_destroy(hb);
  if (ft) FT_Done_Face(ft);
}

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&ft_)) ft_ = nullptr;
}

FontLibrary::~FontLibrary() {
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
  hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
  f->hb = hb_font_create(face);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  f->name = name;
  f->file = path;
  f->index = index;
  f->unitsPerEm = f->ft->units_per_EM > 0 ? f->ft->units_per_EM : 1000;
  hb_font_set_scale(f->hb, f->unitsPerEm, f->unitsPerEm);
  f->ascender = static_cast<float>(f->ft->ascender) / static_cast<float>(f->unitsPerEm);
  f->descender = -static_cast<float>(f->ft->descender) / static_cast<float>(f->unitsPerEm);
  return f;
}

bool FontLibrary::Load(const std::string& assetsDir, const std::string& language,
                       std::string& error) {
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
    int index = f.value("index", 0);
    if (f.contains("indexByLanguage") && f["indexByLanguage"].is_object() &&
        f["indexByLanguage"].contains(language) && f["indexByLanguage"][language].is_number())
      index = f["indexByLanguage"][language].get<int>();
    auto first = [&](const char* key) -> std::unique_ptr<Face> {
      if (!f.contains(key) || !f[key].is_array()) return nullptr;
      for (const Json& p : f[key])
        if (p.is_string())
          if (auto face = Open(resolve(p.get<std::string>()), index, name)) return face;
      return nullptr;
    };
    Entry e;
    e.regular = first("regular");
    if (!e.regular) {
      Log("Text: no file of font '" + name + "' in " + dir +
          "/fonts.json could be opened; its characters fall back to the next font (install "
          "Debian's fonts-noto-core, fonts-noto-cjk and fonts-dejavu-core)");
      continue;
    }
    e.bold = first("bold");
    if (!e.bold) {
      // Bold by thickening the regular outlines.
      e.bold = Open(e.regular->file, e.regular->index, name);
      if (e.bold) e.bold->syntheticBold = true;
    }
    faces_.push_back(std::move(e));
  }
  if (faces_.empty()) {
    error = "Text: none of the fonts in " + dir + "/fonts.json could be opened";
    return false;
  }
  const Face& lead = *faces_.front().regular;
  ascenderEm_ = lead.ascender;
  lineHeightEm_ = (lead.ascender + lead.descender) * lineHeight;
  return true;
}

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

const FontLibrary::Face& FontLibrary::Get(int face, bool bold) const {
  const Entry& e = faces_[static_cast<size_t>(face < 0 || face >= FaceCount() ? 0 : face)];
  return bold && e.bold ? *e.bold : *e.regular;
}

bool FontLibrary::Rasterize(int face, bool bold, std::uint32_t glyph, int pixelSize,
                            GlyphBitmap& out) const {
  out = {};
  if (faces_.empty()) return false;
  const Face& f = Get(face, bold);
  if (FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixelSize < 1 ? 1 : pixelSize)))
    return false;
  if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return false;
  FT_GlyphSlot slot = f.ft->glyph;
  if (f.syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&slot->outline, pixelSize * 64 / 24);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return false;
  const FT_Bitmap& b = slot->bitmap;
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y * out.width + x)] = b.buffer[y * b.pitch + x];
  return true;
}

}  // namespace vel
