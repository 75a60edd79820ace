// Parsing that reports instead of throwing, and refuses nesting deeper than any content or
// record of the game uses before the parser or anything after it can run out of stack.
#include "platform/json.h"

namespace vel {

namespace {

// The deepest nesting of objects and arrays in `text` outside strings, stopping once `limit` is
// passed. Unbalanced or invalid text is left to the parser to report.
int NestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest && (deepest = depth) > limit) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

JsonResult ParseJson(const std::string& text) {
  JsonResult r;
  if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    r.error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return r;
  }
  try {
    r.value = Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    r.error = e.what();
  }
  return r;
}

}  // namespace vel
