#include "engine/sound_mng.h"

#include "app/home_directory.h"
#include "engine/bgm_controller.h"
#include "engine/se_controller.h"
#include "kit/kit.h"
#include "kit/win32.h"

namespace {

struct TableFile {
    int entry;
    const char* fileName;
    int loopStart;  // samples; 0 loops from the beginning
};

constexpr TableFile kFiles[] = {
    {5, "S002.ogg", 0},
    {6, "S005.ogg", 0},
    {7, "S006.ogg", 0},
    {8, "S007.ogg", 0},
    {9, "S008.ogg", 0},
    {10, "B001+518824.ogg", 518824},
    {11, "B002+352800.ogg", 352800},
    {12, "B003+0.ogg", 0},
    {13, "B004+0.ogg", 0},
    {14, "B005+92482.ogg", 92482},
    {15, "B006+432982.ogg", 432982},
    {16, "B007+88200.ogg", 88200},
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
    for (int entry = 0; entry < kSuccessSe; ++entry) {
        handles_[entry] = 0;
    }
    for (const TableFile& file : kFiles) {
        ReturnToHomeDirectory();
        SetCurrentDirectoryA("data\\sound");
        handles_[file.entry] = LoadSoundFile(file.fileName, 3, -1);
    }
    for (const TableFile& file : kFiles) {
        if (file.loopStart != 0) {
            SetSoundLoopStart(file.loopStart, handles_[file.entry]);
        }
    }
}

void SoundMng::Play(int id) {
    if (id < 0 || id >= kEntryCount) {
        return;
    }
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
