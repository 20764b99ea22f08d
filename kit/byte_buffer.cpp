/*
 * Gives ByteBuffer its memory: requests of 2 MB and over try an aligned anonymous mapping advised
 * for huge pages, and anything else, or a failed mapping, comes from malloc. mappedBytes_ records
 * which source was used so that Release returns the memory the same way.
 */
#include "kit/byte_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace kit {
namespace {

// Whole huge pages at a huge page's boundary: the system backs only aligned ones with huge pages.
// Null when the system cannot map them or does not know the advice.
char* MapHugePages(std::size_t bytes) {
    const std::size_t reserved = bytes + ByteBuffer::kHugePageBytes;
    void* mapped =
        mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    char* start = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    // The outer % keeps an already aligned start. If the mapping starts 4096 bytes past a
    // boundary, aligned sits 2 MB minus 4096 bytes in; that head and the 4096-byte tail are
    // unmapped, leaving exactly bytes mapped.
    char* aligned = start + ((ByteBuffer::kHugePageBytes - address % ByteBuffer::kHugePageBytes) %
                             ByteBuffer::kHugePageBytes);
    if (aligned > start) {
        munmap(start, static_cast<std::size_t>(aligned - start));
    }
    char* end = start + reserved;
    if (end > aligned + bytes) {
        munmap(aligned + bytes, static_cast<std::size_t>(end - (aligned + bytes)));
    }
    if (madvise(aligned, bytes, MADV_HUGEPAGE) != 0) {
        munmap(aligned, bytes);
        return nullptr;
    }
    return aligned;
}

}  // namespace

std::optional<ByteBuffer> ByteBuffer::Allocate(std::size_t size) {
    if (size == 0) {
        return ByteBuffer();
    }
    // The upper bound keeps the rounding and the extra 2 MB in MapHugePages from overflowing. A 5
    // MB request rounds up to 6 MB of mapping, while size() stays 5 MB.
    if (size >= kHugePageBytes && size <= std::numeric_limits<std::size_t>::max() / 2) {
        const std::size_t rounded = (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
        if (char* huge = MapHugePages(rounded)) {
            return ByteBuffer(huge, size, rounded);
        }
    }
    char* plain = static_cast<char*>(std::malloc(size));
    if (plain == nullptr) {
        return std::nullopt;
    }
    return ByteBuffer(plain, size, 0);
}

ByteBuffer::~ByteBuffer() {
    Release();
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mappedBytes_ = std::exchange(other.mappedBytes_, 0);
    }
    return *this;
}

void ByteBuffer::Shrink(std::size_t size) {
    if (size < size_) {
        size_ = size;
    }
}

void ByteBuffer::Release() {
    // free on the null data of an empty or moved-from buffer does nothing.
    if (mappedBytes_ > 0) {
        munmap(data_, mappedBytes_);
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    size_ = 0;
    mappedBytes_ = 0;
}

}  // namespace kit
