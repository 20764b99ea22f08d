#include "kit/sdl/message_box.h"

#include <cstdio>

#include "kit/log.h"
#include "kit/sdl/desktop_display.h"
#include "kit/sdl/lenient_utf8.h"
#include "kit/win32.h"

namespace kit::sdl {
namespace {

bool ShowOnDisplay(SDL_Window* parent, const std::string& text, const std::string& caption) {
    // Without a display SDL may hand the box to a helper program that fails yet reports success.
    if (!HasDesktopDisplay()) {
        Log("message box not shown: no display");
        return false;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                 parent) != 0) {
        Log(std::string("message box not shown: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

int ShowMessageBox(SDL_Window* parent, const std::string& text, const std::string& caption) {
    const std::string textUtf8 = SjisToUtf8Lenient(text);
    const std::string captionUtf8 = SjisToUtf8Lenient(caption);
    if (!ShowOnDisplay(parent, textUtf8, captionUtf8)) {
        std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    }
    return IDOK;
}

}  // namespace kit::sdl
