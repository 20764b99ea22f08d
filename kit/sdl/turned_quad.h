// A turned or flipped draw of part of a texture, as triangles.
#pragma once

#include <SDL.h>

#include "kit/sdl/visible_part.h"

namespace kit::sdl {

// Draws the part as SDL_RenderCopyExF would (turned clockwise by degrees about its centre,
// flipped as flip says), under the texture's colour, alpha and blend mode. SDL's software
// renderer does a turned copy in three passes, each over the turned part's whole bounding box:
// it scales the part into a scratch image, turns that into another and blends it; as triangles
// the part is read straight into the pixels it covers, nearest texel. SDL's rasteriser works in
// 32 bits and a triangle too large for the texture's size overflows it, so the part is drawn as
// a grid of cells small enough; a part whose single texel is already too large is drawn by
// SDL_RenderCopyExF. 0, or -1 with SDL's error.
int DrawTurnedQuad(SDL_Renderer* renderer, SDL_Texture* texture, const ImagePart& part,
                   double degrees, SDL_RendererFlip flip);

}  // namespace kit::sdl
