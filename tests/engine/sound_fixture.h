// A fake backend with the twelve sound files on disk, the sound table loaded and fresh music
// and effect players.
#pragma once

#include <string>
#include <vector>

#include "app/home_directory.h"
#include "engine/bgm_controller.h"
#include "engine/config_mng.h"
#include "engine/se_controller.h"
#include "engine/sound_mng.h"
#include "tests/support/fake_kit.h"

using kit::SoundCall;
using kit::SoundCallKind;

inline const char* const kSoundFiles[] = {
    "S002.ogg",   "S005.ogg",        "S006.ogg",        "S007.ogg",
    "S008.ogg",   "B001+518824.ogg", "B002+352800.ogg", "B003+0.ogg",
    "B004+0.ogg", "B005+92482.ogg",  "B006+432982.ogg", "B007+88200.ogg",
};

// Sound files on disk, the table loaded, and fresh music and effect players made at a clock
// far from zero.
class SoundFixture : public FakeKitTest {
  protected:
    static constexpr int kStart = 10000;

    SoundFixture() {
        for (const char* file : kSoundFiles) {
            WriteFile(std::string("data/sound/") + file);
        }
        RememberHomeDirectory();
        fake().SetClock(kStart);
        delete BGMController::instance;
        BGMController::instance = nullptr;
        delete SeController::instance;
        SeController::instance = nullptr;
        ConfigMng::GetInstance().SetVolume(255);
        SoundMng::GetInstance().LoadAll();
        fake().ClearSoundCalls();
    }

    static SoundMng& Sounds() { return SoundMng::GetInstance(); }
    static BGMController_Impl& Music() { return BGMController::GetInstance().GetImpl(); }
    static int Handle(int entry) { return SoundMng::GetInstance().GetHandle(entry); }

    // The level that the last SetLevel call since the last ClearSoundCalls gave the sound.
    int LastLevel(int sound) {
        int level = -1;
        for (const SoundCall& call : fake().soundCalls()) {
            if (call.kind == SoundCallKind::SetLevel && call.sound == sound) {
                level = call.value;
            }
        }
        return level;
    }
    bool WasHalted(int sound) {
        for (const SoundCall& call : fake().soundCalls()) {
            if (call.kind == SoundCallKind::Halt && call.sound == sound) {
                return true;
            }
        }
        return false;
    }

    // Runs frames well past the end of a fade (which takes 55 frames of 16 ms).
    void FinishFade() {
        for (int frame = 0; frame < 100; ++frame) {
            fake().AdvanceClock(16);
            Music().Update();
        }
    }
};
