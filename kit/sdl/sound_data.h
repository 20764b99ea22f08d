// What the mixer plays: loaded sounds, and a cursor per voice that reads one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace kit::sdl {

// The mixer's one format: interleaved signed 16-bit stereo at this rate.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

// The source rates a sound may have: what sound cards play. Outside them a file is refused, as a
// rate of 1 Hz would have the resampler make 44100 frames of every one.
inline constexpr int kMinSourceRate = 8000;
inline constexpr int kMaxSourceRate = 192000;

// Reads one voice's frames of a sound in the mixer's format.
class SoundCursor {
  public:
    virtual ~SoundCursor() = default;
    // Copies up to frames frames starting at frame from into out; the number copied, fewer only at
    // the end of the sound or where its data is damaged.
    virtual std::size_t Read(std::size_t from, std::int16_t* out, std::size_t frames) = 0;
};

// A loaded sound, shared by every voice that plays it; immutable once made.
class SoundData {
  public:
    SoundData() = default;
    explicit SoundData(std::string origin) : origin_(std::move(origin)) {}
    virtual ~SoundData() = default;

    virtual std::size_t Frames() const = 0;
    // The file's own rate, which loop starts are given in.
    virtual int SourceRate() const = 0;
    // A cursor for one voice; it reads this sound, which must outlive it.
    virtual std::unique_ptr<SoundCursor> OpenCursor() const = 0;
    // Where the sound came from, for reports.
    const std::string& origin() const { return origin_; }

  private:
    std::string origin_;
};

}  // namespace kit::sdl
