/*
 * Turns a cutoff and q into trapezoidal state-variable coefficients (k = 1/q), then filters one
 * sample at a time through two integrator states, giving low, band and high pass together.
 */
#include "svf_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio.h"

namespace gensounds {

SvfFilter::SvfFilter(double cutoffHz, double q) : k_(1.0 / q) {
    SetCutoff(cutoffHz);
}

void SvfFilter::SetCutoff(double cutoffHz) {
    // Keeping the cutoff under 0.45 of the sample rate holds the tan argument below pi/2, so g
    // stays finite.
    const double limited = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    const double g = std::tan(std::numbers::pi * limited / kSampleRate);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

SvfFilter::Outputs SvfFilter::Process(double input) {
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, input - k_ * v1 - v2};
}

}  // namespace gensounds
