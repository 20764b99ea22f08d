#include "kit/sdl/stoppable_bytes.h"

#include <cstdint>
#include <cstring>

namespace kit::sdl {
namespace {

// A chunk length past 2^31 to libpng, a marker prefix to libjpeg, a bad block to zlib.
constexpr unsigned char kNoData = 0xFF;

}  // namespace

StoppableBytes::StoppableBytes(std::string_view bytes, const std::atomic<bool>& stop)
    : bytes_(bytes), stop_(stop) {
    file_.size = Size;
    file_.seek = Seek;
    file_.read = Read;
    file_.write = Write;
    file_.close = Close;
    file_.type = SDL_RWOPS_UNKNOWN;
    file_.hidden.unknown.data1 = this;
}

StoppableBytes& StoppableBytes::Of(SDL_RWops* file) {
    return *static_cast<StoppableBytes*>(file->hidden.unknown.data1);
}

Sint64 StoppableBytes::Size(SDL_RWops* file) {
    return static_cast<Sint64>(Of(file).bytes_.size());
}

Sint64 StoppableBytes::Seek(SDL_RWops* file, Sint64 offset, int whence) {
    StoppableBytes& self = Of(file);
    const auto size = static_cast<Sint64>(self.bytes_.size());
    Sint64 base = 0;
    switch (whence) {
        case RW_SEEK_SET:
            break;
        case RW_SEEK_CUR:
            base = static_cast<Sint64>(self.at_);
            break;
        case RW_SEEK_END:
            base = size;
            break;
        default:
            return SDL_SetError("unknown seek origin");
    }
    // Clamped to the bytes, as SDL's own memory files are.
    const Sint64 to = offset > size - base ? size : offset < -base ? 0 : base + offset;
    self.at_ = static_cast<std::size_t>(to);
    return to;
}

std::size_t StoppableBytes::Read(SDL_RWops* file, void* out, std::size_t size, std::size_t count) {
    StoppableBytes& self = Of(file);
    if (size == 0 || count == 0) {
        return 0;
    }
    if (self.stop_.load(std::memory_order_relaxed)) {
        if (count <= SIZE_MAX / size) {
            std::memset(out, kNoData, size * count);
        }
        SDL_SetError("the decode was stopped");
        return 0;
    }
    // As SDL's own memory files: the bytes left when fewer than asked, counted in whole objects.
    const std::size_t left = self.bytes_.size() - self.at_;
    const std::size_t copied = count > left / size ? left : size * count;
    std::memcpy(out, self.bytes_.data() + self.at_, copied);
    self.at_ += copied;
    return copied / size;
}

std::size_t StoppableBytes::Write(SDL_RWops*, const void*, std::size_t, std::size_t) {
    SDL_SetError("the image's bytes cannot be written");
    return 0;
}

int StoppableBytes::Close(SDL_RWops*) {
    return 0;
}

}  // namespace kit::sdl
