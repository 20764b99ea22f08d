/*
 * Tests the Ogg loader's sound data and the cursors it hands out, without the mixer in between. A
 * file at the mixer's rate must load as StreamedOgg and read the same from any frame through one
 * cursor. Files at other rates must come back as data resampled at load. A file cut in half must
 * still load and give the head of the whole file. All reads go through ReadFrom, which trims its
 * buffer to the frames the cursor reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/sdl/ogg_decoder.h"
#include "kit/sdl/pcm.h"
#include "kit/sdl/streamed_ogg.h"
#include "tests/window/temp_folder.h"
#include "tests/window/test_media.h"

namespace window_test {
namespace {

using kit::sdl::kMixChannels;
using kit::sdl::kMixRate;
using kit::sdl::SoundData;

// A tone with noise over it, rising in loudness: no two stretches look alike, and the file has
// many pages.
std::vector<float> RisingTone(int frames, int channels) {
    // Loudness grows with the sample index: the ramp i / size runs over interleaved samples from 0
    // to nearly 1, so a matching stretch of output can only come from one place in the file.
    std::vector<float> samples = Tone(frames, channels, kMixRate, 440.0, 0.5);
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        noise = noise * 1664525u + 1013904223u;
        const float jitter = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f;
        // Noise within ±0.4 over a 0.5 tone, then scaled by the ramp, so peaks stay under 0.9.
        samples[i] = (samples[i] + 0.8f * jitter) * static_cast<float>(i) /
                     static_cast<float>(samples.size());
    }
    return samples;
}

std::shared_ptr<const SoundData> Load(const std::string& path) {
    std::string error;
    std::shared_ptr<const SoundData> sound = kit::sdl::LoadOggSound(path, error);
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value; callers assert the pointer themselves.
    EXPECT_NE(sound, nullptr) << path << " " << error;
    return sound;
}

std::vector<std::int16_t> ReadFrom(kit::sdl::SoundCursor& cursor, std::size_t from,
                                   std::size_t frames, std::size_t& read) {
    std::vector<std::int16_t> out(frames * kMixChannels);
    // Read takes a start frame and a frame count and returns how many frames it delivered; the
    // buffer is cut to that many.
    read = cursor.Read(from, out.data(), frames);
    out.resize(read * kMixChannels);
    return out;
}

TEST(StreamedOggTest, ReadingFromAnyFrameMatchesReadingStraightThrough) {
    TempFolder folder;
    WriteOgg("music.ogg", kMixRate, 2, RisingTone(3 * kMixRate, 2));
    const std::shared_ptr<const SoundData> sound = Load("music.ogg");
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->Frames(), static_cast<std::size_t>(3 * kMixRate));

    std::size_t read = 0;
    const std::vector<std::int16_t> straight =
        ReadFrom(*sound->OpenCursor(), 0, sound->Frames() + 100, read);
    ASSERT_EQ(read, sound->Frames()) << "reading past the end gives what there is";

    // One cursor jumping back and forth, as a looping voice and a restarted one do.
    const std::unique_ptr<kit::sdl::SoundCursor> cursor = sound->OpenCursor();
    const std::size_t last = sound->Frames() - 7;
    // Jumps forward, back to the start, to either side of frame 4096, to the last 7 frames and
    // back, all on one cursor; each read must equal the same span of the straight read.
    for (const std::size_t from : {std::size_t{44100}, std::size_t{0}, std::size_t{1},
                                   std::size_t{4095}, std::size_t{4096}, last, std::size_t{5}}) {
        const std::vector<std::int16_t> piece = ReadFrom(*cursor, from, 3000, read);
        // From last only 7 frames remain, so read is 7 there; from every other start it is 3000.
        ASSERT_EQ(read, std::min<std::size_t>(3000, sound->Frames() - from)) << "from " << from;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            ASSERT_EQ(piece[i], straight[from * kMixChannels + i])
                << "from " << from << " at " << i;
        }
    }
    // Reading from exactly Frames() gives nothing.
    EXPECT_EQ(ReadFrom(*cursor, sound->Frames(), 10, read).size(), 0u);
}

TEST(StreamedOggTest, FilesAtTheMixRateStreamAndOthersAreResampledWhole) {
    struct Case {
        int rate;
        int channels;
        bool streamed;
    };
    // Only files already at the mixer's rate are streamed; half-rate mono and 48000 Hz stereo are
    // converted at load.
    const Case cases[] = {
        {kMixRate, 2, true}, {kMixRate, 1, true}, {kMixRate / 2, 1, false}, {48000, 2, false}};
    for (const Case& c : cases) {
        TempFolder folder;
        // c.rate / 2 frames at c.rate is half a second at any rate, hence about kMixRate / 2
        // frames after conversion.
        WriteOgg("sound.ogg", c.rate, c.channels, Tone(c.rate / 2, c.channels, c.rate, 300.0, 0.5));
        const std::shared_ptr<const SoundData> sound = Load("sound.ogg");
        ASSERT_NE(sound, nullptr);
        const std::string label = std::to_string(c.rate) + " Hz, " + std::to_string(c.channels);
        // The concrete type tells a streamed sound from a resampled one.
        EXPECT_EQ(dynamic_cast<const kit::sdl::StreamedOgg*>(sound.get()) != nullptr, c.streamed)
            << label;
        // SourceRate keeps the file's own rate, not the mixer's.
        EXPECT_EQ(sound->SourceRate(), c.rate) << label;
        EXPECT_NEAR(static_cast<double>(sound->Frames()), kMixRate / 2.0, 1.0)
            << label << ": half a second at the mixer's rate";

        std::size_t read = 0;
        const std::vector<std::int16_t> out =
            ReadFrom(*sound->OpenCursor(), 0, sound->Frames(), read);
        ASSERT_EQ(read, sound->Frames()) << label;
        int audible = 0;
        for (std::size_t frame = 0; frame < read; ++frame) {
            // Tone writes one value to every channel and mono is widened, so both channels match
            // in every case.
            ASSERT_EQ(out[frame * 2], out[frame * 2 + 1]) << label << " frame " << frame;
            audible += std::abs(out[frame * 2]) > 5000 ? 1 : 0;
        }
        EXPECT_GT(audible, static_cast<int>(read) / 4) << label;
    }
}

TEST(StreamedOggTest, CutFileLoadsAndEndsWhereItsDataEnds) {
    TempFolder folder;
    WriteOgg("whole.ogg", kMixRate, 2, RisingTone(4 * kMixRate, 2));
    const std::string bytes = ReadBytes("whole.ogg");
    // The first half of the bytes keeps the headers and stops the audio mid-file.
    WriteBytes("cut.ogg", bytes.substr(0, bytes.size() / 2));
    const std::shared_ptr<const SoundData> whole = Load("whole.ogg");
    const std::shared_ptr<const SoundData> cut = Load("cut.ogg");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_GT(cut->Frames(), 0u);
    EXPECT_LT(cut->Frames(), whole->Frames());

    std::size_t read = 0;
    const std::vector<std::int16_t> head = ReadFrom(*whole->OpenCursor(), 0, cut->Frames(), read);
    // Asking the cut file for as many frames as the whole one gives only cut->Frames(), and those
    // must equal the whole file's first frames.
    const std::vector<std::int16_t> rest = ReadFrom(*cut->OpenCursor(), 0, whole->Frames(), read);
    EXPECT_EQ(read, cut->Frames());
    EXPECT_EQ(rest, head);
}

}  // namespace
}  // namespace window_test
