// The font files registered for this process, found by family name.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>
#include <vector>

#include "kit/sdl/font_bytes.h"

namespace kit::sdl {

// One face of a font file, with the file's bytes as read when it was registered (the desktop's
// default face: when first asked for), which every face and size opened from it shares.
struct FontFile {
    std::string path;
    int index = 0;
    FontBytes bytes;
    std::string family;  // the first family name it gives, for the log
};

// The font files registered for this process, found by any of their family names (localized
// ones included), and the desktop's Japanese-capable default face.
class FontCatalog {
  public:
    // Real collections hold a handful of faces (the largest, pan-CJK sets of every weight, about
    // seventy); a header that lists more is damaged or hostile, and every face costs a parse.
    static constexpr int kMostFacesPerFile = 128;

    FontCatalog();
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // The number of faces the file adds (at most kMostFacesPerFile, the rest logged as
    // skipped); 0 when it is no font FreeType can read. The file is read whole now and never
    // again: what becomes of it afterwards changes no text.
    int Register(const std::string& path);
    // True when the file had been registered.
    bool Unregister(const std::string& path);
    // A registered face with this family name (UTF-8; ASCII letters in any case).
    std::optional<FontFile> Find(const std::string& family) const;
    // True while any file is registered.
    bool HasRegistered() const { return !entries_.empty(); }
    // The face fontconfig picks for Japanese text; looked up once.
    std::optional<FontFile> DefaultFace();

  private:
    struct Entry {
        FontFile file;
        std::vector<std::string> families;
    };

    // The face reads the bytes, which must outlive it.
    FT_Error OpenFace(const ByteBuffer& bytes, FT_Long index, FT_Face* face) const;

    FT_Library library_ = nullptr;
    std::vector<Entry> entries_;
    bool defaultLooked_ = false;
    std::optional<FontFile> default_;
};

}  // namespace kit::sdl
