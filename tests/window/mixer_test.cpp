/*
 * Drives a Mixer directly, with no audio device, and checks what it writes into a caller's
 * interleaved buffer. The tests cover looping back to the loop start, stopping at a sound's end,
 * clones that share one sound, level scaling and clamping, unknown voice ids, Skip matching Mix,
 * and commands given while another thread mixes. Ramp makes each frame's value tell which source
 * frame was played. MixLeft returns the left channel and checks that the right channel equals it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/sdl/mixer.h"
#include "kit/sdl/pcm.h"

namespace window_test {
namespace {

using kit::sdl::kMixChannels;
using kit::sdl::Mixer;
using kit::sdl::Pcm;

// A sound whose frame i holds the value step * (i + 1) in both channels.
std::shared_ptr<const Pcm> Ramp(int frames, int step, int rate = kit::sdl::kMixRate) {
    auto pcm = std::make_shared<Pcm>();
    // Each frame gets one sample per channel, left then right, both equal; with step 10, frame 4
    // holds 50.
    for (int i = 0; i < frames; ++i) {
        pcm->samples.push_back(static_cast<std::int16_t>(step * (i + 1)));
        pcm->samples.push_back(static_cast<std::int16_t>(step * (i + 1)));
    }
    // Only sourceRate records the file's rate; the samples are played one per mixed frame on the
    // first pass, as the loop-start rate test shows.
    pcm->sourceRate = rate;
    return pcm;
}

std::shared_ptr<const Pcm> Constant(int frames, std::int16_t value) {
    auto pcm = std::make_shared<Pcm>();
    pcm->samples.assign(static_cast<std::size_t>(frames) * kMixChannels, value);
    return pcm;
}

// The left channel of frames mixed frames.
std::vector<int> MixLeft(Mixer& mixer, int frames) {
    // The buffer starts at 1, not 0, so the tests' expectations of 0 for silence also prove that
    // Mix writes every frame it is asked for.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * kMixChannels, 1);
    mixer.Mix(out.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) {
        left.push_back(out[static_cast<std::size_t>(i) * kMixChannels]);
        EXPECT_EQ(out[static_cast<std::size_t>(i) * kMixChannels],
                  out[static_cast<std::size_t>(i) * kMixChannels + 1]);
    }
    return left;
}

// A 100-frame ramp with loop start 40 plays frames 0 to 99, then repeats frames 40 to 99, a loop
// 60 frames long.
TEST(MixerTest, LoopingSoundReturnsToItsLoopStart) {
    Mixer mixer;
    const int voice = mixer.Add(Ramp(100, 10));
    ASSERT_EQ(mixer.SetLoopStart(voice, 40), 0);
    ASSERT_EQ(mixer.Start(voice, true), 0);

    const std::vector<int> left = MixLeft(mixer, 250);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(left[i], 10 * (i + 1)) << "first pass, frame " << i;
    }
    for (int i = 100; i < 250; ++i) {
        // For example, output frame 165 maps to source 40 + 65 % 60 = 45, which holds 460.
        const int source = 40 + (i - 100) % 60;
        EXPECT_EQ(left[i], 10 * (source + 1)) << "looped, frame " << i;
    }
    EXPECT_EQ(mixer.IsPlaying(voice), 1);
}

TEST(MixerTest, LoopStartIsCountedInTheFilesOwnRate) {
    Mixer mixer;
    // The file runs at half the mix rate, so loop start 20 in the file's frames is sample 40; the
    // first looped output, frame 100, holds 10 * 41 = 410.
    const int voice = mixer.Add(Ramp(100, 10, kit::sdl::kMixRate / 2));
    ASSERT_EQ(mixer.SetLoopStart(voice, 20), 0);
    mixer.Start(voice, true);
    const std::vector<int> left = MixLeft(mixer, 101);
    EXPECT_EQ(left[100], 10 * (40 + 1));
}

TEST(MixerTest, LoopStartBeyondTheEndLoopsFromTheBeginning) {
    Mixer mixer;
    const int voice = mixer.Add(Ramp(10, 1));
    // A loop start past the 10-frame end loops the whole sound, so output frame 10 is source frame
    // 0, which holds 1.
    mixer.SetLoopStart(voice, 500);
    mixer.Start(voice, true);
    const std::vector<int> left = MixLeft(mixer, 11);
    EXPECT_EQ(left[10], 1);
}

TEST(MixerTest, SoundPlayedOnceStopsAtItsEndIntoSilence) {
    Mixer mixer;
    const int voice = mixer.Add(Ramp(10, 100));
    mixer.Start(voice, false);
    // The first call plays frames 0 to 5, so first[5] is 600. The second call plays frames 6 to 9
    // into rest[0] to rest[3], so rest[3] is 1000, and then gives silence.
    const std::vector<int> first = MixLeft(mixer, 6);
    EXPECT_EQ(mixer.IsPlaying(voice), 1);
    const std::vector<int> rest = MixLeft(mixer, 6);
    EXPECT_EQ(first[5], 600);
    EXPECT_EQ(rest[3], 1000);
    EXPECT_EQ(rest[4], 0);
    EXPECT_EQ(rest[5], 0);
    EXPECT_EQ(mixer.IsPlaying(voice), 0);
}

TEST(MixerTest, SoundEndingExactlyWithTheBufferStops) {
    Mixer mixer;
    const int voice = mixer.Add(Ramp(10, 1));
    mixer.Start(voice, false);
    // Mixing exactly the sound's 10 frames is enough to stop it, without a further mix past the
    // end.
    MixLeft(mixer, 10);
    EXPECT_EQ(mixer.IsPlaying(voice), 0);
}

TEST(MixerTest, ClonesShareTheSoundAndPlayAtOnce) {
    Mixer mixer;
    const int original = mixer.Add(Constant(100, 1000));
    // Level 255 passes samples unchanged (see the next test), so one clone playing gives 1000 and
    // two give 2000.
    mixer.SetLevel(original, 255);
    const int first = mixer.Clone(original);
    const int second = mixer.Clone(original);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);

    mixer.Start(first, false);
    EXPECT_EQ(MixLeft(mixer, 10)[9], 1000);
    mixer.Start(second, false);
    EXPECT_EQ(MixLeft(mixer, 10)[9], 2000);
    EXPECT_EQ(mixer.IsPlaying(first), 1);
    EXPECT_EQ(mixer.IsPlaying(second), 1);
    // The original is never started itself; only its clones play.
    EXPECT_EQ(mixer.IsPlaying(original), 0);

    // Deleting the source leaves its clones sounding, but its id can no longer be cloned.
    ASSERT_EQ(mixer.Delete(original), 0);
    EXPECT_EQ(MixLeft(mixer, 10)[9], 2000) << "clones outlive the sound they were made from";
    EXPECT_EQ(mixer.Clone(original), -1);
}

TEST(MixerTest, LevelsScaleAndTheSumIsClamped) {
    struct Case {
        int level;
        int expected;
    };
    // Level 128 gives 10000 * 128 / 255 = 5019 in integer division; 300 behaves as 255, and -5
    // behaves as 0.
    const Case cases[] = {{255, 10000}, {128, 10000 * 128 / 255}, {0, 0}, {300, 10000}, {-5, 0}};
    for (const Case& c : cases) {
        Mixer mixer;
        const int voice = mixer.Add(Constant(10, 10000));
        mixer.SetLevel(voice, c.level);
        mixer.Start(voice, false);
        EXPECT_EQ(MixLeft(mixer, 1)[0], c.expected) << "level " << c.level;
    }

    Mixer loud;
    for (int i = 0; i < 4; ++i) {
        loud.Start(loud.Add(Constant(10, 20000)), false);
        loud.Start(loud.Add(Constant(10, -20000)), false);
    }
    EXPECT_EQ(MixLeft(loud, 1)[0], 0);
    Mixer clipped;
    clipped.Start(clipped.Add(Constant(10, 30000)), false);
    clipped.Start(clipped.Add(Constant(10, 30000)), false);
    // 30000 + 30000 = 60000 is clamped to 32767, the largest int16 value.
    EXPECT_EQ(MixLeft(clipped, 1)[0], 32767);
}

TEST(MixerTest, HaltRestartAndUnknownVoices) {
    Mixer mixer;
    const int voice = mixer.Add(Ramp(10, 1));
    mixer.Start(voice, true);
    MixLeft(mixer, 5);
    // After a halt the voice is silent, and starting it again begins at frame 0 (value 1), not at
    // frame 5 where it stopped.
    ASSERT_EQ(mixer.Halt(voice), 0);
    EXPECT_EQ(mixer.IsPlaying(voice), 0);
    EXPECT_EQ(MixLeft(mixer, 1)[0], 0);
    mixer.Start(voice, false);
    EXPECT_EQ(MixLeft(mixer, 1)[0], 1) << "starts from the beginning";

    // Neither -1 nor 77 was ever added, so every call on them fails with -1.
    for (const int unknown : {-1, 77}) {
        EXPECT_EQ(mixer.IsPlaying(unknown), -1);
        EXPECT_EQ(mixer.Start(unknown, false), -1);
        EXPECT_EQ(mixer.Halt(unknown), -1);
        EXPECT_EQ(mixer.SetLevel(unknown, 1), -1);
        EXPECT_EQ(mixer.SetLoopStart(unknown, 1), -1);
        EXPECT_EQ(mixer.Delete(unknown), -1);
    }
    EXPECT_EQ(mixer.SetLoopStart(voice, -1), -1);
}

// Skipping is what the mixer does when nothing is heard; afterwards the voice must be exactly
// where mixing would have left it.
TEST(MixerTest, SkippingLeavesAVoiceWhereMixingWould) {
    struct Case {
        int startAt;  // frames mixed before the skip
        int skip;
        bool loop;
        int loopStart;
    };
    // The cases cover skips inside the first pass, exactly to its end, and across loop boundaries.
    // For example, {0, 101, true, 40} ends on source frame 41, {0, 7777, true, 99} loops on the
    // last frame alone, and {0, 333, true, 500} loops the whole sound.
    const Case cases[] = {{0, 5, false, 0},    {0, 100, false, 0},  {30, 200, false, 0},
                          {0, 99, true, 40},   {0, 100, true, 40},  {0, 101, true, 40},
                          {10, 160, true, 40}, {0, 1000, true, 40}, {95, 5, true, 0},
                          {0, 7777, true, 99}, {0, 333, true, 500}};
    for (const Case& c : cases) {
        Mixer mixed;
        Mixer skipped;
        // Both mixers are set up identically, so they differ only in Mix against Skip.
        for (Mixer* mixer : {&mixed, &skipped}) {
            const int voice = mixer->Add(Ramp(100, 1));
            mixer->SetLoopStart(voice, c.loopStart);
            mixer->Start(voice, c.loop);
            if (c.startAt > 0) {
                MixLeft(*mixer, c.startAt);
            }
        }
        MixLeft(mixed, c.skip);
        skipped.Skip(c.skip);
        const std::string label = "from " + std::to_string(c.startAt) + " skipping " +
                                  std::to_string(c.skip) + (c.loop ? " looped" : "");
        // Voice 0 is queried as the id of the only voice added to each fresh mixer.
        EXPECT_EQ(skipped.IsPlaying(0), mixed.IsPlaying(0)) << label;
        // Comparing the next 150 frames checks both the position and the loop state that the skip
        // left.
        EXPECT_EQ(MixLeft(skipped, 150), MixLeft(mixed, 150)) << label;
    }
}

TEST(MixerTest, EmptySoundNeverPlays) {
    Mixer mixer;
    const int voice = mixer.Add(std::make_shared<Pcm>());
    // A zero-frame sound started looping does not count as playing and mixes to silence.
    mixer.Start(voice, true);
    EXPECT_EQ(mixer.IsPlaying(voice), 0);
    EXPECT_EQ(MixLeft(mixer, 4)[3], 0);
}

// The device mixes on its own thread while the game starts, clones, turns and halts voices: run
// as SDL's audio thread would (but on a thread whose every frame the thread sanitizer sees), the
// mixer must keep both sides apart and end where the last command left it.
TEST(MixerTest, CommandsWhileAnotherThreadMixesLeaveTheStateTheyAskFor) {
    Mixer mixer;
    const int music = mixer.Add(Constant(64, 1000));
    std::atomic<bool> done{false};
    std::atomic<int> mixes{0};
    // The device thread mixes 256 frames and skips 16, again and again, until done is set.
    std::thread device([&] {
        std::vector<std::int16_t> out(256 * kMixChannels);
        while (!done) {
            mixer.Mix(out.data(), 256);
            mixer.Skip(16);
            ++mixes;
        }
    });
    std::vector<int> effects;
    // The loop runs at least 200 rounds and keeps going until the device thread has mixed at least
    // 50 times, so the commands overlap real mixing.
    for (int round = 0; round < 200 || mixes < 50; ++round) {
        mixer.Start(music, true);
        mixer.SetLevel(music, round % 256);
        const int effect = mixer.Clone(music);
        mixer.Start(effect, false);
        effects.push_back(effect);
        // At most four clones are kept; the oldest is deleted once a fifth exists.
        if (effects.size() > 4) {
            mixer.Delete(effects.front());
            effects.erase(effects.begin());
        }
        // Music is halted at the end of each round, so its final state must be not playing.
        mixer.Halt(music);
    }
    done = true;
    device.join();

    // The surviving clones are halted so that the silence check covers every voice.
    for (const int effect : effects) {
        mixer.Halt(effect);
    }
    EXPECT_EQ(mixer.IsPlaying(music), 0);
    EXPECT_EQ(MixLeft(mixer, 4), std::vector<int>(4, 0)) << "every voice halted";
    // Restarting the music at full level must give Constant's 1000 unchanged, showing that no
    // clone is left sounding.
    mixer.SetLevel(music, 255);
    mixer.Start(music, true);
    EXPECT_EQ(MixLeft(mixer, 4), std::vector<int>(4, 1000)) << "the music alone again";
}

}  // namespace
}  // namespace window_test
