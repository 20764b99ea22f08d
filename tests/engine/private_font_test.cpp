/*
 * Tests picking, registering and removing a font from data/font. LoadPrivateFont chooses one file
 * by extension, registers it with the fake Win32 layer, looks up its family by file name and
 * creates the six size handles, and RemovePrivateFont unregisters it. The fixture clears the
 * globals the loader writes, because they outlive a test. Faces reads back each handle's face and
 * size from the fake, and FacesOf builds the expected list for one face, so tests compare all six
 * at once.
 */
#include "engine/private_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/font_handles.h"
#include "engine/home_directory.h"
#include "kit/win32.h"
#include "tests/support/fake_kit.h"

namespace {

class PrivateFontTest : public FakeKitTest {
  protected:
    // The home directory is recorded first, because the loader must end back in it, as
    // TheWorkingDirectoryReturnsHome checks.
    PrivateFontTest() {
        RememberHomeDirectory();
        Forget();
    }
    // Cleared again on exit, so no later test sees this test's path, family or handles.
    ~PrivateFontTest() override { Forget(); }

    static void Forget() {
        privateFontPath.clear();
        privateFontFamily.clear();
        for (int* handle : Handles()) {
            *handle = 0;
        }
    }

    // Pointers in ascending size order from 12 to 64. Faces and FacesOf rely on that order, and
    // writing through them resets or overrides the globals.
    static std::vector<int*> Handles() {
        return {&FontHandles::font12, &FontHandles::font14, &FontHandles::font18,
                &FontHandles::font24, &FontHandles::font32, &FontHandles::font64};
    }

    // The face and size of each of the six handles, in order.
    std::vector<std::pair<std::string, int>> Faces() {
        std::vector<std::pair<std::string, int>> faces;
        for (int* handle : Handles()) {
            const kit::FakeFont* font = fake().font(*handle);
            faces.emplace_back(font == nullptr ? "<none>" : font->face,
                               font == nullptr ? 0 : font->size);
        }
        return faces;
    }

