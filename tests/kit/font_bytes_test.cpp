#include "kit/sdl/font_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/fake_kit.h"

namespace {

using FontBytesTest = FakeKitTest;

std::string Pattern(std::size_t size, int step) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * step % 256);
    }
    return bytes;
}

// Another program cuts the file or writes other bytes over it once it has been read.
TEST_F(FontBytesTest, HoldsTheFileAsItWasWhenReadWhateverBecomesOfIt) {
    const std::string pattern = Pattern(70000, 7);
    WriteFile("font.ttf", pattern);
    std::string error;
    const kit::sdl::FontBytes bytes = kit::sdl::ReadFontFile("font.ttf", error);
    ASSERT_NE(bytes, nullptr) << error;
    EXPECT_EQ(*bytes, pattern);

    std::filesystem::resize_file(tempDir() / "font.ttf", 30000);
    EXPECT_EQ(*bytes, pattern) << "cut";
    WriteFile("font.ttf", Pattern(90000, 3));
    EXPECT_EQ(*bytes, pattern) << "overwritten";
    std::filesystem::remove(tempDir() / "font.ttf");
    EXPECT_EQ(*bytes, pattern) << "removed";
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
        EXPECT_EQ(kit::sdl::ReadFontFile(refused.path, error), nullptr) << refused.path;
        EXPECT_EQ(error, refused.reason) << refused.path;
    }
}

}  // namespace
