// Editing PNG files byte by byte: a chunk whose checksum is made right again is read as sound, so
// only what is inside it can be found damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/big_endian.h"

namespace test_support {

// The checksum of length bytes from `from`: a chunk's type and data.
inline std::uint32_t PngCrc(const std::string& bytes, std::size_t from, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = from; i < from + length; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
    }
    return ~crc;
}

}  // namespace test_support
