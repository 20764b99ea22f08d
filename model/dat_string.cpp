#include "model/dat_string.h"

#include <array>

std::string ReadDatString(std::FILE* file, std::int32_t length) {
    std::array<char, kDatStringMaxBytes + 1> buffer{};
    if (length > 0) {
        const std::int32_t count = length < kDatStringMaxBytes ? length : kDatStringMaxBytes;
        // A file cut short ends the text where the file ends.
        buffer[std::fread(buffer.data(), 1, static_cast<std::size_t>(count), file)] = '\0';
    }
    return std::string(buffer.data());
}
