// A turned or flipped draw of part of a texture, as triangles.
#pragma once

#include <SDL.h>

#include "kit/sdl/visible_part.h"

namespace kit::sdl {

// Draws the part as SDL_RenderCopyExF would (turned clockwise by degrees about its centre,
// flipped as flip says), under the texture's colour, alpha and blend mode. SDL's software
// renderer does a turned copy in three passes, each over the turned part's whole bounding box:
// it scales the part into a scratch image, turns that into another and blends it. A part cut
// from the texture on every side, so that none of the image's edges can show, is drawn as
// triangles (DrawTurnedTriangles), read straight into the pixels it covers. A part that shows an
// edge is left to SDL's copy, which blends the edge in where triangles would leave it jagged.
// 0, or -1 with SDL's error.
int DrawTurnedQuad(SDL_Renderer* renderer, SDL_Texture* texture, const ImagePart& part,
                   double degrees, SDL_RendererFlip flip);

// The part as triangles, nearest texel, whatever it shows. SDL's rasteriser works in 32 bits and
// a triangle too large for the texture's size overflows it, so the part is drawn as a grid of
// cells small enough; a part whose single texel is already too large is drawn by
// SDL_RenderCopyExF.
int DrawTurnedTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const ImagePart& part,
                        double degrees, SDL_RendererFlip flip);

}  // namespace kit::sdl
