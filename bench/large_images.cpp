// What the largest images the kit takes cost on the SDL backend at 800 x 600: a deduction's burst
// whose particle image is 4096 x 4096, every frame from its start to its end (one burst, and
// three at once, the most play shows), and the first draw of a 4096 x 4096 portrait against a
// shipped one.
//
// Run after a build:   build/bench_large_images
// It copies the shipped data (home/ beside the program, or $QUENMOOR_HOME) into a temporary
// folder and replaces both particle images there with 4096 x 4096 ones. Unless SDL_VIDEODRIVER /
// SDL_AUDIODRIVER say otherwise it uses SDL's dummy drivers. Frames are unheld: a burst's frames
// a second are what the machine can draw, the game holding at most 60.
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "bench/game_frame_rig.h"
#include "bench/scratch_folder.h"
#include "engine/asset_files.h"
#include "kit/sdl/draw_state.h"
#include "kit/sdl/image_store.h"
#include "tests/support/rgba_surface.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLargestSide = 4096;
constexpr double kFrameMsAt60 = 1000.0 / 60;

// Seconds on SDL's high-resolution clock.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The game's window: the kit opens one.
SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id); window != nullptr) {
            return window;
        }
    }
    return nullptr;
}

// A valid image of the largest size the kit takes: a soft disc on a gradient, as the bad-content
// tests make, nearly all of it partly opaque.
bool WriteLargestPng(const fs::path& path) {
    const kit::sdl::SurfacePointer surface = test_support::RgbaSurface(
        kLargestSide, kLargestSide,
        [](int x, int y) { return test_support::SoftDiscPixel(x, y, kLargestSide); });
    return surface != nullptr && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

// The shipped data copied to a folder of its own, both particle images there the largest, and a
// largest portrait beside it; removed again at the end.
class LargeParticleHome {
  public:
    bool Make(const fs::path& shipped) {
        std::error_code failed;
        fs::copy(shipped, folder(), fs::copy_options::recursive, failed);
        const fs::path graph = folder() / "data" / "graph";
        if (failed || !WriteLargestPng(largePortrait())) {
            return false;
        }
        for (const char* particle :
             {asset_files::kSuccessParticle, asset_files::kFailureParticle}) {
            fs::copy_file(largePortrait(), graph / particle, fs::copy_options::overwrite_existing,
                          failed);
        }
        return !failed;
    }

    const fs::path& folder() const { return folder_.path(); }
    fs::path largePortrait() const { return folder() / "largest.png"; }
    fs::path shippedPortrait() const { return folder() / "data" / "graph" / "orvel01.png"; }

  private:
    bench::ScratchFolder folder_{"large"};
};

struct BurstFrames {
    int frames = 0;
    double seconds = 0;
    double longestMs = 0;
    double firstMs = 0;
    int late = 0;  // past a 60th of a second
};

// Bursts of the image as a deduction starts them, 200 pixels apart, each particle given its
// speeds and lifetime by the particles' own rule from a fixed seed, so every run draws the same
// frames; then frames until the last burst is gone.
BurstFrames RunBursts(bench::GameFrameRig& game, int image, int count) {
    ParticleController& controller = ParticleController::GetInstance();
    controller.groups.clear();
    std::mt19937 random(1);
    const auto upTo = [&random](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
    for (int burst = 0; burst < count; ++burst) {
        auto group = std::make_shared<ParticleGroupe>(
            image, 100.0F + 200.0F * static_cast<float>(burst), 300.0F);
        for (const auto& particle : group->particles) {
            particle->vx = static_cast<float>(upTo(10) - 5);
            particle->vy = static_cast<float>(upTo(10) - 5);
            particle->lifetime = upTo(60) + 60;
            particle->step = 1.0F / static_cast<float>(particle->lifetime);
            particle->angularSpeed = (upTo(10) - 5) * std::numbers::pi / 180.0;
        }
        controller.groups.push_back(group);
    }
    BurstFrames figures;
    constexpr int kMostFrames = 1000;
    const double start = Now();
    while (!controller.groups.empty() && figures.frames < kMostFrames) {
        const double before = Now();
        game.Frame();
        const double ms = (Now() - before) * 1000;
        if (figures.frames == 0) {
            figures.firstMs = ms;
        }
        ++figures.frames;
        figures.longestMs = std::max(figures.longestMs, ms);
        figures.late += ms > kFrameMsAt60 ? 1 : 0;
    }
    figures.seconds = Now() - start;
    return figures;
}

void Report(benchmark::State& state, const BurstFrames& figures) {
    state.SetIterationTime(figures.seconds);
    state.counters["frames"] = figures.frames;
    state.counters["fps"] = figures.frames / figures.seconds;
    state.counters["longest_ms"] = figures.longestMs;
    state.counters["first_ms"] = figures.firstMs;
    state.counters["late_frames"] = figures.late;
}

// The game's own first burst: its particle texture is made at the burst's first draw. Only the
// first repetition of a run is one.
void RegisterFirstBurst(bench::GameFrameRig& game) {
    benchmark::RegisterBenchmark(
        "BM_FirstSuccessBurst/large",
        [&game](benchmark::State& state) {
            static bool done = false;
            if (done) {
                state.SkipWithError("a run has one first burst: run the program again");
                return;
            }
            done = true;
            for (auto _ : state) {
                Report(state, RunBursts(game, GraphMng::GetInstance().successParticle, 1));
            }
        })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void RegisterBursts(bench::GameFrameRig& game) {
    benchmark::RegisterBenchmark(
        "BM_SuccessBursts/large",
        [&game](benchmark::State& state) {
            for (auto _ : state) {
                Report(state, RunBursts(game, GraphMng::GetInstance().successParticle,
                                        static_cast<int>(state.range(0))));
            }
        })
        ->Arg(1)
        ->Arg(bench::kBurstsADay)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// The first draw of a portrait where a conversation puts it, under the tint a window's fade-in
// leaves (3 x 84 on each channel), on a store of its own on the game's renderer: at once after
// loading it blocks on the decode, the texture and the tinted copy the software renderer draws
// from; once its decode has had time, on the texture and the copy. The store goes after each
// draw, so every draw is a first one.
void RegisterFirstPortraitDraw(const fs::path& path, const std::string& name, bool waitForDecode) {
    benchmark::RegisterBenchmark(
        ("BM_FirstPortraitDraw/" + name + (waitForDecode ? "/decoded" : "/at_once")).c_str(),
        [path, waitForDecode](benchmark::State& state) {
            SDL_Renderer* renderer = SDL_GetRenderer(GameWindow());
            constexpr int kFadedIn = 252;
            kit::sdl::DrawState drawState;
            drawState.SetTint(kFadedIn, kFadedIn, kFadedIn);
            for (auto _ : state) {
                kit::sdl::ImageStore store;
                std::string error;
                const int image = store.Load(renderer, path.string(), error);
                if (image < 0) {
                    state.SkipWithError(("the portrait did not load: " + error).c_str());
                    return;
                }
                if (waitForDecode) {
                    SDL_Delay(2000);
                }
                const double before = Now();
                const int drawn = store.Draw(renderer, drawState, image, 40, 420, true);
                SDL_RenderFlush(renderer);
                state.SetIterationTime(Now() - before);
                if (drawn != 0) {
                    state.SkipWithError("the portrait did not draw");
                    return;
                }
            }
        })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LargeParticleHome home;
    if (!home.Make(bench::GameHome())) {
        std::fprintf(stderr, "the shipped data could not be copied to %s with large images\n",
                     home.folder().c_str());
        return 1;
    }
    setenv("QUENMOOR_HOME", home.folder().c_str(), 1);
    bench::GameFrameRig game(bench::BackendHooks{[](int, int) {}, [] {}});
    if (!game.Start()) {
        return 1;
    }
    RegisterFirstBurst(game);
    RegisterBursts(game);
    for (const bool waitForDecode : {false, true}) {
        RegisterFirstPortraitDraw(home.largePortrait(), "large", waitForDecode);
        RegisterFirstPortraitDraw(home.shippedPortrait(), "shipped", waitForDecode);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
