/*
 * Opens files through open so that only regular files are accepted, then wraps the descriptor as a
 * stdio FILE. OpenRegularFile turns the fopen mode into open flags with FlagsOf, opens through
 * OpenRegularDescriptor and hands the descriptor to fdopen. OpenRegularFileOfAtMost adds a size
 * limit on top, and the two readers build on it to load a whole file into a ByteBuffer or a
 * string. The lowest layer reports failure through errno, the upper ones as a text in error.
 */
#include "kit/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace kit {
namespace {

// A deleter type rather than decltype(&std::fclose), whose attributes the template would drop.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ClosingFile = std::unique_ptr<std::FILE, FileCloser>;

// The open flags of an fopen mode; -1 for a mode fopen would refuse.
int FlagsOf(const char* mode) {
    int flags = 0;
    // Only the first letter picks the access: "rb" gives O_RDONLY, and "a" gives O_WRONLY |
    // O_CREAT | O_APPEND.
    switch (mode[0]) {
        case 'r':
            flags = O_RDONLY;
            break;
        case 'w':
            flags = O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags = O_WRONLY | O_CREAT | O_APPEND;
            break;
        default:
            return -1;
    }
    // Letters other than '+', 'x' and 'e', such as 'b', add no flag.
    for (const char* c = mode + 1; *c != '\0'; ++c) {
        if (*c == '+') {
            // '+' swaps the access for O_RDWR but keeps O_CREAT and the rest, so "a+" becomes
            // O_RDWR | O_CREAT | O_APPEND.
            flags = (flags & ~(O_RDONLY | O_WRONLY)) | O_RDWR;
        } else if (*c == 'x') {
            flags |= O_EXCL;
        } else if (*c == 'e') {
            flags |= O_CLOEXEC;
        }
    }
    return flags;
}

// Without O_NONBLOCK, opening a pipe waits until the other end is opened.
int OpenRegularDescriptor(const std::string& path, int flags) {
    const int descriptor = open(path.c_str(), flags | O_NONBLOCK, 0666);
    if (descriptor < 0) {
        return -1;
    }
    struct stat status = {};
    // Anything but a regular file is closed and reported as ENOENT, so callers treat it as a
    // missing file.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        errno = ENOENT;
        return -1;
    }
    // Once the file is known to be regular, O_NONBLOCK is dropped again so later reads and writes
    // block as stdio expects.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path, const char* mode, Links links) {
    const int flags = FlagsOf(mode);
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    // With O_NOFOLLOW, a symbolic link as the last component makes open fail with ELOOP.
    const int descriptor =
        OpenRegularDescriptor(path, flags | (links == Links::refuse ? O_NOFOLLOW : 0));
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, mode);
    if (file == nullptr) {
        // close can overwrite errno, so fdopen's error is saved and put back.
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

std::FILE* OpenRegularFileOfAtMost(const std::string& path, std::size_t maxBytes, std::size_t& size,
                                   std::string& error) {
    ClosingFile file(OpenRegularFile(path, "rb"));
    if (file == nullptr) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return nullptr;
    }
    struct stat status = {};
    if (fstat(fileno(file.get()), &status) != 0) {
        error = "cannot be read";
        return nullptr;
    }
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        error = "is too large (" + std::to_string(status.st_size) + " bytes)";
        return nullptr;
    }
    size = static_cast<std::size_t>(status.st_size);
    // Ownership passes to the caller, who must fclose it; on every earlier return ClosingFile
    // closes the file.
    return file.release();
}

std::optional<ByteBuffer> ReadRegularFileBytesOfAtMost(const std::string& path,
                                                       std::size_t maxBytes, std::string& error) {
    std::size_t size = 0;
    const ClosingFile file(OpenRegularFileOfAtMost(path, maxBytes, size, error));
    if (file == nullptr) {
        return std::nullopt;
    }
    std::optional<ByteBuffer> bytes = ByteBuffer::Allocate(size);
    if (!bytes) {
        error = "cannot be held in memory (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    // The buffer is shrunk to what fread actually got, so a file that shrank after fstat yields
    // only the bytes it still held.
    bytes->Shrink(std::fread(bytes->data(), 1, size, file.get()));
    if (std::ferror(file.get()) != 0) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadRegularFileOfAtMost(const std::string& path, std::size_t maxBytes,
                                                   std::string& error) {
    std::size_t size = 0;
    const ClosingFile file(OpenRegularFileOfAtMost(path, maxBytes, size, error));
    if (file == nullptr) {
        return std::nullopt;
    }
    // Appended a piece at a time rather than read over a zero-filled string, which writes every
    // byte twice.
    std::string bytes;
    bytes.reserve(size);
    char piece[64 * 1024];
    // Reading stops at the size measured by fstat or at end of file, so bytes appended later are
    // never read.
    while (bytes.size() < size) {
        const std::size_t read =
            std::fread(piece, 1, std::min(sizeof piece, size - bytes.size()), file.get());
        if (read == 0) {
            break;
        }
        bytes.append(piece, read);
    }
    if (std::ferror(file.get()) != 0) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace kit
