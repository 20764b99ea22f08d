// Bytes in memory read as a file by SDL's decoders, cut short at once when told to stop.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <string_view>

namespace kit::sdl {

// Bytes held in memory as a file SDL reads, that end where they stand once the flag it watches is
// set: a decode running through it stops early with an error instead of running to its end, and
// so a closing store waits for no decode's whole time. Once stopped, every read answers 0 (the
// end of the data) with an SDL error, and fills what it was asked to fill with bytes no decoder
// takes as data: SDL_image's PNG reader ignores the count read and would otherwise see the bytes
// of its last read again. The bytes and the flag must outlive it.
class StoppableBytes {
  public:
    StoppableBytes(std::string_view bytes, const std::atomic<bool>& stop);
    StoppableBytes(const StoppableBytes&) = delete;
    StoppableBytes& operator=(const StoppableBytes&) = delete;

    // The file to hand SDL; it is never to be closed (SDL_RWclose), only dropped with this.
    SDL_RWops* file() { return &file_; }
    // How far the reads have come.
    std::size_t position() const { return at_; }

  private:
    static StoppableBytes& Of(SDL_RWops* file);
    static Sint64 Size(SDL_RWops* file);
    static Sint64 Seek(SDL_RWops* file, Sint64 offset, int whence);
    static std::size_t Read(SDL_RWops* file, void* out, std::size_t size, std::size_t count);
    static std::size_t Write(SDL_RWops* file, const void* in, std::size_t size, std::size_t count);
    static int Close(SDL_RWops* file);

    std::string_view bytes_;
    const std::atomic<bool>& stop_;
    std::size_t at_ = 0;
    SDL_RWops file_{};
};

}  // namespace kit::sdl
