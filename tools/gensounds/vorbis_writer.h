#pragma once

#include <string>

#include "audio.h"

namespace gensounds {

// Encodes stereo samples as an Ogg Vorbis file at the given VBR quality (-0.1 to 1).
// Throws std::runtime_error when the encoder cannot be set up or the file cannot be written.
void WriteOggVorbis(const std::string& path, const StereoBuffer& samples, float quality);

}  // namespace gensounds
