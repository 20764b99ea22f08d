/*
 * Saves and loads games and the config file and finds the newest save, all through SaveMng's one
 * file pointer. Saves go through WriteReplacing, which has kit::ReplaceFile write a replacement
 * while file points at it, so the save and config writers only write to file. A load first runs
 * CheckSaveFile over the whole file and only then rewinds and lets PlayerMng and EventList read
 * it. Save files live in data\save and config.ini in the home directory, so each method sets the
 * working directory first.
 */
#include "model/save_mng.h"

#include <cstdint>

#include "engine/config_mng.h"
#include "engine/file_dialogs.h"
#include "engine/home_directory.h"
#include "kit/crt.h"
#include "kit/encoding.h"
#include "kit/file_replace.h"
#include "kit/log.h"
#include "kit/win32.h"
#include "model/config_read_log.h"
#include "model/dat_reader.h"
#include "model/dat_writer.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/save_file_check.h"

namespace {

constexpr const char* kConfigFileName = "config.ini";

void ChangeToSaveFolder() {
    ReturnToHomeDirectory();
    // The folder is relative to the home directory, which is why that is made current first.
    SetCurrentDirectoryA("data\\save");
}

// File names are Shift-JIS; the log is UTF-8 and stays in the home directory by itself.
void LogInUtf8(const std::string& line) {
    // A line that does not convert is logged as it is.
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
    // An empty name writes nothing and returns false without touching config.ini.
    const bool written = !fileName.empty() && WriteReplacing(fileName, [this] {
        playerMng->Save(file);
        eventList->Save(file);
    });
    if (written) {
        SaveConfig();
    }
    // SaveConfig moved to the home directory, so this leaves the save folder current again.
    ChangeToSaveFolder();
    return written;
}

bool SaveMng::Load(std::string fileName) {
    ChangeToSaveFolder();
    if (fileName.empty() || fopen_s(&file, fileName.c_str(), "rb") != 0 || file == nullptr) {
        // file is cleared so that it is null whenever no load is in progress.
        file = nullptr;
        return false;
    }
    const SaveFileVerdict verdict = CheckSaveFile(file, sourceList->sources, eventList->eventData);
    if (verdict.refusal.empty()) {
        // CheckSaveFile read to the end; the loaders read again from the start.
        std::rewind(file);
        playerMng->Load(file);
        eventList->Load(file);
    }
    std::fclose(file);
    file = nullptr;
    if (!verdict.refusal.empty()) {
        LogInUtf8("save file not loaded: " + fileName + ": " + verdict.refusal);
    } else if (verdict.extraBytes > 0) {
        LogInUtf8("save file loaded, the " + std::to_string(verdict.extraBytes) +
                  " bytes after its last record were not read: " + fileName);
    }
    return verdict.refusal.empty();
}

bool SaveMng::SaveWithDialog() {
    ReturnToHomeDirectory();
    InitSaveFileDialog();
    ShowSaveFileDialog();
    // Save refuses an empty path, so a path left empty saves nothing.
    return Save(saveFilePath);
}

bool SaveMng::LoadWithDialog() {
    ReturnToHomeDirectory();
    InitOpenFileDialog();
    if (GetOpenFileNameA(&openFileDialog) == 0) {
        // A cancelled dialog empties the path, which Load then refuses without changing anything.
        loadFilePath[0] = '\0';
    }
    return Load(loadFilePath);
}

bool SaveMng::SaveConfig() {
    ReturnToHomeDirectory();
    ConfigMng& config = ConfigMng::GetInstance();
    // The values are written in the order LoadConfig reads them back.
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
    ConfigReadLog log(kConfigFileName, reader.Remaining());
    std::int32_t value = 0;
    std::uint8_t hint = 0;
    // Each value is read in turn; log.Read records it and says whether to take it, so an unusable
    // value keeps the old setting while the reading goes on.
    bool read = reader.ReadInt32(value);
    if (log.Read("text speed", read, value, ConfigMng::IsUsableTextSpeed(value))) {
        config.textSpeed = value;
    }
    read = reader.ReadInt32(value);
    if (log.Read("volume", read, value, ConfigMng::IsUsableVolume(value))) {
        config.SetVolume(value);
    }
    read = reader.ReadByte(hint);
    // Any byte is usable for a hint; nonzero means on.
    if (log.Read("combination hint", read, hint, true)) {
        config.combinationHint = hint != 0;
    }
    read = reader.ReadByte(hint);
    if (log.Read("keyword hint", read, hint, true)) {
        config.keywordHint = hint != 0;
    }
    std::fclose(file);
    file = nullptr;
    if (log.Noteworthy(reader.Remaining())) {
        LogInUtf8(log.Line(reader.Remaining()));
    }
}

std::string SaveMng::FindNewestSave() {
    ChangeToSaveFolder();
    // kept holds the newest file seen so far; the first match starts it.
    WIN32_FIND_DATAA kept{};
    const HANDLE search = FindFirstFileA("*.sav", &kept);
    if (search == INVALID_HANDLE_VALUE) {
        return "";
    }
    WIN32_FIND_DATAA next{};
    while (FindNextFileA(search, &next)) {
        // Only a strictly newer write time replaces it, so among equal times the one found first
        // is kept.
        if (CompareFileTime(&next.ftLastWriteTime, &kept.ftLastWriteTime) > 0) {
            kept = next;
        }
    }
    FindClose(search);
    // The name is relative to the save folder, which stays current.
    return kept.cFileName;
}

bool SaveMng::WriteReplacing(const std::string& path, const std::function<void()>& writer) {
    const kit::ReplaceOutcome outcome =
        kit::ReplaceFile(path.c_str(), [this, &writer](std::FILE* opened) {
            // file points at the replacement only while the writer runs, so writers reach it
            // through file.
            file = opened;
            writer();
            file = nullptr;
        });
    switch (outcome) {
        case kit::ReplaceOutcome::Replaced:
            return true;
        case kit::ReplaceOutcome::NotCreated:
            LogInUtf8("cannot open for writing: " + path);
            break;
        case kit::ReplaceOutcome::WriteFailed:
            LogInUtf8("write failed, the previous file is kept: " + path);
            break;
        case kit::ReplaceOutcome::NotReplaced:
            LogInUtf8("cannot replace, the previous file is kept: " + path);
            break;
    }
    return false;
}
