// Bytes in memory of their own, made without being zero-filled first.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kit {

// A buffer of bytes that only its owner writes. A large one sits in 2 MB-aligned memory that the
// system is asked to back with huge pages where it gives them: on a virtual machine every fresh
// 4 KB page costs a fault of tens of microseconds, and a 7.8 MB font is about 1,900 of them.
class ByteBuffer {
  public:
    // From this size on the buffer asks for huge pages; below it one would be mostly waste.
    static constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

    // Room for size bytes of no set value; nullopt when the memory cannot be had.
    static std::optional<ByteBuffer> Allocate(std::size_t size);

    ByteBuffer() = default;
    ~ByteBuffer();
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }
    // Keeps the first size bytes (at most size()); the memory stays held.
    void Shrink(std::size_t size);

  private:
    ByteBuffer(char* data, std::size_t size, std::size_t mappedBytes)
        : data_(data), size_(size), mappedBytes_(mappedBytes) {}
    void Release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mappedBytes_ = 0;  // 0: from malloc
};

}  // namespace kit
