/*
 * Drives the kit's sound calls on Vorbis files the test writes itself, and checks what the mixer
 * produces sample by sample. SoundTest turns the audio device off, so nothing but the test's own
 * Mix calls pulls frames from the mixer. Each voice's output can then be compared with another run
 * or with a sum of runs. Cases cover loop points, resampling, clones that add up, levels, damaged
 * or rewritten files and files that fail to load with a log line. The device tests instead install
 * a backend of their own under a chosen SDL audio driver, and undo it at the end, setting the
 * driver back to dummy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/ogg_decoder.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/win32.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/test_media.h"

namespace window_test {
namespace {

using kit::sdl::kMixChannels;
using kit::sdl::kMixRate;

// A stereo tone at the mixer's rate with seeded noise over it, which Vorbis cannot code in few
// bytes: a file of it is long enough to damage or cut in the middle.
std::vector<float> NoisyTone(int frames, double frequency, std::uint32_t seed) {
    // Builds the plain tone first, then adds noise to each interleaved sample of both channels.
    std::vector<float> samples = Tone(frames, 2, kMixRate, frequency, 0.4);
    std::uint32_t noise = seed;
    for (float& sample : samples) {
        // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so a given seed
        // yields the same noise and so the same file on every run.
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a value in [0, 1); less 0.5 and times 0.3 that is noise
        // within ±0.15, so peaks stay below 0.4 + 0.15 = 0.55.
        sample += 0.3f * (static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f);
    }
    return samples;
}

// Sounds mixed by the test itself: no audio device plays them meanwhile.
class SoundTest : public KitWindowTest {
  protected:
    // With no device open, the mixer advances only when Mix is called, so each test reads its
    // sounds from their first frame.
    kit::sdl::SdlBackend::Options Options() const override {
        kit::sdl::SdlBackend::Options options;
        options.useAudioDevice = false;
        return options;
    }

    std::vector<std::int16_t> Mix(int frames) {
        // Interleaved output of frames × kMixChannels samples: channel c of frame f sits at f *
        // kMixChannels + c.
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * kMixChannels);
        backend().mixer().Mix(out.data(), frames);
        return out;
    }
};

// Frames of a file as decoded at load, or 0 when the decoder refuses it; the error text is
// dropped.
std::size_t DecodedFrames(const std::string& path) {
    std::string error;
    const auto sound = kit::sdl::LoadOggSound(path, error);
    return sound == nullptr ? 0 : sound->Frames();
}

TEST_F(SoundTest, OggWithALoopStartLoopsBackToThatSample) {
    std::filesystem::create_directories("data/sound");
    // One second of stereo tone at the mixer's rate, so no resampling stands between file frames
    // and mixed frames.
    WriteOgg("data/sound/B001+22050.ogg", kMixRate, 2, Tone(kMixRate, 2, kMixRate, 440.0, 0.5));
    const int length = static_cast<int>(DecodedFrames("data/sound/B001+22050.ogg"));
    ASSERT_EQ(length, kMixRate) << "a Vorbis file decodes to the samples it was made of";

    ASSERT_EQ(SelectSoundStorage(0), 0);
    const int music = LoadSoundFile("data\\sound\\B001+22050.ogg", 3, -1);
    ASSERT_GE(music, 0) << LogText();
    // Loop start is a frame index into the decoded sound: on reaching its end, the voice goes on
    // from frame 22050 rather than from 0.
    ASSERT_EQ(SetSoundLoopStart(22050, music), 0);
    ASSERT_EQ(StartSound(music, kPlayLoop, 1), 0);

    // Mixes 5000 frames past the end, so the seam and what follows it are in the output.
    const std::vector<std::int16_t> out = Mix(length + 5000);
    int audible = 0;
    for (int frame = 0; frame < 5000; ++frame) {
        // Output frame length + f must equal frame 22050 + f; for f = 0, the first frame after the
        // end is compared with frame 22050.
        const std::size_t looped = static_cast<std::size_t>(length + frame) * kMixChannels;
        const std::size_t first = static_cast<std::size_t>(22050 + frame) * kMixChannels;
        ASSERT_EQ(out[looped], out[first]) << "frame " << frame << " after the end";
        ASSERT_EQ(out[looped + 1], out[first + 1]);
        // Matching silence would also pass, so at least 1000 of the 5000 looped frames must be
        // louder than 1000.
        audible += std::abs(out[looped]) > 1000 ? 1 : 0;
    }
    EXPECT_GT(audible, 1000) << "the tone is there";
    EXPECT_EQ(IsSoundPlaying(music), 1);
}

TEST_F(SoundTest, MonoFileAtHalfRateIsWidenedAndResampled) {
    // kMixRate / 2 frames at half the mixer's rate is one second of mono, which the load must
    // widen to two channels and stretch to about kMixRate frames.
    WriteOgg("mono.ogg", kMixRate / 2, 1, Tone(kMixRate / 2, 1, kMixRate / 2, 300.0, 0.5));
    const int sound = LoadSoundFile("mono.ogg", 3, -1);
    ASSERT_GE(sound, 0) << LogText();
    StartSound(sound, kPlayBackground, 1);

    // Ten frames beyond kMixRate give the resampled sound room to finish, so it can be checked as
    // no longer playing.
    const std::vector<std::int16_t> out = Mix(kMixRate + 10);
    int audible = 0;
    for (int frame = 0; frame < kMixRate; ++frame) {
        // A widened mono frame carries the same value on both channels.
        ASSERT_EQ(out[static_cast<std::size_t>(frame) * 2],
                  out[static_cast<std::size_t>(frame) * 2 + 1]);
        audible += std::abs(out[static_cast<std::size_t>(frame) * 2]) > 1000 ? 1 : 0;
    }
    EXPECT_GT(audible, kMixRate / 4);
    EXPECT_EQ(IsSoundPlaying(sound), 0) << "half a second of file at half the rate lasts a second";
}

TEST_F(SoundTest, TwoClonesPlayAtOnceAndAddUp) {
    // A tenth of a second at amplitude 0.2, so two copies added together stay well inside the
    // 16-bit range.
    WriteOgg("se.ogg", kMixRate, 2, Tone(kMixRate / 10, 2, kMixRate, 1000.0, 0.2));
    const int sound = LoadSoundFile("se.ogg", 3, -1);
    ASSERT_GE(sound, 0);
    const int first = CloneSound(sound, 3);
    const int second = CloneSound(sound, 3);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);

    // One clone alone gives the reference; halting it and starting it again plays it from the
    // beginning, in step with the second clone.
    StartSound(first, kPlayBackground, 1);
    const std::vector<std::int16_t> one = Mix(1000);
    HaltSound(first);
    StartSound(first, kPlayBackground, 1);
    StartSound(second, kPlayBackground, 1);
    EXPECT_EQ(IsSoundPlaying(first), 1);
    EXPECT_EQ(IsSoundPlaying(second), 1);
    // Each clone is its own voice; the source handle itself was never started.
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    const std::vector<std::int16_t> two = Mix(1000);
    // Two clones started at the same moment sum exactly: each sample is twice the single one.
    for (std::size_t i = 0; i < one.size(); ++i) {
        ASSERT_EQ(two[i], 2 * one[i]) << "sample " << i;
    }

    // A deleted handle reads as -1 from IsSoundPlaying, and deleting one clone leaves the other
    // playing.
    EXPECT_EQ(DeleteKitHandle(first, 0), 0);
    EXPECT_EQ(IsSoundPlaying(first), -1);
    EXPECT_EQ(IsSoundPlaying(second), 1);
}

TEST_F(SoundTest, ClonesStartedApartEachPlayTheirOwnPlace) {
    // Half a second at 0.3: neither clone ends within the 6000 frames mixed, and 0.3 + 0.3 stays
    // within range.
    WriteOgg("se.ogg", kMixRate, 2, Tone(kMixRate / 2, 2, kMixRate, 700.0, 0.3));
    const int sound = LoadSoundFile("se.ogg", 3, -1);
    ASSERT_GE(sound, 0);
    const int first = CloneSound(sound, 3);
    const int second = CloneSound(sound, 3);
    StartSound(first, kPlayBackground, 1);
    // 6000 frames: the 2500 played before the second clone starts plus the 3500 played with both.
    const std::vector<std::int16_t> alone = Mix(6000);
    HaltSound(first);

    StartSound(first, kPlayBackground, 1);
    Mix(2500);
    StartSound(second, kPlayBackground, 1);
    const std::vector<std::int16_t> together = Mix(3500);
    for (std::size_t i = 0; i < together.size(); ++i) {
        // Output sample i adds the first clone 2500 frames in (2500 * kMixChannels samples on) to
        // the second clone at its start.
        ASSERT_EQ(together[i], alone[2500 * kMixChannels + i] + alone[i]) << "sample " << i;
    }
}

TEST_F(SoundTest, SoundDamagedInsideStopsWhereItBreaksAndIsLogged) {
    // Two seconds of noisy tone put the file's middle well past its headers.
    WriteOgg("whole.ogg", kMixRate, 2, NoisyTone(2 * kMixRate, 500.0, 99));
    std::string bytes = ReadBytes("whole.ogg");
    // Overwrites 3000 bytes in the middle with 'x', leaving the headers and the start of the audio
    // intact.
    bytes.replace(bytes.size() / 2, 3000, std::string(3000, 'x'));
    WriteBytes("damaged.ogg", bytes);

    const int sound = LoadSoundFile("damaged.ogg", 3, -1);
    ASSERT_GE(sound, 0) << "its header is whole; the damage is found as it plays";
    StartSound(sound, kPlayLoop, 1);
    // Three seconds of mixing pass the damage; without it, kPlayLoop would keep the voice playing.
    Mix(3 * kMixRate);
    EXPECT_EQ(IsSoundPlaying(sound), 0) << "a broken sound does not loop on";
    // The damage is reported in the log while the message pump still answers 0.
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_NE(LogText().find("sound damaged.ogg is damaged"), std::string::npos) << LogText();
}

// Another program cuts or overwrites the file of the music while it plays: the game plays on from
// what it read at load.
TEST_F(SoundTest, MusicPlaysOnWhenItsFileIsCutOrOverwritten) {
    // Three seconds, longer than the 2.5 seconds mixed, so the voice is still playing when
    // checked.
    WriteOgg("reference.ogg", kMixRate, 2, NoisyTone(3 * kMixRate, 440.0, 7));
    WriteOgg("short.ogg", kMixRate, 2, Tone(kMixRate / 10, 2, kMixRate, 900.0, 0.4));
    const std::string bytes = ReadBytes("reference.ogg");
    constexpr int kBefore = kMixRate / 2;
    constexpr int kAfter = 2 * kMixRate;
    const int reference = LoadSoundFile("reference.ogg", 3, -1);
    ASSERT_GE(reference, 0) << LogText();
    StartSound(reference, kPlayBackground, 1);
    // What the untouched file plays over the same 2.5 seconds; each case must reproduce it sample
    // for sample.
    const std::vector<std::int16_t> expected = Mix(kBefore + kAfter);
    HaltSound(reference);

    // Each case replaces music.ogg's bytes half a second into playback: with nothing, with its
    // first half, or with a different, shorter Ogg file.
    const struct {
        const char* label;
        std::string leftInFile;
    } cases[] = {{"cut to nothing", ""},
                 {"cut to half", bytes.substr(0, bytes.size() / 2)},
                 {"overwritten by a shorter sound", ReadBytes("short.ogg")}};
    for (const auto& change : cases) {
        // Restores the whole file before each load, since the previous case left it changed.
        WriteBytes("music.ogg", bytes);
        const int music = LoadSoundFile("music.ogg", 3, -1);
        ASSERT_GE(music, 0) << change.label << LogText();
        StartSound(music, kPlayBackground, 1);
        std::vector<std::int16_t> played = Mix(kBefore);
        // Changes the file between two mixes, with the voice half a second in.
        WriteBytes("music.ogg", change.leftInFile);
        const std::vector<std::int16_t> after = Mix(kAfter);
        played.insert(played.end(), after.begin(), after.end());
        EXPECT_EQ(played, expected) << change.label;
        EXPECT_EQ(IsSoundPlaying(music), 1) << change.label;
        EXPECT_EQ(PumpWindowMessages(), 0);
        // Deletes the voice so that the next case hears only its own sound.
        EXPECT_EQ(DeleteKitHandle(music, 0), 0);
    }
}

TEST_F(SoundTest, LevelScalesTheSound) {
    WriteOgg("se.ogg", kMixRate, 2, Tone(kMixRate / 10, 2, kMixRate, 1000.0, 0.5));
    const int sound = LoadSoundFile("se.ogg", 3, -1);
    const int quiet = CloneSound(sound, 3);
    StartSound(sound, kPlayBackground, 1);
    const std::vector<std::int16_t> full = Mix(500);
    HaltSound(sound);
    // Level 51 of 255 is set on the clone only; the source played at full level.
    SetSoundLevel(51, quiet);
    StartSound(quiet, kPlayBackground, 1);
    const std::vector<std::int16_t> fifth = Mix(500);
    for (std::size_t i = 0; i < full.size(); ++i) {
        // The mixer must match integer scaling by level / 255 exactly, truncated toward zero: a
        // sample of 1000 gives 1000 * 51 / 255 = 200, and -999 gives -199.
        ASSERT_EQ(fifth[i], full[i] * 51 / 255) << "sample " << i;
    }
}

TEST_F(SoundTest, BadOggFilesFailWithALogLine) {
    WriteOgg("real.ogg", kMixRate, 2, Tone(kMixRate / 10, 2, kMixRate, 1000.0, 0.5));
    const std::string ogg = ReadBytes("real.ogg");
    // The five failures: a file never written, bytes with no Ogg structure, zero bytes, the first
    // 60 bytes of a real file, and a PNG under an .ogg name.
    WriteBytes("garbage.ogg", std::string(5000, 'x'));
    WriteBytes("empty.ogg", "");
    WriteBytes("headless.ogg", ogg.substr(0, 60));
    WritePng("picture.ogg", 4, 4, Plain({1, 2, 3, 255}));
    for (const char* name :
         {"missing.ogg", "garbage.ogg", "empty.ogg", "headless.ogg", "picture.ogg"}) {
        EXPECT_EQ(LoadSoundFile(name, 3, -1), -1) << name;
        // Each failure must name its file somewhere in the log.
        EXPECT_NE(LogText().find(name), std::string::npos) << name << " in " << LogText();
    }
    // The -1 of a failed load, passed on as a handle, is refused too.
    EXPECT_EQ(StartSound(-1, kPlayBackground, 1), -1);
    EXPECT_EQ(CloneSound(-1, 3), -1);
}

// One row of SoundDeviceTest: the value for SDL_AUDIODRIVER and whether a device should open with
// it.
struct AudioDriver {
    const char* name;
    bool opens;
};

// With no device, or a device that plays nowhere, sounds still play and end on time.
class SoundDeviceTest : public ::testing::TestWithParam<AudioDriver> {};

TEST_P(SoundDeviceTest, SoundsPlayAndEnd) {
    TempFolder folder;
    const std::string raw = (folder.path() / "sdlaudio.raw").string();
    // SDL reads these environment variables when it opens audio; SDL_DISKAUDIOFILE tells the disk
    // driver where to write what it plays, here inside the temporary folder.
    setenv("SDL_AUDIODRIVER", GetParam().name, 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    kit::ResetKitSettings();
    // Keeps a reference before ownership moves to the kit, so the test can still ask the backend
    // whether its device is open.
    auto owned = std::make_unique<kit::sdl::SdlBackend>();
    kit::sdl::SdlBackend& backend = *owned;
    kit::InstallBackend(std::move(owned));
    ASSERT_EQ(StartKit(), 0);
    // The device opens only with the first presented picture, so right after StartKit there is
    // none.
    EXPECT_FALSE(backend.hasAudioDevice()) << "opened before the first picture";
    ASSERT_EQ(PresentBackBuffer(), 0);
    EXPECT_EQ(backend.hasAudioDevice(), GetParam().opens);
    const std::string log = ReadBytes("Log.txt");
    // The log tells which way opening went.
    EXPECT_NE(log.find(GetParam().opens ? "sound device: " : "no sound device"), std::string::npos)
        << log;

    WriteOgg("short.ogg", kMixRate, 2, Tone(kMixRate / 10, 2, kMixRate, 500.0, 0.3));
    const int sound = LoadSoundFile("short.ogg", 3, -1);
    ASSERT_GE(sound, 0);
    ASSERT_EQ(StartSound(sound, kPlayBackground, 1), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    // Polls for up to three seconds, 20 ms at a time, pumping messages and reading the clock
    // between sleeps; a sound of a tenth of a second must have ended well before then.
    for (int waited = 0; waited < 3000 && IsSoundPlaying(sound) == 1; waited += 20) {
        PumpWindowMessages();
        ReadMillisecondClock(0);
        Sleep(20);
    }
    EXPECT_EQ(IsSoundPlaying(sound), 0) << "a tenth of a second has long passed";

    // Removes the backend, resets the settings and puts the driver back to dummy, so later tests
    // in the process start as before.
    ShutdownKit();
    kit::InstallBackend(nullptr);
    kit::ResetKitSettings();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The device opens after the first picture. A sound started before it, however long the game
// takes to show that picture, is heard from its start rather than run on in silence meanwhile.
TEST(SoundDeviceOpeningTest, SoundStartedBeforeTheFirstPictureIsHeardOnTheDevice) {
    TempFolder folder;
    const std::string raw = (folder.path() / "sdlaudio.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    kit::ResetKitSettings();
    kit::InstallBackend(std::make_unique<kit::sdl::SdlBackend>());
    ASSERT_EQ(StartKit(), 0);
    // Fifty milliseconds of sound, started before any picture and so before any device.
    WriteOgg("blip.ogg", kMixRate, 2, Tone(kMixRate / 20, 2, kMixRate, 500.0, 0.3));
    const int sound = LoadSoundFile("blip.ogg", 3, -1);
    ASSERT_GE(sound, 0);
    ASSERT_EQ(StartSound(sound, kPlayBackground, 1), 0);
    // Waits 200 ms, four times the sound's length; with no device yet, the sound must still be
    // playing.
    for (int waited = 0; waited < 200; waited += 20) {
        PumpWindowMessages();
        Sleep(20);
    }
    EXPECT_EQ(IsSoundPlaying(sound), 1) << "ran on before there was a device to hear it";

    // Opens the device, then gives it 400 ms to play the sound out.
    ASSERT_EQ(PresentBackBuffer(), 0);
    for (int waited = 0; waited < 400; waited += 20) {
        PumpWindowMessages();
        Sleep(20);
    }
    ShutdownKit();
    kit::InstallBackend(nullptr);
    kit::ResetKitSettings();
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The disk driver wrote what it played to raw; a nonzero byte shows that the sound, not only
    // silence, reached it.
    const std::string written = ReadBytes(raw);
    ASSERT_FALSE(written.empty()) << "nothing reached the device";
    EXPECT_NE(written.find_first_not_of('\0'), std::string::npos) << "the device heard silence";
}

// The unknown driver name must fail to open and leave the kit running without a device.
INSTANTIATE_TEST_SUITE_P(Sound, SoundDeviceTest,
                         ::testing::Values(AudioDriver{"dummy", true}, AudioDriver{"disk", true},
                                           AudioDriver{"no-such-driver", false}));

}  // namespace
}  // namespace window_test
