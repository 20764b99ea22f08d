/*
 * Loads a fixed table of sound files into handle slots and turns each play request by id into
 * either a music change or an overlapping effect. LoadAll fills handles_ and must run before Play
 * or GetHandle reach loaded sounds. Play hands music to BGMController and effects to SeController.
 */
#include "engine/sound_mng.h"

#include "engine/asset_files.h"
#include "engine/bgm_controller.h"
#include "engine/home_directory.h"
#include "engine/se_controller.h"
#include "kit/kit.h"
#include "kit/win32.h"

namespace {

struct TableFile {
    int entry;
    const char* fileName;
};

constexpr TableFile kFiles[] = {
    {SoundMng::kSuccessSe, asset_files::kSuccessSound},
    {SoundMng::kFailureSe, asset_files::kFailureSound},
    {SoundMng::kConfirmSe, asset_files::kConfirmSound},
    {SoundMng::kRefuseSe, asset_files::kRefuseSound},
    {SoundMng::kDayAdvanceSe, asset_files::kDayAdvanceSound},
    {SoundMng::kBgmB001, asset_files::kMusicB001},
    {SoundMng::kBgmB002, asset_files::kMusicB002},
    {SoundMng::kBgmB003, asset_files::kMusicB003},
    {SoundMng::kBgmB004, asset_files::kMusicB004},
    {SoundMng::kBgmB005, asset_files::kMusicB005},
    {SoundMng::kBgmB006, asset_files::kMusicB006},
    {SoundMng::kBgmB007, asset_files::kMusicB007},
};

// The music entries that ids 1 to 4 switch to.
constexpr int kMusicOfId[] = {0, SoundMng::kBgmB006, SoundMng::kBgmB007, SoundMng::kBgmB001,
                              SoundMng::kBgmB002};

}  // namespace

SoundMng& SoundMng::GetInstance() {
    static SoundMng instance;
    return instance;
}

SoundMng::SoundMng() = default;

SoundMng::~SoundMng() = default;

void SoundMng::LoadAll() {
    SelectSoundStorage(0);
    // Entries 0 to 4 have no file in the table and stay 0; id 0 still plays handle 0 as an effect.
    for (int entry = 0; entry < kSuccessSe; ++entry) {
        handles_[entry] = 0;
    }
    for (const TableFile& file : kFiles) {
        // The working directory is set again before every file, so each load starts in data\sound.
        ReturnToHomeDirectory();
        SetCurrentDirectoryA("data\\sound");
        handles_[file.entry] = LoadSoundFile(file.fileName, 3, -1);
    }
    // Loop starts are set in a second pass, once every handle exists; a LoopStartOf result of 0
    // means none is set.
    for (const TableFile& file : kFiles) {
        const int loopStart = asset_files::LoopStartOf(file.fileName);
        if (loopStart != 0) {
            SetSoundLoopStart(loopStart, handles_[file.entry]);
        }
    }
}

void SoundMng::Play(int id) {
    if (id < 0 || id >= kEntryCount) {
        return;
    }
    // Ids go through kMusicOfId: id 3 picks kBgmB001, so the music switches to handles_[10].
    if (id >= 1 && id <= 4) {
        BGMController::GetInstance().GetImpl().ChangeBGM(handles_[kMusicOfId[id]]);
        return;
    }
    SeController::GetInstance().Play(handles_[id]);
}

void SoundMng::StopBGM() {
    BGMController::GetInstance().GetImpl().StopAll();
}

int SoundMng::GetHandle(int entry) const {
    if (entry < 0 || entry >= kEntryCount) {
        return -1;
    }
    return handles_[entry];
}
