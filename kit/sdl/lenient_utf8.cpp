/*
 * Converts the whole Shift-JIS text to UTF-8 when it can; when that fails, it converts one
 * character at a time and puts '?' in place of each piece that does not convert.
 */
#include "kit/sdl/lenient_utf8.h"

#include <optional>

#include "kit/crt.h"
#include "kit/encoding.h"

namespace kit::sdl {

std::string SjisToUtf8Lenient(const std::string& sjis) {
    if (std::optional<std::string> whole = SjisToUtf8(sjis)) {
        return *whole;
    }
    std::string utf8;
    for (std::size_t i = 0; i < sjis.size();) {
        const bool lead = IsSjisLeadByte(static_cast<unsigned char>(sjis[i]));
        // A lead byte is converted together with the byte after it, so a bad pair gives a single
        // '?'. A lead byte at the very end is converted alone.
        const std::size_t length = lead && i + 1 < sjis.size() ? 2 : 1;
        const std::optional<std::string> character = SjisToUtf8(sjis.substr(i, length));
        utf8 += character ? *character : "?";
        i += length;
    }
    return utf8;
}

}  // namespace kit::sdl
