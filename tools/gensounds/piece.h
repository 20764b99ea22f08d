#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "voice_renderer.h"

namespace gensounds {

// One instrument's line in a piece: its mix settings and its notes before and inside the loop.
struct Part {
    Instrument instrument;
    double gain;
    double pan;
    double reverbSend;
    std::string intro;
    std::string body;
};

// A looping music track. The intro plays once; the body repeats forever from loopStart.
// With a loop start of 0 there is no intro and the tempo comes from bpm; otherwise the intro's
// beats fill exactly loopStart samples, which fixes the tempo.
struct Piece {
    std::string fileName;
    long loopStart;
    double introBeats;
    double bodyBeats;
    double bpm;
    double roomSize;
    double reverbLevel;
    double loudness;
    std::uint64_t seed;
    std::vector<Part> parts;
};

}  // namespace gensounds
