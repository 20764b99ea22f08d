/*
 * Finds the first font file under data/font, trying .ttc, then .ttf, then .otf, registers it
 * privately with the system, and makes the six shared font handles in the family known for that
 * file. SearchFontFile fills privateFontPath. LoadPrivateFont, GetFontPath and RemovePrivateFont
 * all read it, so LoadPrivateFont must run before RemovePrivateFont has anything to remove.
 */
#include "engine/private_font.h"

#include <array>
#include <cstring>

#include "engine/font_handles.h"
#include "engine/home_directory.h"
#include "kit/kit.h"
#include "kit/win32.h"

std::string privateFontPath;
std::string privateFontFamily;

namespace {

constexpr int kAntialiased = 2;

struct KnownFont {
    const char* fileName;
    const char* family;
};

// Only exact file names match: a font file not listed here is still registered, but its handles
// get the empty family.
constexpr std::array<KnownFont, 6> kKnownFonts{{
    {"mogag.ttc", "MogaExGothic"},
    {"mobog.ttc", "MoboGothic"},
    {"font_1_kokumr_1.00_rls.ttf", "刻明朝 Regular"},
    {"f910-shin-comic-2.01.otf", "F910新コミック体"},
    {"Kokoro.otf", "こころ明朝体"},
    {"ipaexm.ttf", "IPAex明朝"},
}};

// Sets privateFontPath to the first file the pattern finds, or empties it.
HANDLE SearchFontFile(const char* pattern, std::string& fileName) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern, &found);
    // The prefix is set before the search result is known and is cleared on failure, so an empty
    // path always means no file was found.
    privateFontPath = "data/font/";
    if (search == INVALID_HANDLE_VALUE) {
        privateFontPath.clear();
        fileName.clear();
        return search;
    }
    fileName = found.cFileName;
    privateFontPath += fileName;
    return search;
}

int CreateFontHandle(int size) {
    return CreateFontToHandle(privateFontFamily.c_str(), size, -1, kAntialiased, -1, -1, 0, -1);
}

}  // namespace

void LoadPrivateFont() {
    std::string fileName;
    HANDLE search = INVALID_HANDLE_VALUE;
    // The loop stops at the first pattern that finds a file, so only the last search can hold an
    // open handle, and that handle is closed below.
    for (const char* pattern : {"data/font/*.ttc", "data/font/*.ttf", "data/font/*.otf"}) {
        search = SearchFontFile(pattern, fileName);
        if (!IsSameString(privateFontPath, "")) {
            break;
        }
    }
    if (!IsSameString(privateFontPath, "")) {
        if (AddFontResourceExA(privateFontPath.c_str(), FR_PRIVATE, nullptr) > 0) {
            privateFontFamily = FontFamilyOfFile(fileName);
        } else {
            MessageBoxA(nullptr, "読み込み失敗", "", MB_OK);
        }
    }
    // The handles are made even when no file was found or registering failed; privateFontFamily is
    // then empty.
    FontHandles::font12 = CreateFontHandle(12);
    FontHandles::font14 = CreateFontHandle(14);
    FontHandles::font18 = CreateFontHandle(18);
    FontHandles::font24 = CreateFontHandle(24);
    FontHandles::font32 = CreateFontHandle(32);
    FontHandles::font64 = CreateFontHandle(64);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
    }
    ReturnToHomeDirectory();
}

void RemovePrivateFont() {
    const std::string path = GetFontPath();
    if (IsSameString(path, "")) {
        return;
    }
    if (RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr) == 0) {
        MessageBoxA(nullptr, "remove failure", "", MB_OK);
    }
}

std::string FontFamilyOfFile(std::string fileName) {
    for (const KnownFont& font : kKnownFonts) {
        if (IsSameString(fileName, font.fileName)) {
            return font.family;
        }
    }
    return "";
}

std::string GetFontPath() {
    return privateFontPath;
}

bool IsSameString(std::string first, std::string second) {
    return std::strcmp(first.c_str(), second.c_str()) == 0;
}
