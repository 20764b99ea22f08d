// Whether the game's frames come evenly in a real window: 600 frames of the opening, as the
// real loop runs them with its frame pacing, against a bare SDL loop at 60 frames a second
// measured the same way. The frames are cut into runs of 60; a run has a hitch where the gap
// between two presents is over 40 ms. The game must show a hitch at one place of the run in no
// more runs than the bare loop does.
//
// The opening runs again with busy work added to each frame (the argument, in microseconds), as
// a slower machine or a busier screen would take: frames a little longer than a 60th of a second
// must come at the rate their work allows, not held to every other tick. Besides the hitches it
// counts frames a second and skipped ticks: a gap between presents of n ticks of 60 Hz, to the
// nearest, skips n - 1.
//
// It needs a display, and says so on SDL's dummy driver:
//   tests/window/run_under_xvfb.sh build-rel/bench_even_frames
// It copies the shipped data (home/ beside the program, or $QUENMOOR_HOME) into a temporary
// folder, so that no save there turns the opening into the investigation.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/fps_limit.h"
#include "app/progress.h"
#include "app/win_main.h"
#include "bench/game_frame_rig.h"
#include "bench/scratch_folder.h"
#include "engine/graph_mng.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "kit/sdl/present_clock.h"
#include "model/save_mng.h"

namespace {

namespace fs = std::filesystem;
using kit::sdl::kNanosecondsASecond;
using kit::sdl::MonotonicNow;
using kit::sdl::SleepUntil;

constexpr int kRuns = 10;
constexpr int kRunLength = 60;
constexpr double kHitchMs = 40;
constexpr double kTickMs = 1000.0 / 60;

// The gaps between successive presents, in milliseconds; one more present than gaps.
class PresentTimes {
  public:
    void Note() { times_.push_back(MonotonicNow()); }
    bool Full() const { return times_.size() > kRuns * kRunLength; }

    // At the place of the run where most runs have a hitch, how many do.
    int HitchRuns() const {
        std::array<int, kRunLength> runsWithHitch{};
        for (std::size_t gap = 0; gap < kRuns * kRunLength; ++gap) {
            runsWithHitch[gap % kRunLength] += GapMs(gap) > kHitchMs ? 1 : 0;
        }
        return *std::max_element(runsWithHitch.begin(), runsWithHitch.end());
    }
    double LongestGapMs() const {
        double longest = 0;
        for (std::size_t gap = 0; gap < kRuns * kRunLength; ++gap) {
            longest = std::max(longest, GapMs(gap));
        }
        return longest;
    }
    int SkippedTicks() const {
        int skipped = 0;
        for (std::size_t gap = 0; gap < kRuns * kRunLength; ++gap) {
            skipped += std::max(static_cast<int>(std::lround(GapMs(gap) / kTickMs)) - 1, 0);
        }
        return skipped;
    }
    double Seconds() const {
        return static_cast<double>(times_.back() - times_.front()) / kNanosecondsASecond;
    }
    double FramesASecond() const { return kRuns * kRunLength / Seconds(); }

  private:
    double GapMs(std::size_t gap) const {
        return static_cast<double>(times_[gap + 1] - times_[gap]) / 1e6;
    }

    std::vector<std::int64_t> times_;
};

void Report(benchmark::State& state, const PresentTimes& times) {
    state.SetIterationTime(times.Seconds());
    state.counters["hitch_runs"] = times.HitchRuns();
    state.counters["longest_gap_ms"] = times.LongestGapMs();
    state.counters["skipped_ticks"] = times.SkippedTicks();
    state.counters["frames_a_second"] = times.FramesASecond();
}

// The frame's own work, as busy as the game's would be.
void Work(std::int64_t nanoseconds) {
    const std::int64_t until = MonotonicNow() + nanoseconds;
    while (MonotonicNow() < until) {
    }
}

bool OnDisplay(benchmark::State& state) {
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "dummy") {
        state.SkipWithError("no display: run under tests/window/run_under_xvfb.sh");
        return false;
    }
    return true;
}

// A window on SDL's software renderer cleared and presented at 60 frames a second, each frame
// due a 60th of a second after the one before.
void BM_BareLoop(benchmark::State& state) {
    for (auto _ : state) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (!OnDisplay(state)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return;
        }
        SDL_Window* window = SDL_CreateWindow("bare loop", 0, 0, 800, 600, 0);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        PresentTimes times;
        std::int64_t due = MonotonicNow();
        while (!times.Full()) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
            }
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            times.Note();
            due += kNanosecondsASecond / 60;
            SleepUntil(due);
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Report(state, times);
    }
}

// The shipped data copied into the folder.
bool CopyShippedData(const fs::path& folder) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    fs::copy(bench::GameHome() / "data", folder / "data", fs::copy_options::recursive, failed);
    return !failed;
}

// The game started as WinMain starts it, on a home without saves, and its loop run as WinMain
// runs it until 600 frames have been presented, with the argument's microseconds of work added
// to each frame before the game's own.
void BM_GameOpening(benchmark::State& state) {
    const std::int64_t work = state.range(0) * 1000;
    for (auto _ : state) {
        const bench::ScratchFolder home("even");
        std::error_code failed;
        if (!CopyShippedData(home.path()) || (fs::current_path(home.path(), failed), failed)) {
            state.SkipWithError("the shipped data could not be copied (set QUENMOOR_HOME)");
            return;
        }
        ChangeWindowMode(1);
        ConfigureScreenMode(800, 600, 32, 60);
        SetWindowTitle("Quenmoor bench");
        AllowWindowResize(1, 1);
        if (InitSystem() == -1) {
            state.SkipWithError("the kit did not start");
            return;
        }
        PresentTimes times;
        if (OnDisplay(state)) {
            SoundMng::GetInstance().LoadAll();
            GraphMng::GetInstance().LoadAll();
            SaveMng::GetInstance().LoadConfig();
            Progress progress;
            progress.Init();
            FpsLimit::instance = new FpsLimit(60.0f);
            while (!times.Full() && PumpWindowMessages() == 0 && !progress.ShouldQuit()) {
                ClearDrawTarget(nullptr);
                Work(work);
                progress.Update();
                PresentBackBuffer();
                times.Note();
            }
        }
        EndSystem();
        if (!times.Full()) {
            state.SkipWithError("the game ended before 600 frames");
            return;
        }
        Report(state, times);
    }
}

}  // namespace

BENCHMARK(BM_BareLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameOpening)
    ->Arg(0)
    ->Arg(12'500)
    ->Arg(16'000)
    ->Arg(18'000)
    ->Arg(22'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
