// The one place stb_image is compiled: PNG and JPEG only, with a size cap.
#include "engine/content/PictureDecoder.h"

#include <climits>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Has to be defined before the include, or stb_image uses its own larger limit. It equals
// kMaxSide, so oversized pictures fail inside the library.
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace vel {

// Turns PNG or JPEG bytes into a tightly packed RGBA vector through stb_image. The outputs are
// cleared first and the size is set last, so a failed call leaves 0x0 and no pixels.
bool PictureDecoder::Decode(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                            std::vector<std::uint8_t>& rgba, std::string& error) {
  width = height = 0;
  rgba.clear();
  // stb_image takes the length as an int, so anything above INT_MAX must be turned away before the
  // cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = bytes.empty() ? "the file is empty" : "the file is too large";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds; the file's own count goes to
  // channels and is not used.
  stbi_uc* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = std::string("not a readable PNG or JPEG (") + (why ? why : "unknown") + ")";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    stbi_image_free(data);
    error = "picture size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range";
    return false;
  }
  size_t n = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  rgba.resize(n);
  std::memcpy(rgba.data(), data, n);
  stbi_image_free(data);
  width = w;
  height = h;
  return true;
}

}  // namespace vel
