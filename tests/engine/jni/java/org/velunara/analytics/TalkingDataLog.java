// Test stand-in of the game's own TalkingData wrapper class (on a device it forwards to the
// TalkingData SDK): records each call.
package org.velunara.analytics;

import android.content.Context;
import org.velunara.standin.Recorder;

public class TalkingDataLog {
  public static void start(Context context, String appId, String channelId) {
    Recorder.record("TalkingDataLog.start", context, appId, channelId);
  }

  public static void stop(Context context) {
    Recorder.record("TalkingDataLog.stop", context);
  }

  public static String getDeviceId(Context context) {
    Recorder.record("TalkingDataLog.getDeviceId", context);
    return "device-7";
  }

  public static void setAnonymousAccount(String accountId) {
    Recorder.record("TalkingDataLog.setAnonymousAccount", accountId);
  }

  public static void onEvent(String name, String paramsJson) {
    Recorder.record("TalkingDataLog.onEvent", name, paramsJson);
  }

  public static void onMissionCompleted(String missionId) {
    Recorder.record("TalkingDataLog.onMissionCompleted", missionId);
  }
}
