// A font file mapped whole into memory, refused when missing, irregular or too large.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "kit/mapped_file.h"

namespace kit::sdl {

// SDL reads memory of at most an int's size, and no real font comes near this.
constexpr std::size_t kLargestFontFile = std::size_t{256} << 20;

// The whole of a font file as memory, so that drawing never seeks and reads the file, while only
// the pages of the glyphs drawn are ever loaded; null (and why in error) for a file that is
// missing, not a regular file, larger than kLargestFontFile or unreadable.
std::unique_ptr<const MappedFile> MapFontFile(const std::string& path, std::string& error);

}  // namespace kit::sdl
