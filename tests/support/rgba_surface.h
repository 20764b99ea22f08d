// Pictures made pixel by pixel, for the tests and benchmarks that need images of a given size.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <functional>

#include "kit/sdl/image_halving.h"

namespace test_support {

using PixelRule = std::function<SDL_Color(int x, int y)>;

// An RGBA surface of width x height, each pixel as the rule gives; null when SDL cannot make one.
inline kit::sdl::SurfacePointer RgbaSurface(int width, int height, const PixelRule& rule) {
    kit::sdl::SurfacePointer surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface == nullptr) {
        return surface;
    }
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const SDL_Color colour = rule(x, y);
            row[4 * x] = colour.r;
            row[4 * x + 1] = colour.g;
            row[4 * x + 2] = colour.b;
            row[4 * x + 3] = colour.a;
        }
    }
    return surface;
}

// A soft disc on a gradient over a square of the side given, nearly all of it partly opaque: at
// 4096 on a side, a valid image of the largest size the kit takes, a few hundred kilobytes on
// disk.
inline SDL_Color SoftDiscPixel(int x, int y, int side) {
    const int dx = x - side / 2;
    const int dy = y - side / 2;
    const int reach = std::max(0, 255 - (dx * dx + dy * dy) / (side * 8));
    return {static_cast<Uint8>(x >> 4), static_cast<Uint8>(255 - (y >> 4)), 160,
            static_cast<Uint8>(reach)};
}

}  // namespace test_support
