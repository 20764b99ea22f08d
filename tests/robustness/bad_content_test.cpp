// The game started with one file of its home missing, cut short or replaced by random bytes shows
// the message the code gives for it, or plays on as intended; it never crashes or hangs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/robustness/event_naming.h"
#include "tests/robustness/game_run.h"
#include "tests/robustness/sdl_game_run.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/peak_memory.h"
#include "tests/support/png_bytes.h"
#include "tests/support/rgba_surface.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Truncated, RandomBytes, Refused };

struct BadContentCase {
    std::string file;  // below the home directory
    Damage damage;
    // The first message box shown; empty when the game must play on without one.
    std::string message;
    bool messageIsPrefix = false;
    bool needsSave = false;
};

constexpr int kFramesOfPlay = 150;

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "Missing";
        case Damage::Truncated:
            return "Truncated";
        case Damage::RandomBytes:
            return "RandomBytes";
        case Damage::Refused:
            return "Refused";
    }
    return "";
}

// What a failing case's parameter reads as, in place of its bytes.
void PrintTo(const BadContentCase& badCase, std::ostream* out) {
    *out << badCase.file << " " << DamageName(badCase.damage);
}

std::vector<BadContentCase> DataFileCases() {
    std::vector<BadContentCase> cases;
    for (const char* story :
         {"eventdata.dat", "openingdata.dat", "startdata.dat", "endingdata.dat"}) {
        const std::string file = std::string("data/") + story;
        cases.push_back({file, Damage::Missing, story});
        cases.push_back({file, Damage::Truncated, std::string(story) + ": ", true});
        cases.push_back({file, Damage::RandomBytes, std::string(story) + ": ", true});
    }
    cases.push_back({"data/sourcedata.dat", Damage::Missing, "sourcedata.datが開けませんでした"});
    cases.push_back({"data/sourcedata.dat", Damage::Truncated, "sourcedata.dat: ", true});
    cases.push_back({"data/sourcedata.dat", Damage::RandomBytes, "sourcedata.dat: ", true});
    // A damaged save or config file is passed over without a message.
    for (const char* file : {"data/save/seed.sav", "config.ini"}) {
        cases.push_back({file, Damage::Truncated, "", false, true});
        cases.push_back({file, Damage::RandomBytes, "", false, true});
    }
    return cases;
}

// Every image, sound and font that the shipped home holds, each missing in turn.
std::vector<BadContentCase> MediaCases() {
    std::vector<BadContentCase> cases;
    for (const char* folder : {"data/graph", "data/sound", "data/font"}) {
        std::vector<std::string> files;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(QUENMOOR_HOME_DIR) / folder)) {
            files.push_back(std::string(folder) + "/" + entry.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            cases.push_back({file, Damage::Missing, ""});
        }
    }
    // A font file that cannot be registered is reported, then the game plays on.
    cases.push_back({"data/font/ipaexm.ttf", Damage::Refused, "読み込み失敗"});
    return cases;
}

