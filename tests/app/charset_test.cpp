#include <gtest/gtest.h>

#include <string>

// The game's literals must reach the program as Shift-JIS, the encoding of its data files.
TEST(Charset, JapaneseLiteralsAreShiftJis) {
    struct Case {
        std::string literal;
        std::string bytes;
    };
    const Case cases[] = {
        {"日目", "\x93\xfa\x96\xda"},
        {"新規資料", "\x90\x56\x8b\x4b\x8e\x91\x97\xbf"},
        {"ソ", "\x83\x5c"},  // its trail byte is a backslash
        {"Quenmoor", "Quenmoor"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.literal, c.bytes) << c.bytes;
    }
}
