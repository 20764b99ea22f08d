#include <gtest/gtest.h>

#include <string>

#include "kit/path.h"

namespace {

struct PathCase {
    const char* name;
    const char* gamePath;
    const char* systemPath;
};

// "ソ" is 0x83 0x5C and "表" is 0x95 0x5C in Shift-JIS: their second byte is no separator.
const PathCase kPathCases[] = {
    {"folders", "data\\save\\a.sav", "data/save/a.sav"},
    {"slashes kept", "data/graph\\b.png", "data/graph/b.png"},
    {"second byte of a character", "data\\graph\\\x83\x5C.png", "data/graph/\x83\x5C.png"},
    {"separator after a character", "\x95\x5C\\x", "\x95\x5C/x"},
    {"lone lead byte at the end", "a\\\x83", "a/\x83"},
    {"half-width kana is one byte", "\xB1\\b", "\xB1/b"},
};

TEST(ToSystemPathTest, TurnsOnlySeparatingBackslashesIntoSlashes) {
    for (const PathCase& pathCase : kPathCases) {
        EXPECT_EQ(kit::ToSystemPath(pathCase.gamePath), std::string(pathCase.systemPath))
            << pathCase.name;
    }
    EXPECT_EQ(kit::ToSystemPath(nullptr), "");
}

}  // namespace
