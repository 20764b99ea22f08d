// Reading and writing the big-endian numbers of binary file formats (PNG, TrueType) in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace test_support {

inline void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i) & 0xFF);
    }
}

inline std::uint32_t GetBigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

}  // namespace test_support
