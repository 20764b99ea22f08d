/*
 * Tests the kit's fopen_s, vsprintf_s, strcpy_s and IsSjisLeadByte. The file tests use
 * FakeKitTest's WriteFile, ReadFile and tempDir to set up and read files; the string tests work on
 * fixed buffers whose bytes past the limit they also check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "kit/crt.h"
#include "tests/support/fake_kit.h"

namespace {

// vsprintf_s takes a va_list, so this wrapper lets the tests call it with plain arguments.
int Format(char* buffer, std::size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = vsprintf_s(buffer, size, format, arguments);
    va_end(arguments);
    return result;
}

class FopenTest : public FakeKitTest {};

TEST_F(FopenTest, BackslashSeparatesFolders) {
    WriteFile("data/eventdata.dat", "abc");
    std::FILE* file = nullptr;
    // The file was written with forward slashes, so opening it shows backslashes are read as
    // folder separators.
    ASSERT_EQ(fopen_s(&file, "data\\eventdata.dat", "rb"), 0);
    ASSERT_NE(file, nullptr);
    char bytes[4] = {};
    EXPECT_EQ(std::fread(bytes, 1, 3, file), 3u);
    std::fclose(file);
    EXPECT_STREQ(bytes, "abc");
}

TEST_F(FopenTest, WritesWhereThePathNames) {
    // Makes the data/save folder, so the write has a folder to land in.
    WriteFile("data/save/keep");
    std::FILE* file = nullptr;
    ASSERT_EQ(fopen_s(&file, "data\\save\\one.sav", "wb"), 0);
    std::fputs("saved", file);
    std::fclose(file);
    EXPECT_EQ(ReadFile("data/save/one.sav"), "saved");
}

TEST_F(FopenTest, FailureGivesAnErrorAndNoFile) {
    // A non-null sentinel proves fopen_s clears the out pointer when it fails.
    std::FILE* file = reinterpret_cast<std::FILE*>(1);
    EXPECT_EQ(fopen_s(&file, "data\\missing.dat", "rb"), ENOENT);
    EXPECT_EQ(file, nullptr);
    file = reinterpret_cast<std::FILE*>(1);
    EXPECT_NE(fopen_s(&file, "", "wb"), 0);
    EXPECT_EQ(file, nullptr);
    EXPECT_NE(fopen_s(&file, nullptr, "rb"), 0);
    EXPECT_NE(fopen_s(nullptr, "x", "rb"), 0);
}

// A named pipe nobody writes to would block a plain open for ever; a folder or device is no data
// file either. Each is missing, for reading and for writing.
TEST_F(FopenTest, WhatIsNoRegularFileIsMissingAndNeverWaitedOn) {
    ASSERT_EQ(mkfifo((tempDir() / "pipe.dat").c_str(), 0600), 0);
    std::filesystem::create_directory(tempDir() / "folder.dat");
    for (const char* name : {"pipe.dat", "folder.dat", "/dev/zero"}) {
        for (const char* mode : {"rb", "wb", "ab", "r+b"}) {
            std::FILE* file = reinterpret_cast<std::FILE*>(1);
            EXPECT_NE(fopen_s(&file, name, mode), 0) << name << " " << mode;
            EXPECT_EQ(file, nullptr) << name << " " << mode;
        }
        std::FILE* file = nullptr;
        // Reading each of them must report ENOENT, the same as a file that does not exist.
        EXPECT_EQ(fopen_s(&file, name, "rb"), ENOENT) << name;
    }
}

TEST_F(FopenTest, ModesKeepTheirMeaning) {
    WriteFile("one.sav", "abc");
    std::FILE* file = nullptr;
    ASSERT_EQ(fopen_s(&file, "one.sav", "ab"), 0);
    std::fputs("de", file);
    std::fclose(file);
    EXPECT_EQ(ReadFile("one.sav"), "abcde");
    ASSERT_EQ(fopen_s(&file, "one.sav", "r+b"), 0);
    std::fputs("X", file);
    std::fclose(file);
    EXPECT_EQ(ReadFile("one.sav"), "Xbcde");
    ASSERT_EQ(fopen_s(&file, "one.sav", "wb"), 0);
    std::fclose(file);
    EXPECT_EQ(ReadFile("one.sav"), "");
    // The x flag refuses a file that exists, and one.sav does.
    EXPECT_EQ(fopen_s(&file, "one.sav", "wxb"), EEXIST);
}

TEST(VsprintfS, FormatsWhatFits) {
    char buffer[16];
    EXPECT_EQ(Format(buffer, sizeof buffer, "%s %d", "day", 12), 6);
    EXPECT_STREQ(buffer, "day 12");
    // Six bytes hold five characters and the terminator, so this fits exactly and returns 5.
    EXPECT_EQ(Format(buffer, 6, "%s", "12345"), 5);
    EXPECT_STREQ(buffer, "12345");
}

TEST(VsprintfS, CutTextIsTerminatedAndReported) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Size 6 keeps "12345" and the terminator and returns -1; buffer[6] still being 'x' shows
    // nothing was written past the size given.
    EXPECT_EQ(Format(buffer, 6, "%s", "123456789"), -1);
    EXPECT_STREQ(buffer, "12345");
    EXPECT_EQ(buffer[6], 'x');
}

TEST(VsprintfS, CutNeverLeavesHalfACharacter) {
    char buffer[4];
    // Three bytes are kept at most: "a" and one whole two-byte character, not its lead byte alone.
    EXPECT_EQ(Format(buffer, sizeof buffer, "%s", "a\x93\xfa\x96\xda"), -1);
    EXPECT_STREQ(buffer, "a\x93\xfa");
    // Four bytes leave room for three; "ab" plus lead byte 0x93 would split a character, so the
    // cut keeps "ab".
    EXPECT_EQ(Format(buffer, sizeof buffer, "%s", "ab\x93\xfa"), -1);
    EXPECT_STREQ(buffer, "ab");
}

TEST(VsprintfS, BadArgumentsAreRefused) {
    char buffer[4] = "old";
    EXPECT_EQ(Format(nullptr, 4, "x"), -1);
    // A size of 0 must leave the buffer as it was, while a null format empties it.
    EXPECT_EQ(Format(buffer, 0, "x"), -1);
    EXPECT_STREQ(buffer, "old");
    EXPECT_EQ(Format(buffer, sizeof buffer, nullptr), -1);
    EXPECT_STREQ(buffer, "");
}

TEST(StrcpyS, CopiesOnlyWhatFitsWithItsTerminator) {
    char buffer[6] = "xxxxx";
    EXPECT_EQ(strcpy_s(buffer, sizeof buffer, "12345"), 0);
    EXPECT_STREQ(buffer, "12345");
    EXPECT_EQ(strcpy_s(buffer, sizeof buffer, ""), 0);
    EXPECT_STREQ(buffer, "");

    std::strcpy(buffer, "keep");
    // A source longer than the buffer fails and leaves the buffer empty rather than holding a cut
    // copy.
    EXPECT_NE(strcpy_s(buffer, sizeof buffer, "123456"), 0);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "keep");
    EXPECT_NE(strcpy_s(buffer, sizeof buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_NE(strcpy_s(nullptr, 4, "a"), 0);
    EXPECT_NE(strcpy_s(buffer, 0, "a"), 0);
}

TEST(SjisLeadByte, RangesOfCodePage932) {
    struct Case {
        unsigned char byte;
        bool lead;
    };
    // Lead bytes per this table lie in 0x81 to 0x9F and 0xE0 to 0xFC; each boundary is tested on
    // both sides.
    const Case cases[] = {
        {0x00, false}, {0x5C, false}, {0x7F, false}, {0x80, false}, {0x81, true},
        {0x93, true},  {0x9F, true},  {0xA0, false}, {0xB1, false}, {0xDF, false},
        {0xE0, true},  {0xEA, true},  {0xFC, true},  {0xFD, false}, {0xFF, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSjisLeadByte(c.byte), c.lead) << static_cast<int>(c.byte);
    }
}

}  // namespace
