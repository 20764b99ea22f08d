// Reading the packed little-endian fields of data and save files; damaged files are refused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Reads the packed little-endian fields of a data or save file and keeps the first reason it
// could not, so that a damaged file is refused instead of being read out of step.
class DatReader {
  public:
    // Reads from the file's current position to its end.
    explicit DatReader(std::FILE* file);

    bool ReadInt32(std::int32_t& value);
    bool ReadByte(std::uint8_t& value);
    // An int32 byte length, then the string's bytes (ReadDatString).
    bool ReadString(std::string& text);
    // A record count: 0 or less gives 0. Refused when that many records of at least
    // minimumRecordBytes each cannot fit in the bytes left, so no absurd count is looped over.
    bool ReadCount(std::int32_t& count, std::int64_t minimumRecordBytes);
    bool Skip(std::int64_t bytes);
    // Bytes left after the fields read so far.
    std::int64_t Remaining() const { return remaining_; }

    bool Ok() const { return reason_.empty(); }
    // Why the file was refused (Shift-JIS); empty while it reads well.
    const std::string& Reason() const { return reason_; }

  private:
    bool Fail(const char* reason);
    bool ReadBytes(unsigned char* bytes, std::int64_t count);

    std::FILE* file_;
    std::int64_t remaining_;
    std::string reason_;
};
