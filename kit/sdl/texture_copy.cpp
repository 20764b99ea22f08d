/*
 * Makes a render-target copy of a texture, shrunk by an integer factor and tinted, after charging
 * its size to the image budget. Every failure after the charge gives the bytes back. bytes holds
 * the amount charged once the texture has been queried, even when the copy then fails.
 */
#include "kit/sdl/texture_copy.h"

namespace kit::sdl {

SDL_Texture* DrawCopy(SDL_Renderer* renderer, SDL_Texture* texture, int shrink, SDL_Color tint,
                      ImageBudget& budget, std::uint64_t& bytes) {
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) {
        return nullptr;
    }
    // Integer division: a width of 101 with shrink 2 gives 50. shrink must be at least 1.
    width /= shrink;
    height /= shrink;
    bytes = ImageBudget::BytesOf(width, height);
    if (!budget.Take(bytes)) {
        return nullptr;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) {
        budget.Give(bytes);
        return nullptr;
    }
    // The copy takes the source's scale mode, so it is stretched the same way when drawn.
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_SetTextureScaleMode(copy, scale);
    // The caller's render target is saved and restored whether or not the copy was drawn. With no
    // blending and full alpha, the source's tinted pixels replace the copy's unset contents. The
    // source keeps the blend mode and mods set here.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, 255);
    const bool drawn = SDL_SetRenderTarget(renderer, copy) == 0 &&
                       SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        budget.Give(bytes);
        return nullptr;
    }
    return copy;
}

}  // namespace kit::sdl
