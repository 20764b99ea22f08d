// The tint and blend that every draw takes on until they are changed again.
#pragma once

#include <SDL.h>

namespace kit::sdl {

// The tint and blend that every draw takes on until they are changed again.
class DrawState {
  public:
    int SetBlend(int mode, int parameter);
    void GetBlend(int* mode, int* parameter) const;
    void SetTint(int red, int green, int blue);
    SDL_Color tint() const {
        return {static_cast<Uint8>(red_), static_cast<Uint8>(green_), static_cast<Uint8>(blue_),
                255};
    }

    // Readies a texture for one draw: its colour (white unless given) times the tint, the blend
    // parameter as its alpha, and blending unless it is drawn opaque.
    void Prepare(SDL_Texture* texture, bool transparent,
                 SDL_Color colour = {255, 255, 255, 255}) const;

  private:
    int mode_ = 0;
    int parameter_ = 255;  // as given; clamped where it is used
    int red_ = 255;
    int green_ = 255;
    int blue_ = 255;
};

}  // namespace kit::sdl
