// How many scans a JPEG file holds, read from its markers without decoding it.
#pragma once

#include <cstddef>
#include <string_view>

namespace kit::sdl {

// libjpeg walks every block again for each scan, so a file of many scans costs its decode minutes.
inline constexpr std::size_t kMaxJpegScans = 500;

// The scans (start-of-scan segments) in a JPEG's bytes, counted no further than stopAfter + 1.
std::size_t CountJpegScans(std::string_view bytes, std::size_t stopAfter);

}  // namespace kit::sdl
