// A font file's bytes, read whole once and shared by every face opened from them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "kit/byte_buffer.h"

namespace kit::sdl {

// SDL and FreeType count a font's bytes in an int, and no real font comes near this.
constexpr std::size_t kLargestFontFile = std::size_t{256} << 20;

// The bytes as they were when read: whatever becomes of the file afterwards changes no text.
using FontBytes = std::shared_ptr<const ByteBuffer>;

// The whole file; null, and why in error, for a file that is missing, not a regular file, larger
// than kLargestFontFile or unreadable.
FontBytes ReadFontFile(const std::string& path, std::string& error);

}  // namespace kit::sdl
