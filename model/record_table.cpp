/*
 * Opens a file of the data folder, reads its record count and hands each record to the caller's
 * reader, reporting a missing or damaged file through ErrorMng.
 */
#include "model/record_table.h"

#include <cstdio>

#include "engine/error_mng.h"
#include "engine/home_directory.h"
#include "kit/crt.h"

bool ReadRecordFile(const RecordFile& file, const std::function<void(DatReader&)>& readRecord) {
    // The path is relative, so the home directory must be current before the file is opened.
    ReturnToHomeDirectory();
    const std::string path = "data\\" + file.name;
    std::FILE* handle = nullptr;
    if (fopen_s(&handle, path.c_str(), "rb") != 0 || handle == nullptr) {
        ErrorMng::GetInstance().Report(file.openError);
        return false;
    }
    DatReader reader(handle);
    std::int32_t count = 0;
    // The smallest record size bounds the count the reader accepts; the loop then stops at the
    // first failed read.
    reader.ReadCount(count, file.minimumRecordBytes);
    for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
        readRecord(reader);
    }
    std::fclose(handle);
    // A record reader may leave the working directory elsewhere (registering a portrait does).
    ReturnToHomeDirectory();
    if (!reader.Ok()) {
        ErrorMng::GetInstance().Report(file.name + ": " + reader.Reason());
        return false;
    }
    return true;
}
