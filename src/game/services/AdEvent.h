// What an ad bridge reports about its unit: the events of a rewarded video, an interstitial, a
// banner, a promotional video and an exit ad, with their arguments as plain values. A bridge hands
// each event to its sink from any thread; the unit's sink carries it to the main thread (the
// dispatcher's next frame).
#pragma once

#include <functional>

namespace vel {

struct AdEvent {
  enum class Kind {
    // Rewarded video.
    Start,
    Click,
    Close,
    Completed,
    Playable,
    End,
    Error,
    // Interstitial.
    Present,
    Clicked,
    Dismissed,
    ShowError,
    // Banner, promotional video and exit ad (which also use Clicked, Dismissed and Present).
    Loaded,
    Exit,
    Canceled,
    Failed,
  };
  Kind kind = Kind::Start;
  int errorCode = 0;
  bool isSuccessView = false;
  bool isCallToActionClicked = false;
};

// Thread-safe: may be called on any thread, any number of times.
using AdEventSink = std::function<void(const AdEvent&)>;

}  // namespace vel
