// Halved copies of large images, for draws far smaller than the image.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kit/sdl/image_budget.h"

namespace kit::sdl {

// A draw much smaller than its texture has SDL's software renderer pick a few pixels from all
// over a large texture, a cache miss for nearly every pixel drawn: a texture of 4096 x 4096 drawn
// small cost tens of milliseconds a draw. It is the kept texture that counts: a 4096 x 4096 file
// is kept at 1024 x 1024 and draws as it is, and only a texture of up to 2^21 pixels with a side
// past kLargeSide (2048 x 1024, 4096 x 512) comes here. There the image is drawn from a copy
// halved as often as still leaves it at least the size drawn, each halving made once from the
// one before (by SDL's own linear filter) and kept: the same picture within a level or two, read
// from a source near the size drawn. A copy the budget has no room for is not made, and the image
// is drawn whole.
class ReducedCopies {
  public:
    // Textures no larger than this on either side, the shipped ones among them, draw as they are.
    static constexpr int kLargeSide = 1024;

    explicit ReducedCopies(ImageBudget& budget) : budget_(budget) {}
    ~ReducedCopies() { Clear(); }
    ReducedCopies(const ReducedCopies&) = delete;
    ReducedCopies& operator=(const ReducedCopies&) = delete;

    // What to draw the texture from when the whole of it would land width x height output
    // pixels: the texture itself, or its smallest halving still at least that size.
    SDL_Texture* Choose(SDL_Renderer* renderer, SDL_Texture* texture, float width, float height);
    // Before the textures the copies were made from are destroyed.
    void Clear();

  private:
    struct Halving {
        SDL_Texture* texture;
        std::uint64_t bytes;  // taken from the budget
    };

    ImageBudget& budget_;
    // Each texture's halvings, each half the one before.
    std::unordered_map<SDL_Texture*, std::vector<Halving>> halvings_;
};

}  // namespace kit::sdl
