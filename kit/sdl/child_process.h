// Running a helper program and reading what it prints.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit::sdl {

// Starts the program (looked up in PATH) with exactly these arguments, no shell in between and
// under a UTF-8 locale whatever ours is, collects its standard output and waits for it, calling
// whileWaiting now and then. Returns its exit status, or -1 with the reason in error when it could
// not be started or was killed.
int RunAndCapture(const std::vector<std::string>& arguments, std::string& output,
                  std::string& error, const std::function<void()>& whileWaiting);

}  // namespace kit::sdl
