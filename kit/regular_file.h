// Opening data files and the log without ever waiting on something that is not a file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "kit/byte_buffer.h"

namespace kit {

// Whether a symbolic link in the last place of a path is opened as its target or refused.
enum class Links { follow, refuse };

// Opens the file as std::fopen does, but only a regular file: a named pipe, device or folder in
// its place is refused as a missing file (ENOENT) at once, never waited on; a refused link fails
// with ELOOP. Null with errno set on failure.
std::FILE* OpenRegularFile(const std::string& path, const char* mode, Links links = Links::follow);

// The file opened for reading ("rb"), when it is a regular file of at most maxBytes bytes, with
// its size. Null otherwise, with the reason in error.
std::FILE* OpenRegularFileOfAtMost(const std::string& path, std::size_t maxBytes, std::size_t& size,
                                   std::string& error);

// The whole of such a file, or nullopt with the reason in error. A file that shrinks while it is
// read gives what it still held; nothing written to it afterwards changes the bytes.
std::optional<ByteBuffer> ReadRegularFileBytesOfAtMost(const std::string& path,
                                                       std::size_t maxBytes, std::string& error);

// The same in a string, which costs more for a large file (its memory comes in 4 KB pages).
std::optional<std::string> ReadRegularFileOfAtMost(const std::string& path, std::size_t maxBytes,
                                                   std::string& error);

}  // namespace kit
