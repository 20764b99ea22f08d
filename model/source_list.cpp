/*
 * Loads sourcedata.dat into the id table through LoadRecordTable with ReadSource as the record
 * reader, then serves lookups by id, copies the start sources into another table and clears the
 * new marks.
 */
#include "model/source_list.h"

#include "engine/error_mng.h"
#include "model/dat_reader.h"
#include "model/record_table.h"

namespace {

// The smallest source record: an id, the start flag and three empty strings.
constexpr std::int64_t kMinimumSourceBytes = 17;

}  // namespace

SourceList::SourceList() = default;

SourceList::~SourceList() = default;

void SourceList::Load() {
    LoadRecordTable(
        sources,
        RecordFile{"sourcedata.dat", "sourcedata.datが開けませんでした", kMinimumSourceBytes},
        &ReadSource);
}

Vosh::sp<Source> SourceList::ReadSource(DatReader& reader) {
    // A record that fails part-way gives an empty pointer, which LoadRecordTable skips; the reader
    // stays failed, so the load stops there.
    Vosh::sp<Source> source(new Source);
    std::uint8_t startFlag = 0;
    if (!reader.ReadInt32(source->id) || !reader.ReadByte(startFlag) ||
        !reader.ReadString(source->category) || !reader.ReadString(source->title) ||
        !reader.ReadString(source->text)) {
        return Vosh::sp<Source>();
    }
    source->startFlag = startFlag != 0;
    return source;
}

Vosh::sp<Source> SourceList::GetSource(std::int32_t id) {
    const auto found = sources.find(id);
    if (found == sources.end()) {
        // A missing id is reported through ErrorMng and an empty pointer is returned, so callers
        // must test it.
        ErrorMng::GetInstance().Report("指定されたIDの資料が見つかりませんでした");
        return Vosh::sp<Source>();
    }
    return found->second;
}

void SourceList::CopyStartSources(SourceTable& owned) {
    for (const auto& [id, source] : sources) {
        if (source->startFlag) {
            // emplace keeps a source that owned already holds under that id.
            owned.emplace(id, source);
        }
    }
}

void SourceList::ClearNewMarks() {
    for (auto& [id, source] : sources) {
        source->newMark = false;
    }
}
