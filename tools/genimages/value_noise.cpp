/*
 * Builds smooth two-dimensional value noise. Hash gives each integer lattice point a seeded value
 * in [0, 1), At blends the four corners of the cell around a point, and Fractal adds At over
 * several octaves.
 */
#include "value_noise.h"

#include <cmath>

namespace genimages {
namespace {

double Smooth(double t) {
    // Quintic fade 6t^5 - 15t^4 + 10t^3: it is 0 at t=0 and 1 at t=1, with zero slope at both
    // ends, so cell edges show no crease.
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

}  // namespace

double ValueNoise::Hash(int x, int y) const {
    std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 0x8DA6B343u) ^
                      (static_cast<std::uint32_t>(y) * 0xD8163841u);
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    h *= 0x27D4EB2Du;
    h ^= h >> 16;
    // Dividing by 2^32 maps the whole 32-bit range onto [0, 1).
    return static_cast<double>(h) / 4294967296.0;
}

double ValueNoise::At(double x, double y) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double top = Hash(ix, iy) + (Hash(ix + 1, iy) - Hash(ix, iy)) * tx;
    const double bottom = Hash(ix, iy + 1) + (Hash(ix + 1, iy + 1) - Hash(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::Fractal(double x, double y, int octaves) const {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += At(x, y) * weight;
        total += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    // With 3 octaves the weights are 0.5, 0.25 and 0.125; dividing by their sum, 0.875, keeps the
    // result in [0, 1].
    return sum / total;
}

}  // namespace genimages
