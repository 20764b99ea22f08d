/*
 * Checks that kit::MappedFile::Open maps a file's bytes whole, maps an empty file as zero bytes,
 * and refuses an oversized file, a directory, a named pipe or a missing path, returning null with
 * a reason in the error string. Files are made through the FakeKitTest fixture.
 */
#include "kit/mapped_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/fake_kit.h"

namespace {

using MappedFileTest = FakeKitTest;

TEST_F(MappedFileTest, HoldsTheFileByteForByte) {
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Multiplying by the odd 7 modulo 256 gives every byte value within each run of 256, so a
        // shifted or dropped byte changes the comparison; for example, i=37 gives 259%256=3.
        bytes[i] = static_cast<char>(i * 7 % 256);
    }
    WriteFile("font.ttf", bytes);
    std::string error;
    const auto mapped = kit::MappedFile::Open("font.ttf", bytes.size(), error);
    ASSERT_NE(mapped, nullptr) << error;
    ASSERT_EQ(mapped->size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), bytes);
}

TEST_F(MappedFileTest, AnEmptyFileHasNoBytes) {
    WriteFile("empty.ttf");
    std::string error;
    // An empty file is still under the limit of 100.
    const auto mapped = kit::MappedFile::Open("empty.ttf", 100, error);
    ASSERT_NE(mapped, nullptr) << error;
    EXPECT_EQ(mapped->size(), 0u);
}

TEST_F(MappedFileTest, RefusesWhatIsNoSmallEnoughRegularFile) {
    // 101 is one byte over the limit of 100, and the reason quotes that size.
    WriteFile("large.ttf", std::string(101, 'x'));
    // Writing a file inside folder.ttf makes folder.ttf a directory.
    WriteFile("folder.ttf/inside");
    ASSERT_EQ(mkfifo((tempDir() / "pipe.ttf").c_str(), 0600), 0);
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"large.ttf", "is too large (101 bytes)"},
        {"folder.ttf", "cannot be opened: No such file or directory"},
        {"pipe.ttf", "cannot be opened: No such file or directory"},
        {"missing.ttf", "cannot be opened: No such file or directory"},
    };
    for (const auto& refused : cases) {
        std::string error;
        EXPECT_EQ(kit::MappedFile::Open(refused.path, 100, error), nullptr) << refused.path;
        // A directory and a pipe are expected to give the same reason as a missing path.
        EXPECT_EQ(error, refused.reason) << refused.path;
    }
}

}  // namespace
