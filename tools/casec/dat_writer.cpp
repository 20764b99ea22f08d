/*
 * Lays out CaseData as the binary files the game reads. Each file starts with its record count,
 * every integer is four bytes with the low byte first, and every text is a four-byte byte length
 * followed by its Shift JIS bytes. The writer fills one buffer, out_, which each File call clears
 * and then moves out, so one writer can produce file after file.
 */
#include "tools/casec/dat_writer.h"

#include <stdexcept>
#include <utility>

namespace casec {

std::string DatWriter::StoryFileBytes(const StoryFile& file) {
    out_.clear();
    PutInt(static_cast<std::int32_t>(file.events.size()));
    for (const StoryEvent& event : file.events) {
        PutEvent(event);
    }
    return std::move(out_);
}

std::string DatWriter::SourceFileBytes(const SourceFile& file) {
    out_.clear();
    PutInt(static_cast<std::int32_t>(file.sources.size()));
    for (const CaseSource& source : file.sources) {
        PutInt(source.id.value);
        PutByte(source.startFlag ? 1 : 0);
        PutString(source.category.value);
        PutString(source.title.value);
        PutString(source.text.value);
    }
    return std::move(out_);
}

void DatWriter::PutInt(std::int32_t value) {
    // The cast to unsigned keeps the shifts defined for negatives: -1 becomes FF FF FF FF and 258
    // becomes 02 01 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out_.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
}

void DatWriter::PutByte(std::uint8_t value) {
    out_.push_back(static_cast<char>(value));
}

void DatWriter::PutString(const std::string& utf8) {
    const SjisResult sjis = converter_.Convert(utf8);
    if (!sjis.ok) {
        // A text that fails to convert throws instead of being written, so the output never holds
        // a length without its bytes.
        throw std::logic_error("an unchecked text reached the writer");
    }
    // The length counts Shift JIS bytes: a two-kanji name is 4 here though 6 in UTF-8.
    PutInt(static_cast<std::int32_t>(sjis.bytes.size()));
    out_ += sjis.bytes;
}

void DatWriter::PutIdList(const std::vector<Located<std::int32_t>>& ids) {
    PutInt(static_cast<std::int32_t>(ids.size()));
    for (const Located<std::int32_t>& id : ids) {
        PutInt(id.value);
    }
}

void DatWriter::PutEvent(const StoryEvent& event) {
    PutInt(event.id.value);
    PutInt(event.soundId.value);
    // The order of these calls is the record layout; the name comes after the sound id, unlike the
    // order of the fields in StoryEvent.
    PutString(event.name.value);
    PutInt(event.sourceA.value);
    PutInt(event.sourceB.value);
    PutInt(event.minimumDay.value);
    PutInt(event.rewardSource.value);
    PutIdList(event.prerequisites);
    PutIdList(event.markIds);
    PutInt(static_cast<std::int32_t>(event.lines.size()));
    for (const StoryLine& line : event.lines) {
        PutInt(0);  // the reserved field of a line
        PutString(line.portraitKey.value);
        PutString(line.text.value);
    }
}

}  // namespace casec
