// Test stand-in of the saved state an activity is created with: only its type is used.
package android.os;

public class Bundle {}
