#pragma once

#include <string>

namespace kit::sdl {

// A lock file named after the window caption that only one running process can hold, so a
// second copy of the game can refuse to start.
class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock of this name, or the lock file cannot be made.
    bool Acquire(const std::string& name, std::string& error);
    void Release();

    // The lock file of a name: in $XDG_RUNTIME_DIR, else in /tmp with the user id.
    static std::string PathFor(const std::string& name);

  private:
    int descriptor_ = -1;
};

}  // namespace kit::sdl
