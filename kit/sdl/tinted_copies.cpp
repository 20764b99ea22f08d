#include "kit/sdl/tinted_copies.h"

#include <string_view>

namespace kit::sdl {
namespace {

bool SameTint(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

SDL_Texture* TintedCopies::Prepare(SDL_Renderer* renderer, const DrawState& state,
                                   SDL_Texture* texture, bool transparent) {
    const SDL_Color tint = state.tint();
    SDL_Texture* copy = Pays(renderer, tint) ? CopyOf(renderer, texture, tint) : nullptr;
    if (copy == nullptr) {
        state.Prepare(texture, transparent);
        return texture;
    }
    state.Prepare(copy, transparent);
    SDL_SetTextureColorMod(copy, 255, 255, 255);
    return copy;
}

void TintedCopies::Clear() {
    for (auto& [source, copy] : copies_) {
        SDL_DestroyTexture(copy.texture);
        budget_.Give(copy.bytes);
    }
    copies_.clear();
    checkedRenderer_ = nullptr;
}

bool TintedCopies::Pays(SDL_Renderer* renderer, SDL_Color tint) {
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    if (white || tint.r < kNearWhite || tint.g < kNearWhite || tint.b < kNearWhite) {
        return false;
    }
    if (renderer != checkedRenderer_) {
        SDL_RendererInfo info{};
        software_ =
            SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
        checkedRenderer_ = renderer;
    }
    return software_;
}

SDL_Texture* TintedCopies::CopyOf(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Color tint) {
    const auto found = copies_.find(texture);
    if (found != copies_.end()) {
        if (SameTint(found->second.tint, tint)) {
            return found->second.texture;
        }
        SDL_DestroyTexture(found->second.texture);
        budget_.Give(found->second.bytes);
        copies_.erase(found);
    }
    std::uint64_t bytes = 0;
    SDL_Texture* copy = MakeCopy(renderer, texture, tint, bytes);
    if (copy != nullptr) {
        copies_.emplace(texture, Copy{tint, copy, bytes});
    }
    return copy;
}

// Drawn onto a target texture of its own size with the tint as colour modulation and no blending:
// every pixel, alpha included, as the tinted draw would have coloured it.
SDL_Texture* TintedCopies::MakeCopy(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Color tint,
                                    std::uint64_t& bytes) {
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) {
        return nullptr;
    }
    bytes = ImageBudget::BytesOf(width, height);
    if (!budget_.Take(bytes)) {
        return nullptr;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) {
        budget_.Give(bytes);
        return nullptr;
    }
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_SetTextureScaleMode(copy, scale);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, 255);
    const bool drawn = SDL_SetRenderTarget(renderer, copy) == 0 &&
                       SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        budget_.Give(bytes);
        return nullptr;
    }
    return copy;
}

}  // namespace kit::sdl
