// Presents held to a steady clock at the display's refresh rate.
#pragma once

#include <cstdint>

namespace kit::sdl {

constexpr std::int64_t kNanosecondsASecond = 1'000'000'000;

// Nanoseconds of the monotonic clock.
std::int64_t MonotonicNow();
// Sleeps until that time of the monotonic clock, through signals.
void SleepUntil(std::int64_t when);

// Holds each present back to the next tick of a clock running at the refresh rate, as a present
// that waits for the display's refresh would be held, for renderers whose present does not wait.
// The ticks are counted from the first present, so a late frame does not shift later ones, and a
// tick takes one present at most. Times are nanoseconds of the monotonic clock.
class PresentClock {
  public:
    explicit PresentClock(int refreshRate);

    // When a present made at now goes out; now itself for the first present.
    std::int64_t NextTick(std::int64_t now);
    // Sleeps until the next tick.
    void Wait();

  private:
    std::int64_t refreshRate_;
    std::int64_t origin_ = 0;
    std::int64_t lastTick_ = -1;
};

}  // namespace kit::sdl
