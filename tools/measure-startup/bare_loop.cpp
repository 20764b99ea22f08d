// Opens the game's window and clears and presents it at 60 frames a second, as the game's loop
// does with nothing to draw, then prints the process's CPU time (every thread) per frame.
//
//   bare_loop [seconds] [width height]      (default: 10 s, the game's 800 by 600)
#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tools/measure-startup/bare_window.h"

namespace {

// The clock Google Benchmark's process CPU time reads, so that the figures compare.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    kit::sdl::SdlWindow window;
    if (!bare::OpenGameWindow(window)) {
        return 1;
    }
    if (argc > 3) {
        SDL_SetWindowSize(window.window(), std::atoi(argv[2]), std::atoi(argv[3]));
    }
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const int frames = static_cast<int>(seconds * 60);
    window.Pump();
    const double cpuStart = CpuSeconds();
    const auto start = Clock::now();
    auto due = start;
    for (int i = 0; i < frames && window.Pump(); ++i) {
        window.Clear(nullptr);
        window.Present();
        due += frame;
        std::this_thread::sleep_until(due);
    }
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.window(), &width, &height);
    std::printf("bare loop %dx%d: %d frames in %.2f s, CPU %.3f ms a frame\n", width, height,
                frames, wall, cpu * 1000 / frames);
    return 0;
}
