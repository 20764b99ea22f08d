// Copies of images with a tint baked in, for SDL's software renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "kit/sdl/draw_state.h"
#include "kit/sdl/image_budget.h"

namespace kit::sdl {

// On SDL's software renderer a tinted draw takes SDL's per-pixel colour path at several times
// the cost of an untinted one, and a fade leaves the tint just short of white for good. There
// each texture drawn under such a tint has one copy with the tint baked in (by SDL's own
// modulation, so with its rounding), drawn untinted: the same picture, the fast path. A draw
// under another near-white tint remakes that copy; a copy the budget has no room for is not
// made, and the texture is drawn tinted.
class TintedCopies {
  public:
    // Below this on any channel the tint is mid-fade, changing every frame: a copy would not pay.
    static constexpr int kNearWhite = 240;

    explicit TintedCopies(ImageBudget& budget) : budget_(budget) {}
    ~TintedCopies() { Clear(); }
    TintedCopies(const TintedCopies&) = delete;
    TintedCopies& operator=(const TintedCopies&) = delete;

    // Readies texture for one draw under state and returns what to draw: the texture itself or
    // its tinted copy.
    SDL_Texture* Prepare(SDL_Renderer* renderer, const DrawState& state, SDL_Texture* texture,
                         bool transparent);
    // Before the textures the copies were made from are destroyed.
    void Clear();
    std::size_t size() const { return copies_.size(); }

  private:
    struct Copy {
        SDL_Color tint;
        SDL_Texture* texture;
        std::uint64_t bytes;  // taken from the budget
    };

    bool Pays(SDL_Renderer* renderer, SDL_Color tint);
    SDL_Texture* CopyOf(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Color tint);

    ImageBudget& budget_;
    std::unordered_map<SDL_Texture*, Copy> copies_;
    SDL_Renderer* checkedRenderer_ = nullptr;
    bool software_ = false;
};

}  // namespace kit::sdl
