#include "kit/sdl/jpeg_scans.h"

#include <cstring>
#include <limits>

namespace kit::sdl {
namespace {

constexpr unsigned char kMarkerPrefix = 0xFF;
constexpr unsigned char kStuffedZero = 0x00;
constexpr unsigned char kTemporary = 0x01;
constexpr unsigned char kFirstRestart = 0xD0;
constexpr unsigned char kLastRestart = 0xD7;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr std::size_t kNone = std::string_view::npos;

unsigned char ByteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

bool IsRestart(unsigned char code) {
    return code >= kFirstRestart && code <= kLastRestart;
}

// Markers that stand alone, without a length.
bool HasNoLength(unsigned char code) {
    return code == kStartOfImage || code == kEndOfImage || code == kTemporary || IsRestart(code);
}

std::size_t NextPrefix(std::string_view bytes, std::size_t from) {
    if (from >= bytes.size()) {
        return kNone;
    }
    const void* found = std::memchr(bytes.data() + from, kMarkerPrefix, bytes.size() - from);
    return found == nullptr
               ? kNone
               : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
}

// Where the code of the next marker stands, as a decoder finds it: past any bytes that are no
// marker (a scan's data), past fill bytes, and past the stuffed zeros that keep a data byte 0xFF
// apart from a marker. The restart markers within a scan's data stand alone, as markers without a
// length do, so the data after each is passed over in turn. kNone at the end of the bytes.
std::size_t NextMarkerCode(std::string_view bytes, std::size_t from) {
    for (std::size_t prefix = NextPrefix(bytes, from); prefix != kNone;
         prefix = NextPrefix(bytes, from)) {
        std::size_t code = prefix + 1;
        while (code < bytes.size() && ByteAt(bytes, code) == kMarkerPrefix) {
            ++code;
        }
        if (code >= bytes.size()) {
            return kNone;
        }
        if (ByteAt(bytes, code) != kStuffedZero) {
            return code;
        }
        from = code + 1;
    }
    return kNone;
}

// The position just past the segment whose marker code stands at `code`; kNone when its length
// cannot be read or is impossible.
std::size_t PastSegment(std::string_view bytes, std::size_t code) {
    if (HasNoLength(ByteAt(bytes, code))) {
        return code + 1;
    }
    if (bytes.size() - code < 3) {
        return kNone;
    }
    const std::size_t length =
        static_cast<std::size_t>(ByteAt(bytes, code + 1)) << 8 | ByteAt(bytes, code + 2);
    if (length < 2 || length > bytes.size() - code - 1) {
        return kNone;
    }
    return code + 1 + length;
}

}  // namespace

std::size_t CountJpegScans(std::string_view bytes, std::size_t stopAfter) {
    if (bytes.size() < 2 || ByteAt(bytes, 0) != kMarkerPrefix ||
        ByteAt(bytes, 1) != kStartOfImage) {
        return 0;
    }
    const std::size_t enough =
        stopAfter == std::numeric_limits<std::size_t>::max() ? stopAfter : stopAfter + 1;
    std::size_t scans = 0;
    std::size_t at = 2;
    while (scans < enough) {
        const std::size_t code = NextMarkerCode(bytes, at);
        if (code == kNone || ByteAt(bytes, code) == kEndOfImage) {
            break;
        }
        at = PastSegment(bytes, code);
        if (at == kNone) {
            break;
        }
        scans += ByteAt(bytes, code) == kStartOfScan ? 1 : 0;
    }
    return scans;
}

}  // namespace kit::sdl
