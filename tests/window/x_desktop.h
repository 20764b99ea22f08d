// The virtual display as a user's tools see it from outside the program under test.
#pragma once

#include <string>
#include <vector>

namespace window_test {

using WindowId = unsigned long;

// Runs xdotool, found on PATH as the program started, with these arguments and returns what it
// printed.
std::string Xdotool(const std::vector<std::string>& arguments);
// The visible windows whose caption matches the pattern (a regular expression).
std::vector<WindowId> VisibleWindowsNamed(const std::string& pattern);
// The visible windows whose class matches the pattern.
std::vector<WindowId> VisibleWindowsOfClass(const std::string& pattern);
// The visible windows of a process.
std::vector<WindowId> VisibleWindowsOf(int pid);
// Asks a window to close, as its title bar's close button does; false when the window is gone.
bool RequestClose(WindowId window);

}  // namespace window_test
