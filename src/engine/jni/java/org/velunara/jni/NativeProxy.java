// The one Java class of the game's bridge: implements any Java interface by method name for the
// native side (Proxy.newProxyInstance), so a listener of an outside library, or a Runnable posted
// to the UI thread, calls back into the game. Every call goes to the one native method with the
// handle the game gave; Object's own methods (equals, hashCode, toString) are answered here.
package org.velunara.jni;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

public final class NativeProxy implements InvocationHandler {
  private final long handle;

  private NativeProxy(long handle) {
    this.handle = handle;
  }

  // A new object implementing `iface` whose every method reaches the native listener `handle`.
  public static Object create(Class<?> iface, long handle) {
    return Proxy.newProxyInstance(iface.getClassLoader(), new Class<?>[] {iface},
        new NativeProxy(handle));
  }

  @Override
  public Object invoke(Object proxy, Method method, Object[] args) {
    if (method.getDeclaringClass() == Object.class) {
      switch (method.getName()) {
        case "equals":
          return proxy == args[0];
        case "hashCode":
          return System.identityHashCode(proxy);
        default:
          return "NativeProxy#" + handle;
      }
    }
    invokeNative(handle, method.getName(), args);
    // Listener methods return nothing; a primitive result gets its zero rather than null.
    Class<?> r = method.getReturnType();
    if (r == boolean.class) return false;
    if (r == int.class) return 0;
    if (r == long.class) return 0L;
    if (r == float.class) return 0f;
    if (r == double.class) return 0d;
    return null;
  }

  private static native void invokeNative(long handle, String method, Object[] args);
}
