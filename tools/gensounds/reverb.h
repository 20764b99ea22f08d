#pragma once

#include <cstddef>
#include <vector>

#include "audio.h"

namespace gensounds {

// A stereo room: eight damped feedback combs and four all-passes per channel.
class Reverb {
  public:
    Reverb(double roomSize, double damping);

    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

    // Returns the room's response to a signal that repeats forever: the room is first fed the
    // period until it rings steadily, so that the end of the signal rings into its beginning.
    StereoBuffer ProcessPeriodic(const StereoBuffer& period);
    StereoBuffer ProcessOnce(const StereoBuffer& input);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };

    static float RunComb(Comb& comb, float input, float feedback, float damping);
    static float RunAllPass(AllPass& allPass, float input);

    float feedback_;
    float damping_;
    std::vector<Comb> combs_[2];
    std::vector<AllPass> allPasses_[2];
};

}  // namespace gensounds
