/*
 * Tests the sound table, the music controller and the effect player on the fake backend, starting
 * from SoundFixture's loaded table at clock 10000. SoundMng::LoadAll fills the entries from
 * data/sound and sets loop starts. Play sends ids 1 to 4 to BGMController, which cross-fades a
 * current and an old track in Update, and effect ids such as kConfirmSe to SeController, which
 * sounds each play on a clone listed in Copies. Most tests clear the recorded calls, act, then
 * compare the exact call list, so the order of Halt, SetLevel and Start is checked too. The clock
 * is moved by hand, since both fade ticks and effect spacing are measured on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bgm_controller.h"
#include "engine/config_mng.h"
#include "engine/home_directory.h"
#include "engine/se_controller.h"
#include "engine/sound_mng.h"
#include "kit/win32.h"
#include "tests/engine/sound_fixture.h"
#include "tests/support/fake_kit.h"

namespace {

// The files of the sound table's entries 5 to 16, as the game must load them.
const char* const kSoundFiles[] = {
    "S002.ogg",   "S005.ogg",        "S006.ogg",        "S007.ogg",
    "S008.ogg",   "B001+518824.ogg", "B002+352800.ogg", "B003+0.ogg",
    "B004+0.ogg", "B005+92482.ogg",  "B006+432982.ogg", "B007+88200.ogg",
};

using SoundTest = SoundFixture;

// Loads a second time from another working directory with S008.ogg deleted. This checks that paths
// are built from the home directory and that a missing file empties only its own entry.
TEST_F(SoundTest, LoadAllFillsTheTableFromTheSoundFolderWithTheLoopStarts) {
    fake().ClearSoundCalls();
    WriteFile("elsewhere/x");
    SetCurrentDirectoryA("elsewhere");
    std::remove((tempDir() / "data/sound/S008.ogg").c_str());
    Sounds().LoadAll();

    // Entries 0 to 4 have no file and keep handle 0.
    for (int entry = 0; entry < 5; ++entry) {
        EXPECT_EQ(Handle(entry), 0) << entry;
    }
    EXPECT_EQ(Handle(SoundMng::kDayAdvanceSe), -1) << "a missing file leaves its entry -1";
    std::vector<int> handles;
    for (int entry = 5; entry < SoundMng::kEntryCount; ++entry) {
        if (entry != SoundMng::kDayAdvanceSe) {
            ASSERT_GE(Handle(entry), kit::FakeBackend::kFirstSound) << entry;
            EXPECT_NE(fake().sound(Handle(entry))->path.find(kSoundFiles[entry - 5]),
                      std::string::npos)
                << entry;
        }
    }
    // The fake records every load attempt: 12 from the fixture and 12 here, the deleted file
    // included. Indexes 12 to 23 are therefore this call's attempts, in table order.
    const std::vector<kit::FakeLoad>& loads = fake().soundLoads();
    ASSERT_EQ(loads.size(), 24u) << "the fixture's table and this one";
    for (std::size_t i = 12; i < loads.size(); ++i) {
        EXPECT_EQ(std::filesystem::path(loads[i].fullPath),
                  tempDir() / "data/sound" / kSoundFiles[i - 12]);
    }
    // Entries outside 0 to 16 answer -1.
    EXPECT_EQ(Handle(-1), -1);
    EXPECT_EQ(Handle(17), -1);

    struct Loop {
        int entry;
        int samples;
    };
    // The loop start is the number after the + in the file name, so B001+518824.ogg at entry 10
    // gets 518824. B003+0 and B004+0 at entries 12 and 13, and the S files, get no SetLoopStart
    // call.
    const Loop loops[] = {{10, 518824}, {11, 352800}, {14, 92482}, {15, 432982}, {16, 88200}};
    std::vector<SoundCall> expected;
    for (const Loop& loop : loops) {
        expected.push_back({SoundCallKind::SetLoopStart, Handle(loop.entry), loop.samples});
    }
    std::vector<SoundCall> seen;
    for (const SoundCall& call : fake().soundCalls()) {
        if (call.kind == SoundCallKind::SetLoopStart) {
            seen.push_back(call);
        }
    }
    // Compared as a list, so the calls must also come in entry order.
    EXPECT_EQ(seen, expected);
}

TEST_F(SoundTest, PlayMapsIdsToMusicAndEffectsAndIgnoresIdsOutsideTheTable) {
    struct Case {
        int id;
        int musicEntry;  // -1: plays as an effect or not at all
    };
    // Music ids do not follow entry order: id 1 plays entry 15, and id 3 plays entry 10.
    const Case music[] = {{1, 15}, {2, 16}, {3, 10}, {4, 11}};
    for (const Case& c : music) {
        Sounds().Play(c.id);
        EXPECT_EQ(Music().CurrentTrack(), Handle(c.musicEntry)) << c.id;
    }

    // The 100 ms keeps this play clear of the 60 ms effect spacing, which is measured from when
    // the player was made.
    fake().AdvanceClock(100);
    fake().ClearSoundCalls();
    Sounds().Play(SoundMng::kConfirmSe);
    ASSERT_EQ(SeController::GetInstance().Copies().size(), 1u);
    EXPECT_EQ(fake().sound(SeController::GetInstance().Copies()[0])->cloneOf,
              Handle(SoundMng::kConfirmSe));

    fake().ClearSoundCalls();
    // Ids outside the table make no backend call and leave both players unchanged; the music stays
    // on id 4's entry 11.
    for (int id : {-1, 17, 1000, -1000}) {
        Sounds().Play(id);
    }
    EXPECT_TRUE(fake().soundCalls().empty());
    EXPECT_EQ(SeController::GetInstance().Copies().size(), 1u);
    EXPECT_EQ(Music().CurrentTrack(), Handle(11));
}

// The levels of a cross-fade frame by frame, for frames of several lengths: the value rises by
// 0.0375 a tick, a tick needs 30 ms since the last one and comes at most once a frame, so the
// fade takes 27 ticks; the frame that reads the full value halts the old track.
TEST_F(SoundTest, CrossFadeLevelsTickByTick) {
    // Frame lengths below, near and above the 30 ms tick spacing. Tick gaps must lie in [30, 30 +
    // frame length), so 16 ms frames allow only 32 ms gaps, one tick every second frame.
    for (int frameMs : {16, 10, 45, 31}) {
        SCOPED_TRACE(frameMs);
        // A fresh controller for each frame length, so its ticks and tracks do not carry over from
        // the previous round.
        ForgetInstance<BGMController>();
        const int from = Handle(SoundMng::kBgmB004);
        const int to = Handle(SoundMng::kBgmB001);
        Music().ChangeBGM(from);
        FinishFade();
        ASSERT_EQ(Music().OldTrack(), -1);

        fake().ClearSoundCalls();
        Music().ChangeBGM(to);
        // The level is set to 0 before the start, and rises only through Update.
        EXPECT_EQ(fake().soundCalls(), (std::vector<SoundCall>{{SoundCallKind::SetLevel, to, 0},
                                                               {SoundCallKind::Start, to, 1}}));
        std::vector<int> tickTimes;
        int lastLevel = 0;
        int frames = 0;
        while (!WasHalted(from) && frames < 500) {
            fake().ClearSoundCalls();
            const int now = fake().clock() + frameMs;
            fake().SetClock(now);
            Music().Update();
            ++frames;
            const int level = LastLevel(to);
            if (level != lastLevel) {
                // This frame shows the tick of the frame before.
                tickTimes.push_back(now - frameMs);
            }
            // After n ticks the expected fraction is 0.0375 * n, capped at 1. So 26 ticks give
            // 0.975, and the 27th gives 1.0125, which caps at 1 and reaches 255.
            const double ticked = std::min(1.0, 0.0375 * static_cast<double>(tickTimes.size()));
            EXPECT_NEAR(level, 255.0 * ticked, 1.0) << "frame " << frames;
            // The outgoing level mirrors the incoming one, so the two sum to about 255 on every
            // frame.
            EXPECT_NEAR(LastLevel(from), 255.0 * (1.0 - ticked), 1.0) << "frame " << frames;
            EXPECT_GE(level, lastLevel);
            lastLevel = level;
        }
        ASSERT_TRUE(WasHalted(from));
        EXPECT_EQ(tickTimes.size(), 27u);
        EXPECT_EQ(lastLevel, 255);
        EXPECT_EQ(LastLevel(from), 0);
        EXPECT_GE(tickTimes.front() - kStart, 0);
        for (std::size_t i = 1; i < tickTimes.size(); ++i) {
            EXPECT_GE(tickTimes[i] - tickTimes[i - 1], 30) << "tick " << i;
            EXPECT_LT(tickTimes[i] - tickTimes[i - 1], 30 + frameMs) << "tick " << i;
        }
        EXPECT_EQ(Music().OldTrack(), -1);

        fake().ClearSoundCalls();
        // Long after the fade, Update still sets the new track's level, and it makes no call on
        // the halted track.
        fake().AdvanceClock(1000);
        Music().Update();
        EXPECT_EQ(fake().soundCalls(),
                  (std::vector<SoundCall>{{SoundCallKind::SetLevel, to, 255}}));
    }
}

TEST_F(SoundTest, ASwitchDuringAFadeHaltsTheOutgoingTrackAtOnce) {
    const int b004 = Handle(SoundMng::kBgmB004);
    const int b001 = Handle(SoundMng::kBgmB001);
    Music().ChangeBGM(b004);
    FinishFade();
    Music().ChangeBGM(b001);
    for (int frame = 0; frame < 10; ++frame) {
        fake().AdvanceClock(16);
        Music().Update();
    }
    fake().ClearSoundCalls();
    // b001 is still fading in, so b004, the track fading out, is halted at once and restarted from
    // level 0 as the new track, with b001 becoming the old track.
    Music().ChangeBGM(b004);
    EXPECT_EQ(fake().soundCalls(), (std::vector<SoundCall>{{SoundCallKind::Halt, b004, 0},
                                                           {SoundCallKind::SetLevel, b004, 0},
                                                           {SoundCallKind::Start, b004, 1}}));
    EXPECT_EQ(Music().OldTrack(), b001);

    fake().ClearSoundCalls();
    fake().AdvanceClock(16);
    Music().Update();
    EXPECT_EQ(LastLevel(b001), 255) << "the track that was fading in fades out from full level";
    EXPECT_EQ(LastLevel(b004), 0);
}

TEST_F(SoundTest, SwitchingToTheCurrentTrackChangesNothing) {
    Sounds().Play(3);
    FinishFade();
    fake().ClearSoundCalls();
    // Asking for the current track again makes no call at all, not even a restart.
    Sounds().Play(3);
    EXPECT_TRUE(fake().soundCalls().empty());
}

TEST_F(SoundTest, StopBGMThenTheSameTrackRestartsFromTheBeginningWithAFadeIn) {
    const int b003 = Handle(SoundMng::kBgmB003);
    Music().ChangeBGM(b003);
    FinishFade();
    fake().ClearSoundCalls();
    Sounds().StopBGM();
    // A finished fade leaves no old track, so stopping halts only b003 and clears the current
    // track.
    EXPECT_EQ(fake().soundCalls(), (std::vector<SoundCall>{{SoundCallKind::Halt, b003, 0}}));
    EXPECT_EQ(Music().CurrentTrack(), -1);

    fake().ClearSoundCalls();
    // With no current track, the same handle counts as a new one: level 0, then start.
    Music().ChangeBGM(b003);
    EXPECT_EQ(fake().soundCalls(), (std::vector<SoundCall>{{SoundCallKind::SetLevel, b003, 0},
                                                           {SoundCallKind::Start, b003, 1}}));
    EXPECT_TRUE(fake().sound(b003)->playing);
    fake().ClearSoundCalls();
    fake().AdvanceClock(16);
    Music().Update();
    // One 16 ms frame after the restart, the fade-in level is still 0.
    EXPECT_EQ(LastLevel(b003), 0);
}

TEST_F(SoundTest, StopBGMDuringAFadeHaltsBothTracks) {
    const int b004 = Handle(SoundMng::kBgmB004);
    const int b001 = Handle(SoundMng::kBgmB001);
    Music().ChangeBGM(b004);
    FinishFade();
    Music().ChangeBGM(b001);
    fake().ClearSoundCalls();
    Sounds().StopBGM();
    // Both tracks of the fade are halted, the outgoing one first. The next Update then makes no
    // call, so no fade survives the stop.
    EXPECT_EQ(fake().soundCalls(), (std::vector<SoundCall>{{SoundCallKind::Halt, b004, 0},
                                                           {SoundCallKind::Halt, b001, 0}}));
    fake().ClearSoundCalls();
    fake().AdvanceClock(16);
    Music().Update();
    EXPECT_TRUE(fake().soundCalls().empty());
}

TEST_F(SoundTest, VolumeReachesTheMusicInTheNextUpdateAndOnlyLaterEffects) {
    const int b003 = Handle(SoundMng::kBgmB003);
    Music().ChangeBGM(b003);
    FinishFade();
    fake().AdvanceClock(100);
    Sounds().Play(SoundMng::kConfirmSe);
    const int sounding = SeController::GetInstance().Copies().at(0);

    fake().ClearSoundCalls();
    // SetVolume only stores the value; nothing reaches the backend until the next music Update.
    ConfigMng::GetInstance().SetVolume(0);
    EXPECT_EQ(ConfigMng::GetInstance().volume, 0);
    EXPECT_TRUE(fake().soundCalls().empty()) << "nothing changes before the next update";

    Music().Update();
    // Once a fade is finished, the music level equals the volume: 0 here, and 128 further down.
    EXPECT_EQ(fake().soundCalls(), (std::vector<SoundCall>{{SoundCallKind::SetLevel, b003, 0}}));
    EXPECT_EQ(fake().sound(sounding)->level, 255) << "an effect already sounding keeps its level";

    fake().AdvanceClock(100);
    Sounds().Play(SoundMng::kRefuseSe);
    // An effect takes the volume when it starts, so this copy starts at 0 while the earlier copy
    // keeps 255.
    EXPECT_EQ(fake().sound(SeController::GetInstance().Copies().at(1))->level, 0);

    ConfigMng::GetInstance().SetVolume(128);
    fake().ClearSoundCalls();
    Music().Update();
    EXPECT_EQ(LastLevel(b003), 128);
}

TEST_F(SoundTest, EffectsTwoFramesApartOverlapOnTwoCopies) {
    fake().AdvanceClock(100);
    // The 100 ms gaps clear the 60 ms spacing, so each play sounds on its own non-looping clone.
    Sounds().Play(SoundMng::kConfirmSe);
    fake().AdvanceClock(100);
    Sounds().Play(SoundMng::kConfirmSe);
    const std::vector<int>& copies = SeController::GetInstance().Copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], copies[1]);
    for (int copy : copies) {
        EXPECT_TRUE(fake().sound(copy)->playing);
        EXPECT_EQ(fake().sound(copy)->cloneOf, Handle(SoundMng::kConfirmSe));
        EXPECT_FALSE(fake().sound(copy)->looping);
    }
}

// Only a dropped call moves the time stamp; a call that plays leaves it.
TEST_F(SoundTest, SixtyMillisecondRule) {
    SeController& effects = SeController::GetInstance();
    const int click = Handle(SoundMng::kConfirmSe);
    struct Step {
        int at;  // ms after the instance was made
        bool plays;
    };
    // Trace: the time stamp starts at 0, so the play at 0 drops. At 40 the gap is 40, so it drops
    // and moves the stamp to 40. At 99 the gap is 59, so it drops and moves the stamp to 99. At
    // 159 the gap is 60, so it plays. Both plays at 160 sound as well, because playing left the
    // stamp at 99.
    const Step steps[] = {{0, false},  {40, false}, {99, false},
                          {159, true}, {160, true}, {160, true}};
    std::size_t played = 0;
    for (const Step& step : steps) {
        fake().SetClock(kStart + step.at);
        effects.Play(click);
        played += step.plays ? 1 : 0;
        EXPECT_EQ(effects.Copies().size(), played) << "at " << step.at;
    }
}

TEST_F(SoundTest, CopyLimitDropsPlaysWithoutTouchingTheTimeStamp) {
    SeController& effects = SeController::GetInstance();
    const int click = Handle(SoundMng::kConfirmSe);
    fake().AdvanceClock(100);
    // All 101 plays share one clock time and all of them sound, because playing never moves the
    // stamp.
    for (int i = 0; i < 101; ++i) {
        effects.Play(click);
    }
    ASSERT_EQ(effects.Copies().size(), 101u);

    fake().AdvanceClock(100);
    // This play is dropped by the limit of 101 copies, not by the spacing rule.
    effects.Play(click);
    EXPECT_EQ(effects.Copies().size(), 101u) << "the 102nd copy is dropped";

    const int oldest = effects.Copies().front();
    // Two copies finish: the sixth and the oldest.
    fake().FinishSound(effects.Copies()[5]);
    fake().FinishSound(oldest);
    fake().ClearSoundCalls();
    effects.Update();
    // This Update deletes only the oldest copy; the sixth goes on the next one.
    EXPECT_EQ(fake().soundCalls(), (std::vector<SoundCall>{{SoundCallKind::Delete, oldest, 0}}));
    ASSERT_EQ(effects.Copies().size(), 100u);

    fake().AdvanceClock(10);
    // This play comes only 10 ms after the dropped one, yet it sounds: the stamp still lies more
    // than 60 ms back.
    effects.Play(click);
    EXPECT_EQ(effects.Copies().size(), 101u)
        << "a play 10 ms after a dropped one still sounds: the drop left the time stamp";

    effects.Update();
    EXPECT_EQ(effects.Copies().size(), 100u) << "the second finished copy goes a frame later";
    effects.Update();
    EXPECT_EQ(effects.Copies().size(), 100u);
}

TEST_F(SoundTest, ACopyThatCannotBeMadeIsListedAndReleasedLater) {
    SeController& effects = SeController::GetInstance();
    fake().AdvanceClock(100);
    // Cloning handle -1 fails, yet -1 is still listed, and the next Update removes it.
    effects.Play(-1);
    ASSERT_EQ(effects.Copies(), std::vector<int>{-1});
    effects.Update();
    EXPECT_TRUE(effects.Copies().empty());
}

}  // namespace
