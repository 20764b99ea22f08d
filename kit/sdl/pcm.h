// A sound decoded whole into the mixer's format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/sdl/sound_data.h"

namespace kit::sdl {

// Samples held in memory, for sounds that must be converted whole before they can be played.
struct Pcm : SoundData {
    std::vector<std::int16_t> samples;  // kMixChannels per frame
    int sourceRate = kMixRate;

    std::size_t Frames() const override { return samples.size() / kMixChannels; }
    int SourceRate() const override { return sourceRate; }
    std::unique_ptr<SoundCursor> OpenCursor() const override;
};

}  // namespace kit::sdl
