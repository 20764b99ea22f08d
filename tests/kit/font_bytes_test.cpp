#include "kit/sdl/font_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "tests/support/fake_kit.h"

namespace {

using FontBytesTest = FakeKitTest;

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7 % 256);
    }
    return bytes;
}

std::string ReadAt(const kit::sdl::FontBytes& bytes, std::size_t offset, std::size_t count) {
    std::string out(count, '\0');
    out.resize(bytes.ReadAt(offset, out.data(), count));
    return out;
}

TEST_F(FontBytesTest, ReadsAnyStretchOfTheFileUpToItsEnd) {
    const std::string pattern = Pattern(70000);
    WriteFile("font.ttf", pattern);
    std::string error;
    const auto bytes = kit::sdl::FontBytes::Open("font.ttf", error);
    ASSERT_NE(bytes, nullptr) << error;
    ASSERT_EQ(bytes->size(), pattern.size());
    EXPECT_EQ(ReadAt(*bytes, 0, pattern.size()), pattern);
    EXPECT_EQ(ReadAt(*bytes, 65530, 100), pattern.substr(65530, 100));
    EXPECT_EQ(ReadAt(*bytes, 69990, 100), pattern.substr(69990)) << "up to the end";
    EXPECT_EQ(ReadAt(*bytes, 70000, 10), "");
    EXPECT_EQ(ReadAt(*bytes, 1 << 30, 10), "");
}

TEST_F(FontBytesTest, StreamKeepsItsOwnPlace) {
    const std::string pattern = Pattern(5000);
    WriteFile("font.ttf", pattern);
    std::string error;
    const auto bytes = kit::sdl::FontBytes::Open("font.ttf", error);
    ASSERT_NE(bytes, nullptr) << error;
    SDL_RWops* first = kit::sdl::OpenFontStream(bytes);
    SDL_RWops* second = kit::sdl::OpenFontStream(bytes);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SDL_RWsize(first), 5000);
    EXPECT_EQ(SDL_RWseek(first, 1000, RW_SEEK_SET), 1000);
    EXPECT_EQ(SDL_RWseek(second, -10, RW_SEEK_END), 4990);
    char piece[20] = {};
    EXPECT_EQ(SDL_RWread(first, piece, 1, 20), 20u);
    EXPECT_EQ(std::string(piece, 20), pattern.substr(1000, 20));
    EXPECT_EQ(SDL_RWtell(first), 1020);
    EXPECT_EQ(SDL_RWread(second, piece, 4, 5), 2u) << "two whole items of four bytes are left";
    EXPECT_EQ(std::string(piece, 8), pattern.substr(4990, 8));
    EXPECT_EQ(SDL_RWseek(first, -1, RW_SEEK_SET), -1);
    EXPECT_EQ(SDL_RWwrite(first, piece, 1, 1), 0u);
    EXPECT_EQ(SDL_RWclose(first), 0);
    EXPECT_EQ(SDL_RWclose(second), 0);
}

TEST_F(FontBytesTest, FileCutWhileOpenGivesShortReadsAndOneLogLine) {
    const std::string pattern = Pattern(70000);
    WriteFile("font.ttf", pattern);
    std::string error;
    const auto bytes = kit::sdl::FontBytes::Open("font.ttf", error);
    ASSERT_NE(bytes, nullptr) << error;
    ASSERT_EQ(ReadAt(*bytes, 50000, 100), pattern.substr(50000, 100));
    EnableKitLog(1);
    std::filesystem::resize_file(tempDir() / "font.ttf", 30000);

    EXPECT_EQ(bytes->size(), 70000u) << "the size FreeType was told stays";
    EXPECT_EQ(ReadAt(*bytes, 50000, 100), pattern.substr(50000, 100)) << "read before the cut";
    EXPECT_EQ(ReadAt(*bytes, 24000, 100), pattern.substr(24000, 100));
    EXPECT_EQ(ReadAt(*bytes, 28000, 2000), pattern.substr(28000, 672))
        << "up to the page the cut runs through";
    EXPECT_EQ(ReadAt(*bytes, 40000, 100), "");
    EnableKitLog(0);
    EXPECT_EQ(ReadFile("Log.txt"),
              "font font.ttf was cut while in use (70000 bytes, now 30000 bytes, read failed at "
              "30000): what it no longer holds is not drawn\n");
}

TEST_F(FontBytesTest, RefusesWhatIsNoFontSizedRegularFile) {
    WriteFile("folder.ttf/inside");
    ASSERT_EQ(mkfifo((tempDir() / "pipe.ttf").c_str(), 0600), 0);
    WriteFile("large.ttf");
    std::filesystem::resize_file(tempDir() / "large.ttf", kit::sdl::kLargestFontFile + 1);
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"large.ttf", "is too large (268435457 bytes)"},
        {"folder.ttf", "cannot be opened: No such file or directory"},
        {"pipe.ttf", "cannot be opened: No such file or directory"},
        {"missing.ttf", "cannot be opened: No such file or directory"},
    };
    for (const auto& refused : cases) {
        std::string error;
        EXPECT_EQ(kit::sdl::FontBytes::Open(refused.path, error), nullptr) << refused.path;
        EXPECT_EQ(error, refused.reason) << refused.path;
    }
}

}  // namespace
