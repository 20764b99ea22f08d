#pragma once

inline constexpr int kHomeDirectorySize = 256;

// The working directory at start-up; every file access returns here first.
extern char homeDirectory[kHomeDirectorySize];

// Remembers the current working directory as the home directory.
void RememberHomeDirectory();
// Changes the working directory back to the home directory.
void ReturnToHomeDirectory();
