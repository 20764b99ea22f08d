/*
 * ReadDatString reads length bytes from the file, but never more than 2048, and returns the text
 * up to the first NUL. The file position always moves past every byte read, NUL or not, so
 * "ab\0cd" yields "ab" but leaves the position at 5. A zero or negative length reads nothing. A
 * short file yields only what it holds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/dat_string.h"

namespace {

// A file holding the bytes, read from its start.
class BytesFile {
  public:
    // The bytes are written to a temporary file and then rewound, so ReadDatString starts at byte
    // 0.
    explicit BytesFile(const std::string& bytes) : file_(std::tmpfile()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::rewind(file_);
    }
    ~BytesFile() { std::fclose(file_); }
    std::FILE* get() const { return file_; }
    long Position() const { return std::ftell(file_); }

  private:
    std::FILE* file_;
};

TEST(ReadDatString, ReadsUpTo2048BytesAndEndsAtTheFirstNul) {
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t length;
        std::string text;
        long position;
    };
    std::string withNul("ab\0cd", 5);
    const std::string longest(2048, 'q');
    const Case cases[] = {
        {"empty", "xyz", 0, "", 0},
        {"whole", "xyz", 3, "xyz", 3},
        {"NUL inside", withNul + "tail", 5, "ab", 5},
        {"exactly 2048 bytes", longest + "tail", 2048, longest, 2048},
        {"over 2048 bytes", longest + "rest", 2052, longest, 2048},
        {"negative", "xyz", -4, "", 0},
        {"file ends early", "xy", 10, "xy", 2},
    };
    for (const Case& c : cases) {
        BytesFile file(c.bytes);
        EXPECT_EQ(ReadDatString(file.get(), c.length), c.text) << c.what;
        EXPECT_EQ(file.Position(), c.position) << c.what;
    }
}

}  // namespace
