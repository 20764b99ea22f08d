/*
 * Maps a size-checked regular file read-only into memory: Open has OpenRegularFileOfAtMost vet and
 * open the file, then maps its whole length privately, and the destructor unmaps it. An empty file
 * gets a null address and size zero, because mmap refuses a zero length.
 */
#include "kit/mapped_file.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>

#include "kit/regular_file.h"

namespace kit {

std::unique_ptr<const MappedFile> MappedFile::Open(const std::string& path, std::size_t maxBytes,
                                                   std::string& error, Pages pages) {
    std::size_t size = 0;
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(
        OpenRegularFileOfAtMost(path, maxBytes, size, error), &std::fclose);
    if (file == nullptr) {
        return nullptr;
    }
    if (size == 0) {
        return std::unique_ptr<const MappedFile>(new MappedFile(nullptr, 0));
    }
    // The mapping outlives the descriptor, which can go at once.
    const int flags = MAP_PRIVATE | (pages == Pages::kLoadNow ? MAP_POPULATE : 0);
    void* address = mmap(nullptr, size, PROT_READ, flags, fileno(file.get()), 0);
    if (address == MAP_FAILED) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<const MappedFile>(new MappedFile(address, size));
}

MappedFile::~MappedFile() {
    // The empty file's null address was never mapped, so there is nothing to unmap.
    if (address_ != nullptr) {
        munmap(address_, size_);
    }
}

}  // namespace kit
