/*
 * Answers true as soon as DISPLAY or WAYLAND_DISPLAY holds a non-empty value; one set to empty
 * counts as unset.
 */
#include "kit/sdl/desktop_display.h"

#include <cstdlib>
#include <initializer_list>

namespace kit::sdl {

bool HasDesktopDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace kit::sdl
