#include "kit/sdl/font_bytes.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/handle_ranges.h"
#include "kit/sdl/sdl_backend.h"
#include "tests/support/fake_kit.h"

namespace {

constexpr const char* kMinchoPath = "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf";

using FontBytesTest = FakeKitTest;

std::string Pattern(std::size_t size, int step) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * step % 256);
    }
    return bytes;
}

// Writes over the file's bytes where they lie, as a program that edits it in place does: the
// file keeps its size and its pages, so a reader that maps the file or reads it again sees them.
void WriteOverInPlace(const std::filesystem::path& path, char byte) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string other(std::filesystem::file_size(path), byte);
    file.write(other.data(), static_cast<std::streamsize>(other.size()));
}

// Another program writes over the file, cuts it or removes it once it has been read.
TEST_F(FontBytesTest, HoldsTheFileAsItWasWhenReadWhateverBecomesOfIt) {
    const std::size_t sizes[] = {70000, kit::ByteBuffer::kHugePageBytes * 2 + 12345};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string asRead = Pattern(size, 7);
        WriteFile("font.ttf", asRead);
        std::string error;
        const kit::sdl::FontBytes bytes = kit::sdl::ReadFontFile("font.ttf", error);
        ASSERT_NE(bytes, nullptr) << error;
        EXPECT_TRUE(bytes->view() == asRead);

        WriteOverInPlace(tempDir() / "font.ttf", 'x');
        ASSERT_TRUE(ReadFile("font.ttf") != asRead);
        EXPECT_TRUE(bytes->view() == asRead) << "written over in place";
        std::filesystem::resize_file(tempDir() / "font.ttf", size / 3);
        EXPECT_TRUE(bytes->view() == asRead) << "cut";
        WriteFile("font.ttf", Pattern(size + 20000, 3));
        EXPECT_TRUE(bytes->view() == asRead) << "replaced";
        std::filesystem::remove(tempDir() / "font.ttf");
        EXPECT_TRUE(bytes->view() == asRead) << "removed";
    }
}

// A size of the font first opened after its file was written over draws from the bytes read at
// registration, exactly as a size opened before.
TEST_F(FontBytesTest, TextDrawnAfterTheFileIsWrittenOverIsUnchanged) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::filesystem::copy_file(kMinchoPath, tempDir() / "font.ttf");
    kit::sdl::SdlBackend backend(kit::sdl::SdlBackend::Options{.useAudioDevice = false});
    kit::ScreenSettings settings;
    settings.title = "QuenmoorFontBytes" + std::to_string(getpid());
    ASSERT_EQ(backend.Startup(settings), 0);
    ASSERT_GT(backend.AddFontFile("font.ttf"), 0);
    const std::string text = "\x93\xfa\x96\xda Quenmoor";  // Shift-JIS
    const auto drawn = [&](int font) {
        backend.Clear(nullptr);
        EXPECT_EQ(backend.DrawText(10, 10, text, 0xFFFFFF, font), 0);
        return backend.window().ReadPicture().pixels;
    };
    const int before = backend.CreateFont("IPAexMincho", 24);
    const int width = backend.MeasureText(before, text);
    ASSERT_GT(width, 100);
    const std::vector<std::uint32_t> picture = drawn(before);
    ASSERT_GT(std::count(picture.begin(), picture.end(), 0xFFFFFFFFu), 100) << "the text is drawn";

    const int after = backend.CreateFont("IPAexMincho", 24);
    WriteOverInPlace(tempDir() / "font.ttf", '\0');
    EXPECT_EQ(backend.MeasureText(after, text), width);
    EXPECT_TRUE(drawn(after) == picture) << "the same pixels";
    backend.Shutdown();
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
