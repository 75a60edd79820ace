// File operations in the persistent data folder and the end-of-frame screen capture of the
// device (see platform/device.h).
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/device.h"
#include "platform/log.h"

namespace vel {

namespace fs = std::filesystem;

void Device::OpenURL(const std::string& url) {
  Log("Device: no browser to open on this device; the address was " + url);
}

// The capture is queued here and written later by RunCaptures. When PathOf gives no path or no
// capturer is set, nothing is queued and done gets an empty path before this call returns.
void Device::CaptureScreenshot(const std::string& fileName, CaptureDone done) {
  std::string path = DataFolder::PathOf(fileName);
  if (path.empty() || !capturer_) {
    if (!capturer_) Log("Device: no screen to capture in this run (headless); nothing written");
    if (done) done({});
    return;
  }
  captures_.emplace_back(path, std::move(done));
}

void Device::RunCaptures() {
  if (captures_.empty()) return;
  std::vector<std::pair<std::string, CaptureDone>> batch;
  // Emptying captures_ before the loop lets a callback ask for another capture: the request lands
  // in captures_, not in the vector being walked, and waits for the next run.
  batch.swap(captures_);
  for (auto& [path, done] : batch) {
    std::string part = path + ".part", error;
    std::error_code ec;
    bool ok = capturer_ && capturer_(part, error);
    // The picture is written under a .part name and renamed once complete, so a reader of
    // "shot.png" does not meet a half-written file. A failed write or rename ends with the .part
    // file removed.
    if (ok) fs::rename(part, path, ec);
    if (!ok || ec) {
      Log("Device: the screen capture to " + path + " failed: " + (ok ? ec.message() : error));
      fs::remove(part, ec);
      if (done) done({});
      continue;
    }
    if (done) done(path);
  }
}

bool DataFolder::IsPlainName(const std::string& name) {
  // With separators and the drive colon barred, a name cannot lead out of the folder: ".." and
  // "a/b" are refused, "a..b" passes.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos;
}

std::string DataFolder::PathOf(const std::string& name) {
  const std::string& dir = Device::Current().PersistentDataPath();
  if (dir.empty()) {
    Log("DataFolder: this run has no data folder; '" + name + "' is not kept");
    return {};
  }
  if (!IsPlainName(name)) {
    Log("DataFolder: '" + name + "' is not a plain file name; refused");
    return {};
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return (fs::path(dir) / name).string();
}

bool DataFolder::Exists(const std::string& name) {
  std::string path = PathOf(name);
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool DataFolder::Remove(const std::string& name) {
  std::string path = PathOf(name);
  std::error_code ec;
  return !path.empty() && fs::remove(path, ec);
}

std::vector<std::string> DataFolder::List() {
  std::vector<std::string> names;
  // The folder is read directly because PathOf would create it; a missing folder simply gives an
  // empty list.
  const std::string& dir = Device::Current().PersistentDataPath();
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return names;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vel
