// Sound clips with their bytes at hand or made once by code, on whichever thread needs them first
// (see SoundClip in platform/resources.h).
#include <condition_variable>
#include <mutex>

#include "platform/resources.h"

namespace vel {

// Holds what a clip needs while its bytes are still to be made by code. The first thread to call
// Make runs the maker, and others wait on the condition until the bytes are ready. Clips built
// from data start out ready and have no Making.
struct SoundClip::Making {
  std::mutex mutex;
  std::condition_variable made;
  Maker make;
  bool started = false;
};

SoundClip::SoundClip(std::string path, std::string file, std::string format,
                     std::vector<std::uint8_t> data)
    : Asset(std::move(path), kKind),
      file(std::move(file)),
      format(std::move(format)),
      data_(std::move(data)),
      ready_(true) {}

SoundClip::SoundClip(std::string path, std::string format, Maker make)
    : Asset(std::move(path), kKind),
      format(std::move(format)),
      making_(std::make_unique<Making>()) {
  making_->make = std::move(make);
}

SoundClip::~SoundClip() = default;

void SoundClip::Make() const {
  if (Ready()) return;
  std::unique_lock lock(making_->mutex);
  if (making_->started) {
    making_->made.wait(lock, [this] { return Ready(); });
    return;
  }
  making_->started = true;
  Maker make = std::move(making_->make);
  // The maker runs unlocked, so other threads can get in, see started and wait.
  lock.unlock();
  std::vector<std::uint8_t> bytes = make ? make() : std::vector<std::uint8_t>{};
  lock.lock();
  data_ = std::move(bytes);
  // Set after data_ is filled, because Data returns the bytes without taking the lock.
  ready_.store(true, std::memory_order_release);
  making_->made.notify_all();
}

const std::vector<std::uint8_t>& SoundClip::Data() const {
  if (!Ready()) Make();
  return data_;
}

}  // namespace vel
