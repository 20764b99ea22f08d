// Checks the images and sounds that the build generates into the game's data folder, and that
// generating them again gives the same bytes.
#include <cairo.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder the build generates into, given by the QUENMOOR_DATA_DIR definition. The regeneration
// tests compare freshly generated files against the ones here byte for byte.
const fs::path kGraphFolder = fs::path(QUENMOOR_DATA_DIR) / "graph";
const fs::path kSoundFolder = fs::path(QUENMOOR_DATA_DIR) / "sound";

// One expected image: its file name in the graph folder and the pixel size it must have.
struct ImageCase {
    const char* name;
    int width;
    int height;
};

// The sizes the screens place these images at.
const ImageCase kImages[] = {
    {"G001.jpg", 800, 600},       {"G002.jpg", 800, 600},     {"conversationwindow.jpg", 560, 170},
    {"windowframe.png", 80, 48},  {"icon025.png", 20, 20},    {"icon019.png", 20, 20},
    {"icon009.png", 20, 20},      {"icon026.png", 20, 20},    {"slider.png", 256, 5},
    {"bar.png", 7, 13},           {"up.png", 30, 16},         {"down.png", 30, 16},
    {"particle4u_2.png", 32, 32}, {"particle4u.png", 32, 32},
};

// A portrait's file name is the speaker, a 0, then the expression number, so orvel03.png is
// orvel's third expression.
const char* const kSpeakers[] = {"orvel", "karvo", "sela"};
constexpr int kExpressions = 5;
constexpr int kPortraitWidth = 96;
constexpr int kPortraitHeight = 100;

// loopStart is a frame index, the same number that music file names carry after the '+'. The music
// flag chooses between the loop checks and the short-effect checks.
struct SoundCase {
    const char* name;
    long loopStart;
    bool music;
};

const SoundCase kSounds[] = {
    {"S002.ogg", 0, false},
    {"S005.ogg", 0, false},
    {"S006.ogg", 0, false},
    {"S007.ogg", 0, false},
    {"S008.ogg", 0, false},
    {"B001+518824.ogg", 518824, true},
    {"B002+352800.ogg", 352800, true},
    {"B003+0.ogg", 0, true},
    {"B004+0.ogg", 0, true},
    {"B005+92482.ogg", 92482, true},
    {"B006+432982.ogg", 432982, true},
    {"B007+88200.ogg", 88200, true},
};

// Every sound must decode at this rate, and all frame counts below are derived from it. For
// example, a tenth of a second is 4410 frames.
constexpr long kSampleRate = 44100;

// --- Reading the files -------------------------------------------------------------------

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// cairo returns an error surface rather than null when loading fails, so every caller checks
// cairo_surface_status before reading pixels.
Surface LoadPng(const fs::path& path) {
    return Surface(cairo_image_surface_create_from_png(path.c_str()));
}

struct JpegSize {
    bool ok = false;
    int width = 0;
    int height = 0;
};

// Reads only the JPEG header, without decoding any pixels. A file that cannot be opened gives the
// default result, with ok false and a size of zero.
JpegSize ReadJpegSize(const fs::path& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        return {};
    }
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    const JpegSize size{ok, static_cast<int>(info.image_width),
                        static_cast<int>(info.image_height)};
    // The decompressor is destroyed here, and only afterwards does the unique_ptr close the file
    // when the function returns.
    jpeg_destroy_decompress(&info);
    return size;
}

// Holds the planar PCM from Decode. ok is true only after a full decode whose length matches the
// stream's own total.
struct DecodedSound {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> samples;  // one vector per channel

    // The frame count is the length of channel 0, or 0 when no channels were allocated.
    long Frames() const { return samples.empty() ? 0 : static_cast<long>(samples[0].size()); }
};

DecodedSound Decode(const fs::path& path) {
    DecodedSound sound;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return sound;
    }
    // An argument of -1 asks for the info of the current logical bitstream.
    const vorbis_info* info = ov_info(&file, -1);
    sound.rate = info->rate;
    sound.channels = info->channels;
    sound.samples.resize(static_cast<std::size_t>(info->channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the number of frames per channel, at most 4096 per call. A result of zero marks
        // the end of the stream and a negative result marks a read error.
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        // On a read error the sound is returned with ok still false, so the callers'
        // ASSERT_TRUE(decoded.ok) stops that test.
        if (frames < 0) {
            ov_clear(&file);
            return sound;
        }
        if (frames == 0) {
            break;
        }
        for (int c = 0; c < sound.channels; ++c) {
            sound.samples[c].insert(sound.samples[c].end(), pcm[c], pcm[c] + frames);
        }
    }
    // Comparing against ov_pcm_total rejects a decode that stopped early without reporting an
    // error.
    sound.ok = sound.Frames() == ov_pcm_total(&file, -1);
    ov_clear(&file);
    return sound;
}

