// Decoding a whole Ogg Vorbis file into the mixer's format.
#pragma once

#include <memory>
#include <string>

#include "kit/sdl/pcm.h"

namespace kit::sdl {

// The decoded sound, or null with the reason in error (missing, not Ogg Vorbis, damaged).
std::shared_ptr<const Pcm> DecodeOggFile(const std::string& path, std::string& error);

}  // namespace kit::sdl
