// Seeing every allocation SDL (and SDL_image) makes, for the tests that count or hold decodes.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace test_support {

// While it stands, every allocation SDL makes, on any thread, is first shown to Before with its
// size. Hooks of different Before stack; each goes in the reverse order of its making, and only
// once no thread can be inside SDL's memory functions.
template <void (*Before)(std::size_t)>
class SdlAllocationHook {
  public:
    SdlAllocationHook() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    }
    ~SdlAllocationHook() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocationHook(const SdlAllocationHook&) = delete;
    SdlAllocationHook& operator=(const SdlAllocationHook&) = delete;

  private:
    static void* Malloc(std::size_t size) {
        Before(size);
        return malloc_(size);
    }
    static void* Calloc(std::size_t count, std::size_t size) {
        Before(count * size);
        return calloc_(count, size);
    }
    static void* Realloc(void* block, std::size_t size) {
        Before(size);
        return realloc_(block, size);
    }

    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
};

// SDL's surfaces are allocated with room for alignment past their pixels: an allocation is of
// a picture of pixelBytes when it is that large and at most this much larger.
inline constexpr std::size_t kSurfaceSlack = 256;

inline bool IsPictureOf(std::size_t allocated, std::size_t pixelBytes) {
    return allocated >= pixelBytes && allocated <= pixelBytes + kSurfaceSlack;
}

}  // namespace test_support