// A file that cannot be opened reads as empty, so comparing a generated file with a missing
// counterpart fails unless the generated file is empty too.
std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- Measures of a loop ------------------------------------------------------------------

double MeanStep(const std::vector<float>& channel, long from, long to) {
    // Averages the absolute differences between neighbouring samples in [from, to). There are to -
    // from - 1 such differences, and taking max with 1 keeps a range of one sample or none from
    // dividing by zero.
    double sum = 0.0;
    for (long i = from + 1; i < to; ++i) {
        sum += std::abs(channel[i] - channel[i - 1]);
    }
    return sum / static_cast<double>(std::max(1L, to - from - 1));
}

double Rms(const std::vector<float>& channel, long from, long to) {
    // Root mean square over [from, to), guarded against an empty range in the same way as
    // MeanStep.
    double sum = 0.0;
    for (long i = from; i < to; ++i) {
        sum += static_cast<double>(channel[i]) * channel[i];
    }
    return std::sqrt(sum / static_cast<double>(std::max(1L, to - from)));
}

// The step that playback takes when it jumps from the last sample back to `target`, measured
// against the mean step between neighbouring samples of the loop body.
double JumpInSteps(const std::vector<float>& channel, long loopStart, long target) {
    // Passing loopStart as the target measures the real seam. For example, a jump of 0.005 against
    // a mean step of 0.002 scores 2.5, which is under kSmoothSeam. The 1e-6 floor keeps a silent
    // body from dividing by zero.
    const long end = static_cast<long>(channel.size());
    const double jump = std::abs(channel[target] - channel[end - 1]);
    return jump / std::max(MeanStep(channel, loopStart, end), 1e-6);
}

// A seam is smooth when the jump back is no larger than a few ordinary steps.
constexpr double kSmoothSeam = 3.0;

// --- Images ------------------------------------------------------------------------------

TEST(GeneratedImages, EveryImageHasTheSizeItIsDrawnAt) {
    for (const ImageCase& image : kImages) {
        SCOPED_TRACE(image.name);
        const fs::path path = kGraphFolder / image.name;
        // JPEGs are sized from their header alone, and every other file is loaded as a PNG through
        // cairo.
        if (path.extension() == ".jpg") {
            const JpegSize size = ReadJpegSize(path);
            ASSERT_TRUE(size.ok);
            EXPECT_EQ(size.width, image.width);
            EXPECT_EQ(size.height, image.height);
        } else {
            const Surface surface = LoadPng(path);
            ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
            EXPECT_EQ(cairo_image_surface_get_width(surface.get()), image.width);
            EXPECT_EQ(cairo_image_surface_get_height(surface.get()), image.height);
        }
    }
}

std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // In cairo ARGB32 each pixel is one native-endian 32-bit word with alpha in the top byte, so
    // shifting right by 24 gives alpha. Rows are stride bytes apart, which can be more than 4
    // times the width.
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
}

int DifferingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    // Counts the pixels, within the portrait size only, where any of the four 8-bit channels
    // differs by more than 24. The break counts a pixel once even when several channels differ.
    int count = 0;
    for (int y = 0; y < kPortraitHeight; ++y) {
        for (int x = 0; x < kPortraitWidth; ++x) {
            const std::uint32_t pa = PixelAt(a, x, y);
            const std::uint32_t pb = PixelAt(b, x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(static_cast<int>((pa >> shift) & 0xFF) -
                             static_cast<int>((pb >> shift) & 0xFF)) > 24) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

TEST(GeneratedImages, PortraitsAreTransparentAroundTheBust) {
    for (const char* speaker : kSpeakers) {
        for (int expression = 1; expression <= kExpressions; ++expression) {
            const std::string name = std::string(speaker) + "0" + std::to_string(expression);
            SCOPED_TRACE(name);
            const Surface surface = LoadPng(kGraphFolder / (name + ".png"));
            ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
            ASSERT_EQ(cairo_image_surface_get_width(surface.get()), kPortraitWidth);
            ASSERT_EQ(cairo_image_surface_get_height(surface.get()), kPortraitHeight);
            // This assert guarantees the word layout that PixelAt relies on before any alpha is
            // read.
            ASSERT_EQ(cairo_image_surface_get_format(surface.get()), CAIRO_FORMAT_ARGB32);
            EXPECT_EQ(PixelAt(surface.get(), 0, 0) >> 24, 0u) << "top left corner";
            EXPECT_EQ(PixelAt(surface.get(), kPortraitWidth - 1, 0) >> 24, 0u)
                << "top right corner";
            EXPECT_EQ(PixelAt(surface.get(), 48, 60) >> 24, 255u) << "the face";
        }
    }
}

TEST(GeneratedImages, TheFiveExpressionsOfASpeakerDifferVisibly) {
    constexpr int kVisibleChange = 60;
    for (const char* speaker : kSpeakers) {
        std::vector<Surface> portraits;
        for (int expression = 1; expression <= kExpressions; ++expression) {
            portraits.push_back(LoadPng(
                kGraphFolder / (std::string(speaker) + "0" + std::to_string(expression) + ".png")));
            ASSERT_EQ(cairo_surface_status(portraits.back().get()), CAIRO_STATUS_SUCCESS);
        }
        // With five expressions there are 10 pairs, and every pair must differ in at least 60
        // pixels.
        for (int a = 0; a < kExpressions; ++a) {
            for (int b = a + 1; b < kExpressions; ++b) {
                EXPECT_GE(DifferingPixels(portraits[a].get(), portraits[b].get()), kVisibleChange)
                    << speaker << " expressions " << a + 1 << " and " << b + 1;
            }
        }
    }
}

TEST(GeneratedImages, TheSpeakersDifferFromEachOther) {
    const Surface orvel = LoadPng(kGraphFolder / "orvel01.png");
    const Surface karvo = LoadPng(kGraphFolder / "karvo01.png");
    const Surface sela = LoadPng(kGraphFolder / "sela01.png");
    // The area is 96 × 100 = 9600, so each pair of speakers must differ in more than 1920 pixels.
    const int area = kPortraitWidth * kPortraitHeight;
    EXPECT_GT(DifferingPixels(orvel.get(), karvo.get()), area / 5);
    EXPECT_GT(DifferingPixels(orvel.get(), sela.get()), area / 5);
    EXPECT_GT(DifferingPixels(karvo.get(), sela.get()), area / 5);
}

// --- Sounds ------------------------------------------------------------------------------

TEST(GeneratedSounds, EverySoundIsStereoAt44100Hertz) {
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const DecodedSound decoded = Decode(kSoundFolder / sound.name);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.rate, kSampleRate);
        EXPECT_EQ(decoded.channels, 2);
        if (sound.music) {
            // For example, B001 starts its loop at 518824, so it needs more than 518824 + 441000 =
            // 959824 frames.
            EXPECT_GT(decoded.Frames(), sound.loopStart + 10 * kSampleRate)
                << "the loop body should last more than ten seconds";
        } else {
            // Effects must last from 2205 frames (50 ms) up to 176400 frames (4 s).
            EXPECT_GT(decoded.Frames(), kSampleRate / 20);
            EXPECT_LT(decoded.Frames(), 4 * kSampleRate) << "an effect should be short";
        }
    }
}

TEST(GeneratedSounds, EffectsStartAtOnceAndEndInSilence) {
    for (const SoundCase& sound : kSounds) {
        if (sound.music) {
            continue;
        }
        SCOPED_TRACE(sound.name);
        const DecodedSound decoded = Decode(kSoundFolder / sound.name);
        ASSERT_TRUE(decoded.ok);
        const long frames = decoded.Frames();
        for (const std::vector<float>& channel : decoded.samples) {
            // kSampleRate / 50 is 882 frames, which is the first 20 ms.
            EXPECT_GT(Rms(channel, 0, kSampleRate / 50), 0.01) << "audible in its first 20 ms";
            EXPECT_LT(std::abs(channel[frames - 1]), 0.01) << "no click at its end";
        }
    }
}

