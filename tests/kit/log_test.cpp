/*
 * Tests for the kit's log file. Logging is off until EnableKitLog(1). Once on, each line is
 * appended to Log.txt in the folder the kit started in, and lines from several threads stay whole.
 * A pipe, link, second hard link or folder standing at Log.txt is neither written through nor
 * waited on. kit::LogLineText is checked on its own: it turns Shift-JIS into UTF-8, escapes
 * control characters and cuts long lines. A log that would pass kit::kLogMaxBytes moves to
 * Log.old.txt. The fixture adds two helpers to FakeKitTest's temporary home folder: a log call
 * that cannot hang, and a snapshot of the folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <iterator>
#include <set>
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

// tempDir() is the home folder FakeKitTest provides; ReadFile and WriteFile take names relative to
// it.
class KitLogTest : public FakeKitTest {
  protected:
    // Logs a line on a thread of its own; false when the call still waits after a few seconds.
    // A call that waits on a pipe is then let go by opening the pipe's other end, so that the
    // test fails instead of hanging.
    bool LogsAtOnce(const std::string& line) {
        // The line is captured by reference, which holds because the thread is joined before this
        // method returns.
        std::packaged_task<void()> task([&line] { kit::Log(line); });
        std::future<void> returned = task.get_future();
        std::thread logger(std::move(task));
        const bool atOnce = returned.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!atOnce) {
            // O_NONBLOCK lets this open of the read end return at once instead of waiting for a
            // writer. Opening it lets a log call that is stuck opening or writing the pipe go on.
            const int reader = open((tempDir() / "Log.txt").c_str(), O_RDONLY | O_NONBLOCK);
            returned.wait();
            close(reader);  // only after the write: a pipe with no reader left kills the writer
        }
        // Joined in both cases, so the thread never outlives the line it refers to.
        logger.join();
        return atOnce;
    }

    // Every entry of the home folder as it stands, by name: kind, link target, bytes (their count
    // when there are many) or entries.
    std::set<std::string> HomeFolder() const {
        // Files larger than this are shown by size alone, so the files of kit::kLogMaxBytes bytes
        // are compared without being read.
        constexpr std::uintmax_t kShownBytes = 256;
        std::set<std::string> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(tempDir())) {
            const std::string name = entry.path().filename().string();
            // Links are tested first because the fifo and directory tests follow links. A link
            // with no target would otherwise reach file_size, which fails on it.
            if (entry.is_symlink()) {
                entries.insert(name + " -> " + fs::read_symlink(entry.path()).string());
            } else if (entry.is_fifo()) {
                entries.insert(name + " pipe");
            } else if (entry.is_directory()) {
                // Only the count of entries in a folder is compared.
                const auto inside =
                    std::distance(fs::directory_iterator(entry.path()), fs::directory_iterator());
                entries.insert(name + " folder of " + std::to_string(inside));
            } else if (entry.file_size() > kShownBytes) {
                entries.insert(name + " of " + std::to_string(entry.file_size()) + " bytes");
            } else {
                entries.insert(name + ": " + ReadFile(name));
            }
        }
        return entries;
    }
};

// Turns a UTF-8 literal, which is char8_t in C++20, into a std::string holding the same bytes.
std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// With the log never enabled, neither a direct line nor a failed load creates Log.txt.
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
    // Turning the log off leaves the file as it was, and later lines are dropped.
    EnableKitLog(0);
    kit::Log("third");
    EXPECT_EQ(ReadFile("Log.txt"), "first\nsecond\n");
}

TEST_F(KitLogTest, FailedLoadsAreLoggedWithTheirPath) {
    EnableKitLog(1);
    // The backslashes in the given path appear as forward slashes in the log; a null path is still
    // refused with -1.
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
        // Two fields read means the line has exactly this shape; text from two threads written
        // into one line would fail here.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, threads);
        // Each thread's lines come in order 0, 1, 2, …; with the total below, none is lost or
        // written twice.
        EXPECT_EQ(i, counts[t]++);
        ++total;
    }
    EXPECT_EQ(total, threads * linesEach);
}

// The log writes only a regular file of its own. Whatever else stands in its place is left as it
// was, the line is dropped without waiting, and the log goes on once the place is free.
TEST_F(KitLogTest, WhatIsNoRegularFileInTheLogsPlaceIsNeitherWaitedOnNorWrittenThrough) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& log)> make;
    };
    const Case cases[] = {
        {"a named pipe nobody reads",
         [](const fs::path& log) { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }},
        {"a link to a file",
         [this](const fs::path& log) {
             WriteFile("elsewhere.txt", "kept\n");
             fs::create_symlink("elsewhere.txt", log);
         }},
        {"a link to a file past the log's bound",
         [this](const fs::path& log) {
             WriteFile("elsewhere.txt", std::string(kit::kLogMaxBytes, 'k'));
             fs::create_symlink("elsewhere.txt", log);
         }},
        {"a link to no file yet",
         [](const fs::path& log) { fs::create_symlink("nowhere.txt", log); }},
        {"a second name of a file",
         [this](const fs::path& log) {
             WriteFile("notes.txt", "kept\n");
             fs::create_hard_link(tempDir() / "notes.txt", log);
         }},
        {"a second name of a file past the log's bound",
         [this](const fs::path& log) {
             WriteFile("notes.txt", std::string(kit::kLogMaxBytes, 'k'));
             fs::create_hard_link(tempDir() / "notes.txt", log);
         }},
        {"a folder", [](const fs::path& log) { fs::create_directory(log); }},
    };
    EnableKitLog(1);
    const fs::path log = tempDir() / "Log.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The thing is made at Log.txt first, then the folder is snapshotted, so a write through a
        // link or hard link would show as changed contents or size.
        c.make(log);
        const std::set<std::string> before = HomeFolder();
        EXPECT_TRUE(LogsAtOnce("dropped"));
        EXPECT_EQ(HomeFolder(), before);

        // Emptying the home folder frees the place, and the next line must create a regular
        // Log.txt again.
        for (const fs::directory_entry& entry : fs::directory_iterator(tempDir())) {
            fs::remove_all(entry.path());
        }
        kit::Log("written");
        EXPECT_EQ(ReadFile("Log.txt"), "written\n");
        // mkfifo, create_symlink and create_hard_link fail on a path that exists, so the next case
        // needs Log.txt gone.
        fs::remove(log);
    }
}

// Nor does a line reach whoever reads a pipe put in the log's place.
TEST_F(KitLogTest, APipeBeingReadInTheLogsPlaceGetsNothing) {
    const fs::path log = tempDir() / "Log.txt";
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    const int reader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EnableKitLog(1);
    kit::Log("dropped");
    char byte = 0;
    // With O_NONBLOCK, reading an empty pipe gives 0 when no writer has it open and -1 when one
    // does. Either way no byte arrived.
    EXPECT_LE(read(reader, &byte, 1), 0);
    close(reader);
}

// Loads change the working directory; the log stays in the folder the kit started in.
TEST_F(KitLogTest, TheLogStaysWhereTheKitStarted) {
    // Creating this file also creates data/graph, so the change of directory below has somewhere
    // to go.
    WriteFile("data/graph/x");
    EnableKitLog(1);
    ASSERT_EQ(StartupKit(), 0);
    // The kit call takes a backslash path and answers 1 on success.
    ASSERT_EQ(SetCurrentDirectoryA("data\\graph"), 1);
    EXPECT_EQ(LoadImageFile("missing.png", 0), -1);
    kit::Log("from the data folder");
    EXPECT_FALSE(fs::exists(tempDir() / "data/graph/Log.txt"));
    const std::string log = ReadFile("Log.txt");
    EXPECT_NE(log.find("image missing.png: cannot be opened\n"), std::string::npos) << log;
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
        // LogLineText is checked apart from the file, as a conversion from a line to the text
        // written.
        EXPECT_EQ(kit::LogLineText(c.line), c.written) << c.line;
    }
    EnableKitLog(1);
    // The newline is escaped, so this text cannot put a second line into the file.
    kit::Log("orvel01\nimage not loaded: forged");
    EXPECT_EQ(ReadFile("Log.txt"), "orvel01\\nimage not loaded: forged\n");
}

TEST_F(KitLogTest, ALongLineIsCutOnACharacterBoundary) {
    std::string line;
    // The line is built past twice the line bound, so it must be cut.
    while (line.size() < 2 * kit::kLogMaxLineBytes) {
        line += Utf8(u8"日");
    }
    const std::string written = kit::LogLineText(line);
    // 6 is the length of " [cut]".
    EXPECT_LE(written.size(), kit::kLogMaxLineBytes + 6);
    ASSERT_GE(written.size(), 6u);
    EXPECT_EQ(written.substr(written.size() - 6), " [cut]");
    // If the kept part were to end in a partial character, the bytes of that character would come
    // back escaped. So a part that maps to itself is whole, valid text.
    EXPECT_EQ(written.substr(0, written.size() - 6),
              kit::LogLineText(written.substr(0, written.size() - 6)));
    // The kept length is a whole number of copies of the one character, so the cut falls between
    // characters.
    EXPECT_EQ((written.size() - 6) % Utf8(u8"日").size(), 0u);
}

// A log that a line would take past its bound becomes the old log; the new one starts empty.
TEST_F(KitLogTest, TheLogStartsAfreshPastItsBoundAndKeepsThePreviousOne) {
    EnableKitLog(1);
    ASSERT_EQ(StartupKit(), 0);
    const std::string line(999, 'x');
    // Each line is 999 bytes plus a newline, 1000 in all. With a bound of 2500 bytes, for example,
    // 2 lines fit, filling 2000 bytes.
    const std::uintmax_t linesThatFit = kit::kLogMaxBytes / (line.size() + 1);
    for (std::uintmax_t i = 0; i < linesThatFit; ++i) {
        kit::Log(line);
    }
    // A full log that has not passed its bound is not yet moved.
    EXPECT_FALSE(fs::exists(tempDir() / "Log.old.txt"));
    EXPECT_LE(fs::file_size(tempDir() / "Log.txt"), kit::kLogMaxBytes);
    const std::string fresh = "fresh" + std::string(line.size() - 5, 'y');
    // This line is also 1000 bytes, so it would take the log past its bound. The full log becomes
    // Log.old.txt, and this line starts the new one.
    kit::Log(fresh);
    EXPECT_EQ(ReadFile("Log.txt"), fresh + "\n");
    EXPECT_EQ(fs::file_size(tempDir() / "Log.old.txt"), linesThatFit * (line.size() + 1));

    // After the fresh line, one line fewer fits; the last line of this loop moves the log again.
    // The old file then starts with the fresh line, and Log.txt holds only that last line.
    for (std::uintmax_t i = 0; i < linesThatFit; ++i) {
        kit::Log(line);
    }
    EXPECT_EQ(ReadFile("Log.old.txt").substr(0, 5), "fresh") << "only the one previous log is kept";
    EXPECT_EQ(ReadFile("Log.txt"), line + "\n");
}

}  // namespace
