// The game started with no font it can register in data/font/ draws its text in the desktop's
// default face and says so in the log, once, naming that face.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/robustness/sdl_game_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 3;

using MissingFontTest = SdlGameRunTest;

// The log's lines that say text falls back to the default face.
std::vector<std::string> FallbackLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // rfind at position 0 matches only lines that start with the prefix, so a line that
        // mentions it further in is not counted.
        if (line.rfind("no font registered", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(MissingFontTest, TheLogNamesTheFaceDrawnInstead) {
    const fs::path font = tempDir() / "data/font/ipaexm.ttf";
    // Each case leaves data/font/ipaexm.ttf as something the game cannot register as a font:
    // absent, a FIFO, a directory, a symlink to /dev/zero, or 4096 bytes of 'x'.
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"no font", [] {}},
        {"a named pipe", [&font] { ASSERT_EQ(mkfifo(font.c_str(), 0600), 0); }},
        {"a folder", [&font] { fs::create_directories(font / "inside"); }},
        {"a link to a device", [&font] { fs::create_symlink("/dev/zero", font); }},
        {"a file no font", [&font] { std::ofstream(font) << std::string(4096, 'x'); }},
    };
    // The face name must start with a non-space, and the parenthesised capture must be an absolute
    // path, which the loop then checks is a regular file.
    const std::regex named(
        "no font registered: text is drawn in the default face [^ ].* \\((/.+)\\)");
    for (const auto& fontCase : cases) {
        SCOPED_TRACE(fontCase.what);
        // Clearing what the previous case left, and the old log, keeps each case's single fallback
        // line its own.
        fs::remove_all(font);
        fs::remove(tempDir() / "Log.txt");
        fontCase.make();

        EXPECT_EQ(RunGame(kFrames), 0);
        EXPECT_EQ(framesRun(), kFrames);
        const std::string log = LogText();
        const std::vector<std::string> lines = FallbackLines(log);
        ASSERT_EQ(lines.size(), 1u) << log;
        std::smatch face;
        ASSERT_TRUE(std::regex_match(lines[0], face, named)) << lines[0];
        EXPECT_TRUE(fs::is_regular_file(face[1].str())) << lines[0];
    }
}

// FreeType refuses a file of 'x' bytes with error 2, and the log gives that reason as well as the
// one fallback line.
TEST_F(MissingFontTest, AFontFreeTypeCannotReadIsLoggedWithItsReason) {
    std::ofstream(tempDir() / "data/font/ipaexm.ttf") << std::string(4096, 'x');
    EXPECT_EQ(RunGame(kFrames), 0);
    const std::string log = LogText();
    EXPECT_NE(log.find("data/font/ipaexm.ttf cannot be registered: FreeType error 2: unknown file "
                       "format\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(FallbackLines(log).size(), 1u) << log;
}

// With the shipped font in place, no fallback line may appear.
TEST_F(MissingFontTest, TheShippedFontDrawsWithoutAWord) {
    EXPECT_EQ(RunGame(kFrames), 0);
    EXPECT_TRUE(FallbackLines(LogText()).empty()) << LogText();
}

}  // namespace
