/*
 * Portable versions of the bounded C runtime calls. Text cut short by vsprintf_s is walked as
 * Shift-JIS so that no half character is left at its end.
 */
#include "kit/crt.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "kit/path.h"
#include "kit/regular_file.h"

namespace {

// Length of the text without a lead byte that lost its trail byte to a cut.
std::size_t WholeCharacterLength(const char* text, std::size_t length) {
    std::size_t i = 0;
    while (i < length) {
        const std::size_t step = IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        // For 'A' followed by lead byte 0x82 with length 2, the pair would need bytes 1 and 2, so
        // the walk stops at 1.
        if (i + step > length) {
            break;
        }
        i += step;
    }
    return i;
}

}  // namespace

errno_t fopen_s(std::FILE** file, const char* name, const char* mode) {
    if (file == nullptr) {
        return EINVAL;
    }
    *file = nullptr;
    if (name == nullptr || mode == nullptr) {
        return EINVAL;
    }
    const std::string path = kit::ToSystemPath(name);
    if (path.empty()) {
        return ENOENT;
    }
    // Cleared first so that a failure that leaves errno at 0 is still reported, as EINVAL.
    errno = 0;
    *file = kit::OpenRegularFile(path, mode);
    if (*file == nullptr) {
        return errno != 0 ? errno : EINVAL;
    }
    return 0;
}

int vsprintf_s(char* buffer, std::size_t size, const char* format, std::va_list arguments) {
    if (buffer == nullptr || size == 0) {
        return -1;
    }
    if (format == nullptr) {
        buffer[0] = '\0';
        return -1;
    }
    const int length = std::vsnprintf(buffer, size, format, arguments);
    if (length < 0) {
        buffer[0] = '\0';
        return -1;
    }
    if (static_cast<std::size_t>(length) >= size) {
        // With size 4 and the text "AB" plus one two-byte character, vsnprintf keeps "AB" and the
        // lead byte; this cut drops that byte.
        buffer[WholeCharacterLength(buffer, size - 1)] = '\0';
        return -1;
    }
    return length;
}

errno_t strcpy_s(char* destination, std::size_t size, const char* source) {
    if (destination == nullptr || size == 0) {
        return EINVAL;
    }
    if (source == nullptr) {
        destination[0] = '\0';
        return EINVAL;
    }
    const std::size_t length = strnlen(source, size);
    // strnlen reads at most size bytes; a result equal to size means no terminator fits.
    if (length >= size) {
        destination[0] = '\0';
        return ERANGE;
    }
    std::memcpy(destination, source, length + 1);
    return 0;
}

bool IsSjisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
