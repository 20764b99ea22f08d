/*
 * Keeps the font faces registered for this process and answers lookups by family name. Register
 * reads a file whole into one shared buffer, opens each face with FreeType from memory, gathers
 * its family names from FreeType and the name table, and stores one entry per face, closing the
 * face at once. Find compares names, ASCII letters in any case, and returns the first entry that
 * matches. DefaultFace asks fontconfig once for a Japanese sans-serif face, reads it, and keeps
 * the answer. FreeType is set up in the constructor; without it Register adds nothing.
 */
#include "kit/sdl/font_catalog.h"

#include "kit/log.h"

#include <fontconfig/fontconfig.h>
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace kit::sdl {
namespace {

// Register and Unregister both pass paths through this, so the same file named relatively or with
// ".." finds its entry; lexically_normal follows no symbolic links, so a link and its target stay
// different paths.
std::string AbsolutePathOf(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

// One to four bytes by the code's range: U+00E9 gives 0xC0 | 3 = C3 and 0x80 | 0x29 = A9, and a
// code at or past 0x10000 gives four.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The name table's Windows strings are UTF-16 big-endian.
std::string Utf16BeToUtf8(const FT_Byte* bytes, FT_UInt length) {
    std::string out;
    // Only whole 16-bit units are read: an odd final byte is dropped.
    for (FT_UInt i = 0; i + 1 < length; i += 2) {
        char32_t unit = static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1]);
        // A high surrogate followed by a low one joins into one code: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length) {
            const auto low = static_cast<char32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                // Steps past the low unit just used, on top of the loop's own step of two.
                i += 2;
            }
        }
        AppendUtf8(out, unit);
    }
    return out;
}

// Every family name of a face: FreeType's own and the Windows family and typographic family
// names in every language the file carries.
std::vector<std::string> FamilyNamesOf(FT_Face face) {
    std::vector<std::string> names;
    // FreeType's own family name can be null, and is then left out.
    if (face->family_name != nullptr) {
        names.emplace_back(face->family_name);
    }
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        // Only Microsoft-platform entries are taken, as these are the ones decoded as UTF-16
        // big-endian; a name that fails to load is skipped.
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.platform_id != TT_PLATFORM_MICROSOFT) {
            continue;
        }
        // Both the family and typographic family IDs count, so a face is found by either; the list
        // may repeat a name, which Find does not mind.
        if (name.name_id == TT_NAME_ID_FONT_FAMILY ||
            name.name_id == TT_NAME_ID_TYPOGRAPHIC_FAMILY) {
            names.push_back(Utf16BeToUtf8(name.string, name.string_len));
        }
    }
    return names;
}

// Equal length and equal bytes once ASCII capitals are folded: "Noto Sans" matches "noto sans",
// while bytes past ASCII, as in localized names, must match exactly.
bool SameFamily(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        return lower(x) == lower(y);
    });
}

// FreeType keeps no texts of its errors unless built to (FT_Error_String then gives null); its
// list of errors gives them here either way.
struct FreeTypeError {
    int code;
    const char* text;
};

// clang-format off
#undef FTERRORS_H_
// Undefining the header's guard lets FreeType's error list be included again; these macros turn
// each of its definitions into one entry of kFreeTypeErrors.
#define FT_ERRORDEF(name, code, text) {code, text},
#define FT_ERROR_START_LIST constexpr FreeTypeError kFreeTypeErrors[] = {
#define FT_ERROR_END_LIST };
#include FT_ERRORS_H
// clang-format on

std::string FreeTypeReason(FT_Error error) {
    // FT_ERROR_BASE strips any module bits so the code matches the list's generic codes; a code
    // not in the list is reported by its number alone.
    const int code = FT_ERROR_BASE(error);
    std::string reason = "FreeType error " + std::to_string(code);
    for (const FreeTypeError& known : kFreeTypeErrors) {
        if (known.code == code) {
            return reason + ": " + known.text;
        }
    }
    return reason;
}

using FcConfigPointer = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using FcPatternPointer = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The face, with its file's bytes read now; nullopt, logged, when the file cannot be read.
std::optional<FontFile> ReadFace(std::string path, int index, std::string family) {
    std::string error;
    FontBytes bytes = ReadFontFile(path, error);
    if (bytes == nullptr) {
        Log("font " + path + " cannot be opened: " + error);
        return std::nullopt;
    }
    return FontFile{std::move(path), index, std::move(bytes), std::move(family)};
}

