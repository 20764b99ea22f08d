#include "kit/sdl/reduced_copies.h"

namespace kit::sdl {

SDL_Texture* ReducedCopies::Choose(SDL_Renderer* renderer, SDL_Texture* texture, float width,
                                   float height) {
    int sourceWidth = 0;
    int sourceHeight = 0;
    if (!(width > 0) || !(height > 0) ||
        SDL_QueryTexture(texture, nullptr, nullptr, &sourceWidth, &sourceHeight) != 0 ||
        (sourceWidth <= kLargeSide && sourceHeight <= kLargeSide)) {
        return texture;
    }
    std::vector<Halving>& halvings = halvings_[texture];
    SDL_Texture* chosen = texture;
    for (std::size_t level = 0; static_cast<float>(sourceWidth / 2) >= width &&
                                static_cast<float>(sourceHeight / 2) >= height;
         ++level) {
        if (level == halvings.size()) {
            SDL_Texture* half = Halve(renderer, chosen);
            if (half == nullptr) {
                break;
            }
            halvings.push_back({half, ImageBudget::BytesOf(sourceWidth / 2, sourceHeight / 2)});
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

// Drawn onto a target texture of half its size with no blending or modulation: every pixel,
// alpha included, as SDL's filter takes it.
SDL_Texture* ReducedCopies::Halve(SDL_Renderer* renderer, SDL_Texture* texture) {
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) {
        return nullptr;
    }
    const std::uint64_t bytes = ImageBudget::BytesOf(width / 2, height / 2);
    if (!budget_.Take(bytes)) {
        return nullptr;
    }
    SDL_Texture* half =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width / 2, height / 2);
    if (half == nullptr) {
        budget_.Give(bytes);
        return nullptr;
    }
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_SetTextureScaleMode(half, scale);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const bool drawn = SDL_SetRenderTarget(renderer, half) == 0 &&
                       SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    if (!drawn) {
        SDL_DestroyTexture(half);
        budget_.Give(bytes);
        return nullptr;
    }
    return half;
}

}  // namespace kit::sdl
