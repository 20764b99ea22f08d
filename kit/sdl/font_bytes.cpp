#include "kit/sdl/font_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "kit/log.h"
#include "kit/regular_file.h"

namespace kit::sdl {

std::shared_ptr<const FontBytes> FontBytes::Open(const std::string& path, std::string& error) {
    std::size_t size = 0;
    std::FILE* file = OpenRegularFileOfAtMost(path, kLargestFontFile, size, error);
    if (file == nullptr) {
        return nullptr;
    }
    return std::shared_ptr<const FontBytes>(new FontBytes(path, file, size));
}

FontBytes::FontBytes(std::string path, std::FILE* file, std::size_t size)
    : path_(std::move(path)),
      file_(file),
      size_(size),
      pages_((size + kPageBytes - 1) / kPageBytes) {}

FontBytes::~FontBytes() {
    std::fclose(file_);
}

std::size_t FontBytes::ReadAt(std::size_t offset, void* buffer, std::size_t count) const {
    const std::scoped_lock lock(pagesLock_);
    const std::size_t end = offset + std::min(count, size_ > offset ? size_ - offset : 0);
    std::size_t at = offset;
    while (at < end) {
        const unsigned char* page = PageAt(at / kPageBytes);
        if (page == nullptr) {
            break;
        }
        const std::size_t within = at % kPageBytes;
        const std::size_t piece = std::min(kPageBytes - within, end - at);
        std::memcpy(static_cast<unsigned char*>(buffer) + (at - offset), page + within, piece);
        at += piece;
    }
    return at - offset;
}

const unsigned char* FontBytes::PageAt(std::size_t page) const {
    if (pages_[page] != nullptr) {
        return pages_[page].get();
    }
    const std::size_t start = page * kPageBytes;
    const std::size_t length = std::min(kPageBytes, size_ - start);
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[length]);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t read = pread(fileno(file_), bytes.get() + done, length - done,
                                   static_cast<off_t>(start + done));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            ReportCut(start + done);
            return nullptr;
        }
        done += static_cast<std::size_t>(read);
    }
    pages_[page] = std::move(bytes);
    return pages_[page].get();
}

void FontBytes::ReportCut(std::size_t at) const {
    if (cutReported_.exchange(true)) {
        return;
    }
    struct stat status {};
    const std::string now = fstat(fileno(file_), &status) == 0
                                ? std::to_string(status.st_size) + " bytes"
                                : "unreadable";
    Log("font " + path_ + " was cut while in use (" + std::to_string(size_) + " bytes, now " + now +
        ", read failed at " + std::to_string(at) + "): what it no longer holds is not drawn");
}

namespace {

// The position of one stream in the shared bytes.
struct FontStream {
    std::shared_ptr<const FontBytes> bytes;
    Sint64 position = 0;
};

FontStream& StreamOf(SDL_RWops* context) {
    return *static_cast<FontStream*>(context->hidden.unknown.data1);
}

Sint64 StreamSize(SDL_RWops* context) {
    return static_cast<Sint64>(StreamOf(context).bytes->size());
}

Sint64 StreamSeek(SDL_RWops* context, Sint64 offset, int whence) {
    FontStream& stream = StreamOf(context);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) {
        base = stream.position;
    } else if (whence == RW_SEEK_END) {
        base = static_cast<Sint64>(stream.bytes->size());
    }
    if (base + offset < 0) {
        return SDL_SetError("seek before the start of a font");
    }
    stream.position = base + offset;
    return stream.position;
}

std::size_t StreamRead(SDL_RWops* context, void* buffer, std::size_t size, std::size_t count) {
    FontStream& stream = StreamOf(context);
    if (size == 0) {
        return 0;
    }
    const std::size_t items = std::min(count, std::numeric_limits<std::size_t>::max() / size);
    const std::size_t read =
        stream.bytes->ReadAt(static_cast<std::size_t>(stream.position), buffer, items * size);
    stream.position += static_cast<Sint64>(read);
    return read / size;
}

std::size_t StreamWrite(SDL_RWops*, const void*, std::size_t, std::size_t) {
    SDL_SetError("a font is read-only");
    return 0;
}

int StreamClose(SDL_RWops* context) {
    delete &StreamOf(context);
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

SDL_RWops* OpenFontStream(std::shared_ptr<const FontBytes> bytes) {
    SDL_RWops* context = SDL_AllocRW();
    if (context == nullptr) {
        return nullptr;
    }
    context->type = SDL_RWOPS_UNKNOWN;
    context->size = StreamSize;
    context->seek = StreamSeek;
    context->read = StreamRead;
    context->write = StreamWrite;
    context->close = StreamClose;
    context->hidden.unknown.data1 = new FontStream{std::move(bytes)};
    return context;
}

}  // namespace kit::sdl