    static std::vector<std::pair<std::string, int>> FacesOf(const std::string& face) {
        std::vector<std::pair<std::string, int>> faces;
        for (int size : {12, 14, 18, 24, 32, 64}) {
            faces.emplace_back(face, size);
        }
        return faces;
    }
};

// The extension decides, not the name: unknown.ttc wins and alone is registered. Its family is
// unknown, so every handle uses the empty face.
TEST_F(PrivateFontTest, ATtcWinsOverATtfAndAnOtf) {
    WriteFile("data/font/other.otf");
    WriteFile("data/font/ipaexm.ttf");
    WriteFile("data/font/unknown.ttc");
    LoadPrivateFont();
    EXPECT_EQ(privateFontPath, "data/font/unknown.ttc");
    EXPECT_EQ(fake().addedFontFiles(), std::vector<std::string>{"data/font/unknown.ttc"});
    EXPECT_EQ(privateFontFamily, "");
    EXPECT_EQ(Faces(), FacesOf(""));
    EXPECT_TRUE(fake().messageBoxes().empty());
}

TEST_F(PrivateFontTest, ATtfWinsOverAnOtf) {
    WriteFile("data/font/Kokoro.otf");
    WriteFile("data/font/ipaexm.ttf");
    LoadPrivateFont();
    EXPECT_EQ(privateFontPath, "data/font/ipaexm.ttf");
    EXPECT_EQ(privateFontFamily, "IPAex明朝");
    EXPECT_EQ(Faces(), FacesOf("IPAex明朝"));
}

TEST_F(PrivateFontTest, AnOtfIsTakenWhenItIsTheOnlyKind) {
    WriteFile("data/font/Kokoro.otf");
    WriteFile("data/font/readme.txt");
    LoadPrivateFont();
    EXPECT_EQ(privateFontPath, "data/font/Kokoro.otf");
    EXPECT_EQ(privateFontFamily, "こころ明朝体");
    EXPECT_EQ(Faces(), FacesOf("こころ明朝体"));
}

// Family lookup is case-sensitive, so kokoro.otf is registered but gets no family, unlike
// Kokoro.otf.
TEST_F(PrivateFontTest, AKnownNameInLowerCaseIsRegisteredButGivesTheDefaultFace) {
    WriteFile("data/font/kokoro.otf");
    LoadPrivateFont();
    EXPECT_EQ(privateFontPath, "data/font/kokoro.otf");
    EXPECT_EQ(fake().fontFiles().size(), 1u);
    EXPECT_EQ(privateFontFamily, "");
    EXPECT_EQ(Faces(), FacesOf(""));
}

TEST_F(PrivateFontTest, NoFontFolderIsSilent) {
    LoadPrivateFont();
    EXPECT_EQ(privateFontPath, "");
    EXPECT_EQ(privateFontFamily, "");
    EXPECT_TRUE(fake().addedFontFiles().empty());
    EXPECT_TRUE(fake().messageBoxes().empty());
    EXPECT_EQ(Faces(), FacesOf(""));
}

// A failed registration still records the path. The removal therefore still runs and reports its
// own failure as a second message box.
TEST_F(PrivateFontTest, AFontThatCannotBeRegisteredIsReportedAndTheDefaultFaceUsed) {
    WriteFile("data/font/ipaexm.ttf");
    fake().RejectFontFiles(true);
    LoadPrivateFont();
    ASSERT_EQ(fake().messageBoxes().size(), 1u);
    EXPECT_EQ(fake().messageBoxes()[0].text, "読み込み失敗");
    EXPECT_EQ(fake().messageBoxes()[0].caption, "");
    EXPECT_EQ(privateFontPath, "data/font/ipaexm.ttf");
    EXPECT_EQ(privateFontFamily, "");
    EXPECT_EQ(Faces(), FacesOf(""));

    RemovePrivateFont();
    ASSERT_EQ(fake().messageBoxes().size(), 2u);
    EXPECT_EQ(fake().messageBoxes()[1].text, "remove failure");
    EXPECT_EQ(fake().messageBoxes()[1].caption, "");
}

TEST_F(PrivateFontTest, TheRegisteredFontIsRemovedAtShutDown) {
    WriteFile("data/font/ipaexm.ttf");
    LoadPrivateFont();
    ASSERT_EQ(fake().fontFiles().size(), 1u);
    RemovePrivateFont();
    EXPECT_TRUE(fake().fontFiles().empty());
    EXPECT_EQ(fake().removedFontFiles(), std::vector<std::string>{"data/font/ipaexm.ttf"});
    EXPECT_TRUE(fake().messageBoxes().empty());
}

TEST_F(PrivateFontTest, WithoutAFontNothingIsRemoved) {
    LoadPrivateFont();
    RemovePrivateFont();
    EXPECT_TRUE(fake().removedFontFiles().empty());
    EXPECT_TRUE(fake().messageBoxes().empty());
}

// After loading, the working directory is the test's temporary home again.
TEST_F(PrivateFontTest, TheWorkingDirectoryReturnsHome) {
    WriteFile("data/font/ipaexm.ttf");
    LoadPrivateFont();
    EXPECT_EQ(std::filesystem::current_path(), tempDir());
}

// Lookup goes through the handles in size order: an unknown handle gives 0, and when all six
// handles are -1 the first match, font12, answers 12.
TEST_F(PrivateFontTest, GetFontSizeMapsTheSixHandlesBack) {
    WriteFile("data/font/ipaexm.ttf");
    LoadPrivateFont();
    EXPECT_EQ(GetFontSize(FontHandles::font12), 12);
    EXPECT_EQ(GetFontSize(FontHandles::font14), 14);
    EXPECT_EQ(GetFontSize(FontHandles::font18), 18);
    EXPECT_EQ(GetFontSize(FontHandles::font24), 24);
    EXPECT_EQ(GetFontSize(FontHandles::font32), 32);
    EXPECT_EQ(GetFontSize(FontHandles::font64), 64);
    EXPECT_EQ(GetFontSize(-12345), 0);
    for (int* handle : Handles()) {
        *handle = -1;
    }
    EXPECT_EQ(GetFontSize(-1), 12);
}

// Only exact file names match, so the upper-case name and the empty name give the empty family.
TEST(FontNamesTest, KnownFilesGiveTheirFamilies) {
    EXPECT_EQ(FontFamilyOfFile("mogag.ttc"), "MogaExGothic");
    EXPECT_EQ(FontFamilyOfFile("mobog.ttc"), "MoboGothic");
    EXPECT_EQ(FontFamilyOfFile("font_1_kokumr_1.00_rls.ttf"), "刻明朝 Regular");
    EXPECT_EQ(FontFamilyOfFile("f910-shin-comic-2.01.otf"), "F910新コミック体");
    EXPECT_EQ(FontFamilyOfFile("Kokoro.otf"), "こころ明朝体");
    EXPECT_EQ(FontFamilyOfFile("ipaexm.ttf"), "IPAex明朝");
    EXPECT_EQ(FontFamilyOfFile("IPAEXM.TTF"), "");
    EXPECT_EQ(FontFamilyOfFile(""), "");
}

// Both sides are compared as C strings: the bytes after a NUL are ignored, so a leading NUL equals
// the empty string.
TEST(FontNamesTest, IsSameStringComparesUpToTheFirstNul) {
    EXPECT_TRUE(IsSameString("", ""));
    EXPECT_TRUE(IsSameString("abc", "abc"));
    EXPECT_FALSE(IsSameString("abc", "abd"));
    EXPECT_FALSE(IsSameString("abc", "ABC"));
    EXPECT_FALSE(IsSameString("abc", "abcd"));
    EXPECT_TRUE(IsSameString(std::string("ab\0c", 4), std::string("ab\0d", 4)));
    EXPECT_TRUE(IsSameString(std::string("\0x", 2), ""));
}

}  // namespace
