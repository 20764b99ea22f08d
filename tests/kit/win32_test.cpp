/*
 * Tests the Win32-style calls the kit provides for the current directory, file searches, file
 * times, private fonts, file dialogs and sleeping, each run inside a FakeKitTest. The fixture
 * supplies a temporary folder that is also the starting current directory, helpers that write
 * files and set their times, and a fake() that records font files, dialog requests and sleeps and
 * hands out queued dialog answers. Tests write files with forward-slash paths, then call the Win32
 * functions with either slash style and compare results against the fake's records or the real
 * filesystem.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/win32.h"
#include "tests/support/fake_kit.h"

namespace {

namespace fs = std::filesystem;

class DirectoryTest : public FakeKitTest {};

// Gathers every name one search yields, in the order FindNextFileA gives them, so the cases below
// also fix that order. A failed FindFirstFileA yields an empty list without closing anything; a
// successful one must also close cleanly.
std::vector<std::string> FindAll(const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    EXPECT_TRUE(FindClose(search));
    return names;
}

// The current directory starts at the fixture's temporary folder, and backslashes in the argument
// act as separators. A refused change, whether to a missing, empty or null path, leaves the
// current directory where it was.
TEST_F(DirectoryTest, CurrentDirectoryTakesBackslashPaths) {
    WriteFile("data/save/keep");
    char home[256] = {};
    // The returned length leaves out the closing NUL, so it must equal strlen of what was written.
    const DWORD length = GetCurrentDirectoryA(sizeof home, home);
    EXPECT_EQ(length, std::strlen(home));
    EXPECT_EQ(std::string(home), tempDir().string());

    EXPECT_TRUE(SetCurrentDirectoryA("data\\save"));
    EXPECT_EQ(fs::current_path(), tempDir() / "data" / "save");
    EXPECT_FALSE(SetCurrentDirectoryA("no\\such\\folder"));
    EXPECT_EQ(fs::current_path(), tempDir() / "data" / "save");
    EXPECT_FALSE(SetCurrentDirectoryA(""));
    EXPECT_FALSE(SetCurrentDirectoryA(nullptr));

    EXPECT_TRUE(SetCurrentDirectoryA(home));
    EXPECT_EQ(fs::current_path(), tempDir());
}

// A buffer that is too small is left untouched, and the return is the size needed with its NUL.
// For example, a 12-character folder name gives 13. Passing 0 and nullptr asks for that size
// alone.
TEST_F(DirectoryTest, CurrentDirectoryNeverOverflowsASmallBuffer) {
    const std::string path = tempDir().string();
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), path.size() + 1);
    EXPECT_EQ(small[0], 'x');
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), path.size() + 1);
}

// Only files directly in the named folder match. The folder "folder.ttc", the file in "sub", and
// "x.ttc.bak" all stay out of their patterns. "*.sav" also takes "UPPER.SAV", and "?" stands for
// exactly one character, so "?.sav" finds "2.sav" but not "10.sav".
TEST_F(DirectoryTest, SearchMatchesPatternsOnFileNamesInOneFolder) {
    WriteFile("data/font/b.ttc");
    WriteFile("data/font/a.ttc");
    WriteFile("data/font/c.ttf");
    WriteFile("data/font/x.ttc.bak");
    fs::create_directories(tempDir() / "data/font/folder.ttc");
    WriteFile("data/save/2.sav");
    WriteFile("data/save/10.sav");
    WriteFile("data/save/UPPER.SAV");
    WriteFile("data/save/sub/deep.sav");
    WriteFile("top.sav");

    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // Names come back in byte order, which is why "10.sav" precedes "2.sav".
    const Case cases[] = {
        {"data/font/*.ttc", {"a.ttc", "b.ttc"}},
        {"data/font/*.ttf", {"c.ttf"}},
        {"data/font/*.otf", {}},
        {"data\\font\\?.tt?", {"a.ttc", "b.ttc", "c.ttf"}},
        {"data\\save\\*.sav", {"10.sav", "2.sav", "UPPER.SAV"}},
        {"data/save/?.sav", {"2.sav"}},
        {"*.sav", {"top.sav"}},
        {"data/save/*", {"10.sav", "2.sav", "UPPER.SAV"}},
        {"data/missing/*.sav", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindAll(c.pattern), c.names) << c.pattern;
    }
}

// Both a pattern with no match and a null pattern give INVALID_HANDLE_VALUE, and that handle is
// refused by FindNextFileA and FindClose.
TEST_F(DirectoryTest, SearchWithoutMatchGivesTheInvalidHandle) {
    WIN32_FIND_DATAA found{};
    EXPECT_EQ(FindFirstFileA("*.sav", &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileA(nullptr, &found), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &found));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

// Once closed, a handle refuses both another step and a second close.
TEST_F(DirectoryTest, ClosedSearchIsRefused) {
    WriteFile("a.sav");
    WriteFile("b.sav");
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA("*.sav", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindNextFileA(search, &found));
    EXPECT_FALSE(FindClose(search));
}

// SetModificationTime takes seconds since the Unix epoch. CompareFileTime returns exactly 1, -1 or
// 0, not just any sign.
TEST_F(DirectoryTest, FileTimesCompareByModificationTime) {
    WriteFile("old.sav");
    WriteFile("new.sav");
    WriteFile("same.sav");
    SetModificationTime("old.sav", 1'000'000'000);
    SetModificationTime("new.sav", 1'000'000'001);
    SetModificationTime("same.sav", 1'000'000'000);

    WIN32_FIND_DATAA newFile{};
    WIN32_FIND_DATAA oldFile{};
    WIN32_FIND_DATAA sameFile{};
    FindClose(FindFirstFileA("new.sav", &newFile));
    FindClose(FindFirstFileA("old.sav", &oldFile));
    FindClose(FindFirstFileA("same.sav", &sameFile));

    EXPECT_EQ(CompareFileTime(&newFile.ftLastWriteTime, &oldFile.ftLastWriteTime), 1);
    EXPECT_EQ(CompareFileTime(&oldFile.ftLastWriteTime, &newFile.ftLastWriteTime), -1);
    EXPECT_EQ(CompareFileTime(&oldFile.ftLastWriteTime, &sameFile.ftLastWriteTime), 0);

    // 100 ns units from 1601: the Unix epoch is 116444736000000000.
    const std::uint64_t ticks = static_cast<std::uint64_t>(oldFile.ftLastWriteTime.dwHighDateTime)
                                    << 32 |
                                oldFile.ftLastWriteTime.dwLowDateTime;
    // Each second is 10,000,000 ticks, so 1,000,000,000 seconds adds 10^16 to the epoch offset.
    EXPECT_EQ(ticks, 116444736000000000ULL + 1'000'000'000ULL * 10'000'000ULL);
}

// The earlier time has the larger low word (0xFFFFFFF0 against 0x10) but the smaller high word (5
// against 6). The comparison must therefore treat both words as one 64-bit value, with the high
// word deciding.
TEST_F(DirectoryTest, FileTimesDifferingInTheLowWordOnly) {
    const FILETIME earlier{0xFFFFFFF0u, 5};
    const FILETIME later{0x00000010u, 6};
    EXPECT_EQ(CompareFileTime(&earlier, &later), -1);
    EXPECT_EQ(CompareFileTime(&later, &earlier), 1);
}

class FontFileTest : public FakeKitTest {};

// The fake records the font by its absolute path under the temporary folder. Removal accepts the
// backslash spelling of the same file and succeeds only while the font is still registered.
TEST_F(FontFileTest, RegisteredFontCanBeRemovedOnce) {
    WriteFile("data/font/ipaexm.ttf", "font");
    EXPECT_GT(AddFontResourceExA("data/font/ipaexm.ttf", FR_PRIVATE, nullptr), 0);
    ASSERT_EQ(fake().fontFiles().size(), 1u);
    EXPECT_EQ(fake().fontFiles()[0], (tempDir() / "data/font/ipaexm.ttf").string());

    EXPECT_TRUE(RemoveFontResourceExA("data\\font\\ipaexm.ttf", FR_PRIVATE, nullptr));
    EXPECT_TRUE(fake().fontFiles().empty());
    EXPECT_FALSE(RemoveFontResourceExA("data/font/ipaexm.ttf", FR_PRIVATE, nullptr));
}

// A missing file, a null name and a file the fake rejects all return 0 and register nothing. With
// the log enabled, the rejected path is written to Log.txt.
TEST_F(FontFileTest, MissingOrRefusedFontGivesZero) {
    EnableKitLog(1);
    EXPECT_EQ(AddFontResourceExA("data/font/none.ttf", FR_PRIVATE, nullptr), 0);
    EXPECT_EQ(AddFontResourceExA(nullptr, FR_PRIVATE, nullptr), 0);
    WriteFile("data/font/bad.ttf");
    fake().RejectFontFiles(true);
    EXPECT_EQ(AddFontResourceExA("data/font/bad.ttf", FR_PRIVATE, nullptr), 0);
    EXPECT_TRUE(fake().fontFiles().empty());
    EXPECT_NE(ReadFile("Log.txt").find("data/font/bad.ttf"), std::string::npos);
}

// The dialog record as the game fills it for saving and loading.
class FileDialogTest : public FakeKitTest {
  protected:
    static constexpr char kFilter[] = "*.sav\0*.sav\0";  // the literal adds the closing NUL

    // The record points lpstrFile and lpstrFileTitle at this fixture's buffers. Both start as
    // "previous", so a test can tell whether a call overwrote or cleared them.
    OPENFILENAMEA Record(DWORD flags) {
        OPENFILENAMEA dialog{};
        dialog.lStructSize = 88;
        dialog.lpstrFilter = kFilter;
        dialog.lpstrFile = path;
        dialog.nMaxFile = sizeof path;
        dialog.lpstrFileTitle = title;
        dialog.nMaxFileTitle = sizeof title;
        dialog.lpstrInitialDir = "data\\save";
        dialog.lpstrTitle = "open";
        dialog.Flags = flags;
        dialog.lpstrDefExt = "sav";
        return dialog;
    }

    char path[256] = "previous";
    char title[256] = "previous";
};

// The OPENFILENAMEA fields are turned into a kit::FileDialogRequest. Backslashes in the initial
// folder become slashes, the pattern comes from the filter's second string, and
// OFN_OVERWRITEPROMPT sets confirmOverwrite. The chosen path fills lpstrFile, and its last
// component fills lpstrFileTitle.
TEST_F(FileDialogTest, SaveRequestIsTakenApartFromTheRecord) {
    fake().QueueFileDialogAnswer("/home/player/game.sav");
    OPENFILENAMEA dialog = Record(OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR);
    EXPECT_TRUE(GetSaveFileNameA(&dialog));

    ASSERT_EQ(fake().fileDialogs().size(), 1u);
    const kit::FileDialogRequest& request = fake().fileDialogs()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "open");
    EXPECT_EQ(request.initialFolder, "data/save");
    EXPECT_EQ(request.pattern, "*.sav");
    EXPECT_EQ(request.defaultExtension, "sav");
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_FALSE(request.mustExist);
    EXPECT_STREQ(path, "/home/player/game.sav");
    EXPECT_STREQ(title, "game.sav");
}

// mustExist follows OFN_FILEMUSTEXIST, and confirmOverwrite stays false without
// OFN_OVERWRITEPROMPT.
TEST_F(FileDialogTest, OpenRequestAsksForAnExistingFile) {
    fake().QueueFileDialogAnswer("/saves/a.sav");
    OPENFILENAMEA dialog = Record(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
    EXPECT_TRUE(GetOpenFileNameA(&dialog));
    const kit::FileDialogRequest& request = fake().fileDialogs()[0];
    EXPECT_FALSE(request.save);
    EXPECT_TRUE(request.mustExist);
    EXPECT_FALSE(request.confirmOverwrite);
    EXPECT_STREQ(path, "/saves/a.sav");
}

// The extension is added only when the last path component has no dot. "/sav.es/game" still gains
// ".sav" despite the dotted folder, while "game.txt" keeps its own extension.
TEST_F(FileDialogTest, DefaultExtensionIsAppendedToANameWithoutOne) {
    struct Case {
        const char* chosen;
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"/saves/game", "/saves/game.sav", "game.sav"},
        {"/saves/game.sav", "/saves/game.sav", "game.sav"},
        {"/saves/game.txt", "/saves/game.txt", "game.txt"},
        {"/sav.es/game", "/sav.es/game.sav", "game.sav"},
        {"game", "game.sav", "game.sav"},
    };
    for (const Case& c : cases) {
        fake().QueueFileDialogAnswer(c.chosen);
        OPENFILENAMEA dialog = Record(OFN_OVERWRITEPROMPT);
        EXPECT_TRUE(GetSaveFileNameA(&dialog)) << c.chosen;
        EXPECT_STREQ(path, c.path);
        EXPECT_STREQ(title, c.title);
    }
}

// With no answer queued, the call counts as cancelled. Both buffers are then emptied, not left as
// "previous". The request is still recorded, which is why two requests are counted after the
// queued nullopt cancels the second call.
TEST_F(FileDialogTest, CancelLeavesBothBuffersEmpty) {
    OPENFILENAMEA dialog = Record(OFN_OVERWRITEPROMPT);
    EXPECT_FALSE(GetSaveFileNameA(&dialog));
    EXPECT_STREQ(path, "");
    EXPECT_STREQ(title, "");

    std::strcpy(path, "previous");
    fake().QueueFileDialogAnswer(std::nullopt);
    EXPECT_FALSE(GetOpenFileNameA(&dialog));
    EXPECT_STREQ(path, "");
    EXPECT_EQ(fake().fileDialogs().size(), 2u);
}

// The path with ".sav" added needs more than the 16 bytes available, so the call reports a cancel.
// It empties both buffers, leaves guard intact and logs the whole path that was refused.
TEST_F(FileDialogTest, PathThatDoesNotFitCountsAsCancelled) {
    EnableKitLog(1);
    char guard[8] = "guard";
    char small[16] = "previous";
    fake().QueueFileDialogAnswer("/saves/long-name");  // 16 bytes once ".sav" is added
    OPENFILENAMEA dialog = Record(OFN_OVERWRITEPROMPT);
    dialog.lpstrFile = small;
    dialog.nMaxFile = sizeof small;
    EXPECT_FALSE(GetSaveFileNameA(&dialog));
    EXPECT_STREQ(small, "");
    EXPECT_STREQ(title, "");
    EXPECT_STREQ(guard, "guard");
    EXPECT_NE(ReadFile("Log.txt").find("/saves/long-name.sav"), std::string::npos);

    // A path of exactly the buffer's size, NUL included, is accepted.
    fake().QueueFileDialogAnswer("/saves/fits.sav");  // 15 bytes and its NUL
    EXPECT_TRUE(GetSaveFileNameA(&dialog));
    EXPECT_STREQ(small, "/saves/fits.sav");
}

// A record without a file buffer, or no record at all, is refused before any request reaches the
// fake.
TEST_F(FileDialogTest, RecordWithoutABufferIsRefused) {
    fake().QueueFileDialogAnswer("/saves/a.sav");
    OPENFILENAMEA dialog = Record(0);
    dialog.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileNameA(&dialog));
    EXPECT_FALSE(GetSaveFileNameA(nullptr));
    EXPECT_TRUE(fake().fileDialogs().empty());
}

// nFilterIndex counts pairs from 1, so 2 picks "*.*" from the second pair, and a null filter gives
// an empty pattern. Two cancelling answers are queued, one for each call.
TEST_F(FileDialogTest, PatternComesFromTheChosenFilterPair) {
    static constexpr char kTwoFilters[] = "Saves\0*.sav\0All\0*.*\0";
    fake().QueueFileDialogAnswer(std::nullopt);
    fake().QueueFileDialogAnswer(std::nullopt);
    OPENFILENAMEA dialog = Record(0);
    dialog.lpstrFilter = kTwoFilters;
    dialog.nFilterIndex = 2;
    GetOpenFileNameA(&dialog);
    dialog.lpstrFilter = nullptr;
    GetOpenFileNameA(&dialog);
    EXPECT_EQ(fake().fileDialogs()[0].pattern, "*.*");
    EXPECT_EQ(fake().fileDialogs()[1].pattern, "");
}

class SleepTest : public FakeKitTest {};

// The unsigned wait is recorded as INT_MAX, not converted into a negative int.
TEST_F(SleepTest, HugeWaitIsClampedNotWrapped) {
    Sleep(0xFFFFFFFFu);
    ASSERT_EQ(fake().sleeps().size(), 1u);
    EXPECT_EQ(fake().sleeps()[0], INT_MAX);
}

}  // namespace
