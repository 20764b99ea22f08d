// A PNG or JPEG file of any bytes, loaded by the kit's image loader onto a software renderer as
// the game loads it once read (header checks, then decoding those bytes and converting them on the
// worker threads) and drawn
// each way the game draws, never crashes and never allocates past the fuzzer's memory limit.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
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
    // One store for the whole run, emptied after each input: its worker threads are started once.
    kit::sdl::ImageStore images;
};

// Seeds and their mutations keep the signature that says which loader they are meant for.
const char* NameOf(const std::uint8_t* data, std::size_t size) {
    return size >= 4 && std::memcmp(data, "\x89PNG", 4) == 0 ? "fuzz.png" : "fuzz.jpg";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Canvas canvas;
    std::string error;
    const int image = canvas.images.LoadBytes(
        canvas.renderer, std::string(reinterpret_cast<const char*>(data), size), NameOf(data, size),
        error);
    if (image < 0) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    kit::sdl::DrawState state;
    canvas.images.Draw(canvas.renderer, state, image, -8, -8, true);
    canvas.images.DrawStretched(canvas.renderer, state, image, 60, 2, 4, 50, false);
    canvas.images.DrawRotoZoom(canvas.renderer, state, image, 32, 32, 0.5, 1.0, false, true);
    // Near white, as a fade leaves it: drawn through the tinted copy.
    state.SetTint(252, 252, 252);
    canvas.images.DrawRotoZoom(canvas.renderer, state, image, 10, 50, 3.0, std::numbers::pi / 3,
                               true, false);
    // The decode runs on a worker thread: the draws above waited for it before the data goes.
    canvas.images.DeleteAll();
    return 0;
}
