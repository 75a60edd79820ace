// Test stand-in of the outside Android library class of this path, written for the bridge tests:
// it records each call (method, arguments, thread) and lets a test fire its listener's events.
package com.rankapp.game.rank;

import android.app.Activity;
import android.content.Context;
import java.util.ArrayList;
import java.util.List;
import org.velunara.standin.Recorder;

public class Rank {
  public static volatile int rank = 0;
  private static final List<RewardCallback> callbacks = new ArrayList<>();

  public static void addRewardCallback(RewardCallback callback) {
    Recorder.record("Rank.addRewardCallback");
    synchronized (callbacks) {
      callbacks.add(callback);
    }
  }

  public static void startRankActivity(Context context) {
    Recorder.record("Rank.startRankActivity", context);
  }

  public static void reportData(Context context, String userName, long score) {
    Recorder.record("Rank.reportData", context, userName, userName.length(), score);
  }

  public static void reportEntryApp(Activity activity) {
    Recorder.record("Rank.reportEntryApp", activity);
  }

  public static int getRank(Context context) {
    Recorder.record("Rank.getRank", context);
    return rank;
  }

  // Test hook: the ranking service grants a reward of `type`, on a thread of its own.
  public static void grantReward(int type) throws InterruptedException {
    List<RewardCallback> all;
    synchronized (callbacks) {
      all = new ArrayList<>(callbacks);
    }
    Thread t = new Thread(() -> {
      for (RewardCallback c : all) c.receiveReward(type);
    }, "rank");
    t.start();
    t.join();
  }

  public static void reset() {
    synchronized (callbacks) {
      callbacks.clear();
    }
  }
}
