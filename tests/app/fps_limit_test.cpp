#include "app/fps_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/fake_kit.h"

namespace {

using FpsLimitTest = FakeKitTest;

constexpr int kWork = 5;  // ms of work in every frame

// Runs frames of kWork ms (plus any extra work given per frame) and returns the clock after
// each frame's wait.
std::vector<int> RunFrames(kit::FakeBackend& fake, FpsLimit& limit, int count,
                           const std::vector<int>& extraWork = {}) {
    std::vector<int> ends;
    for (int frame = 0; frame < count; ++frame) {
        fake.AdvanceClock(kWork +
                          (frame < static_cast<int>(extraWork.size()) ? extraWork[frame] : 0));
        limit.Wait();
        ends.push_back(fake.clock());
    }
    return ends;
}

TEST_F(FpsLimitTest, TwoRunsOfSixtyFramesEndAtTheirDueTimes) {
    FpsLimit limit(60.0f);
    const std::vector<int> ends = RunFrames(fake(), limit, 120);
    // The first call waits until the clock reads 1000 (the run start is 0 at first); the run's
    // frames follow 16 ms apart, and the next run begins a second after the first.
    for (int k = 0; k < 60; ++k) {
        EXPECT_EQ(ends[k], 1000 + 16 * k) << "frame " << k;
        EXPECT_EQ(ends[60 + k], 2000 + 16 * k) << "frame " << 60 + k;
    }
}

TEST_F(FpsLimitTest, FirstRunStartsAtOnceWhenTheClockIsPastOneSecond) {
    fake().SetClock(1500);
    FpsLimit limit(60.0f);
    const std::vector<int> ends = RunFrames(fake(), limit, 3);
    EXPECT_EQ(ends, (std::vector<int>{1505, 1521, 1537}));
    EXPECT_EQ(fake().sleeps(), (std::vector<int>{11, 11}));
}

// A late frame does not wait; later frames wait only until their own due times, which stay
// fixed from the run's start, and the next run still begins a second after this one.
TEST_F(FpsLimitTest, ALateFrameIsNotCaughtUp) {
    FpsLimit limit(60.0f);
    std::vector<int> extra(125, 0);
    extra[60 + 10] = 100;
    const std::vector<int> ends = RunFrames(fake(), limit, 125, extra);

    int previous = ends[60];
    ASSERT_EQ(previous, 2000);
    for (int k = 1; k < 60; ++k) {
        const int arrival = previous + kWork + extra[60 + k];
        const int due = 2000 + 16 * k;
        EXPECT_EQ(ends[60 + k], std::max(due, arrival)) << "frame " << k;
        previous = ends[60 + k];
    }
    EXPECT_EQ(ends[70], 2000 + 16 * 9 + kWork + 100) << "the late frame does not wait";
    EXPECT_GT(ends[71], 2000 + 16 * 11) << "the next frame is not pulled forward";
    EXPECT_EQ(ends[80], 2000 + 16 * 20) << "later frames keep their due times";
    EXPECT_EQ(ends[120], 3000);
}

}  // namespace
