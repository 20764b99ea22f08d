// Shift-JIS text made UTF-8 for display, whatever bytes it holds.
#pragma once

#include <string>

namespace kit::sdl {

// The text in UTF-8; a byte that starts no Shift-JIS character becomes '?' rather than the
// whole text going missing.
std::string SjisToUtf8Lenient(const std::string& sjis);

}  // namespace kit::sdl
