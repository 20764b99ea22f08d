#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kit::sdl {

// SDL reads memory of at most an int's size, and no real font comes near this.
constexpr std::size_t kLargestFontFile = std::size_t{256} << 20;

// The whole of a font file, so that drawing never goes back to the disk; nothing (and why in
// error) for a file that is missing, not a regular file, larger than kLargestFontFile or
// unreadable.
std::optional<std::string> ReadFontBytes(const std::string& path, std::string& error);

}  // namespace kit::sdl
