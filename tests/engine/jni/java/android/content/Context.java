// Test stand-in of the Android application context: only its identity is used.
package android.content;

public class Context {
  @Override
  public String toString() {
    return "Context";
  }
}
