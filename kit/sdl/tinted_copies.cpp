/*
 * Decides for each draw whether to draw the texture itself or a cached copy with the tint baked
 * in. Prepare asks Pays whether the tint is near white but not white, on a software renderer. If
 * so, CopyOf finds or remakes the copy, keyed by source texture. Copies and their budget bytes
 * stay in copies_ until a new tint replaces them or Clear runs.
 */
#include "kit/sdl/tinted_copies.h"

#include <string_view>

#include "kit/sdl/texture_copy.h"

namespace kit::sdl {
namespace {

// Alpha is not compared, since colour modulation takes only r, g and b.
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
    // Set after state.Prepare, so the copy is drawn with white modulation; its pixels already
    // carry the tint.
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
    // Example: tint (250, 245, 255) passes, (239, 255, 255) is mid-fade, and pure white needs no
    // copy.
    if (white || tint.r < kNearWhite || tint.g < kNearWhite || tint.b < kNearWhite) {
        return false;
    }
    // The renderer's name is looked up once per renderer and cached until Clear resets it.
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
    SDL_Texture* copy = DrawCopy(renderer, texture, 1, tint, budget_, bytes);
    if (copy != nullptr) {
        copies_.emplace(texture, Copy{tint, copy, bytes});
    }
    return copy;
}

}  // namespace kit::sdl
