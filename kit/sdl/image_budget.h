// The memory that all of one renderer's images may take together once decoded.
#pragma once

#include <cstdint>

namespace kit::sdl {

// The memory that all of one renderer's images, and the copies made of them, may take together
// once decoded: an image past it is refused as one over the size cap is, so that a home full of
// the largest images the kit takes still leaves the game a few hundred megabytes.
class ImageBudget {
  public:
    // 256 MB: fifty times the shipped images (under 5 MB), room for a case with hundreds of
    // portraits, and four images of the largest size.
    static constexpr std::uint64_t kDefaultBytes = std::uint64_t{256} << 20;

    explicit ImageBudget(std::uint64_t limit = kDefaultBytes) : limit_(limit) {}

    // The bytes of width x height pixels once decoded, four a pixel.
    static std::uint64_t BytesOf(int width, int height);

    // Whether the bytes fit what is left; they are counted as used when they do.
    bool Take(std::uint64_t bytes);
    void Give(std::uint64_t bytes);
    std::uint64_t used() const { return used_; }
    std::uint64_t limit() const { return limit_; }

  private:
    std::uint64_t limit_;
    std::uint64_t used_ = 0;
};

}  // namespace kit::sdl
