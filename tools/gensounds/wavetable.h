#pragma once

#include <vector>

namespace gensounds {

// One cycle of a waveform built from harmonic amplitudes, read with linear interpolation.
class Wavetable {
  public:
    // Harmonic k+1 has amplitude harmonics[k]; harmonics above maxFrequency/fundamental are
    // left out when a note is played, so that nothing folds back above half the sample rate.
    explicit Wavetable(std::vector<double> harmonics);

    // The table to use for a fundamental: built on first use and kept, one per harmonic count.
    const std::vector<float>& ForFrequency(double fundamentalHz);

    static float Read(const std::vector<float>& table, double phase);

  private:
    std::vector<double> harmonics_;
    std::vector<std::vector<float>> byCount_;
};

// The sine cycle used by every oscillator: a table lookup is much faster than std::sin.
float FastSine(double phase);

}  // namespace gensounds
