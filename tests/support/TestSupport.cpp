/*
 * Holds the one hook log shared by all recorders and registers HookRecorder's fields by name.
 */
#include "support/TestSupport.h"

namespace vel::test {

std::vector<std::string>& HookLog() {
  // Lives as long as the process, so entries stay until a test clears them.
  static std::vector<std::string> log;
  return log;
}

VEL_REGISTER_COMPONENT(HookRecorder, [](auto& f) {
  f.Add("label", &HookRecorder::label);
  f.Add("target", &HookRecorder::target);
});

}  // namespace vel::test
