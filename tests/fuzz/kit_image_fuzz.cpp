// A PNG or JPEG file of any bytes, loaded by the kit's image loader onto a software renderer,
// never crashes and never allocates past the fuzzer's memory limit.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/sdl/draw_state.h"
#include "kit/sdl/image_store.h"

namespace {

struct Canvas {
    Canvas() {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            std::abort();
        }
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Seeds and their mutations keep the signature that says which loader they are meant for.
std::string ExtensionOf(const std::uint8_t* data, std::size_t size) {
    return size >= 4 && std::memcmp(data, "\x89PNG", 4) == 0 ? "png" : "jpg";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Canvas canvas;
    kit::sdl::ImageStore images;
    SDL_RWops* file = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (file == nullptr) {  // no bytes
        return 0;
    }
    std::string error;
    const int image = images.Load(canvas.renderer, ExtensionOf(data, size), file, error);
    SDL_RWclose(file);
    if (image < 0) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    const kit::sdl::DrawState state;
    images.Draw(canvas.renderer, state, image, 0, 0, true);
    images.DrawRotoZoom(canvas.renderer, state, image, 32, 32, 0.5, 1.0, false, true);
    return 0;
}
