#include "kit/sdl/font_bytes.h"

#include "kit/regular_file.h"

namespace kit::sdl {

std::optional<std::vector<unsigned char>> ReadFontBytes(const std::string& path,
                                                        std::string& error) {
    std::string bytes;
    if (!ReadRegularFile(path, kLargestFontFile, bytes, error)) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace kit::sdl
