#include "kit/sdl/font_bytes.h"

#include "kit/regular_file.h"

namespace kit::sdl {

std::optional<std::string> ReadFontBytes(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadRegularFile(path, kLargestFontFile, bytes, error)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace kit::sdl
