/*
 * Builds band-limited single-cycle tables from harmonic amplitudes and reads them with linear
 * interpolation. ForFrequency works out how many harmonics fit below kHighestPartialHz for a
 * fundamental. It builds that table on first request and caches it by harmonic count. Read wraps a
 * phase in cycles into the table. FastSine uses one shared sine table.
 */
#include "wavetable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio.h"

namespace gensounds {
namespace {

constexpr int kTableSize = 4096;
// For a 440 Hz fundamental, 18000 / 440 gives 40 harmonics. At 1000 Hz only 18 remain.
constexpr double kHighestPartialHz = 18000.0;

// The first count harmonics are summed and the cycle is scaled to a peak of 1. One guard sample
// repeating the first lets Read interpolate from the last index without wrapping.
std::vector<float> BuildTable(const std::vector<double>& harmonics, std::size_t count) {
    std::vector<double> cycle(kTableSize, 0.0);
    for (std::size_t h = 0; h < count; ++h) {
        if (harmonics[h] == 0.0) {
            continue;
        }
        for (int i = 0; i < kTableSize; ++i) {
            cycle[i] +=
                harmonics[h] * std::sin(kTwoPi * static_cast<double>(h + 1) * i / kTableSize);
        }
    }
    // Starting the peak at 1e-9 avoids dividing by zero when every used harmonic is zero.
    double peak = 1e-9;
    for (double v : cycle) {
        peak = std::max(peak, std::abs(v));
    }
    std::vector<float> table(kTableSize + 1);
    for (int i = 0; i < kTableSize; ++i) {
        table[i] = static_cast<float>(cycle[i] / peak);
    }
    table[kTableSize] = table[0];
    return table;
}

const std::vector<float>& SineCycle() {
    static const std::vector<float> table = BuildTable({1.0}, 1);
    return table;
}

}  // namespace

// byCount_ has one slot per possible count, 0 to harmonics_.size(), so the count can index it
// directly. Slot 0 stays unused.
Wavetable::Wavetable(std::vector<double> harmonics)
    : harmonics_(std::move(harmonics)), byCount_(harmonics_.size() + 1) {}

const std::vector<float>& Wavetable::ForFrequency(double fundamentalHz) {
    const auto allowed = static_cast<std::size_t>(kHighestPartialHz / std::max(fundamentalHz, 1.0));
    // The count is at least 1 and no more than the harmonics given. A very high fundamental still
    // gets its first harmonic.
    const std::size_t count = std::clamp<std::size_t>(allowed, 1, harmonics_.size());
    if (byCount_[count].empty()) {
        byCount_[count] = BuildTable(harmonics_, count);
    }
    return byCount_[count];
}

float Wavetable::Read(const std::vector<float>& table, double phase) {
    const double wrapped = phase - std::floor(phase);
    const double position = wrapped * kTableSize;
    // A phase a hair below a whole number wraps to exactly 1.0; keep it inside the table.
    const int index = std::min(static_cast<int>(position), kTableSize - 1);
    const auto fraction = static_cast<float>(position - index);
    // index + 1 is at most kTableSize, the guard sample, so the read stays inside the table.
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

float FastSine(double phase) {
    return Wavetable::Read(SineCycle(), phase);
}

}  // namespace gensounds
