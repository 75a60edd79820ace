// Test stand-in of the activity's window: holds the main view.
package android.view;

public class Window {
  private final View decor = new View();

  public View getDecorView() {
    return decor;
  }
}
