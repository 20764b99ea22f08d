#pragma once

#include <cstdint>

namespace genimages {

// Smooth value noise on a hashed lattice, and its sum over octaves; the same seed always gives
// the same field.
class ValueNoise {
  public:
    explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

    // In [0, 1], varying over about one unit.
    double At(double x, double y) const;
    // Several octaves, each twice as fine and half as strong; in [0, 1].
    double Fractal(double x, double y, int octaves) const;
    // A hashed value in [0, 1) for a lattice point: deterministic scatter for stars, books...
    double Hash(int x, int y) const;

  private:
    std::uint32_t seed_;
};

}  // namespace genimages
