#include "kit/sdl/image_halving.h"

#include <algorithm>
#include <cstddef>

namespace kit::sdl {
namespace {

bool IsByteMask(Uint32 mask) {
    return mask == 0 || mask == 0xFFU || mask == 0xFF00U || mask == 0xFF0000U ||
           mask == 0xFF000000U;
}

// Whether each byte of a pixel is a channel of its own or unused: then averaging bytes averages
// the channels, whatever their order. A colour key would be blended away with its neighbours.
bool HasByteChannels(SDL_Surface& surface) {
    const FormatFacts format = ReadSharedFormat(surface);
    return !format.paletted && !SDL_HasColorKey(&surface) &&
           (format.bytesPerPixel == 3 || format.bytesPerPixel == 4) && IsByteMask(format.rmask) &&
           IsByteMask(format.gmask) && IsByteMask(format.bmask) && IsByteMask(format.amask);
}

const Uint8* Row(const SDL_Surface& surface, int y) {
    return static_cast<const Uint8*>(surface.pixels) +
           static_cast<std::ptrdiff_t>(y) * surface.pitch;
}

// Each pixel of half the average of the 2 x 2 block of source it stands for; at an odd side the
// last block is the source's edge alone.
template <int kBytes>
void AverageBlocks(const SDL_Surface& source, SDL_Surface& half) {
    for (int y = 0; y < half.h; ++y) {
        const Uint8* top = Row(source, 2 * y);
        const Uint8* bottom = Row(source, std::min(2 * y + 1, source.h - 1));
        Uint8* out = static_cast<Uint8*>(half.pixels) + static_cast<std::ptrdiff_t>(y) * half.pitch;
        for (int x = 0; x < half.w; ++x) {
            const int left = 2 * x * kBytes;
            const int right = std::min(2 * x + 1, source.w - 1) * kBytes;
            for (int byte = 0; byte < kBytes; ++byte) {
                const int sum = top[left + byte] + top[right + byte] + bottom[left + byte] +
                                bottom[right + byte];
                out[x * kBytes + byte] = static_cast<Uint8>((sum + 2) / 4);
            }
        }
    }
}

SurfacePointer Halved(const SDL_Surface& source) {
    const FormatFacts format = ReadSharedFormat(source);
    SurfacePointer half(SDL_CreateRGBSurfaceWithFormat(0, (source.w + 1) / 2, (source.h + 1) / 2,
                                                       format.bitsPerPixel, format.format));
    if (half == nullptr) {
        return half;
    }
    if (format.bytesPerPixel == 3) {
        AverageBlocks<3>(source, *half);
    } else {
        AverageBlocks<4>(source, *half);
    }
    return half;
}

}  // namespace

// Out of line, so that the sanitizer's reports show it as the frame that reads.
[[gnu::noinline]] FormatFacts ReadSharedFormat(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return {format.format, format.BitsPerPixel, format.BytesPerPixel, format.Rmask,
            format.Gmask,  format.Bmask,        format.Amask,         format.palette != nullptr};
}

std::uint64_t PixelsOf(ImageSize size) {
    return std::uint64_t{size.width} * size.height;
}

ImageSize SizeOf(const SDL_Surface& surface) {
    return {static_cast<std::uint32_t>(surface.w), static_cast<std::uint32_t>(surface.h)};
}

ImageSize KeptSize(ImageSize size, std::uint64_t maxPixels) {
    while (PixelsOf(size) > maxPixels && (size.width > 1 || size.height > 1)) {
        size = {(size.width + 1) / 2, (size.height + 1) / 2};
    }
    return size;
}

SurfacePointer KeptSurface(SurfacePointer surface, std::uint64_t maxPixels) {
    const ImageSize kept = KeptSize(SizeOf(*surface), maxPixels);
    // Other formats are few and small on disk (palettes, 16-bit colour): made plain first, a
    // colour key becoming alpha.
    if (SizeOf(*surface) != kept && !HasByteChannels(*surface)) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    while (surface != nullptr && SizeOf(*surface) != kept) {
        surface = Halved(*surface);
    }
    return surface;
}

}  // namespace kit::sdl
