/*
 * Reads a font file whole, up to kLargestFontFile, into a shared read-only buffer, or gives null
 * with the reader's reason in error.
 */
#include "kit/sdl/font_bytes.h"

#include <optional>
#include <utility>

#include "kit/regular_file.h"

namespace kit::sdl {

FontBytes ReadFontFile(const std::string& path, std::string& error) {
    std::optional<ByteBuffer> bytes = ReadRegularFileBytesOfAtMost(path, kLargestFontFile, error);
    if (!bytes) {
        return nullptr;
    }
    return std::make_shared<const ByteBuffer>(std::move(*bytes));
}

}  // namespace kit::sdl
