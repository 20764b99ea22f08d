#include "kit/sdl/font_bytes.h"

namespace kit::sdl {

std::unique_ptr<const MappedFile> MapFontFile(const std::string& path, std::string& error) {
    return MappedFile::Open(path, kLargestFontFile, error);
}

}  // namespace kit::sdl
