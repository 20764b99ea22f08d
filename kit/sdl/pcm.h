// Decoded sound data as the mixer plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::sdl {

// The mixer's one format: interleaved signed 16-bit stereo at this rate.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

// A whole sound in the mixer's format, shared by every voice that plays it.
struct Pcm {
    std::vector<std::int16_t> samples;  // kMixChannels per frame
    int sourceRate = kMixRate;          // the file's own rate, which loop starts are given in

    std::size_t Frames() const { return samples.size() / kMixChannels; }
};

}  // namespace kit::sdl
