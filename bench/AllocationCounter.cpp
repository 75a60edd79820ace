// The counting operator new of the benchmark program.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Heap allocations made by the main thread while `gCounting` is set.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
thread_local bool tMainThread = false;

}  // namespace

// The counting operator new below frees with free(), which GCC cannot match to new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (tMainThread && gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vel::bench {

void AllocationCounter::MarkMainThread() { tMainThread = true; }
void AllocationCounter::Start() {
  gAllocations = 0;
  gCounting = true;
}
void AllocationCounter::Stop() { gCounting = false; }
long AllocationCounter::Count() { return gAllocations.load(); }

}  // namespace vel::bench
