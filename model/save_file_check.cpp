/*
 * Walks a save file in its packed order without keeping anything: the header, three deduction
 * slots, the history pairs, the owned sources and the events. The readers only gather the source
 * and event ids the file names. JudgeValues then checks the day and points against PlayerMng's
 * limits and looks every gathered id up in the loaded tables. A read failure takes precedence over
 * any value check, and the bytes left after the last record are handed back for the caller to log.
 */
#include "model/save_file_check.h"

#include <vector>

#include "model/dat_reader.h"
#include "model/player_mng.h"
#include "model/save_file_layout.h"

namespace {

// The ids a save file names, gathered before any of them is looked up.
struct NamedIds {
    std::vector<std::int32_t> sources;
    std::vector<std::int32_t> events;
};

void ReadSlot(DatReader& reader, NamedIds& named) {
    std::int32_t first = 0;
    std::int32_t second = 0;
    // A short read adds nothing; the failure is left to CheckSaveFile's Ok check.
    if (!reader.ReadInt32(first) || !reader.ReadInt32(second)) {
        return;
    }
    // A free slot holds -1 twice; a used one holds two sources.
    if (first != -1 || second != -1) {
        named.sources.push_back(first);
        named.sources.push_back(second);
    }
}

void ReadHistory(DatReader& reader, NamedIds& named) {
    std::int32_t count = 0;
    // Each history entry is two ids, kPairBytes long, which bounds the count the reader accepts.
    reader.ReadCount(count, SaveFileLayout::kPairBytes);
    for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
        std::int32_t first = 0;
        std::int32_t second = 0;
        if (reader.ReadInt32(first) && reader.ReadInt32(second)) {
            named.sources.push_back(first);
            named.sources.push_back(second);
        }
    }
}

// The owned sources and the events: an id and a flag byte each.
void ReadIdsWithFlags(DatReader& reader, std::int64_t entryBytes, std::vector<std::int32_t>& ids) {
    std::int32_t count = 0;
    reader.ReadCount(count, entryBytes);
    for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
        std::int32_t id = 0;
        std::uint8_t flag = 0;
        // Only the id is kept; the flag byte is read just to step past it.
        if (reader.ReadInt32(id) && reader.ReadByte(flag)) {
            ids.push_back(id);
        }
    }
}

template <class Table>
bool HoldsAll(const Table& table, const std::vector<std::int32_t>& ids, std::int32_t& missing) {
    for (const std::int32_t id : ids) {
        // The first absent id is reported; for ids {3, 7} with only 3 in the table, missing
        // becomes 7.
        if (table.count(id) == 0) {
            missing = id;
            return false;
        }
    }
    return true;
}

std::string JudgeValues(std::int32_t day, std::int32_t points, const NamedIds& named,
                        const SourceTable& sources, const EventTable& events) {
    if (day < 1 || day > PlayerMng::kLastDay) {
        return "日数" + std::to_string(day) + "はありえない値です";
    }
    if (points < 0 || points > PlayerMng::kPointsPerDay) {
        return "推理ポイント" + std::to_string(points) + "はありえない値です";
    }
    std::int32_t missing = 0;
    if (!HoldsAll(sources, named.sources, missing)) {
        return "資料ID" + std::to_string(missing) + "はsourcedata.datにありません";
    }
    if (!HoldsAll(events, named.events, missing)) {
        return "イベントID" + std::to_string(missing) + "はeventdata.datにありません";
    }
    // An empty text means the file can be loaded.
    return "";
}

}  // namespace

SaveFileVerdict CheckSaveFile(std::FILE* file, const SourceTable& sources,
                              const EventTable& events) {
    DatReader reader(file);
    std::int32_t day = 0;
    std::int32_t points = 0;
    std::uint8_t startConversation = 0;
    NamedIds named;
    reader.ReadInt32(day);
    reader.ReadInt32(points);
    reader.ReadByte(startConversation);
    // Three slots follow the header, which gives kPlayerHeaderBytes: 4 + 4 + 1 + 3 × 8 = 33.
    for (int slot = 0; slot < 3; ++slot) {
        ReadSlot(reader, named);
    }
    ReadHistory(reader, named);
    ReadIdsWithFlags(reader, SaveFileLayout::kOwnedSourceBytes, named.sources);
    ReadIdsWithFlags(reader, SaveFileLayout::kEventBytes, named.events);
    if (!reader.Ok()) {
        // A damaged file reports no extra bytes.
        return {reader.Reason(), 0};
    }
    return {JudgeValues(day, points, named, sources, events), reader.Remaining()};
}
