// The part of an image that one draw can show on the picture.
#pragma once

#include <SDL.h>

#include <optional>

namespace kit::sdl {

// Where one draw puts a whole image: its target rectangle in picture coordinates, turned
// clockwise by degrees about the rectangle's centre and flipped as SDL flips.
struct Placement {
    SDL_FRect target;
    double degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// A part of the image and where it goes: drawn into target, turned about centre (relative to
// target) by the placement's angle and flipped as it says, it lands where the whole image put it.
struct ImagePart {
    SDL_Rect source;
    SDL_FRect target;
    SDL_FPoint centre;
};

// SDL's software renderer scales and turns every pixel of the source of a draw, on or off the
// picture; drawing only the part that can land in area keeps the cost of a draw within the
// size of the picture however large the image. The part has a margin of a few pixels, so that
// filtering at its cut edges stays outside area. Nullopt when nothing can land in area; the whole
// image when all of it may, or when the target is empty.
std::optional<ImagePart> VisiblePart(int width, int height, const Placement& placement,
                                     const SDL_FRect& area);

}  // namespace kit::sdl
