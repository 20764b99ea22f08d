#include "kit/sdl/image_header.h"

#include <array>
#include <cstdlib>

namespace kit::sdl {
namespace {

// Reads exactly count bytes; false at the end of the file.
bool ReadBytes(SDL_RWops* file, std::uint8_t* out, std::size_t count) {
    return SDL_RWread(file, out, 1, count) == count;
}

std::uint32_t BigEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0] << 8 | bytes[1]);
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

std::int32_t LittleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[3]) << 24 |
                                     static_cast<std::uint32_t>(bytes[2]) << 16 |
                                     static_cast<std::uint32_t>(bytes[1]) << 8 | bytes[0]);
}

// Every chunk up to the closing one lies inside the file. SDL_image does not notice a read past
// the end: there the decoder sees the last chunk again and again, for ever, and a length past the
// end has it read and checksum up to 2 GB of nothing.
bool PngChunksFit(SDL_RWops* file, Sint64 start) {
    const Sint64 size = SDL_RWsize(file);
    Sint64 at = start + 8;
    std::array<std::uint8_t, 8> chunk{};  // length, type
    while (at + 12 <= size) {
        if (SDL_RWseek(file, at, RW_SEEK_SET) < 0 || !ReadBytes(file, chunk.data(), 8)) {
            return false;
        }
        at += 12 + static_cast<Sint64>(BigEndian32(chunk.data()));
        if (chunk[4] == 'I' && chunk[5] == 'E' && chunk[6] == 'N' && chunk[7] == 'D') {
            return at <= size;
        }
    }
    return false;
}

// Whether every chunk is to be checked as well as the header.
enum class Reach { header, everyChunk };

std::optional<ImageSize> PngSize(SDL_RWops* file, Reach reach) {
    // Signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    const Sint64 start = SDL_RWtell(file);
    std::array<std::uint8_t, 24> head{};
    if (!ReadBytes(file, head.data(), head.size()) || head[12] != 'I' || head[13] != 'H' ||
        head[14] != 'D' || head[15] != 'R' ||
        (reach == Reach::everyChunk && !PngChunksFit(file, start))) {
        return std::nullopt;
    }
    return ImageSize{BigEndian32(&head[16]), BigEndian32(&head[20])};
}

bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool HasNoLength(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Walks the segments up to the first frame header, which holds the size the decoder will use.
std::optional<ImageSize> JpegSize(SDL_RWops* file) {
    std::array<std::uint8_t, 2> start{};
    if (!ReadBytes(file, start.data(), start.size()) || start[0] != 0xFF || start[1] != 0xD8) {
        return std::nullopt;
    }
    for (;;) {
        // Bytes before a marker are skipped, as the decoder skips them.
        std::uint8_t byte = 0;
        while (byte != 0xFF) {
            if (!ReadBytes(file, &byte, 1)) {
                return std::nullopt;
            }
        }
        std::uint8_t marker = 0xFF;
        while (marker == 0xFF) {
            if (!ReadBytes(file, &marker, 1)) {
                return std::nullopt;
            }
        }
        if (HasNoLength(marker)) {
            continue;
        }
        std::array<std::uint8_t, 2> length{};
        if (!ReadBytes(file, length.data(), length.size()) || BigEndian16(length.data()) < 2) {
            return std::nullopt;
        }
        if (IsStartOfFrame(marker)) {
            std::array<std::uint8_t, 5> frame{};  // precision, height, width
            if (!ReadBytes(file, frame.data(), frame.size())) {
                return std::nullopt;
            }
            return ImageSize{BigEndian16(&frame[3]), BigEndian16(&frame[1])};
        }
        if (SDL_RWseek(file, BigEndian16(length.data()) - 2, RW_SEEK_CUR) < 0) {
            return std::nullopt;
        }
    }
}

std::optional<ImageSize> BmpSize(SDL_RWops* file) {
    std::array<std::uint8_t, 26> head{};
    if (!ReadBytes(file, head.data(), head.size()) || head[0] != 'B' || head[1] != 'M') {
        return std::nullopt;
    }
    // The old OS/2 header holds 16-bit sizes; the others 32-bit ones, the height negative for
    // rows stored top down.
    if (LittleEndian32(&head[14]) == 12) {
        return ImageSize{static_cast<std::uint32_t>(head[19] << 8 | head[18]),
                         static_cast<std::uint32_t>(head[21] << 8 | head[20])};
    }
    const std::int64_t width = LittleEndian32(&head[18]);
    const std::int64_t height = LittleEndian32(&head[22]);
    return ImageSize{static_cast<std::uint32_t>(std::llabs(width)),
                     static_cast<std::uint32_t>(std::llabs(height))};
}

std::optional<ImageSize> SizeOfType(const std::string& extension, SDL_RWops* file, Reach reach) {
    if (extension == "png") {
        return PngSize(file, reach);
    }
    if (extension == "jpg" || extension == "jpeg") {
        return JpegSize(file);
    }
    if (extension == "bmp") {
        return BmpSize(file);
    }
    return std::nullopt;
}

std::optional<ImageSize> SizeOf(const std::string& extension, SDL_RWops* file, Reach reach) {
    const Sint64 start = SDL_RWtell(file);
    std::optional<ImageSize> size = SizeOfType(extension, file, reach);
    SDL_RWseek(file, start, RW_SEEK_SET);
    return size;
}

}  // namespace

bool IsTooLarge(ImageSize size) {
    return size.width > kMaxImageSide || size.height > kMaxImageSide;
}

std::optional<ImageSize> ReadDeclaredSize(const std::string& extension, SDL_RWops* file) {
    return SizeOf(extension, file, Reach::header);
}

std::optional<ImageSize> ReadImageSize(const std::string& extension, SDL_RWops* file) {
    return SizeOf(extension, file, Reach::everyChunk);
}

}  // namespace kit::sdl
