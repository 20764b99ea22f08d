// Whether a desktop display is there to show windows on.
#pragma once

namespace kit::sdl {

// True when DISPLAY (X11) or WAYLAND_DISPLAY names a display.
bool HasDesktopDisplay();

}  // namespace kit::sdl
