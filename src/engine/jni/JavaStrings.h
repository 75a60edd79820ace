// Text between the game (UTF-8) and Java (UTF-16). Strings go to Java through NewString on
// UTF-16 code units, never NewStringUTF: its "modified UTF-8" has no four-byte form, so a
// character outside the Basic Multilingual Plane (an emoji in a player's name) would arrive
// broken. Malformed UTF-8 becomes U+FFFD; an unpaired surrogate from Java does too.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace vel::jni {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// A new local reference to a Java string holding `utf8`, or null when Java is out of memory
// (its exception is then pending).
jstring ToJavaString(JNIEnv* env, std::string_view utf8);
// The text of a Java string; empty for null.
std::string FromJavaString(JNIEnv* env, jstring s);

}  // namespace vel::jni
