/*
 * Implements a stereo comb and all-pass reverb. Both channels hear the same scaled mono mix of the
 * input; the right channel's delay lines are 23 samples longer, so the two tails differ. Each
 * sample goes through eight parallel damped combs, whose outputs are summed, then through four
 * all-passes in series. State persists across calls, which lets ProcessPeriodic warm the room on
 * repeated passes.
 */
#include "reverb.h"

namespace gensounds {
namespace {

constexpr std::size_t kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllPassLengths[4] = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

}  // namespace

// Room size maps linearly onto comb feedback: 0.88 gives 0.9464, and 0 gives 0.7. Damping is
// scaled by 0.4, so the renderer's 0.35 becomes 0.14.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(roomSize * 0.28 + 0.7)),
      damping_(static_cast<float>(damping * 0.4)) {
    for (int channel = 0; channel < 2; ++channel) {
        const std::size_t spread = channel == 0 ? 0 : kStereoSpread;
        for (std::size_t length : kCombLengths) {
            combs_[channel].push_back({std::vector<float>(length + spread, 0.0f)});
        }
        for (std::size_t length : kAllPassLengths) {
            allPasses_[channel].push_back({std::vector<float>(length + spread, 0.0f)});
        }
    }
}

float Reverb::RunComb(Comb& comb, float input, float feedback, float damping) {
    const float output = comb.buffer[comb.index];
    // A one-pole low-pass in the feedback path: larger damping keeps more of the previous store
    // and dulls high frequencies on each round trip.
    comb.store = output * (1.0f - damping) + comb.store * damping;
    comb.buffer[comb.index] = input + comb.store * feedback;
    comb.index = (comb.index + 1) % comb.buffer.size();
    return output;
}

float Reverb::RunAllPass(AllPass& allPass, float input) {
    const float delayed = allPass.buffer[allPass.index];
    allPass.buffer[allPass.index] = input + delayed * 0.5f;
    allPass.index = (allPass.index + 1) % allPass.buffer.size();
    return delayed - input;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    const float input = (inLeft + inRight) * kInputGain;
    float result[2];
    for (int channel = 0; channel < 2; ++channel) {
        float sum = 0.0f;
        for (Comb& comb : combs_[channel]) {
            sum += RunComb(comb, input, feedback_, damping_);
        }
        for (AllPass& allPass : allPasses_[channel]) {
            sum = RunAllPass(allPass, sum);
        }
        result[channel] = sum;
    }
    outLeft = result[0];
    outRight = result[1];
}

StereoBuffer Reverb::ProcessOnce(const StereoBuffer& input) {
    StereoBuffer output(input.Frames());
    for (std::size_t i = 0; i < input.Frames(); ++i) {
        Process(input.left[i], input.right[i], output.left[i], output.right[i]);
    }
    return output;
}

StereoBuffer Reverb::ProcessPeriodic(const StereoBuffer& period) {
    // The room forgets a sound within a few seconds; prime it with at least that much.
    constexpr double kPrimingSeconds = 8.0;
    // Only whole periods are fed: at least one, and at least 8 seconds' worth. A 3-second period
    // runs three times with its output discarded, and the fourth pass is returned.
    std::size_t primed = 0;
    do {
        ProcessOnce(period);
        primed += period.Frames();
    } while (static_cast<double>(primed) < SecondsToSamples(kPrimingSeconds));
    return ProcessOnce(period);
}

}  // namespace gensounds
