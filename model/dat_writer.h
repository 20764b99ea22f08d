// Writing the packed little-endian fields of the save files.
#pragma once

#include <cstdint>
#include <cstdio>

// Writes an int32 as four little-endian bytes, whatever the machine's byte order.
void WriteInt32(std::FILE* file, std::int32_t value);
// Writes a flag as one byte, 1 for true.
void WriteFlag(std::FILE* file, bool value);
