/*
 * Keeps the start-up working directory for file accesses to return to.
 */
#include "engine/home_directory.h"

#include "kit/win32.h"

char homeDirectory[kHomeDirectorySize] = {};

bool RememberHomeDirectory() {
    const DWORD length = GetCurrentDirectoryA(kHomeDirectorySize, homeDirectory);
    // A result of 4096 or more is the size needed, so the path did not fit.
    if (length == 0 || length >= static_cast<DWORD>(kHomeDirectorySize)) {
        homeDirectory[0] = '\0';
        return false;
    }
    return true;
}

void ReturnToHomeDirectory() {
    SetCurrentDirectoryA(homeDirectory);
}
