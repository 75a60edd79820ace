// What the Java stand-ins of the bridge tests saw: each call as "Class.method(args)@thread", the
// listeners they were given (by key), and switches that make a method throw or stall. A test reads
// and drives it through the bridge itself.
package org.velunara.standin;

import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

public final class Recorder {
  private static final List<String> calls = new ArrayList<>();
  private static final Map<String, Object> listeners = new HashMap<>();
  private static final Set<String> failing = new HashSet<>();
  private static final Map<String, Integer> stalls = new HashMap<>();

  private Recorder() {}

  public static void record(String what, Object... args) {
    StringBuilder b = new StringBuilder(what).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) b.append(',');
      b.append(args[i]);
    }
    b.append(")@").append(Thread.currentThread().getName());
    Integer stall;
    boolean fail;
    synchronized (Recorder.class) {
      calls.add(b.toString());
      stall = stalls.get(what);
      fail = failing.contains(what);
    }
    if (stall != null) {
      try {
        Thread.sleep(stall);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
      }
    }
    if (fail) throw new IllegalStateException(what + " failed on purpose");
  }

  // A call that does nothing and records nothing: what one bridge call costs.
  public static int echo(int value) {
    return value;
  }

  // Every call so far, one a line.
  public static synchronized String calls() {
    return String.join("\n", calls);
  }

  public static synchronized int count(String prefix) {
    int n = 0;
    for (String c : calls) if (c.startsWith(prefix)) ++n;
    return n;
  }

  public static synchronized void clear() {
    calls.clear();
    failing.clear();
    stalls.clear();
  }

  public static synchronized void failOn(String what) {
    failing.add(what);
  }

  public static synchronized void stallOn(String what, int millis) {
    stalls.put(what, millis);
  }

  public static synchronized void keep(String key, Object listener) {
    listeners.put(key, listener);
  }

  public static synchronized boolean has(String key) {
    return listeners.get(key) != null;
  }

  public static synchronized void forget(String key) {
    listeners.remove(key);
  }

  public static synchronized Object listenerOf(String key) {
    Object l = listeners.get(key);
    if (l == null) throw new IllegalStateException("no listener under " + key);
    return l;
  }

  public static void invoke(Object l, String method, Object... args) {
    for (Class<?> i : l.getClass().getInterfaces()) {
      for (Method m : i.getMethods()) {
        if (m.getName().equals(method) && m.getParameterCount() == args.length) {
          try {
            m.invoke(l, args);
          } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
          }
          return;
        }
      }
    }
    throw new IllegalStateException("no listener method " + method);
  }

  private static void onThread(Runnable r) {
    Thread t = new Thread(r, "java-event");
    t.start();
    try {
      t.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  // Calls the listener's method (no arguments, or one int) on a thread of its own, as the
  // library does, and returns when it has been called.
  public static void fire(String key, String method) {
    Object l = listenerOf(key);
    onThread(() -> invoke(l, method));
  }

  public static void fireInt(String key, String method, int arg) {
    Object l = listenerOf(key);
    onThread(() -> invoke(l, method, arg));
  }

  // `threads` threads at once, each calling method(int) `perThread` times with
  // thread * 1000000 + sequence; returns when all are done.
  public static void fireFromThreads(String key, String method, int threads, int perThread)
      throws InterruptedException {
    Object l = listenerOf(key);
    Thread[] all = new Thread[threads];
    for (int t = 0; t < threads; ++t) {
      final int base = t * 1000000;
      all[t] = new Thread(() -> {
        for (int i = 0; i < perThread; ++i) invoke(l, method, base + i);
      }, "java-event-" + t);
    }
    for (Thread t : all) t.start();
    for (Thread t : all) t.join();
  }
}