std::vector<BadContentCase> AllCases() {
    std::vector<BadContentCase> cases = DataFileCases();
    const std::vector<BadContentCase> media = MediaCases();
    cases.insert(cases.end(), media.begin(), media.end());
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<BadContentCase>& info) {
    std::string name = info.param.file + "_" + DamageName(info.param.damage);
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class BadContentTest : public GameRunTest, public ::testing::WithParamInterface<BadContentCase> {
  protected:
    void DamageFile(const BadContentCase& badCase) {
        const fs::path path = tempDir() / badCase.file;
        switch (badCase.damage) {
            case Damage::Missing:
                ASSERT_TRUE(fs::remove(path)) << path;
                break;
            case Damage::Truncated:
                fs::resize_file(path, fs::file_size(path) / 2);
                break;
            case Damage::RandomBytes:
                WriteRandomBytes(path);
                break;
            case Damage::Refused:
                game().RejectFontFiles(true);
                break;
        }
    }

    // Replaces the file by as many seeded random bytes as it held.
    static void WriteRandomBytes(const fs::path& path) {
        std::mt19937 random(static_cast<unsigned>(std::hash<std::string>()(path.filename())));
        std::string bytes(fs::file_size(path), '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random() & 0xFF);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Clicks the middle of the picture every few frames, so the story and the lines move on.
    void ClickNow(int frame) {
        game().SetMousePosition(400, 300);
        game().SetMouseButtons(frame % 8 == 0 ? kMouseLeft : 0);
    }
};

// Whether a file's load was asked for, and whether it failed, in the fake's record of loads.
bool LoadAsked(const std::vector<kit::FakeLoad>& loads, const std::string& file) {
    const std::string name = fs::path(file).filename().string();
    return std::any_of(loads.begin(), loads.end(), [&](const kit::FakeLoad& load) {
        return fs::path(load.path).filename() == name;
    });
}

bool LoadFailed(const std::vector<kit::FakeLoad>& loads, const std::string& file) {
    const std::string name = fs::path(file).filename().string();
    return std::any_of(loads.begin(), loads.end(), [&](const kit::FakeLoad& load) {
        return fs::path(load.path).filename() == name && load.handle == -1;
    });
}

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Whether a shipped data file names the portrait (its file name without extension).
bool PortraitNamedByData(const std::string& file) {
    const std::string key = fs::path(file).stem().string();
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(QUENMOOR_HOME_DIR) / "data")) {
        if (entry.path().extension() == ".dat" &&
            FileBytes(entry.path()).find(key) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The record count that opens a data file: a count of 0 or less is an empty table by design,
// read without complaint.
bool StartsWithCountAboveZero(const fs::path& path) {
    const std::string bytes = FileBytes(path);
    if (bytes.size() < 4) {
        return false;
    }
    const std::uint32_t bits =
        static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8 |
        static_cast<unsigned char>(bytes[2]) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[3])) << 24;
    return static_cast<std::int32_t>(bits) > 0;
}

TEST_P(BadContentTest, ShowsTheGivenMessageOrPlaysOn) {
    const BadContentCase& badCase = GetParam();
    if (badCase.needsSave) {
        MakeSave("seed.sav");
    }
    DamageFile(badCase);
    std::string expected = badCase.message;
    // An empty table is read without complaint, but for the events and sources that the story
    // needs (the case-solved event, at least one source).
    const bool mayBeEmpty =
        badCase.file != "data/eventdata.dat" && badCase.file != "data/sourcedata.dat";
    if (badCase.damage == Damage::RandomBytes && badCase.file.ends_with(".dat") && mayBeEmpty &&
        !StartsWithCountAboveZero(tempDir() / badCase.file)) {
        expected.clear();
    }

    EXPECT_EQ(RunGame(kFramesOfPlay, [this](int frame) { ClickNow(frame); }), 0);

    const std::vector<kit::MessageBoxCall>& boxes = game().messageBoxes();
    EXPECT_EQ(game().shutdownCount(), 1);
    if (expected.empty()) {
        EXPECT_TRUE(boxes.empty()) << "first message: " << boxes.front().text;
        EXPECT_EQ(framesRun(), kFramesOfPlay) << "the game stopped early";
    } else {
        ASSERT_FALSE(boxes.empty());
        if (badCase.messageIsPrefix) {
            EXPECT_EQ(boxes[0].text.substr(0, expected.size()), expected) << boxes[0].text;
            EXPECT_GT(boxes[0].text.size(), expected.size()) << "the reason is given";
        } else {
            EXPECT_EQ(boxes[0].text, expected);
        }
    }
    if (badCase.damage == Damage::Missing && badCase.file.starts_with("data/graph/")) {
        if (LoadAsked(game().imageLoads(), badCase.file)) {
            EXPECT_TRUE(LoadFailed(game().imageLoads(), badCase.file));
        } else {
            EXPECT_FALSE(PortraitNamedByData(badCase.file)) << "a named image was not asked for";
        }
    }
    if (badCase.damage == Damage::Missing && badCase.file.starts_with("data/sound/")) {
        EXPECT_TRUE(LoadFailed(game().soundLoads(), badCase.file)) << "the sound was not asked for";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedHome, BadContentTest, ::testing::ValuesIn(AllCases()), CaseName);

// A data file that cannot be read ends the game after its first frame; one that a message box
// refuses to show would leave the game running for ever, so the count of frames matters too.
TEST_F(GameRunTest, AMissingStoryFileEndsTheGameAfterTheFirstFrame) {
    fs::remove(tempDir() / "data/startdata.dat");
    EXPECT_EQ(RunGame(kFramesOfPlay), 0);
    EXPECT_EQ(framesRun(), 1);
}

// --- The same game on the real SDL backend: damaged media files, not only missing ones ---

namespace sdl_media {

enum class MediaDamage {
    Truncated,
    RandomBytes,
    NotRegular,
    HugeImage,
    LargestImage,
    FirstPortraitsLargest,
    EveryImageLargest,
    EveryImageNoiseKeptWhole,
    TwentyThousandScans,
    SoundRateOfOneHertz
};

struct MediaCase {
    std::string file;  // below the home directory
    MediaDamage damage;
    // A line the log must hold for the damage: the loader refused the file and said why.
    std::string logged;
};

const char* MediaDamageName(MediaDamage damage) {
    switch (damage) {
        case MediaDamage::Truncated:
            return "Truncated";
        case MediaDamage::RandomBytes:
            return "RandomBytes";
        case MediaDamage::NotRegular:
            return "NotRegular";
        case MediaDamage::HugeImage:
            return "HugeImage";
        case MediaDamage::LargestImage:
            return "LargestImage";
        case MediaDamage::FirstPortraitsLargest:
            return "FirstPortraitsLargest";
        case MediaDamage::EveryImageLargest:
            return "EveryImageLargest";
        case MediaDamage::EveryImageNoiseKeptWhole:
            return "EveryImageNoiseKeptWhole";
        case MediaDamage::TwentyThousandScans:
            return "TwentyThousandScans";
        case MediaDamage::SoundRateOfOneHertz:
            return "SoundRateOfOneHertz";
    }
    return "";
}

// A file of each kind the game loads: background, frame, portrait, music, effect and font.
std::vector<MediaCase> MediaCases() {
    std::vector<MediaCase> cases;
    for (const char* file :
         {"data/graph/G001.jpg", "data/graph/windowframe.png", "data/graph/orvel01.png",
          "data/sound/B001+518824.ogg", "data/sound/S002.ogg", "data/font/ipaexm.ttf"}) {
        cases.push_back({file, MediaDamage::Truncated, ""});
        cases.push_back({file, MediaDamage::RandomBytes, ""});
    }
    cases.push_back({"data/graph/G002.jpg", MediaDamage::NotRegular, "image G002.jpg: cannot"});
    cases.push_back({"data/sound/S002.ogg", MediaDamage::NotRegular, "sound S002.ogg cannot"});
    // The game's search for its font passes over what is no regular file.
    cases.push_back({"data/font/ipaexm.ttf", MediaDamage::NotRegular, ""});
    cases.push_back({"data/graph/windowframe.png", MediaDamage::HugeImage, "is too large"});
    cases.push_back({"data/graph/G001.jpg", MediaDamage::HugeImage, "is too large"});
    // Valid files of the largest size the kit takes, kept smaller: the success burst's particle,
    // the background drawn at its size, the portraits loaded first, and every image at once.
    cases.push_back({"data/graph/particle4u_2.png", MediaDamage::LargestImage, "kept at 1024"});
    cases.push_back({"data/graph/G001.jpg", MediaDamage::LargestImage, "kept at 1024"});
    cases.push_back({"data/graph", MediaDamage::FirstPortraitsLargest,
                     "image orvel01.png: kept at 1024 x 1024 of 4096 x 4096"});
    cases.push_back({"data/graph", MediaDamage::EveryImageLargest, "kept at 1024"});
    // Pictures that do not compress, each of the most kept whole: their files are as large as
    // their pixels, and the images loaded at start-up still fit the budget together.
    cases.push_back({"data/graph", MediaDamage::EveryImageNoiseKeptWhole, ""});
    // A background libjpeg would walk block by block once for each of its 20,000 scans.
    cases.push_back({"data/graph/G001.jpg", MediaDamage::TwentyThousandScans, "image G001.jpg: "});
    cases.push_back(
        {"data/sound/S002.ogg", MediaDamage::SoundRateOfOneHertz, "sample rate of 1 Hz"});
    return cases;
}

void PrintTo(const MediaCase& mediaCase, std::ostream* out) {
    *out << mediaCase.file << " " << MediaDamageName(mediaCase.damage);
}

std::string MediaCaseName(const ::testing::TestParamInfo<MediaCase>& info) {
    std::string name = info.param.file + "_" + MediaDamageName(info.param.damage);
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A PNG that is nothing but a header claiming 30000 by 30000 pixels.
std::string HugePngHeader() {
    using test_support::PngCrc;
    using test_support::PutBigEndian32;
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header("\0\0\0\x0dIHDR\0\0\0\0\0\0\0\0\x08\x06\0\0\0\0\0\0\0", 25);
    PutBigEndian32(header, 8, 30000);
    PutBigEndian32(header, 12, 30000);
    PutBigEndian32(header, 21, PngCrc(header, 4, 17));
    return png + header + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

// The shipped JPEG with its frame header patched to 30000 by 30000 pixels.
std::string HugeJpeg(std::string jpeg) {
    const std::size_t frame = jpeg.find("\xff\xc0");
    EXPECT_NE(frame, std::string::npos);
    const std::string size("\x75\x30\x75\x30", 4);
    jpeg.replace(frame + 5, 4, size);
    return jpeg;
}

// A valid image of the largest size the kit takes, of the type the extension names: a soft disc
// on a gradient, a few hundred kilobytes on disk.
void WriteLargestImage(const fs::path& path) {
    constexpr int kSide = 4096;
    const kit::sdl::SurfacePointer surface = test_support::RgbaSurface(
        kSide, kSide, [](int x, int y) { return test_support::SoftDiscPixel(x, y, kSide); });
    ASSERT_NE(surface, nullptr);
    const int saved = path.extension() == ".jpg" ? IMG_SaveJPG(surface.get(), path.c_str(), 90)
                                                 : IMG_SavePNG(surface.get(), path.c_str());
    ASSERT_EQ(saved, 0) << path << ": " << IMG_GetError();
}

// A valid image of the most pixels the kit keeps whole, of the type the extension names: seeded
// noise, which no encoder can squeeze, so the file is about as large as its pixels.
void WriteNoiseImage(const fs::path& path) {
    constexpr int kWidth = 2048;
    constexpr int kHeight = 1024;
    std::mt19937 random(5);
    const kit::sdl::SurfacePointer surface =
        test_support::RgbaSurface(kWidth, kHeight, [&random](int, int) {
            const auto bits = static_cast<std::uint32_t>(random());
            return SDL_Color{static_cast<Uint8>(bits), static_cast<Uint8>(bits >> 8),
                             static_cast<Uint8>(bits >> 16), static_cast<Uint8>(bits >> 24)};
        });
    ASSERT_NE(surface, nullptr);
    const int saved = path.extension() == ".jpg" ? IMG_SaveJPG(surface.get(), path.c_str(), 90)
                                                 : IMG_SavePNG(surface.get(), path.c_str());
    ASSERT_EQ(saved, 0) << path << ": " << IMG_GetError();
}

// A progressive JPEG of the background's size followed by 20,000 scans that send nothing, which
// libjpeg accepts.
std::string TwentyThousandScanJpeg() {
    test_support::JpegOptions options;
    options.width = 800;
    options.height = 600;
    options.progressive = true;
    std::mt19937 random(6);
    const std::string jpeg = test_support::WriteJpeg(
        options, [&random](int, int, int) { return static_cast<std::uint8_t>(random()); });
    return test_support::EmptyScansAppended(jpeg, 20000);
}

// The images of the folder (all, or those named) replaced by one of their type that the writer
// makes, each type made once.
void ReplaceImages(const fs::path& folder, const std::vector<std::string>& only,
                   const std::function<void(const fs::path&)>& write) {
    std::vector<fs::path> images;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (only.empty() || std::find(only.begin(), only.end(), name) != only.end()) {
            images.push_back(entry.path());
        }
    }
    for (const char* extension : {".png", ".jpg"}) {
        const fs::path model = folder.parent_path() / (std::string("model") + extension);
        write(model);
        for (const fs::path& image : images) {
            if (image.extension() == extension) {
                fs::copy_file(model, image, fs::copy_options::overwrite_existing);
            }
        }
        fs::remove(model);
    }
}

std::uint32_t OggCrc(const std::string& bytes, std::size_t length) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000) != 0 ? (crc << 1) ^ 0x04C11DB7 : crc << 1;
        }
    }
    return crc;
}

// The shipped Ogg file with its declared sample rate changed to 1 Hz and its first page's
// checksum made right again.
std::string OggAtOneHertz(std::string ogg) {
    const std::size_t segments = static_cast<unsigned char>(ogg[26]);
    std::size_t pageLength = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        pageLength += static_cast<unsigned char>(ogg[27 + i]);
    }
    const std::size_t rate = 27 + segments + 12;
    ogg.replace(rate, 4, std::string("\x01\0\0\0", 4));
    ogg.replace(22, 4, std::string(4, '\0'));
    const std::uint32_t crc = OggCrc(ogg, pageLength);
    for (int i = 0; i < 4; ++i) {
        ogg[22 + i] = static_cast<char>(crc >> (8 * i) & 0xFF);
    }
    return ogg;
}

