// The floor the game's start-up and frame figures stand on: the game's own window (its settings,
// and through the kit's SdlWindow the same hints and renderer choice), and nothing else.
#pragma once

#include <cstdio>
#include <string>

#include "kit/sdl/sdl_window.h"

namespace bare {

// The window as the game opens it; false with the reason on stderr.
inline bool OpenGameWindow(kit::sdl::SdlWindow& window) {
    kit::ScreenSettings settings;
    settings.windowed = true;
    settings.width = 800;
    settings.height = 600;
    settings.title = "Quenmoor";
    settings.resizable = true;
    settings.scalePicture = true;
    std::string error;
    if (!window.Open(settings, settings.title, error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace bare
