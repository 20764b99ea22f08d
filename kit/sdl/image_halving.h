// Images kept smaller than their files: halved on the thread that decodes them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "kit/sdl/image_budget.h"
#include "kit/sdl/image_header.h"

namespace kit::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// What a surface's pixel format says. SDL shares one SDL_PixelFormat among the surfaces of every
// thread, made and counted under a lock the thread sanitizer does not see: this is the one place
// where the decode threads read it, and the only one the sanitizer's suppressions name.
struct FormatFacts {
    Uint32 format = 0;
    Uint8 bitsPerPixel = 0;
    Uint8 bytesPerPixel = 0;
    Uint32 rmask = 0;
    Uint32 gmask = 0;
    Uint32 bmask = 0;
    Uint32 amask = 0;
    bool paletted = false;
};
FormatFacts ReadSharedFormat(const SDL_Surface& surface);

std::uint64_t PixelsOf(ImageSize size);
ImageSize SizeOf(const SDL_Surface& surface);

// The size an image of size is kept at: halved, an odd side rounded up, until it has at most
// maxPixels or is a single pixel.
ImageSize KeptSize(ImageSize size, std::uint64_t maxPixels = kMaxKeptPixels);

// The surface halved as KeptSize halves its size, each step a 2 x 2 average, and each larger
// surface freed as soon as the next exists: a decode's memory stays near the file's own size and
// a quarter. Null, with SDL's error set, when SDL cannot make a surface.
SurfacePointer KeptSurface(SurfacePointer surface, std::uint64_t maxPixels);

}  // namespace kit::sdl
