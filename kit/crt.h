// The bounded C runtime calls the game relies on, and the Shift-JIS lead-byte test.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

using errno_t = int;

// Opens a file ('\' counts as a folder separator); 0 on success, an errno value otherwise. Only
// a regular file opens: anything else in its place is missing (ENOENT), never waited on.
errno_t fopen_s(std::FILE** file, const char* name, const char* mode);

// Formats into at most size - 1 bytes and always terminates. Returns the length written, or -1
// when the text had to be cut.
int vsprintf_s(char* buffer, std::size_t size, const char* format, std::va_list arguments);

// Copies a terminated text; 0 on success. When it does not fit, the destination becomes empty
// and a nonzero value is returned.
errno_t strcpy_s(char* destination, std::size_t size, const char* source);

// True for the first byte of a two-byte Shift-JIS (code page 932) character.
bool IsSjisLeadByte(unsigned char byte);
