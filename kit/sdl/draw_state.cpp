/*
 * Keeps the blend mode, its parameter and a tint, and applies them to a texture just before each
 * draw through SDL's colour, alpha and blend modulation.
 */
#include "kit/sdl/draw_state.h"

#include <algorithm>

#include "kit/kit.h"

namespace kit::sdl {
namespace {

// Scales one channel by another, both 0 to 255: 255 and 128 give 255 × 128 / 255 = 128, so 255
// leaves the other unchanged.
Uint8 Multiply(int a, int b) {
    return static_cast<Uint8>(a * b / 255);
}

}  // namespace

int DrawState::SetBlend(int mode, int parameter) {
    // Any mode but opaque or alpha is refused with -1, and the state stays as it was.
    if (mode != kBlendOpaque && mode != kBlendAlpha) {
        return -1;
    }
    mode_ = mode;
    parameter_ = parameter;
    return 0;
}

void DrawState::GetBlend(int* mode, int* parameter) const {
    if (mode != nullptr) {
        *mode = mode_;
    }
    if (parameter != nullptr) {
        *parameter = parameter_;
    }
}

void DrawState::SetTint(int red, int green, int blue) {
    red_ = std::clamp(red, 0, 255);
    green_ = std::clamp(green, 0, 255);
    blue_ = std::clamp(blue, 0, 255);
}

void DrawState::Prepare(SDL_Texture* texture, bool transparent, SDL_Color colour) const {
    SDL_SetTextureColorMod(texture, Multiply(colour.r, red_), Multiply(colour.g, green_),
                           Multiply(colour.b, blue_));
    const bool alpha = mode_ == kBlendAlpha;
    // Only alpha mode uses the parameter, clamped so that 300 becomes 255; opaque draws at full
    // alpha.
    SDL_SetTextureAlphaMod(texture,
                           static_cast<Uint8>(alpha ? std::clamp(parameter_, 0, 255) : 255));
    SDL_SetTextureBlendMode(texture,
                            transparent || alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

}  // namespace kit::sdl
