// Counts heap allocations made by the main thread of a benchmark while counting is on, so a
// benchmark can report that its steady state allocates nothing. The program's operator new is
// replaced once, in AllocationCounter.cpp.
#pragma once

namespace vel::bench {

class AllocationCounter {
 public:
  // Marks the calling thread as the one whose allocations count.
  static void MarkMainThread();
  static void Start();  // resets the count and starts counting
  static void Stop();
  static long Count();
};

}  // namespace vel::bench
