#include "model/source_list.h"

#include <cstdio>

#include "app/home_directory.h"
#include "engine/error_mng.h"
#include "kit/crt.h"
#include "model/dat_reader.h"

namespace {

// The smallest source record: an id, the start flag and three empty strings.
constexpr std::int64_t kMinimumSourceBytes = 17;

}  // namespace

SourceList::SourceList() = default;

SourceList::~SourceList() = default;

void SourceList::Load() {
    ReturnToHomeDirectory();
    std::FILE* file = nullptr;
    if (fopen_s(&file, "data\\sourcedata.dat", "rb") != 0 || file == nullptr) {
        ErrorMng::GetInstance().Report("sourcedata.datが開けませんでした");
        return;
    }
    DatReader reader(file);
    SourceTable loaded;
    std::int32_t count = 0;
    reader.ReadCount(count, kMinimumSourceBytes);
    for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
        Vosh::sp<Source> source = ReadSource(reader);
        if (source) {
            loaded.emplace(source->id, source);
        }
    }
    std::fclose(file);
    if (!reader.Ok()) {
        ErrorMng::GetInstance().Report("sourcedata.dat: " + reader.Reason());
        return;
    }
    sources.insert(loaded.begin(), loaded.end());
}

Vosh::sp<Source> SourceList::ReadSource(DatReader& reader) {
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
        ErrorMng::GetInstance().Report("指定されたIDの資料が見つかりませんでした");
        return Vosh::sp<Source>();
    }
    return found->second;
}

void SourceList::CopyStartSources(SourceTable& owned) {
    for (const auto& [id, source] : sources) {
        if (source->startFlag) {
            owned.emplace(id, source);
        }
    }
}

void SourceList::ClearNewMarks() {
    for (auto& [id, source] : sources) {
        source->newMark = false;
    }
}
