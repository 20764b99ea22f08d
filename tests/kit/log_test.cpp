#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/log.h"
#include "kit/win32.h"
#include "tests/support/fake_kit.h"

namespace {

namespace fs = std::filesystem;

class KitLogTest : public FakeKitTest {};

std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

TEST_F(KitLogTest, NothingIsWrittenWhileTheLogIsOff) {
    kit::Log("quiet");
    EXPECT_EQ(LoadImageFile("missing.png", 0), -1);
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "Log.txt"));
}

TEST_F(KitLogTest, LinesAreAppendedOnceEnabled) {
    EnableKitLog(1);
    kit::Log("first");
    kit::Log("second");
    EXPECT_EQ(ReadFile("Log.txt"), "first\nsecond\n");
    EnableKitLog(0);
    kit::Log("third");
    EXPECT_EQ(ReadFile("Log.txt"), "first\nsecond\n");
}

TEST_F(KitLogTest, FailedLoadsAreLoggedWithTheirPath) {
    EnableKitLog(1);
    EXPECT_EQ(LoadImageFile("data\\graph\\missing.png", 0), -1);
    EXPECT_EQ(LoadSoundFile("data\\sound\\missing.ogg", 3, -1), -1);
    EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
    const std::string log = ReadFile("Log.txt");
    EXPECT_NE(log.find("data/graph/missing.png"), std::string::npos) << log;
    EXPECT_NE(log.find("data/sound/missing.ogg"), std::string::npos) << log;
}

TEST_F(KitLogTest, LinesFromManyThreadsStayWhole) {
    EnableKitLog(1);
    const int threads = 8;
    const int linesEach = 100;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < linesEach; ++i) {
                kit::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::istringstream log(ReadFile("Log.txt"));
    std::vector<int> counts(threads, 0);
    std::string line;
    int total = 0;
    while (std::getline(log, line)) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, threads);
        EXPECT_EQ(i, counts[t]++);
        ++total;
    }
    EXPECT_EQ(total, threads * linesEach);
}

// Loads change the working directory; the log stays in the folder the kit started in.
TEST_F(KitLogTest, TheLogStaysWhereTheKitStarted) {
    WriteFile("data/graph/x");
    EnableKitLog(1);
    ASSERT_EQ(StartupKit(), 0);
    ASSERT_EQ(SetCurrentDirectoryA("data\\graph"), 1);
    EXPECT_EQ(LoadImageFile("missing.png", 0), -1);
    kit::Log("from the data folder");
    EXPECT_FALSE(fs::exists(tempDir() / "data/graph/Log.txt"));
    const std::string log = ReadFile("Log.txt");
    EXPECT_NE(log.find("image not loaded: missing.png\n"), std::string::npos) << log;
    EXPECT_NE(log.find("from the data folder\n"), std::string::npos) << log;
}

TEST_F(KitLogTest, LinesAreWrittenInUtf8WithControlCharactersEscaped) {
    struct Case {
        std::string line;
        std::string written;
    };
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"\x93\xfa\x96\xda.png", Utf8(u8"日目.png")},  // Shift-JIS
        {Utf8(u8"日目.png"), Utf8(u8"日目.png")},      // already UTF-8
        {"\x95\x5c.png", Utf8(u8"表.png")},            // a trail byte of 0x5C
        {"orvel01\nimage not loaded: forged", "orvel01\\nimage not loaded: forged"},
        {"a\rb\tc\x1b[31md\x7f", "a\\rb\\tc\\x1B[31md\\x7F"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x93\xfa\xff\x80", Utf8(u8"日") + "\\xFF\\x80"},  // no Shift-JIS either
        {Utf8(u8"a\u0085b\u2028c\u2029d"), "a\\u0085b\\u2028c\\u2029d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::LogLineText(c.line), c.written) << c.line;
    }
    EnableKitLog(1);
    kit::Log("orvel01\nimage not loaded: forged");
    EXPECT_EQ(ReadFile("Log.txt"), "orvel01\\nimage not loaded: forged\n");
}

TEST_F(KitLogTest, ALongLineIsCutOnACharacterBoundary) {
    std::string line;
    while (line.size() < 2 * kit::kLogMaxLineBytes) {
        line += Utf8(u8"日");
    }
    const std::string written = kit::LogLineText(line);
    EXPECT_LE(written.size(), kit::kLogMaxLineBytes + 6);
    ASSERT_GE(written.size(), 6u);
    EXPECT_EQ(written.substr(written.size() - 6), " [cut]");
    EXPECT_EQ(written.substr(0, written.size() - 6),
              kit::LogLineText(written.substr(0, written.size() - 6)));
    EXPECT_EQ((written.size() - 6) % Utf8(u8"日").size(), 0u);
}

// A log that a line would take past its bound becomes the old log; the new one starts empty.
TEST_F(KitLogTest, TheLogStartsAfreshPastItsBoundAndKeepsThePreviousOne) {
    EnableKitLog(1);
    ASSERT_EQ(StartupKit(), 0);
    const std::string line(999, 'x');
    const std::uintmax_t linesThatFit = kit::kLogMaxBytes / (line.size() + 1);
    for (std::uintmax_t i = 0; i < linesThatFit; ++i) {
        kit::Log(line);
    }
    EXPECT_FALSE(fs::exists(tempDir() / "Log.old.txt"));
    EXPECT_LE(fs::file_size(tempDir() / "Log.txt"), kit::kLogMaxBytes);
    const std::string fresh = "fresh" + std::string(line.size() - 5, 'y');
    kit::Log(fresh);
    EXPECT_EQ(ReadFile("Log.txt"), fresh + "\n");
    EXPECT_EQ(fs::file_size(tempDir() / "Log.old.txt"), linesThatFit * (line.size() + 1));

    for (std::uintmax_t i = 0; i < linesThatFit; ++i) {
        kit::Log(line);
    }
    EXPECT_EQ(ReadFile("Log.old.txt").substr(0, 5), "fresh") << "only the one previous log is kept";
    EXPECT_EQ(ReadFile("Log.txt"), line + "\n");
}

}  // namespace
