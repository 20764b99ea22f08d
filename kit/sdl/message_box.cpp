#include "kit/sdl/message_box.h"

#include <cstdio>
#include <vector>

#include "kit/log.h"
#include "kit/sdl/child_process.h"
#include "kit/sdl/desktop_display.h"
#include "kit/sdl/lenient_utf8.h"
#include "kit/win32.h"

namespace kit::sdl {
namespace {

// zenity's answers for a box closed with its button and with the window's close button.
constexpr int kClosedWithOk = 0;
constexpr int kClosedByWindow = 1;

std::string TitleOf(SDL_Window* parent, const std::string& captionUtf8) {
    if (!captionUtf8.empty() || parent == nullptr) {
        return captionUtf8;
    }
    return SDL_GetWindowTitle(parent);
}

// True once the user has closed zenity's box; otherwise why it could not be shown.
bool ShowWithZenity(const std::string& text, const std::string& title,
                    const std::function<void()>& whileWaiting, std::string& failure) {
    const std::vector<std::string> arguments{"zenity", "--info", "--no-markup", "--title=" + title,
                                             "--text=" + text};
    std::string output;
    std::string error;
    const int status = RunAndCapture(arguments, output, error, whileWaiting);
    if (status == kClosedWithOk || status == kClosedByWindow) {
        return true;
    }
    failure = status < 0 ? error : "zenity ended with status " + std::to_string(status);
    return false;
}

bool ShowWithSdl(SDL_Window* parent, const std::string& text, const std::string& title,
                 std::string& failure) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), parent) !=
        0) {
        failure = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

int ShowMessageBox(SDL_Window* parent, const std::string& text, const std::string& caption,
                   const std::function<void()>& whileWaiting) {
    const std::string textUtf8 = SjisToUtf8Lenient(text);
    const std::string title = TitleOf(parent, SjisToUtf8Lenient(caption));
    // Without a display SDL may hand the box to a helper program that fails yet reports success.
    if (!HasDesktopDisplay()) {
        Log("message box: no display; written to standard error");
    } else {
        std::string zenityFailure;
        if (ShowWithZenity(textUtf8, title, whileWaiting, zenityFailure)) {
            return IDOK;
        }
        std::string sdlFailure;
        if (ShowWithSdl(parent, textUtf8, title, sdlFailure)) {
            Log("message box: " + zenityFailure + "; shown by SDL instead");
            return IDOK;
        }
        Log("message box: " + zenityFailure + "; SDL: " + sdlFailure +
            "; written to standard error");
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), textUtf8.c_str());
    return IDOK;
}

}  // namespace kit::sdl
