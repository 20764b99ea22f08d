// An Ogg Vorbis file kept compressed in memory and decoded as each voice plays it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "kit/sdl/sound_data.h"

namespace kit::sdl {

// An Ogg Vorbis file kept compressed in memory and decoded by each voice as it plays: a long piece
// of music costs its file size, not minutes of samples, and loading it costs only its headers.
class StreamedOgg : public SoundData {
  public:
    // The sound, or null with the reason in error when bytes are not a playable Ogg Vorbis stream.
    static std::shared_ptr<const StreamedOgg> Open(std::string origin, std::string bytes,
                                                   std::string& error);

    std::size_t Frames() const override { return frames_; }
    int SourceRate() const override { return rate_; }
    std::unique_ptr<SoundCursor> OpenCursor() const override;

  private:
    explicit StreamedOgg(std::string origin) : SoundData(std::move(origin)) {}

    // Reads the headers: false, with the reason in error, for no playable stream.
    bool Probe(std::string& error);

    std::string bytes_;
    std::size_t frames_ = 0;
    int rate_ = 0;
};

}  // namespace kit::sdl
