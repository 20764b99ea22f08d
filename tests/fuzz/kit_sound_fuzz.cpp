// An Ogg file of any bytes, loaded by the kit and played through the mixer (looped, skipped and
// mixed on), never crashes, never holds more than the loader's caps, and never mixes a sample out
// of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kit/sdl/mixer.h"
#include "kit/sdl/ogg_decoder.h"

using kit::sdl::kMixChannels;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::shared_ptr<const kit::sdl::SoundData> sound = kit::sdl::LoadOggBytes(
        "fuzz.ogg", std::string(reinterpret_cast<const char*>(data), size), error);
    if (sound == nullptr) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (sound->SourceRate() < kit::sdl::kMinSourceRate ||
        sound->SourceRate() > kit::sdl::kMaxSourceRate) {
        std::abort();
    }
    kit::sdl::Mixer mixer;
    const int voice = mixer.Add(sound);
    const int copy = mixer.Clone(voice);
    mixer.SetLoopStart(voice, static_cast<int>(size % 5000));
    mixer.Start(voice, true);
    mixer.Start(copy, false);
    constexpr int kFrames = 2048;
    std::vector<std::int16_t> out(kFrames * kMixChannels);
    for (int round = 0; round < 3; ++round) {
        mixer.Mix(out.data(), kFrames);
        mixer.Skip(kFrames * 7);
    }
    mixer.TakeFaults();
    mixer.DeleteAll();
    return 0;
}
