/*
 * Builds the SDL backend, used when no other was installed.
 */
#include "kit/default_backend.h"

#include "kit/sdl/sdl_backend.h"

namespace kit {

std::unique_ptr<Backend> MakeDefaultBackend() {
    return std::make_unique<sdl::SdlBackend>();
}

}  // namespace kit
