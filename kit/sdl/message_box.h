// The kit's message box.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace kit::sdl {

// Shows a Shift-JIS text until the user closes the box: through zenity, which draws Japanese
// on any desktop, else through SDL's own box, else on standard error; the log names the way
// taken when the first failed. The box's title is the caption, or the parent window's title
// when the caption is empty. whileWaiting runs now and then while zenity's box is up. Returns
// IDOK either way.
int ShowMessageBox(SDL_Window* parent, const std::string& text, const std::string& caption,
                   const std::function<void()>& whileWaiting);

}  // namespace kit::sdl
