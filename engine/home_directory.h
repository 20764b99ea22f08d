// The start-up working directory, to which every file access returns.
#pragma once

// Fits the longest path Linux gives a working directory (PATH_MAX, with its terminating zero).
inline constexpr int kHomeDirectorySize = 4096;

// The working directory at start-up; every file access returns here first.
extern char homeDirectory[kHomeDirectorySize];

// Remembers the current working directory as the home directory; false, with the home left
// empty, when its path does not fit the buffer.
bool RememberHomeDirectory();
// Changes the working directory back to the home directory.
void ReturnToHomeDirectory();
