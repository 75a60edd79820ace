// Addresses and shares through Android intents (see AndroidDevice.h).
#include "engine/jni/AndroidDevice.h"

#include <filesystem>

#include "platform/android_bridge.h"
#include "platform/log.h"

namespace vel::jni {

namespace {
// Opens web addresses and shares text or a picture by building Android intents through the Java
// bridge, or uses the base Device while there is no bridge. OpenURL and Share ask Bridge first,
// then check their input with IsWebAddress or ContentAddress, and hand the Java calls to
// RunOnUiThread. The lambdas capture strings by value, so they do not depend on the caller's
// arguments, and release the references they obtain.
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kUri = "android.net.Uri";
constexpr int kGrantReadUriPermission = 1;  // Intent.FLAG_GRANT_READ_URI_PERMISSION

// These characters need no escaping in an address; "my pic.png" fails on its space.
bool FileNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}
}  // namespace

AndroidDevice::AndroidDevice(std::string fileAuthority) : authority_(std::move(fileAuthority)) {
  SetPlatform("Android");
}

AndroidBridge* AndroidDevice::Bridge() {
  AndroidBridge* java = DeviceBridge();
  if (!java && !saidStandIn_) {
    saidStandIn_ = true;
    Log("AndroidDevice: no Android bridge yet; the desktop forms open addresses and shares until "
        "the host activity's create provides it");
  }
  return java;
}

bool AndroidDevice::IsWebAddress(const std::string& url) {
  size_t rest = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
  if (rest == 0 || rest >= url.size() || url[rest] == '/' || url.size() > 2048) return false;
  // Unsigned matters: with a signed char, UTF-8 bytes from 0x80 up would be negative and count as
  // control characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

std::string AndroidDevice::ContentAddress(const std::string& path) const {
  namespace fs = std::filesystem;
  fs::path file(path);
  std::string name = file.filename().string();
  // Both dot names pass FileNameChar, so they have to be ruled out here.
  bool plain = !name.empty() && name != "." && name != "..";
  for (char c : name) plain = plain && FileNameChar(c);
  const std::string& dir = PersistentDataPath();
  // The folders are compared as text after resolving "..", without touching the disk; a file that
  // does not exist still gets an address.
  if (!plain || dir.empty() ||
      file.parent_path().lexically_normal() != fs::path(dir).lexically_normal()) {
    Log("AndroidDevice: '" + path +
        "' is not a picture of the data folder by a plain name; it is "
        "not shared");
    return {};
  }
  return "content://" + authority_ + "/share/" + name;
}

void AndroidDevice::OpenURL(const std::string& url) {
  AndroidBridge* java = Bridge();
  if (!java) return Device::OpenURL(url);
  if (!IsWebAddress(url)) {
    Log("AndroidDevice: only http and https addresses open; refused \"" + url + "\"");
    return;
  }
  java->RunOnUiThread([java, url] {
    JavaRef uri = JavaAs<JavaRef>(java->CallStatic(kUri, "parse", {url}));
    // A failed parse skips the intent, and the intent test below then skips the start.
    JavaRef intent =
        uri ? java->NewObject(kIntent, {std::string("android.intent.action.VIEW"), uri})
            : JavaRef{};
    if (intent) java->Call(JavaRef::Activity(), "startActivity", {intent});
    java->Release(intent);
    java->Release(uri);
  });
}

void AndroidDevice::Share(const std::string& text, const std::string& imagePath) {
  AndroidBridge* java = Bridge();
  if (!java) return Device::Share(text, imagePath);
  std::string content;
  // A refused picture cancels the whole share, text included; an empty path means text only.
  if (!imagePath.empty() && (content = ContentAddress(imagePath)).empty()) return;
  java->RunOnUiThread([java, text, content] {
    JavaRef intent = java->NewObject(kIntent, {std::string("android.intent.action.SEND")});
    if (!intent) return;
    // The intent's builder methods return the intent again: each result is a reference to drop.
    auto build = [java, intent](std::string_view method, const JavaArgs& args) {
      java->Release(JavaAs<JavaRef>(java->Call(intent, method, args)));
    };
    build("setType", {std::string(content.empty() ? "text/plain" : "image/png")});
    build("putExtra", {std::string("android.intent.extra.TEXT"), text});
    JavaRef uri;
    if (!content.empty()) {
      uri = JavaAs<JavaRef>(java->CallStatic(kUri, "parse", {content}));
      if (uri) build("putExtra", {std::string("android.intent.extra.STREAM"), uri});
      // Lets the receiving app read the content address.
      build("addFlags", {kGrantReadUriPermission});
    }
    // The empty JavaValue stands for a null title.
    JavaRef chooser =
        JavaAs<JavaRef>(java->CallStatic(kIntent, "createChooser", {intent, JavaValue{}}));
    if (chooser) java->Call(JavaRef::Activity(), "startActivity", {chooser});
    // Released only after startActivity has used them.
    for (JavaRef r : {chooser, uri, intent}) java->Release(r);
  });
}

}  // namespace vel::jni
