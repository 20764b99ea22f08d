#include "kit/sdl/present_clock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>

namespace kit::sdl {

std::int64_t MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsASecond + now.tv_nsec;
}

void SleepUntil(std::int64_t when) {
    const timespec until{static_cast<time_t>(when / kNanosecondsASecond),
                         static_cast<long>(when % kNanosecondsASecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

PresentClock::PresentClock(int refreshRate) : refreshRate_(std::max(refreshRate, 1)) {}

std::int64_t PresentClock::NextTick(std::int64_t now) {
    if (lastTick_ < 0) {
        origin_ = now;
        lastTick_ = 0;
        return now;
    }
    // The first tick at or after now, each tick's time worked out whole so that none drifts.
    const std::int64_t elapsed = std::max<std::int64_t>(now - origin_, 0);
    const std::int64_t due =
        (elapsed * refreshRate_ + kNanosecondsASecond - 1) / kNanosecondsASecond;
    lastTick_ = std::max(due, lastTick_ + 1);
    return origin_ + lastTick_ * kNanosecondsASecond / refreshRate_;
}

void PresentClock::Wait() {
    SleepUntil(NextTick(MonotonicNow()));
}

}  // namespace kit::sdl
