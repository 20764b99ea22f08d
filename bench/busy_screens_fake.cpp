// The game's own CPU time per frame on its busiest screens, on the fake backend: the kit draws
// nothing and the figures are the game's share of the frame alone.
//
// Run after a build:   build/bench_busy_screens_fake
// It reads the shipped data from home/ beside the program, or from $QUENMOOR_HOME.
#include <memory>

#include "bench/game_frame_rig.h"
#include "kit/backend.h"
#include "kit/fake/fake_backend.h"

namespace {

// A 60 Hz frame of the fake clock; the drawn and played calls are forgotten after each frame.
constexpr int kFrameMs = 16;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    auto backend = std::make_unique<kit::FakeBackend>();
    kit::FakeBackend& fake = *backend;
    kit::InstallBackend(std::move(backend));
    bench::GameFrameRig game(
        bench::BackendHooks{[&fake](int x, int y) { fake.SetMousePosition(x, y); },
                            [&fake] {
                                fake.AdvanceClock(kFrameMs);
                                fake.ClearDraws();
                                fake.ClearSoundCalls();
                            }});
    if (!game.Start()) {
        return 1;
    }
    bench::RegisterBusyScreens([&game]() -> bench::GameFrameRig& { return game; }, "/fake");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
