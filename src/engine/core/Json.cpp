// Parsing that reports instead of throwing.
#include "platform/json.h"

namespace vel {

JsonResult ParseJson(const std::string& text) {
  JsonResult r;
  try {
    r.value = Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    r.error = e.what();
  }
  return r;
}

}  // namespace vel
