// The length-prefixed strings of the data files, and their longest length.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Longest text a length-prefixed string of the data files holds.
inline constexpr std::int32_t kDatStringMaxBytes = 2048;

// Reads the bytes of a length-prefixed string whose length the caller has just read: at most
// 2048 of them, nothing for a negative length. The text ends at its first NUL byte.
std::string ReadDatString(std::FILE* file, std::int32_t length);
