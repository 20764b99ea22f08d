// Loading Ogg Vorbis files for the mixer.
#pragma once

#include <memory>
#include <string>

#include "kit/sdl/sound_data.h"

namespace kit::sdl {

// The sound ready to play, or null with the reason in error (missing, not Ogg Vorbis, damaged
// header). Files at the mixer's rate are streamed as they play; others are resampled whole here.
std::shared_ptr<const SoundData> LoadOggSound(const std::string& path, std::string& error);
// The same from the bytes of a file; origin names it in reports.
std::shared_ptr<const SoundData> LoadOggBytes(std::string origin, std::string bytes,
                                              std::string& error);

}  // namespace kit::sdl
