#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace gensounds {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Two channels of float samples of equal length.
struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    explicit StereoBuffer(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
};

inline double MidiToFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

inline double SecondsToSamples(double seconds) {
    return seconds * kSampleRate;
}

// Constant-power gains for a pan position from -1 (left) to 1 (right).
struct PanGains {
    float left;
    float right;
};

inline PanGains PanToGains(double pan) {
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

// Amplitude factor per sample that decays by 60 dB over the given time.
inline double DecayPerSample(double t60Seconds) {
    return std::pow(10.0, -3.0 / (t60Seconds * kSampleRate));
}

}  // namespace gensounds
