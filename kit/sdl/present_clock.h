// Presents held to a steady clock at the frame rate the game asks for.
#pragma once

#include <cstdint>

namespace kit::sdl {

constexpr std::int64_t kNanosecondsASecond = 1'000'000'000;

// Nanoseconds of the monotonic clock.
std::int64_t MonotonicNow();
// Sleeps until that time of the monotonic clock, through signals.
void SleepUntil(std::int64_t when);

// Where the present clock reads the time and sleeps, so that tests can run it on a clock of
// their own. Times are nanoseconds.
class TimeSource {
  public:
    virtual ~TimeSource() = default;
    virtual std::int64_t Now() = 0;
    virtual void SleepUntil(std::int64_t when) = 0;
};

// MonotonicNow and SleepUntil.
TimeSource& MonotonicTime();

// Holds each present back to the next tick of a clock at the game's frame rate, as a present
// that waits for vertical sync would be held, for renderers whose present does not wait. A tick
// takes one present at most. A present made after the tick it was due for goes out at once and
// the ticks count on from it: held to the tick after, it would halve the rate of frames that
// take a little longer than a tick.
class PresentClock {
  public:
    explicit PresentClock(int rate, TimeSource& time = MonotonicTime());

    // When a present made at now goes out: its tick, or now itself for the first present and a
    // late one.
    std::int64_t NextTick(std::int64_t now);
    // Sleeps until the present may go out.
    void Wait();

  private:
    std::int64_t TickTime(std::int64_t tick) const;

    std::int64_t rate_;
    TimeSource* time_;
    std::int64_t origin_ = 0;
    std::int64_t lastTick_ = -1;
};

}  // namespace kit::sdl
