// A font file that FreeType reads in place, for the few tables a face's names need.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>
#include <string>

namespace kit::sdl {

// Opening a face through it reads the tables FreeType asks for, not the whole file: registering a
// large CJK font costs a few kilobytes instead of all its megabytes.
class FontStream {
  public:
    // Null, and why in error, for a file ReadFontBytes would refuse.
    static std::unique_ptr<FontStream> Open(const std::string& path, std::string& error);

    ~FontStream();
    FontStream(const FontStream&) = delete;
    FontStream& operator=(const FontStream&) = delete;

    // The face stays valid while this stream lives.
    FT_Error OpenFace(FT_Library library, FT_Long index, FT_Face* face);

  private:
    FontStream(std::FILE* file, std::size_t size);

    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                              unsigned long count);

    std::FILE* file_;
    FT_StreamRec stream_{};
};

}  // namespace kit::sdl
