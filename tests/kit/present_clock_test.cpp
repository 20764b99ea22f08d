#include "kit/sdl/present_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/sdl/sdl_window.h"

namespace {

using kit::sdl::PresentClock;

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kStart = 1234'000 * kMs;

constexpr std::int64_t kTick = 1'000'000'000 / 60;

// Where tick k of a 60 Hz clock started at kStart lies, in nanoseconds.
std::int64_t Tick(std::int64_t k) {
    return kStart + k * 1'000'000'000 / 60;
}

TEST(PresentClockTest, APresentOnTimeWaitsForItsTickAndALateOneGoesOutAtOnce) {
    struct Case {
        const char* what;
        std::int64_t made;
        std::int64_t out;
    };
    constexpr std::int64_t kLate = kStart + 150 * kMs;
    constexpr std::int64_t kStall = kStart + 100'000 * kMs + 1000;
    // One clock through the whole table: each row's present follows the row before.
    const Case cases[] = {
        {"the first present, at once", kStart, kStart},
        {"made early, held to the next tick", kStart + 3 * kMs, Tick(1)},
        {"made within the next tick's time, held to it", kStart + 16'700'000, Tick(2)},
        {"made exactly on its tick, at once", Tick(3), Tick(3)},
        {"a second present within the same tick waits for the next", Tick(3), Tick(4)},
        {"a nanosecond past its tick, at once", Tick(5) + 1, Tick(5) + 1},
        {"on time after a late one, a tick after the late one", Tick(5) + 2 * kMs,
         Tick(5) + 1 + kTick},
        {"late by two ticks, at once", kLate, kLate},
        {"ticks count on from the late one", kLate + kMs, kLate + kTick},
        {"after a long stall, at once", kStall, kStall},
        {"and on from there", kStall + 10 * kMs, kStall + kTick},
    };
    PresentClock clock(60);
    for (const Case& c : cases) {
        EXPECT_EQ(clock.NextTick(c.made), c.out) << c.what;
    }
}

// The game's pacing ends 59 frames 16 ms apart and waits out the rest of the second before the
// next run; held to the clock, no two presents of it lie more than one tick apart.
TEST(PresentClockTest, TheGamesPacingComesOutOneTickApartThroughTheClock) {
    constexpr std::int64_t kWork = kMs / 2;
    PresentClock clock(60);
    std::vector<std::int64_t> presents;
    std::int64_t runStart = kStart;
    std::int64_t now = kStart;
    for (int frame = 0; frame < 600; ++frame) {
        const int index = frame % 60;
        const std::int64_t due =
            index == 0 && frame > 0 ? runStart + 1000 * kMs : runStart + 16 * kMs * index;
        now = std::max(now, due);
        if (index == 0) {
            runStart = now;
        }
        now = clock.NextTick(now + kWork);
        presents.push_back(now);
    }
    for (std::size_t i = 1; i < presents.size(); ++i) {
        EXPECT_LE(presents[i] - presents[i - 1], kTick + 1) << "frame " << i;
    }
}

TEST(PresentClockTest, OtherRefreshRatesTickAtTheirOwnPace) {
    PresentClock clock(144);
    clock.NextTick(kStart);
    EXPECT_EQ(clock.NextTick(kStart + 1000), kStart + 1'000'000'000 / 144);
}

// A headless driver has no display to keep pace with: its presents, and every test on it, go
// out at once.
TEST(PresentPacingTest, OnTheDummyDriverPresentsAreNotHeld) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    kit::sdl::SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(kit::ScreenSettings{}, "pacing", error)) << error;
    EXPECT_EQ(window.pacing(), kit::sdl::PresentPacing::kImmediate);
    EXPECT_EQ(window.Present(), 0);
}

}  // namespace
