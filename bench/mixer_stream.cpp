// The mixer's cost of one audio callback (1024 frames, 23 ms of sound) while music cross-fades:
// two pieces of the shipped music streamed and decoded as they play, and two sound effects.
//
// Run after a build:   build/bench_mixer_stream
// Read the time per iteration against the 23 ms the callback's frames last.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/sdl/mixer.h"
#include "kit/sdl/ogg_decoder.h"

namespace {

constexpr int kCallbackFrames = 1024;

std::filesystem::path SoundFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "home/data/sound";
}

int LoadVoice(kit::sdl::Mixer& mixer, const std::string& name) {
    std::string error;
    std::shared_ptr<const kit::sdl::SoundData> sound =
        kit::sdl::LoadOggSound((SoundFolder() / name).string(), error);
    if (sound == nullptr) {
        return -1;
    }
    return mixer.Add(std::move(sound));
}

void BM_CrossFadeCallback(benchmark::State& state) {
    kit::sdl::Mixer mixer;
    const int voices[] = {LoadVoice(mixer, "B001+518824.ogg"), LoadVoice(mixer, "B002+352800.ogg"),
                          LoadVoice(mixer, "S002.ogg"), LoadVoice(mixer, "S008.ogg")};
    for (const int voice : voices) {
        if (voice < 0) {
            state.SkipWithError("the shipped sounds are not beside this program; build first");
            return;
        }
        mixer.SetLevel(voice, 128);
        mixer.Start(voice, true);
    }
    std::vector<std::int16_t> out(kCallbackFrames * kit::sdl::kMixChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), kCallbackFrames);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_CrossFadeCallback)->Unit(benchmark::kMicrosecond);

}  // namespace
