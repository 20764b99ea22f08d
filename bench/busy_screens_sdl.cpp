// The CPU time per frame of the whole program (game, kit and SDL's software renderer, with the
// mixer's thread) on its busiest screens, on the SDL backend with the shipped data.
//
// Run after a build:   build/bench_busy_screens_sdl
// Unless SDL_VIDEODRIVER / SDL_AUDIODRIVER say otherwise it uses SDL's dummy drivers. It reads
// the shipped data from home/ beside the program, or from $QUENMOOR_HOME.
#include <SDL.h>
#include <stdlib.h>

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bench::GameFrameRig game(bench::BackendHooks{
        [](int x, int y) { SDL_WarpMouseInWindow(GameWindow(), x, y); }, [] {}});
    if (!game.Start()) {
        return 1;
    }
    bench::RegisterBusyScreens([&game]() -> bench::GameFrameRig& { return game; }, "/sdl");
    bench::RegisterLongDescriptions([&game]() -> bench::GameFrameRig& { return game; }, "/sdl");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
