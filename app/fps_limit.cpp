/*
 * Paces frames in runs of the target rate's count: the run's first frame fixes a start time, and
 * each later frame is due a whole number of frame times after it.
 */
#include "app/fps_limit.h"

#include "kit/kit.h"
#include "kit/win32.h"

FpsLimit* FpsLimit::instance = nullptr;

FpsLimit::FpsLimit(float targetRate)
    : targetRate_(targetRate), frameTime_(static_cast<int>(1000.0f / targetRate)) {}

FpsLimit::~FpsLimit() = default;

void FpsLimit::Wait() {
    // At 60 the frame time is 16 ms, so frame 59 is due at 944 ms and the next run's first frame
    // at 1000 ms.
    const int due = frameIndex_ == 0 ? runStart_ + 1000 : runStart_ + frameTime_ * frameIndex_;
    const int now = ReadMillisecondClock(0);
    if (due > now) {
        Sleep(static_cast<DWORD>(due - now));
    }
    if (frameIndex_ == 0) {
        runStart_ = ReadMillisecondClock(0);
    }
    ++frameIndex_;
    if (static_cast<float>(frameIndex_) >= targetRate_) {
        frameIndex_ = 0;
    }
}
