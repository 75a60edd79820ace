// Fuzz target: the scene and template loader. Any text either builds a node tree or is refused
// with a message; nothing throws or crashes, however deep or odd the JSON.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TemplateLoader.h"
#include "platform/device.h"
#include "platform/json.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vel::Engine engine({VELUNARA_FUZZ_ASSETS}, nullptr, std::make_unique<vel::FixedDevice>());
  vel::LogCapture quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  vel::JsonResult parsed = vel::ParseJson(text);
  if (!parsed) return 0;
  vel::TemplateResult node = vel::TemplateLoader::BuildNode(*parsed.value, "fuzz.json");
  if (!node.root && node.error.empty()) std::abort();  // a refusal always says why
  vel::TemplateResult scene = vel::TemplateLoader::BuildScene(*parsed.value, "fuzz.json");
  if (!scene.root && scene.error.empty()) std::abort();
  return 0;
}
