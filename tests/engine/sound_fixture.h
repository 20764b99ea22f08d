// A fake backend with the twelve sound files on disk, the sound table loaded and fresh music
// and effect players.
#pragma once

#include <string>
#include <vector>

#include "engine/asset_files.h"
#include "engine/bgm_controller.h"
#include "engine/home_directory.h"
#include "engine/se_controller.h"
#include "engine/sound_mng.h"
#include "tests/support/fake_kit.h"
#include "tests/support/process_state.h"

using kit::SoundCall;
using kit::SoundCallKind;

// Sound files on disk, the table loaded, and fresh music and effect players made at a clock
// far from zero.
class SoundFixture : public FakeKitTest {
  protected:
    static constexpr int kStart = 10000;

    SoundFixture() {
        for (const char* file : asset_files::kSounds) {
            WriteFile(std::string("data/sound/") + file);
        }
        RememberHomeDirectory();
        fake().SetClock(kStart);
        // The players are made again on this clock.
        ResetProcessState();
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
