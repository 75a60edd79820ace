// TalkingData calls by class path and method name (see TalkingDataBridgeAndroid.h).
#include "game/services/TalkingDataBridgeAndroid.h"

#include "platform/json.h"

namespace vel {

// Forwards analytics calls straight to static Java methods on the calling thread, passing the
// application context where the Java side takes one. Event parameters are first flattened to one
// JSON string by ParamsJson.
void TalkingDataBridgeAndroid::StartTracking(const std::string& appId,
                                             const std::string& channelId) {
  java_.CallStatic(kClass, "start", {JavaRef::Context(), appId, channelId});
}

void TalkingDataBridgeAndroid::StopTracking() {
  java_.CallStatic(kClass, "stop", {JavaRef::Context()});
}

std::string TalkingDataBridgeAndroid::DeviceId() {
  return JavaAs<std::string>(java_.CallStatic(kClass, "getDeviceId", {JavaRef::Context()}));
}

void TalkingDataBridgeAndroid::SetAnonymousAccount(const std::string& accountId) {
  java_.CallStatic(kClass, "setAnonymousAccount", {accountId});
}

void TalkingDataBridgeAndroid::OnEvent(const std::string& name, const EventParams& params) {
  java_.CallStatic(kClass, "onEvent", {name, ParamsJson(params)});
}

void TalkingDataBridgeAndroid::OnMissionCompleted(const std::string& missionId) {
  java_.CallStatic(kClass, "onMissionCompleted", {missionId});
}

std::string TalkingDataBridgeAndroid::ParamsJson(const EventParams& params) {
  // Starting from an object makes empty parameters come out as {} and not null.
  Json out = Json::object();  // ordered: keys keep their given order
  for (const auto& [key, value] : params) {
    // Integers stay JSON numbers and text is quoted, as in {"Level":3,"Mode":"easy"}. The variant
    // has just these two types, so the get below cannot throw; a repeated key overwrites its
    // earlier value.
    if (const int* n = std::get_if<int>(&value))
      out[key] = *n;
    else
      out[key] = std::get<std::string>(value);
  }
  return out.dump();
}

}  // namespace vel
