/*
 * Picks, for each large texture drawn small, a halved copy to draw from instead, making the copies
 * lazily and caching them per source texture. Choose walks down the cached halvings, making each
 * missing level from the one above it with DrawCopy and charging its bytes to the shared
 * ImageBudget. Clear destroys every copy and gives the bytes back, so it must run before any
 * source texture in the map is destroyed.
 */
#include "kit/sdl/reduced_copies.h"

#include "kit/sdl/texture_copy.h"

namespace kit::sdl {
namespace {

constexpr SDL_Color kUntinted{255, 255, 255, 255};

}  // namespace

SDL_Texture* ReducedCopies::Choose(SDL_Renderer* renderer, SDL_Texture* texture, float width,
                                   float height) {
    int sourceWidth = 0;
    int sourceHeight = 0;
    // The negated comparisons also reject NaN sizes; a texture with neither side past kLargeSide
    // is drawn as it is.
    if (!(width > 0) || !(height > 0) ||
        SDL_QueryTexture(texture, nullptr, nullptr, &sourceWidth, &sourceHeight) != 0 ||
        (sourceWidth <= kLargeSide && sourceHeight <= kLargeSide)) {
        return texture;
    }
    std::vector<Halving>& halvings = halvings_[texture];
    SDL_Texture* chosen = texture;
    // Halves while the next level still covers the drawn size: 2048 x 1024 drawn at 300 x 200 goes
    // to 1024 x 512, then 512 x 256, and stops there because 256 < 300.
    for (std::size_t level = 0; static_cast<float>(sourceWidth / 2) >= width &&
                                static_cast<float>(sourceHeight / 2) >= height;
         ++level) {
        if (level == halvings.size()) {
            std::uint64_t bytes = 0;
            SDL_Texture* half = DrawCopy(renderer, chosen, 2, kUntinted, budget_, bytes);
            if (half == nullptr) {
                // With no room in the budget, the largest copy made so far is drawn, or the
                // texture itself.
                break;
            }
            halvings.push_back({half, bytes});
        }
        chosen = halvings[level].texture;
        sourceWidth /= 2;
        sourceHeight /= 2;
    }
    return chosen;
}

void ReducedCopies::Clear() {
    for (auto& [source, halvings] : halvings_) {
        for (const Halving& halving : halvings) {
            SDL_DestroyTexture(halving.texture);
            budget_.Give(halving.bytes);
        }
    }
    halvings_.clear();
}

}  // namespace kit::sdl
