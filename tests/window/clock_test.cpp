/*
 * Checks that a fresh kit's millisecond clock, read through ReadMillisecondClock, starts between
 * 1000 and 60000 and advances by at least the 30 ms slept.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/win32.h"
#include "tests/window/kit_window_test.h"

namespace window_test {
namespace {

using ClockTest = KitWindowTest;

TEST_F(ClockTest, ClockStartsPastTheFirstFramesDueTimeAndCountsMilliseconds) {
    const int start = ReadMillisecondClock(0);
    EXPECT_GE(start, 1000)
        << "the frame pacer's first run is due at 1000: no frame may wait for it";
    EXPECT_LT(start, 60'000) << "a fresh kit's clock is far from wrapping";
    Sleep(30);
    const int later = ReadMillisecondClock(0);
    EXPECT_GE(later - start, 30);
}

}  // namespace
}  // namespace window_test
