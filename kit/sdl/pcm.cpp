/*
 * Gives a decoded Pcm sound a cursor that copies frames straight out of its sample vector,
 * stopping at the end of the sound.
 */
#include "kit/sdl/pcm.h"

#include <algorithm>

namespace kit::sdl {
namespace {

// Copies straight out of the shared samples.
class PcmCursor : public SoundCursor {
  public:
    explicit PcmCursor(const Pcm& pcm) : pcm_(pcm) {}

    std::size_t Read(std::size_t from, std::int16_t* out, std::size_t frames) override {
        // A read starting at or past the end yields 0 frames. For example, asking for 10 frames
        // from 95 of 100 copies 5.
        const std::size_t available = from < pcm_.Frames() ? pcm_.Frames() - from : 0;
        const std::size_t count = std::min(frames, available);
        if (count == 0) {
            return 0;
        }
        const auto begin = pcm_.samples.begin() + static_cast<std::ptrdiff_t>(from * kMixChannels);
        std::copy(begin, begin + static_cast<std::ptrdiff_t>(count * kMixChannels), out);
        return count;
    }

  private:
    // The cursor holds a reference only, so the Pcm must outlive every cursor opened on it.
    const Pcm& pcm_;
};

}  // namespace

std::unique_ptr<SoundCursor> Pcm::OpenCursor() const {
    return std::make_unique<PcmCursor>(*this);
}

}  // namespace kit::sdl
