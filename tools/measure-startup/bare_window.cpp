// Opens the game's window, clears and presents once, then waits until it is closed (or ended:
// SDL turns SIGTERM into a quit). Its first present is stamped as the game's is, through
// QUENMOOR_FIRST_PRESENT_FILE.
#include <SDL.h>

#include "tools/measure-startup/bare_window.h"

int main() {
    kit::sdl::SdlWindow window;
    if (!bare::OpenGameWindow(window)) {
        return 1;
    }
    window.Clear(nullptr);
    window.Present();
    while (window.Pump()) {
        SDL_Delay(10);
    }
    return 0;
}
