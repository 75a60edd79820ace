// The fonts texts are drawn with: a fallback chain read from assets/Fonts/fonts.json (each
// character takes the first face that has it), each face found by its family name through
// fontconfig (the listed files are the fallback where fontconfig does not know the family),
// regular and bold per face (bold made by thickening the outline when a face has no bold file),
// and glyph rasterisation with FreeType. Colour bitmap faces (emoji) are drawn as coverage of
// their strike scaled to the size. Shaping uses HarfBuzz on the same files, so glyph numbers agree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace vel {

// A coverage bitmap of one glyph: `width` x `height` bytes, rows from the top; `left` and `top`
// place it from the pen position on the baseline (top is up).
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<std::uint8_t> pixels;
};

class FontLibrary {
 public:
  struct Face {
    Face() = default;
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    std::string name;
    std::string file;
    int index = 0;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int unitsPerEm = 1000;
    float ascender = 0.8f;       // in em
    float descender = 0.2f;      // in em, positive down
    bool syntheticBold = false;  // a regular file standing in for a missing bold one
    bool bitmapStrike = false;   // no outlines: glyphs come from a fixed-size (colour) strike
  };

  // Where fontconfig has `family` (in bold when asked), or an empty file when it only knows
  // substitutes of other families. A bold request that finds no bold face answers empty too.
  struct Location {
    std::string file;
    int index = 0;
  };
  static Location FindFamily(const std::string& family, bool bold);

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Reads the chain; `language` (as Device::SystemLanguage spells it) picks a collection's
  // face. Faces whose files are all missing are skipped with a log line; false (with the
  // reason) when no face at all could be opened.
  bool Load(const std::string& assetsDir, const std::string& language, std::string& error);
  // Opens one font file as an extra face (a Text's own font); -1 with a log line when it fails.
  int AddFile(const std::string& path);
  // The face of a family: one of the chain by its name, else the family found through
  // fontconfig and added as an extra face; -1 with a log line when the system has no such family.
  int FaceOfFamily(const std::string& family);

  int FaceCount() const { return static_cast<int>(faces_.size()); }
  // The face for `cp` in the chain: `preferred` when it has the character, else the first that
  // has it, else the first face (it draws its missing-glyph box).
  int FaceFor(char32_t cp, int preferred = -1) const;
  bool HasChar(int face, char32_t cp) const;
  // The regular face, or its bold partner (which may be the regular one made bolder).
  const Face& Get(int face, bool bold) const;
  // Line height of the chain's first face in em (ascender + descender, times the file's
  // "lineHeight").
  float LineHeightEm() const { return lineHeightEm_; }
  float AscenderEm() const { return ascenderEm_; }

  // Draws one glyph at `pixelSize`; false when FreeType cannot (the bitmap is then empty).
  bool Rasterize(int face, bool bold, std::uint32_t glyph, int pixelSize, GlyphBitmap& out) const;

 private:
  std::unique_ptr<Face> Open(const std::string& path, int index, const std::string& name);
  bool RasterizeStrike(const Face& f, std::uint32_t glyph, int pixelSize, GlyphBitmap& out) const;
  FT_Library ft_ = nullptr;
  struct Entry {
    std::unique_ptr<Face> regular;
    std::unique_ptr<Face> bold;
  };
  std::vector<Entry> faces_;
  float lineHeightEm_ = 1.3f;
  float ascenderEm_ = 1.0f;
};

}  // namespace vel
