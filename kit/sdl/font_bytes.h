// A font file read in place, where FreeType asks, by every face opened from it.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kit::sdl {

// SDL and FreeType count a stream's bytes in an int, and no real font comes near this.
constexpr std::size_t kLargestFontFile = std::size_t{256} << 20;

// A font file kept open and read at the offsets FreeType asks for, a page at a time, each page
// kept once read: only the pages of the tables and glyphs in use are ever read, every face opened
// from the file shares them, and a file that shrinks while in use gives short reads, which fail
// what it no longer holds, where a mapping of it would fault.
class FontBytes {
  public:
    // Null, and why in error, for a file that is missing, not a regular file, larger than
    // kLargestFontFile or unreadable.
    static std::shared_ptr<const FontBytes> Open(const std::string& path, std::string& error);
    ~FontBytes();
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;

    // The size the file had when opened: the size FreeType is told.
    std::size_t size() const { return size_; }
    // Copies up to count bytes from offset into buffer; fewer only past size() or from a page not
    // yet read that the file, cut since, no longer holds whole (logged the first time).
    std::size_t ReadAt(std::size_t offset, void* buffer, std::size_t count) const;

  private:
    static constexpr std::size_t kPageBytes = 4096;

    FontBytes(std::string path, std::FILE* file, std::size_t size);

    // The page, read now if it was not yet; null when the file no longer holds all of it.
    const unsigned char* PageAt(std::size_t page) const;
    void ReportCut(std::size_t at) const;

    std::string path_;
    std::FILE* file_;
    std::size_t size_;
    mutable std::mutex pagesLock_;
    mutable std::vector<std::unique_ptr<unsigned char[]>> pages_;
    mutable std::atomic<bool> cutReported_{false};
};

// A stream for SDL_ttf over the bytes, with a position of its own, that keeps them until it is
// closed.
SDL_RWops* OpenFontStream(std::shared_ptr<const FontBytes> bytes);

}  // namespace kit::sdl
