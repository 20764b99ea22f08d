// The game's frame pacing and the present clock together, as the game's loop runs them, on a
// fake clock whose sleeps return late by varying amounts, as on a busy machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/fps_limit.h"
#include "kit/backend.h"
#include "kit/fake/fake_backend.h"
#include "kit/sdl/present_clock.h"

namespace {

using kit::sdl::kNanosecondsASecond;

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kUs = 1'000;
constexpr std::int64_t kTick = kNanosecondsASecond / 60;

// Time passes only as the loop works or sleeps. A sleep until a time to come returns late by the
// next of the oversleeps, in turn; a sleep until a time gone returns at once.
class OversleepingTime : public kit::sdl::TimeSource {
  public:
    explicit OversleepingTime(std::vector<std::int64_t> oversleeps)
        : oversleeps_(std::move(oversleeps)) {}

    std::int64_t Now() override { return now_; }
    void SleepUntil(std::int64_t when) override {
        sleptUntil_ = when;
        if (when > now_) {
            now_ = when + oversleeps_[next_++ % oversleeps_.size()];
        }
    }

    void Work(std::int64_t nanoseconds) { now_ += nanoseconds; }
    // The time the last sleep since the last call was until, if any.
    std::optional<std::int64_t> TakeSleptUntil() { return std::exchange(sleptUntil_, {}); }

  private:
    std::vector<std::int64_t> oversleeps_;
    std::size_t next_ = 0;
    // Past the frame pacing's first due time, a second after zero.
    std::int64_t now_ = 5'000 * kMs;
    std::optional<std::int64_t> sleptUntil_;
};

// The kit's millisecond clock and sleep, which the frame pacing reads, on that same time.
class PacingBackend : public kit::FakeBackend {
  public:
    explicit PacingBackend(OversleepingTime& time) : time_(time) {}

    int Milliseconds() override { return static_cast<int>(time_.Now() / kMs); }
    void Sleep(int milliseconds) override { time_.SleepUntil(time_.Now() + milliseconds * kMs); }

  private:
    OversleepingTime& time_;
};

struct Present {
    std::int64_t made;     // when the frame asked for it
    std::int64_t release;  // when the clock let it go: the time it slept until, or made
    std::int64_t out;      // when the clock's sleep, if any, returned
};

// Frames as the game's loop runs them: the frame's work (the table's, in turn), the frame
// pacing's wait at its end, then the present held by the clock.
std::vector<Present> RunFrames(const std::vector<std::int64_t>& work,
                               std::vector<std::int64_t> oversleeps, int count) {
    OversleepingTime time(std::move(oversleeps));
    kit::InstallBackend(std::make_unique<PacingBackend>(time));
    FpsLimit limit(60.0f);
    kit::sdl::PresentClock clock(60, time);
    std::vector<Present> presents;
    for (int frame = 0; frame < count; ++frame) {
        time.Work(work[frame % work.size()]);
        limit.Wait();
        const std::int64_t made = time.Now();
        time.TakeSleptUntil();
        clock.Wait();
        presents.push_back({made, time.TakeSleptUntil().value_or(made), time.Now()});
    }
    kit::InstallBackend(nullptr);
    return presents;
}

double FramesASecond(const std::vector<Present>& presents) {
    return static_cast<double>(presents.size() - 1) * kNanosecondsASecond /
           static_cast<double>(presents.back().out - presents.front().out);
}

// Frames a little longer than a tick, which the frame pacing never holds: each present is late
// for its tick and goes out at once, so the frames come at the rate their work allows, not at
// every other tick.
TEST(PacedFramesTest, FramesLongerThanATickPresentAtOnceAtTheRateTheirWorkAllows) {
    const std::vector<Present> presents = RunFrames({18 * kMs}, {kMs}, 600);
    for (std::size_t i = 1; i < presents.size(); ++i) {
        EXPECT_EQ(presents[i].out, presents[i].made) << "present " << i << " waited";
    }
    EXPECT_NEAR(FramesASecond(presents), 1000.0 / 18, 0.05);
}

// Frames of mixed lengths on a clock that oversleeps: a present made by its tick, one tick after
// the one before went, is held to that tick; one made after it goes out at once, and the next
// tick is one tick after it.
TEST(PacedFramesTest, EachPresentWaitsForItsTickOrGoesOutAtOnceWhenLate) {
    const std::vector<std::int64_t> work{5 * kMs, 18 * kMs, 9 * kMs,     22 * kMs, 16500 * kUs,
                                         3 * kMs, 17 * kMs, 12500 * kUs, 16 * kMs};
    const std::vector<std::int64_t> oversleeps{300 * kUs,  2100 * kUs, 0,
                                               4700 * kUs, 1200 * kUs, 9500 * kUs};
    const std::vector<Present> presents = RunFrames(work, oversleeps, 900);
    int late = 0;
    int onTime = 0;
    for (std::size_t i = 1; i < presents.size(); ++i) {
        const Present& present = presents[i];
        // Ticks are whole nanoseconds from the clock's origin: a tick lies within one of this.
        const std::int64_t due = presents[i - 1].release + kTick;
        if (present.made > due + 1) {
            ++late;
            EXPECT_EQ(present.out, present.made) << "late present " << i << " waited";
        } else {
            ++onTime;
            EXPECT_LE(std::abs(present.release - due), 1) << "present " << i << " left its tick";
        }
    }
    // The loop must show both kinds for the checks above to mean anything.
    EXPECT_GT(late, 100);
    EXPECT_GT(onTime, 100);
}

// Short frames on a clock that oversleeps a little: the presents keep to the ticks, at the
// game's 60 a second, none sooner than a tick after the one before and none a tick late.
TEST(PacedFramesTest, ShortFramesKeepToTheTicksAtSixtyASecond) {
    const std::vector<Present> presents =
        RunFrames({5 * kMs}, {200 * kUs, 600 * kUs, 50 * kUs, 450 * kUs}, 600);
    for (std::size_t i = 1; i < presents.size(); ++i) {
        const std::int64_t gap = presents[i].release - presents[i - 1].release;
        EXPECT_GE(gap, kTick) << "present " << i;
        EXPECT_LT(gap, kTick + 2 * kMs) << "present " << i;
    }
    EXPECT_GT(FramesASecond(presents), 59.5);
}

}  // namespace
