// The two callbacks an offer hands to the ad facade for one video, made so that between them
// they run at most once: a duplicate close, an error after a close, or a success after a failure
// pays nothing more. Each holds only what it was given (no view), so it may run after the view
// that asked for the video is gone.
//
// With OnceOrFailure, the failure also runs (in the next frame) when the facade lets go of both
// callbacks without running either, as it does for a video closed before its end: an offer with
// a consolation (the meteor's plain gift) pays it instead of nothing.
#pragma once

#include <functional>

namespace vel {

class VideoPayout {
 public:
  struct Pair {
    std::function<void()> success;
    std::function<void()> failure;
  };
  // Either may be empty (an offer with no failure path).
  static Pair Once(std::function<void()> success, std::function<void()> failure);
  static Pair OnceOrFailure(std::function<void()> success, std::function<void()> failure);
};

}  // namespace vel