// Every Log.txt below the home: the kit writes its log in the folder current at the time.
std::string AllLogs(const fs::path& home) {
    std::string text;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home)) {
        if (entry.path().filename() == "Log.txt") {
            text += FileBytes(entry.path());
        }
    }
    return text;
}

bool LeavesValidPictures(MediaDamage damage) {
    return damage == MediaDamage::LargestImage || damage == MediaDamage::FirstPortraitsLargest ||
           damage == MediaDamage::EveryImageLargest ||
           damage == MediaDamage::EveryImageNoiseKeptWhole;
}

std::vector<ImageRecord>::const_iterator Find(const std::vector<ImageRecord>& images,
                                              const std::string& name) {
    return std::find_if(images.begin(), images.end(),
                        [&name](const ImageRecord& image) { return image.path == name; });
}

// Every image the game loaded has a handle and every draw of one succeeds; the opening draws its
// background, its conversation window and the config icon. Refused, they left white text on
// black.
void ExpectEveryImageDrawn(const std::vector<ImageRecord>& images, const std::string& log) {
    EXPECT_GE(images.size(), 24U);
    for (const ImageRecord& image : images) {
        EXPECT_GE(image.handle, 0) << image.path << " refused";
        EXPECT_EQ(image.failedDraws, 0) << image.path;
    }
    for (const char* name : {"G001.jpg", "conversationwindow.jpg", "icon009.png"}) {
        const auto image = Find(images, name);
        ASSERT_NE(image, images.end()) << name;
        EXPECT_GT(image->draws, 0) << name;
    }
    EXPECT_EQ(log.find("past the memory"), std::string::npos) << log;
}

