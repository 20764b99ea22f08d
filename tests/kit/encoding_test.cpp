#include <gtest/gtest.h>

#include <string>

#include "kit/encoding.h"

namespace {

struct Pair {
    std::string sjis;
    std::string utf8;
};

// The UTF-8 side is written as bytes: the tests are compiled to Shift-JIS.
const Pair kPairs[] = {
    {"Quenmoor", "Quenmoor"},
    {"\x93\xfa\x96\xda", "\xe6\x97\xa5\xe7\x9b\xae"},  // 日目
    {"\x83\x5c", "\xe3\x82\xbd"},                      // ソ, whose trail byte is a backslash
    {"data\\save", "data\\save"},                      // a backslash stays a backslash
    {"~", "~"},
    {"\xb1", "\xef\xbd\xb1"},                          // half-width katakana
    {std::string("a\0b", 3), std::string("a\0b", 3)},  // bytes after a NUL are kept
    {"", ""},
};

TEST(Encoding, ConvertsBothWays) {
    for (const Pair& pair : kPairs) {
        EXPECT_EQ(kit::SjisToUtf8(pair.sjis), pair.utf8);
        EXPECT_EQ(kit::Utf8ToSjis(pair.utf8), pair.sjis);
    }
}

TEST(Encoding, LiteralsOfTheGameRoundTrip) {
    const std::string literal = "この組み合わせで推理しますか";
    const std::optional<std::string> utf8 = kit::SjisToUtf8(literal);
    ASSERT_TRUE(utf8.has_value());
    EXPECT_EQ(kit::Utf8ToSjis(*utf8), literal);
}

TEST(Encoding, LongTextIsConvertedWhole) {
    std::string sjis;
    std::string utf8;
    for (int i = 0; i < 5000; ++i) {
        sjis += "\x93\xfa";
        utf8 += "\xe6\x97\xa5";
    }
    EXPECT_EQ(kit::SjisToUtf8(sjis), utf8);
    EXPECT_EQ(kit::Utf8ToSjis(utf8), sjis);
}

TEST(Encoding, BadBytesAreReported) {
    EXPECT_EQ(kit::SjisToUtf8("ok\xa0"), std::nullopt);            // not a character
    EXPECT_EQ(kit::SjisToUtf8("\x85\x40"), std::nullopt);          // unassigned two-byte code
    EXPECT_EQ(kit::SjisToUtf8("cut\x93"), std::nullopt);           // lead byte without trail
    EXPECT_EQ(kit::Utf8ToSjis("\xff"), std::nullopt);              // not UTF-8
    EXPECT_EQ(kit::Utf8ToSjis("\xf0\x9f\x98\x80"), std::nullopt);  // no Shift-JIS form
    EXPECT_EQ(kit::SjisToUtf8("\x93\xfa"), "\xe6\x97\xa5");        // still fine afterwards
}

}  // namespace
