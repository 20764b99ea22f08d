/*
 * Wraps an open font file in a FreeType stream, so a face is opened by reading only the ranges
 * FreeType seeks to. Open checks the file against the size cap, the constructor points the stream
 * at the file and Read, and the destructor closes the file, so every face must be done with first.
 */
#include "kit/sdl/font_stream.h"

#include "kit/regular_file.h"
#include "kit/sdl/font_bytes.h"

namespace kit::sdl {

std::unique_ptr<FontStream> FontStream::Open(const std::string& path, std::string& error) {
    std::size_t size = 0;
    std::FILE* file = OpenRegularFileOfAtMost(path, kLargestFontFile, size, error);
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<FontStream>(new FontStream(file, size));
}

FontStream::FontStream(std::FILE* file, std::size_t size) : file_(file) {
    stream_.size = static_cast<unsigned long>(size);
    stream_.descriptor.pointer = file_;
    stream_.read = &FontStream::Read;
}

FontStream::~FontStream() {
    std::fclose(file_);
}

FT_Error FontStream::OpenFace(FT_Library library, FT_Long index, FT_Face* face) {
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream_;
    return FT_Open_Face(library, &args, index, face);
}

// FreeType's contract: a count of 0 is a seek, answering 0 for success; otherwise the bytes read.
unsigned long FontStream::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                               unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    // Every call seeks first, because FreeType gives an absolute offset each time and may read out
    // of order.
    const bool placed = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
    if (count == 0) {
        // A failed seek answers nonzero, which FreeType takes as an error.
        return placed ? 0 : 1;
    }
    return placed ? std::fread(buffer, 1, count, file) : 0;
}

}  // namespace kit::sdl
