/*
 * Paces a loop to a fixed tick rate on the monotonic clock. Wait asks NextTick for the next tick's
 * time and sleeps until then. A tick that is already missed restarts the schedule from the present
 * moment.
 */
#include "kit/sdl/present_clock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>

namespace kit::sdl {
namespace {

class MonotonicClock : public TimeSource {
  public:
    std::int64_t Now() override { return MonotonicNow(); }
    void SleepUntil(std::int64_t when) override { sdl::SleepUntil(when); }
};

}  // namespace

std::int64_t MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsASecond + now.tv_nsec;
}

void SleepUntil(std::int64_t when) {
    const timespec until{static_cast<time_t>(when / kNanosecondsASecond),
                         static_cast<long>(when % kNanosecondsASecond)};
    // The sleep is absolute, so restarting it after a signal keeps the same deadline instead of
    // stretching it.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

TimeSource& MonotonicTime() {
    static MonotonicClock clock;
    return clock;
}

// A rate below 1 becomes 1, which keeps TickTime from dividing by zero.
PresentClock::PresentClock(int rate, TimeSource& time) : rate_(std::max(rate, 1)), time_(&time) {}

std::int64_t PresentClock::NextTick(std::int64_t now) {
    if (lastTick_ >= 0) {
        const std::int64_t due = TickTime(lastTick_ + 1);
        if (now <= due) {
            ++lastTick_;
            return due;
        }
    }
    // On the first call, or when called after the due tick, the schedule restarts at now instead
    // of rushing through the missed ticks.
    origin_ = now;
    lastTick_ = 0;
    return now;
}

// Each tick's time worked out whole from the origin, so that none drifts.
std::int64_t PresentClock::TickTime(std::int64_t tick) const {
    // Multiplying before dividing keeps the rounding from adding up. For example, tick 3 at rate
    // 60 falls exactly three sixtieths of a second after the origin.
    return origin_ + tick * kNanosecondsASecond / rate_;
}

void PresentClock::Wait() {
    const std::int64_t now = time_->Now();
    if (const std::int64_t tick = NextTick(now); tick > now) {
        time_->SleepUntil(tick);
    }
}

}  // namespace kit::sdl
