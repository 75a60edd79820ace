// Test stand-in of what an intent's extra may carry besides text: only its type is used.
package android.os;

public interface Parcelable {}
