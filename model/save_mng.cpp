#include "model/save_mng.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "app/home_directory.h"
#include "engine/config_mng.h"
#include "engine/file_dialogs.h"
#include "kit/crt.h"
#include "kit/encoding.h"
#include "kit/log.h"
#include "kit/path.h"
#include "kit/win32.h"
#include "model/dat_reader.h"
#include "model/dat_writer.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/save_file_layout.h"

namespace {

constexpr const char* kConfigFileName = "config.ini";

void ChangeToSaveFolder() {
    ReturnToHomeDirectory();
    SetCurrentDirectoryA("data\\save");
}

bool IsTextSpeed(std::int32_t speed) {
    return speed == 0 || speed == 3 || speed == 6 || speed == 10;
}

bool IsVolume(std::int32_t volume) {
    return volume >= 0 && volume <= 255;
}

// File names are Shift-JIS; the log is UTF-8 and stays in the home directory by itself.
void LogFromHome(const std::string& line) {
    kit::Log(kit::SjisToUtf8(line).value_or(line));
}

}  // namespace

SaveMng& SaveMng::GetInstance() {
    static SaveMng instance;
    return instance;
}

SaveMng::SaveMng() = default;

SaveMng::~SaveMng() = default;

bool SaveMng::Save(std::string fileName) {
    ChangeToSaveFolder();
    const bool written = !fileName.empty() && WriteReplacing(fileName, [this] {
        playerMng->Save(file);
        eventList->Save(file);
    });
    if (written) {
        SaveConfig();
    }
    ChangeToSaveFolder();
    return written;
}

bool SaveMng::Load(std::string fileName) {
    ChangeToSaveFolder();
    if (fileName.empty() || fopen_s(&file, fileName.c_str(), "rb") != 0 || file == nullptr) {
        file = nullptr;
        return false;
    }
    const bool whole = IsWholeSaveFile(fileName);
    if (whole) {
        std::rewind(file);
        playerMng->Load(file);
        eventList->Load(file);
    }
    std::fclose(file);
    file = nullptr;
    return whole;
}

bool SaveMng::IsWholeSaveFile(const std::string& fileName) {
    DatReader reader(file);
    std::int32_t count = 0;
    reader.Skip(SaveFileLayout::kPlayerHeaderBytes);
    for (const std::int64_t entryBytes :
         {SaveFileLayout::kPairBytes, SaveFileLayout::kOwnedSourceBytes,
          SaveFileLayout::kEventBytes}) {
        if (reader.ReadCount(count, entryBytes)) {
            reader.Skip(count * entryBytes);
        }
    }
    if (reader.ExpectEnd()) {
        return true;
    }
    LogFromHome("save file not loaded: " + fileName + ": " + reader.Reason());
    return false;
}

bool SaveMng::SaveWithDialog() {
    ReturnToHomeDirectory();
    InitSaveFileDialog();
    ShowSaveFileDialog();
    return Save(saveFilePath);
}

bool SaveMng::LoadWithDialog() {
    ReturnToHomeDirectory();
    InitOpenFileDialog();
    if (GetOpenFileNameA(&openFileDialog) == 0) {
        loadFilePath[0] = '\0';
    }
    return Load(loadFilePath);
}

bool SaveMng::SaveConfig() {
    ReturnToHomeDirectory();
    ConfigMng& config = ConfigMng::GetInstance();
    return WriteReplacing(kConfigFileName, [this, &config] {
        WriteInt32(file, config.textSpeed);
        WriteInt32(file, config.volume);
        WriteFlag(file, config.combinationHint);
        WriteFlag(file, config.keywordHint);
    });
}

void SaveMng::LoadConfig() {
    ReturnToHomeDirectory();
    if (fopen_s(&file, kConfigFileName, "rb") != 0 || file == nullptr) {
        file = nullptr;
        return;
    }
    ConfigMng& config = ConfigMng::GetInstance();
    DatReader reader(file);
    std::int32_t textSpeed = 0;
    std::int32_t volume = 0;
    std::uint8_t hint = 0;
    if (reader.ReadInt32(textSpeed) && IsTextSpeed(textSpeed)) {
        config.textSpeed = textSpeed;
    }
    if (reader.ReadInt32(volume) && IsVolume(volume)) {
        config.SetVolume(volume);
    }
    if (reader.ReadByte(hint)) {
        config.combinationHint = hint != 0;
    }
    if (reader.ReadByte(hint)) {
        config.keywordHint = hint != 0;
    }
    std::fclose(file);
    file = nullptr;
}

std::string SaveMng::FindNewestSave() {
    ChangeToSaveFolder();
    WIN32_FIND_DATAA kept{};
    const HANDLE search = FindFirstFileA("*.sav", &kept);
    if (search == INVALID_HANDLE_VALUE) {
        return "";
    }
    WIN32_FIND_DATAA next{};
    while (FindNextFileA(search, &next)) {
        if (CompareFileTime(&next.ftLastWriteTime, &kept.ftLastWriteTime) > 0) {
            kept = next;
        }
    }
    FindClose(search);
    return kept.cFileName;
}

bool SaveMng::WriteReplacing(const std::string& path, const std::function<void()>& writer) {
    const std::string partPath = path + ".part";
    if (fopen_s(&file, partPath.c_str(), "wb") != 0 || file == nullptr) {
        file = nullptr;
        LogFromHome("cannot open for writing: " + partPath);
        return false;
    }
    writer();
    const bool writeFailed = std::ferror(file) != 0;
    const bool closeFailed = std::fclose(file) != 0;
    file = nullptr;
    std::error_code error;
    const std::filesystem::path part(kit::ToSystemPath(partPath.c_str()));
    if (writeFailed || closeFailed) {
        std::filesystem::remove(part, error);
        LogFromHome("write failed, the previous file is kept: " + path);
        return false;
    }
    std::filesystem::rename(part, kit::ToSystemPath(path.c_str()), error);
    if (error) {
        std::filesystem::remove(part, error);
        LogFromHome("cannot replace, the previous file is kept: " + path);
        return false;
    }
    return true;
}