// The face fontconfig picks, read whole. Asks with a configuration of its own, so that the
// desktop's font settings of the moment count.
std::optional<FontFile> AskFontconfig() {
    // Both the configuration and the pattern are freed on every return by their unique_ptr
    // deleters.
    const FcConfigPointer config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    const FcPatternPointer pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja")), &FcPatternDestroy);
    if (!config || !pattern) {
        return std::nullopt;
    }
    // Configuration substitutions first, then defaults for whatever the pattern still leaves
    // unset: fontconfig needs this order before matching.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const FcPatternPointer match(FcFontMatch(config.get(), pattern.get(), &result),
                                 &FcPatternDestroy);
    FcChar8* file = nullptr;
    // Without a file name the match gives nothing to read.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    int index = 0;
    // Index and family are optional: a missing index stays 0, the first face, and a missing family
    // becomes an empty name.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    FcChar8* family = nullptr;
    FcPatternGetString(match.get(), FC_FAMILY, 0, &family);
    // The strings point into match, which lives through this call; ReadFace takes them as
    // std::string copies.
    return ReadFace(reinterpret_cast<const char*>(file), index,
                    family == nullptr ? "" : reinterpret_cast<const char*>(family));
}

}  // namespace

FontCatalog::FontCatalog() {
    // A failed start leaves library_ null, which makes Register add nothing; Find and DefaultFace
    // work without it.
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
    }
}

FontCatalog::~FontCatalog() {
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

int FontCatalog::Register(const std::string& path) {
    if (library_ == nullptr) {
        return 0;
    }
    const std::string absolute = AbsolutePathOf(path);
    // Registering a file again first drops its old entries, so it is never listed twice and the
    // bytes read now replace the old ones.
    Unregister(absolute);
    std::string error;
    const FontBytes bytes = ReadFontFile(absolute, error);
    if (bytes == nullptr) {
        Log("font " + absolute + " cannot be registered: " + error);
        return 0;
    }
    FT_Face face = nullptr;
    // Face 0 is opened first, both to check that the file is a font and to learn how many faces it
    // lists.
    if (const FT_Error refused = OpenFace(*bytes, 0, &face)) {
        Log("font " + absolute + " cannot be registered: " + FreeTypeReason(refused));
        return 0;
    }
    const FT_Long listed = face->num_faces;
    // A header listing 200 faces reads 128 and logs 72 as skipped.
    const FT_Long faces = std::min<FT_Long>(listed, kMostFacesPerFile);
    if (listed > faces) {
        Log("font " + absolute + " lists " + std::to_string(listed) + " faces; the first " +
            std::to_string(faces) + " are read and the other " + std::to_string(listed - faces) +
            " skipped");
    }
    int added = 0;
    for (FT_Long index = 0; index < faces; ++index) {
        // The first face is already open: a single-face file is parsed once.
        if (index > 0 && OpenFace(*bytes, index, &face) != 0) {
            // A face that fails to open is skipped uncounted, so the result can be smaller than
            // faces.
            continue;
        }
        std::vector<std::string> families = FamilyNamesOf(face);
        std::string first = families.empty() ? "" : families.front();
        // Every face of the file shares the same buffer, so its bytes are held once however many
        // entries there are.
        entries_.push_back(
            {{absolute, static_cast<int>(index), bytes, std::move(first)}, std::move(families)});
        // The entry keeps the bytes, not the face: each face is closed once its names are copied.
        FT_Done_Face(face);
        ++added;
    }
    return added;
}

FT_Error FontCatalog::OpenFace(const ByteBuffer& bytes, FT_Long index, FT_Face* face) const {
    // The face reads the buffer in place, so the bytes must outlive it; the size fits FT_Long
    // because files are capped at kLargestFontFile.
    return FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes.data()),
                              static_cast<FT_Long>(bytes.size()), index, face);
}

bool FontCatalog::Unregister(const std::string& path) {
    const std::string absolute = AbsolutePathOf(path);
    // Every face of the file goes at once, matched by its absolute path.
    const auto removed = std::erase_if(
        entries_, [&absolute](const Entry& entry) { return entry.file.path == absolute; });
    return removed > 0;
}

std::optional<FontFile> FontCatalog::Find(const std::string& family) const {
    // The order of registration decides: the earliest registered face with a matching name wins.
    for (const Entry& entry : entries_) {
        for (const std::string& name : entry.families) {
            if (SameFamily(name, family)) {
                return entry.file;
            }
        }
    }
    return std::nullopt;
}

std::optional<FontFile> FontCatalog::DefaultFace() {
    // Looked up only once even when nothing is found: a nullopt answer is kept and given again
    // afterwards.
    if (!defaultLooked_) {
        defaultLooked_ = true;
        default_ = AskFontconfig();
    }
    return default_;
}

}  // namespace kit::sdl
