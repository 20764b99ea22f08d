// The kit's message box.
#pragma once

#include <SDL.h>

#include <string>

namespace kit::sdl {

// Shows a Shift-JIS text and caption until the user closes the box, over the parent window when
// there is one; without a display the text goes to standard error. Returns IDOK either way.
int ShowMessageBox(SDL_Window* parent, const std::string& text, const std::string& caption);

}  // namespace kit::sdl
