/*
 * Reads little-endian fields while counting the bytes left, so each read or skip is checked
 * against the file's end before it touches the file. The first failure stores its reason, and
 * every later read or skip then returns false at once, so callers can chain reads with && or test
 * Ok once after a run of them.
 */
#include "model/dat_reader.h"

#include "model/dat_string.h"

namespace {

constexpr const char* kEndsEarly = "ファイルが途中で終わっています";
constexpr const char* kNegativeLength = "文字列の長さが負の値です";
constexpr const char* kLongString = "文字列が2048バイトを超えています";
constexpr const char* kCountTooLarge = "件数がファイルの大きさに合いません";

// Measures from the current position to the end and seeks back. An ftell or seek failure gives 0,
// so every later read fails as ending early.
std::int64_t BytesLeft(std::FILE* file) {
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return 0;
    }
    const long end = std::ftell(file);
    std::fseek(file, start, SEEK_SET);
    return end > start ? end - start : 0;
}

}  // namespace

DatReader::DatReader(std::FILE* file) : file_(file), remaining_(BytesLeft(file)) {}

bool DatReader::Fail(const char* reason) {
    if (reason_.empty()) {
        reason_ = reason;
    }
    return false;
}

bool DatReader::ReadBytes(unsigned char* bytes, std::int64_t count) {
    if (!Ok()) {
        return false;
    }
    if (count > remaining_ || std::fread(bytes, 1, static_cast<std::size_t>(count), file_) !=
                                  static_cast<std::size_t>(count)) {
        return Fail(kEndsEarly);
    }
    remaining_ -= count;
    return true;
}

bool DatReader::ReadInt32(std::int32_t& value) {
    unsigned char bytes[4];
    if (!ReadBytes(bytes, 4)) {
        return false;
    }
    // Builds the value byte by byte so the result is the same on any machine: bytes 01 00 00 00
    // give 1, and FF FF FF FF give -1.
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool DatReader::ReadByte(std::uint8_t& value) {
    return ReadBytes(&value, 1);
}

bool DatReader::ReadString(std::string& text) {
    std::int32_t length = 0;
    if (!ReadInt32(length)) {
        return false;
    }
    if (length < 0) {
        return Fail(kNegativeLength);
    }
    if (length > kDatStringMaxBytes) {
        return Fail(kLongString);
    }
    if (length > remaining_) {
        return Fail(kEndsEarly);
    }
    // The length is at most 2048 here, so every byte is read. The whole length is counted off even
    // when the text stops at an earlier NUL, so the next field stays in step.
    text = ReadDatString(file_, length);
    remaining_ -= length;
    return true;
}

bool DatReader::ReadCount(std::int32_t& count, std::int64_t minimumRecordBytes) {
    if (!ReadInt32(count)) {
        return false;
    }
    if (count <= 0) {
        count = 0;
        return true;
    }
    // Dividing instead of multiplying cannot overflow. With 100 bytes left and records of at least
    // 12, any count above 8 is refused.
    if (count > remaining_ / minimumRecordBytes) {
        return Fail(kCountTooLarge);
    }
    return true;
}

bool DatReader::Skip(std::int64_t bytes) {
    if (!Ok()) {
        return false;
    }
    if (bytes > remaining_ || std::fseek(file_, static_cast<long>(bytes), SEEK_CUR) != 0) {
        return Fail(kEndsEarly);
    }
    remaining_ -= bytes;
    return true;
}
