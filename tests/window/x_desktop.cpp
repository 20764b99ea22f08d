#include "tests/window/x_desktop.h"

// Before Xlib, whose macros (None, Bool) break gtest's headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "kit/sdl/child_process.h"

namespace window_test {
namespace {

std::vector<WindowId> IdsIn(const std::string& text) {
    std::istringstream lines(text);
    std::vector<WindowId> ids;
    WindowId id = 0;
    while (lines >> id) {
        ids.push_back(id);
    }
    return ids;
}

// The program's full path on PATH, or "" when it is not there.
std::string FoundOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) {
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::absolute(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return "";
}

// Looked up as the program starts: a test may empty PATH, and must still close what it opened.
const std::string xdotool = FoundOnPath("xdotool");

bool x_request_failed = false;

// Xlib's default handler ends the process; a window that closed between being listed and being
// asked to close is an answer here, not a fault.
int NoteFailedRequest(Display*, XErrorEvent*) {
    x_request_failed = true;
    return 0;
}

}  // namespace

std::string Xdotool(const std::vector<std::string>& arguments) {
    if (xdotool.empty()) {
        ADD_FAILURE() << "xdotool was not on PATH when the tests started (Debian package xdotool)";
        return "";
    }
    std::vector<std::string> command{xdotool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string output;
    std::string error;
    kit::sdl::RunAndCapture(command, output, error, [] {});
    return output;
}

std::vector<WindowId> VisibleWindowsNamed(const std::string& pattern) {
    return IdsIn(Xdotool({"search", "--onlyvisible", "--name", pattern}));
}

std::vector<WindowId> VisibleWindowsOfClass(const std::string& pattern) {
    return IdsIn(Xdotool({"search", "--onlyvisible", "--class", pattern}));
}

std::vector<WindowId> VisibleWindowsOf(int pid) {
    return IdsIn(Xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid)}));
}

bool RequestClose(WindowId window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    x_request_failed = false;
    const XErrorHandler previous = XSetErrorHandler(NoteFailedRequest);
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return sent != 0 && !x_request_failed;
}

}  // namespace window_test
