/*
 * Writes save-file fields in the layout DatReader reads back: an int32 least significant byte
 * first, and a flag as one byte.
 */
#include "model/dat_writer.h"

void WriteInt32(std::FILE* file, std::int32_t value) {
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    std::fwrite(bytes, 1, sizeof bytes, file);
}

void WriteFlag(std::FILE* file, bool value) {
    const unsigned char byte = value ? 1 : 0;
    std::fwrite(&byte, 1, 1, file);
}
