// The size an image file declares, read from its header before anything is decoded.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kit::sdl {

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const ImageSize&) const = default;
};

// The largest image the kit takes: 4096 on a side, so at most 16 M pixels (64 MB decoded).
inline constexpr std::uint32_t kMaxImageSide = 4096;

// The largest image file the kit reads: a 4096 x 4096 picture of 16-bit colour and alpha that
// does not compress takes 128 MB, and the rest leaves room for its other chunks.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{136} << 20;

bool IsTooLarge(ImageSize size);

// The size in the header of a PNG, JPEG or BMP file (by its lower-case extension); nullopt for
// another type, a header that gives none, or a PNG cut short (its chunks run past its end or
// never reach the closing one). The file is read
// from where it stands and left there.
std::optional<ImageSize> ReadImageSize(const std::string& extension, SDL_RWops* file);

}  // namespace kit::sdl
