// A snapshot of weak links to a node's children or components, taken before a walk whose hooks
// may add, remove or destroy them. Up to eight links live on the stack, so activating and
// deactivating small trees (pooled effects) touches no heap.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/scene.h"

namespace vel {

template <class T, size_t N = 8>
class RefSnapshot {
 public:
  // `items` is a range of owners (unique_ptr); each is linked through its get().
  template <class Range>
  explicit RefSnapshot(const Range& items) : size_(items.size()) {
    if (size_ > N) heap_.reserve(size_);
    size_t i = 0;
    for (const auto& item : items) {
      if (size_ <= N)
        small_[i++] = Ref<T>(item.get());
      else
        heap_.emplace_back(item.get());
    }
  }
  Ref<T>* begin() { return size_ <= N ? small_.data() : heap_.data(); }
  Ref<T>* end() { return begin() + size_; }

 private:
  std::array<Ref<T>, N> small_{};
  std::vector<Ref<T>> heap_;
  size_t size_;
};

}  // namespace vel