std::size_t LinesNaming(const std::string& log, const std::string& name) {
    std::size_t lines = 0;
    std::istringstream text(log);
    for (std::string line; std::getline(text, line);) {
        lines += line.find(name) != std::string::npos ? 1 : 0;
    }
    return lines;
}

// Refused, at its load or at its first draw, and said so once however often it is drawn.
void ExpectRefusedOnce(const std::vector<ImageRecord>& images, const std::string& log,
                       const std::string& name) {
    const auto image = Find(images, name);
    ASSERT_NE(image, images.end()) << name;
    EXPECT_TRUE(image->handle < 0 || image->failedDraws > 0) << name << " was drawn";
    EXPECT_EQ(LinesNaming(log, name), 1U) << log;
}

class SdlBadContentTest : public SdlGameRunTest, public ::testing::WithParamInterface<MediaCase> {
  protected:
    void DamageFile(const MediaCase& mediaCase) {
        const fs::path path = tempDir() / mediaCase.file;
        switch (mediaCase.damage) {
            case MediaDamage::Truncated:
                fs::resize_file(path, fs::file_size(path) / 2);
                break;
            case MediaDamage::RandomBytes: {
                std::mt19937 random(static_cast<unsigned>(std::hash<std::string>()(path.string())));
                std::string bytes(fs::file_size(path), '\0');
                for (char& byte : bytes) {
                    byte = static_cast<char>(random() & 0xFF);
                }
                WriteBytes(path, bytes);
                break;
            }
            case MediaDamage::NotRegular:
                fs::remove(path);
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
                break;
            case MediaDamage::HugeImage:
                WriteBytes(
                    path, path.extension() == ".png" ? HugePngHeader() : HugeJpeg(FileBytes(path)));
                break;
            case MediaDamage::LargestImage:
                WriteLargestImage(path);
                break;
            case MediaDamage::FirstPortraitsLargest:
                ReplaceImages(path, {"orvel01.png", "orvel02.png", "orvel03.png", "orvel04.png"},
                              WriteLargestImage);
                break;
            case MediaDamage::EveryImageLargest:
                ReplaceImages(path, {}, WriteLargestImage);
                break;
            case MediaDamage::EveryImageNoiseKeptWhole:
                ReplaceImages(path, {}, WriteNoiseImage);
                break;
            case MediaDamage::TwentyThousandScans:
                WriteBytes(path, TwentyThousandScanJpeg());
                break;
            case MediaDamage::SoundRateOfOneHertz:
                WriteBytes(path, OggAtOneHertz(FileBytes(path)));
                break;
        }
    }
};

