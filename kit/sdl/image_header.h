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

// The size in the header of a PNG, JPEG or BMP file (by its lower-case extension), reading no
// more of the file than that header: a PNG's signature and first chunk, a JPEG's segments up to
// its frame header (each segment before it passed over by a seek), a BMP's first 26 bytes.
// Nullopt for another type or a header that gives none. The file is read from where it stands
// and left there.
std::optional<ImageSize> ReadDeclaredSize(const std::string& extension, SDL_RWops* file);

// The same, checking besides that every chunk of a PNG up to the closing one lies inside the file
// (nullopt for a PNG cut short), which the decoder needs: SDL_image reads on past the end as if
// the last chunk came again. It reads the header of every chunk: meant for bytes in memory.
std::optional<ImageSize> ReadImageSize(const std::string& extension, SDL_RWops* file);

}  // namespace kit::sdl
