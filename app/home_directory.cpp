/*
 * Keeps the start-up working directory in a fixed buffer and changes back to it.
 */
#include "app/home_directory.h"

#include "kit/win32.h"

char homeDirectory[kHomeDirectorySize] = {};

void RememberHomeDirectory() {
    GetCurrentDirectoryA(kHomeDirectorySize, homeDirectory);
}

void ReturnToHomeDirectory() {
    SetCurrentDirectoryA(homeDirectory);
}
