// The loaded images as textures of one renderer, by handle, and drawing them.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "kit/sdl/draw_state.h"
#include "kit/sdl/tinted_copies.h"

namespace kit::sdl {

// The loaded images as textures of one renderer, by handle, and the ways to draw them.
class ImageStore {
  public:
    ImageStore() = default;
    ~ImageStore() { DeleteAll(); }
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // A handle, or -1 with the reason in error.
    int Load(SDL_Renderer* renderer, const std::string& path, std::string& error);
    // The same from an open file of the type the extension (lower case) names.
    int Load(SDL_Renderer* renderer, const std::string& extension, SDL_RWops* file,
             std::string& error);
    void DeleteAll();

    int Draw(SDL_Renderer* renderer, const DrawState& state, int image, int x, int y,
             bool transparent) const;
    int DrawStretched(SDL_Renderer* renderer, const DrawState& state, int image, int x1, int y1,
                      int x2, int y2, bool transparent) const;
    int DrawRotoZoom(SDL_Renderer* renderer, const DrawState& state, int image, int x, int y,
                     double scale, double angle, bool transparent, bool mirror) const;

  private:
    struct Image {
        SDL_Texture* texture;
        int width;
        int height;
    };

    const Image* Find(int image) const;

    std::map<int, Image> images_;
    mutable TintedCopies tinted_;
    int nextHandle_ = 0;
};

}  // namespace kit::sdl