TEST(GeneratedSounds, MusicLoopsWithoutAClickOrAGap) {
    for (const SoundCase& sound : kSounds) {
        if (!sound.music) {
            continue;
        }
        SCOPED_TRACE(sound.name);
        const DecodedSound decoded = Decode(kSoundFolder / sound.name);
        ASSERT_TRUE(decoded.ok);
        // Requiring at least a second past the loop start ensures that the tenth-of-a-second
        // windows below fit inside the body.
        ASSERT_GT(decoded.Frames(), sound.loopStart + kSampleRate);
        const long end = decoded.Frames();
        const long tenth = kSampleRate / 10;
        for (const std::vector<float>& channel : decoded.samples) {
            const double body = Rms(channel, sound.loopStart, end);
            EXPECT_GT(body, 0.03) << "the loop is audible";
            // Each edge window must carry at least a tenth of the body's RMS, so silence at either
            // side of the seam fails.
            EXPECT_GT(Rms(channel, end - tenth, end), body * 0.1) << "no gap before the end";
            EXPECT_GT(Rms(channel, sound.loopStart, sound.loopStart + tenth), body * 0.1)
                << "no gap after the loop start";
            EXPECT_LT(JumpInSteps(channel, sound.loopStart, sound.loopStart), kSmoothSeam)
                << "the last sample runs on into the loop start";
        }
    }
}

// The seam measure itself must notice a loop point that is off: jumping back to a point a
// tenth of a second past an eighth, a quarter, ... of the body lands in the middle of notes
// the music does not continue with.
TEST(GeneratedSounds, TheSeamMeasureCatchesAWrongLoopPoint) {
    for (const SoundCase& sound : kSounds) {
        if (!sound.music) {
            continue;
        }
        SCOPED_TRACE(sound.name);
        const DecodedSound decoded = Decode(kSoundFolder / sound.name);
        ASSERT_TRUE(decoded.ok);
        const long body = decoded.Frames() - sound.loopStart;
        int caught = 0;
        for (long eighth = 1; eighth < 8; ++eighth) {
            double worst = 0.0;
            for (const std::vector<float>& channel : decoded.samples) {
                // The wrong point is an eighth of the body plus a tenth of a second past the loop
                // start. For example, with a body of 800000 frames and eighth 3, it is loopStart +
                // 300000 + 4410.
                const long wrong = sound.loopStart + body * eighth / 8 + kSampleRate / 10;
                // A wrong point counts as caught when either channel jumps by more than
                // kSmoothSeam.
                worst = std::max(worst, JumpInSteps(channel, sound.loopStart, wrong));
            }
            caught += worst > kSmoothSeam ? 1 : 0;
        }
        EXPECT_GE(caught, 5) << "of 7 wrong loop points";
    }
}

// --- Determinism -------------------------------------------------------------------------

class RegeneratedAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the test run's random seed with std::rand(), and the folder is
        // created before each test and removed with all its contents afterwards.
        folder_ = fs::temp_directory_path() /
                  ("quenmoor-assets-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   std::to_string(std::rand()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Quotes both the tool and the output path and discards the tool's standard output. It returns
    // std::system's status, which the tests require to be 0.
    static int Run(const char* tool, const fs::path& output) {
        // Appended, not a literal + a string: GCC 12 gives a false -Wrestrict on the inlined
        // insert.
        std::string command = "\"";
        command.append(tool).append("\" \"").append(output.string()).append("\" > /dev/null");
        return std::system(command.c_str());
    }

    fs::path folder_;
};

TEST_F(RegeneratedAssets, DrawingTheImagesAgainGivesTheSameFiles) {
    ASSERT_EQ(Run(QUENMOOR_GENIMAGES, folder_), 0);
    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        const fs::path name = entry.path().filename();
        SCOPED_TRACE(name.string());
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(kGraphFolder / name));
        ++compared;
    }
    // Expects the 14 listed images plus 3 speakers × 5 expressions, which is 29 files. Every
    // generated file must also match its namesake in the data folder.
    EXPECT_EQ(compared, static_cast<int>(std::size(kImages)) + 3 * kExpressions);
}

TEST_F(RegeneratedAssets, RenderingTheSoundsAgainGivesTheSameFiles) {
    ASSERT_EQ(Run(QUENMOOR_GENSOUNDS, folder_), 0);
    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        const fs::path name = entry.path().filename();
        SCOPED_TRACE(name.string());
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(kSoundFolder / name));
        ++compared;
    }
    // Every one of the 12 listed sounds must be regenerated, and no other file may appear.
    EXPECT_EQ(compared, static_cast<int>(std::size(kSounds)));
}

}  // namespace
