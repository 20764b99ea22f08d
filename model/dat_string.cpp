#include "model/dat_string.h"

#include <array>

std::string ReadDatString(std::FILE* file, std::int32_t length) {
    std::array<char, kDatStringMaxBytes + 1> buffer{};
    if (length > 0) {
        const std::int32_t count = length < kDatStringMaxBytes ? length : kDatStringMaxBytes;
        std::fread(buffer.data(), 1, static_cast<std::size_t>(count), file);
    }
    return std::string(buffer.data());
}
