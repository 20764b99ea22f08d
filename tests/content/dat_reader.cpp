/*
 * Parses the compiled story and source files back into DatEvent, DatLine and DatSource values.
 * ByteCursor walks the bytes, reading 4-byte little-endian ints, single bytes, length-prefixed
 * strings and counted id lists, and throws as soon as a read would pass the end. Each reader takes
 * a record count, reads that many records field by field in file order, then insists that no bytes
 * remain.
 */
#include "tests/content/dat_reader.h"

#include <algorithm>
#include <stdexcept>

namespace content_test {
namespace {

// A cursor over little-endian records that refuses to read past the end.
class ByteCursor {
  public:
    explicit ByteCursor(const std::string& bytes) : bytes_(bytes) {}

    // Assembles byte i shifted left by 8·i, so "\x02\x01\0\0" gives 0x0102 = 258. The cast through
    // unsigned char stops bytes of 0x80 and above from sign-extending.
    std::int32_t Int() {
        Need(4);
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i]))
                     << (8 * i);
        }
        at_ += 4;
        return static_cast<std::int32_t>(value);
    }

    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }

    std::string String() {
        const std::int32_t length = Int();
        if (length < 0) {
            throw std::runtime_error("negative string length");
        }
        Need(static_cast<std::size_t>(length));
        std::string text = bytes_.substr(at_, static_cast<std::size_t>(length));
        at_ += static_cast<std::size_t>(length);
        return text;
    }

    std::vector<std::int32_t> IdList() {
        // A negative count reads as an empty list; Int() is called once, before the ids.
        std::vector<std::int32_t> ids(static_cast<std::size_t>(std::max(Int(), 0)));
        for (std::int32_t& id : ids) {
            id = Int();
        }
        return ids;
    }

    void ExpectEnd() const {
        if (at_ != bytes_.size()) {
            throw std::runtime_error("bytes left after the last record");
        }
    }

  private:
    // at_ never exceeds the size, because every advance is checked first, so the subtraction
    // cannot wrap.
    void Need(std::size_t count) const {
        if (bytes_.size() - at_ < count) {
            throw std::runtime_error("the file ends inside a record");
        }
    }

    // Holds a reference, so the bytes must outlive the cursor, as they do in both readers.
    const std::string& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<DatEvent> ReadStoryBytes(const std::string& bytes) {
    ByteCursor cursor(bytes);
    // A negative count gives no records; any bytes left over then make ExpectEnd throw.
    std::vector<DatEvent> events(static_cast<std::size_t>(std::max(cursor.Int(), 0)));
    for (DatEvent& event : events) {
        event.id = cursor.Int();
        event.soundId = cursor.Int();
        event.name = cursor.String();
        event.sourceA = cursor.Int();
        event.sourceB = cursor.Int();
        event.minimumDay = cursor.Int();
        event.rewardSource = cursor.Int();
        event.prerequisites = cursor.IdList();
        event.markIds = cursor.IdList();
        event.lines.resize(static_cast<std::size_t>(std::max(cursor.Int(), 0)));
        for (DatLine& line : event.lines) {
            line.reserved = cursor.Int();
            line.portraitKey = cursor.String();
            line.text = cursor.String();
        }
    }
    cursor.ExpectEnd();
    return events;
}

std::vector<DatSource> ReadSourceBytes(const std::string& bytes) {
    ByteCursor cursor(bytes);
    std::vector<DatSource> sources(static_cast<std::size_t>(std::max(cursor.Int(), 0)));
    for (DatSource& source : sources) {
        source.id = cursor.Int();
        source.startFlag = cursor.Byte();
        source.category = cursor.String();
        source.title = cursor.String();
        source.text = cursor.String();
    }
    cursor.ExpectEnd();
    return sources;
}

}  // namespace content_test