// The game plays on; only a font it cannot register is reported, as the game reports it.
TEST_P(SdlBadContentTest, PlaysOnWithoutTheFile) {
    const MediaCase& mediaCase = GetParam();
    DamageFile(mediaCase);

    EXPECT_EQ(RunGame(kFramesOfPlay), 0);

    const bool font = mediaCase.file.starts_with("data/font/");
    for (const std::string& text : messageBoxes()) {
        EXPECT_TRUE(font && (text == "読み込み失敗" || text == "remove failure"))
            << "message: " << text;
    }
    if (messageBoxes().empty()) {
        EXPECT_EQ(framesRun(), kFramesOfPlay) << "the game stopped early";
    }
    const std::string log = AllLogs(tempDir());
    EXPECT_NE(log.find(mediaCase.logged), std::string::npos) << log;
    if (LeavesValidPictures(mediaCase.damage)) {
        ExpectEveryImageDrawn(images(), log);
    }
    if (mediaCase.damage == MediaDamage::EveryImageNoiseKeptWhole) {
        // A refused or halved image would say so in a line of its own.
        EXPECT_EQ(log.find("image "), std::string::npos) << log;
    }
    if (mediaCase.damage == MediaDamage::TwentyThousandScans) {
        ExpectRefusedOnce(images(), log, "G001.jpg");
    }
    // Each image keeps at most 8 MB decoded, and all of them together are held to a budget.
    constexpr std::uint64_t kMostMemory = std::uint64_t{600} << 20;
    if (kPeakIsTheProgramsOwn) {
        EXPECT_LT(PeakResidentBytes(), kMostMemory);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedHome, SdlBadContentTest, ::testing::ValuesIn(MediaCases()),
                         MediaCaseName);

using SdlLargeHomeTest = SdlGameRunTest;

// A home of hundreds of the largest pictures meets the budget at last: the images loaded at
// start-up all draw, the portraits past what all images may take are each refused with a log
// line, and the game stays within its memory.
TEST_F(SdlLargeHomeTest, AStoryOfTwoHundredLargestPortraitsRefusesThosePastTheBudgetAlone) {
    if (!kPeakIsTheProgramsOwn) {
        // Its sixty decodes of the largest size take a minute there; the other rows of the
        // largest images run their halving under the sanitizer.
        GTEST_SKIP() << "its peak is the point, and it is not the game's here";
    }
    const fs::path graph = tempDir() / "data/graph";
    WriteLargestImage(graph / "many000.png");
    std::vector<std::string> portraits;
    for (int i = 0; i < 200; ++i) {
        const std::string number = std::to_string(1000 + i).substr(1);
        portraits.push_back("many" + number);
        if (i > 0) {
            fs::copy_file(graph / "many000.png", graph / (portraits.back() + ".png"));
        }
    }
    const fs::path story = tempDir() / "data/eventdata.dat";
    WriteBytes(story, robustness::WithEventNaming(FileBytes(story), portraits));

    EXPECT_EQ(RunGame(kFramesOfPlay), 0);

    EXPECT_TRUE(messageBoxes().empty()) << messageBoxes().front();
    EXPECT_EQ(framesRun(), kFramesOfPlay);
    const std::string log = AllLogs(tempDir());
    std::vector<ImageRecord> others;
    int kept = 0;
    int refused = 0;
    for (const ImageRecord& image : images()) {
        if (!image.path.starts_with("many")) {
            others.push_back(image);
        } else if (image.handle >= 0) {
            ++kept;
        } else {
            ++refused;
            EXPECT_NE(log.find("image " + image.path + ": is past the memory all images may take"),
                      std::string::npos)
                << image.path;
        }
    }
    EXPECT_EQ(kept + refused, 200);
    EXPECT_GT(kept, 0);
    EXPECT_GT(refused, 0);
    ExpectEveryImageDrawn(others, "");
    EXPECT_LT(PeakResidentBytes(), std::uint64_t{600} << 20);
}

}  // namespace sdl_media

}  // namespace
