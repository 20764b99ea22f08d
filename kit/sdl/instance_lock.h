// The lock file that keeps a second copy of the game from running.
#pragma once

#include <string>

namespace kit::sdl {

// A lock file named after the window caption that only one running process can hold, so a
// second copy of the game can refuse to start.
class InstanceLock {
  public:
    enum class Outcome {
        kHeld,         // this process holds the lock now
        kAnotherCopy,  // another process holds it
        kNoLock,       // no lock file could be had (not ours, not a plain file, no folder...)
    };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Anything but kHeld comes with the reason in error.
    Outcome Acquire(const std::string& name, std::string& error);
    void Release();

    // The lock file of a name: in $XDG_RUNTIME_DIR, else in /tmp with the user id.
    static std::string PathFor(const std::string& name);

  private:
    int descriptor_ = -1;
};

}  // namespace kit::sdl
