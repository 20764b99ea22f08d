// The memory that all of one renderer's images may take together once decoded.
#pragma once

#include <atomic>
#include <cstdint>

namespace kit::sdl {

// The most pixels one image keeps: 2^21, 8 MB decoded, room for the whole 800 x 600 picture at
// twice its size each way. A larger image is kept halved, and drawn scaled to its file's size.
inline constexpr std::uint64_t kMaxKeptPixels = std::uint64_t{1} << 21;

// The memory that all of one renderer's images, and the copies made of them, may take together
// once decoded, so that a home of hundreds of large images still leaves the game a few hundred
// megabytes: an image past it is refused at load. Each image is charged at load for what it will
// keep, by its header, so the budget never refuses one once loaded, and what it refuses depends
// on the headers and the order of the loads alone, never on how far the decodes have got. A
// file's bytes are not charged: only its header is read at load, and the decode reads the file
// and frees its bytes (a decode of the largest file holds up to 136 MB of them for its time).
// Taking and giving are safe from any thread.
class ImageBudget {
  public:
    // 256 MB: fifty times the shipped images (under 5 MB), room for a case with hundreds of
    // portraits.
    static constexpr std::uint64_t kDefaultBytes = std::uint64_t{256} << 20;
    static constexpr std::uint64_t kBytesPerPixel = 4;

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
    std::atomic<std::uint64_t> used_ = 0;
};

// The game loads 24 images at start-up, its interface among them, before anything draws or a
// story names a portrait: however large their files, and however far their decodes have got,
// the budget holds them all.
static_assert(ImageBudget::kDefaultBytes >= 32 * ImageBudget::kBytesPerPixel * kMaxKeptPixels,
              "the images loaded at start-up must never be refused");

}  // namespace kit::sdl
