// Loading a data file's table of records by id, with one way of reporting a bad file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/vosh_sp.h"
#include "model/dat_reader.h"

// Where a table of records comes from: a file of the "data" folder, the message that reports it
// missing, and the smallest record it can hold (so that a damaged count is refused up front).
struct RecordFile {
    std::string name;
    std::string openError;
    std::int64_t minimumRecordBytes;
};

// Reads the record count of the file and calls readRecord once per record while the file reads
// well. A file that does not open or that is damaged is reported through ErrorMng; false then.
bool ReadRecordFile(const RecordFile& file, const std::function<void(DatReader&)>& readRecord);

// Reads every record of the file into the table by id, or nothing at all when the file is missing
// or damaged. readRecord gives an empty pointer for a record it could not read.
template <typename Record>
void LoadRecordTable(std::map<std::int32_t, Vosh::sp<Record>>& table, const RecordFile& file,
                     Vosh::sp<Record> (*readRecord)(DatReader&)) {
    std::map<std::int32_t, Vosh::sp<Record>> loaded;
    const bool read = ReadRecordFile(file, [&loaded, readRecord](DatReader& reader) {
        Vosh::sp<Record> record = readRecord(reader);
        if (record) {
            loaded.emplace(record->id, record);
        }
    });
    if (read) {
        table.insert(loaded.begin(), loaded.end());
    }
}
