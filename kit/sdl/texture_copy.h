// A texture drawn by SDL onto a target texture of its own, paid for from the image budget.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "kit/sdl/image_budget.h"

namespace kit::sdl {

// The texture drawn onto a new target texture of 1/shrink of its size, with tint as colour
// modulation and no blending: every pixel, alpha included, as such a draw would colour it,
// through SDL's own filter where the size changes. Its bytes are taken from budget and returned
// in bytes; null, taking nothing, when they do not fit or SDL fails.
SDL_Texture* DrawCopy(SDL_Renderer* renderer, SDL_Texture* texture, int shrink, SDL_Color tint,
                      ImageBudget& budget, std::uint64_t& bytes);

}  // namespace kit::sdl
