// The CPU time per frame of the whole program (game, kit and SDL's renderer, with the mixer's
// thread) on its busiest screens at 60 frames a second, on the SDL backend with the shipped data.
//
// Run after a build:   build/bench_busy_screens_sdl
// Unless SDL_VIDEODRIVER / SDL_AUDIODRIVER say otherwise it uses SDL's dummy drivers. It reads
// the shipped data from home/ beside the program, or from $QUENMOOR_HOME.
#include <SDL.h>
#include <stdlib.h>
#include <time.h>

#include "bench/game_frame_rig.h"
#include "bench/long_descriptions.h"

namespace {

// The game's window: the kit opens one.
SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id); window != nullptr) {
            return window;
        }
    }
    return nullptr;
}

// Holds the frames to 60 a second, as the game's loop does: the CPU a frame then includes what
// runs beside the loop (the mixer's thread, the renderer's own threads) for a frame's time.
class FramePacer {
  public:
    FramePacer() { clock_gettime(CLOCK_MONOTONIC, &due_); }

    // Off, frames follow each other at once: their wall time shows whether 60 a second would hold.
    void Hold(bool on) {
        on_ = on;
        clock_gettime(CLOCK_MONOTONIC, &due_);
    }

    void Wait() {
        if (!on_) {
            return;
        }
        due_.tv_nsec += kFrameNs;
        if (due_.tv_nsec >= kSecondNs) {
            due_.tv_nsec -= kSecondNs;
            ++due_.tv_sec;
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec > due_.tv_sec || (now.tv_sec == due_.tv_sec && now.tv_nsec > due_.tv_nsec)) {
            due_ = now;  // a late frame does not make the next ones hurry
            return;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due_, nullptr);
    }

  private:
    static constexpr long kSecondNs = 1000000000L;
    static constexpr long kFrameNs = kSecondNs / 60;
    timespec due_{};
    bool on_ = true;
};

// The main screen idle with the picture scaled into a larger window, frames unheld: where a
// machine without a GPU stops holding 60 frames a second, at a wall time past 16.7 ms a frame.
void RegisterWindowSizes(bench::GameFrameRig& game, FramePacer& pacer) {
    benchmark::RegisterBenchmark("BM_MainScreenIdleWindowSize/sdl",
                                 [&game, &pacer](benchmark::State& state) {
                                     pacer.Hold(false);
                                     SDL_Window* window = GameWindow();
                                     SDL_SetWindowSize(window, static_cast<int>(state.range(0)),
                                                       static_cast<int>(state.range(1)));
                                     game.Frames(2);
                                     for (auto _ : state) {
                                         game.Frame();
                                     }
                                     SDL_SetWindowSize(window, 800, 600);
                                     game.Frames(2);
                                     pacer.Hold(true);
                                 })
        ->Args({800, 600})
        ->Args({1024, 768})
        ->Args({1280, 960})
        ->Args({1600, 1200})
        ->Args({1920, 1440})
        ->Args({2560, 1600})
        ->Args({3840, 2160})
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FramePacer pacer;
    bench::GameFrameRig game(
        bench::BackendHooks{[](int x, int y) { SDL_WarpMouseInWindow(GameWindow(), x, y); },
                            [&pacer] { pacer.Wait(); }});
    if (!game.Start()) {
        return 1;
    }
    bench::RegisterBusyScreens([&game]() -> bench::GameFrameRig& { return game; }, "/sdl");
    RegisterWindowSizes(game, pacer);
    bench::RegisterLongDescriptions([&game]() -> bench::GameFrameRig& { return game; }, "/sdl");
    bench::RegisterWorstCaseFrame([&game]() -> bench::GameFrameRig& { return game; },
                                  [&pacer](bool on) { pacer.Hold(on); }, "/sdl");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
