// Lays a checked case out in the game's data file formats: little-endian records with
// int32 length-prefixed Shift-JIS strings.
#pragma once

#include <cstdint>
#include <string>

#include "tools/casec/case_data.h"
#include "tools/casec/sjis_converter.h"

namespace casec {

// Serialises story and source files byte for byte as the game reads them.
class DatWriter {
  public:
    explicit DatWriter(SjisConverter& converter) : converter_(converter) {}

    // A story file: the event count, then each event with its lists and lines.
    std::string StoryFileBytes(const StoryFile& file);
    // The source file: the source count, then each source's id, start flag and three texts.
    std::string SourceFileBytes(const SourceFile& file);

  private:
    void PutInt(std::int32_t value);
    void PutByte(std::uint8_t value);
    void PutString(const std::string& utf8);
    void PutIdList(const std::vector<Located<std::int32_t>>& ids);
    void PutEvent(const StoryEvent& event);

    SjisConverter& converter_;
    std::string out_;
};

}  // namespace casec
