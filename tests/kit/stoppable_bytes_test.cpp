// Bytes read as a file by SDL's decoders, cut short when the image store closes: until stopped
// they read as SDL's own memory files do; once stopped, a decode in progress ends at its next
// read, with an error, having read little more of its bytes.
#include "kit/sdl/stoppable_bytes.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/sdl/image_halving.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/sdl_allocation_hook.h"

namespace {

using kit::sdl::StoppableBytes;

TEST(StoppableBytesTest, ReadsAndSeeksAsSdlsOwnMemoryFileUntilStopped) {
    const std::string bytes = "0123456789abcdefghij";
    const std::atomic<bool> running = false;
    StoppableBytes held(bytes, running);
    SDL_RWops* own = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_NE(own, nullptr);
    SDL_RWops* files[] = {held.file(), own};
    const auto both = [&files](const auto& step) {
        return std::array{step(files[0]), step(files[1])};
    };
    using Answers = std::array<Sint64, 2>;
    EXPECT_EQ(both([](SDL_RWops* file) { return SDL_RWsize(file); }), (Answers{20, 20}));
    const struct {
        Sint64 offset;
        int whence;
    } seeks[] = {{5, RW_SEEK_SET},    {-2, RW_SEEK_CUR}, {-4, RW_SEEK_END}, {100, RW_SEEK_CUR},
                 {-100, RW_SEEK_CUR}, {7, RW_SEEK_SET},  {-1, RW_SEEK_SET}, {3, RW_SEEK_END}};
    for (const auto& seek : seeks) {
        SCOPED_TRACE(std::to_string(seek.offset) + " from " + std::to_string(seek.whence));
        const auto at =
            both([&seek](SDL_RWops* file) { return SDL_RWseek(file, seek.offset, seek.whence); });
        EXPECT_EQ(at[0], at[1]);
        // Objects of 3 bytes: a partial one at the end is copied, and not counted.
        const auto read = both([](SDL_RWops* file) {
            std::string out(7 * 3, '.');
            const std::size_t count = SDL_RWread(file, out.data(), 3, 7);
            return std::to_string(count) + ":" + out;
        });
        EXPECT_EQ(read[0], read[1]);
        EXPECT_EQ(both([](SDL_RWops* file) { return SDL_RWtell(file); })[0],
                  both([](SDL_RWops* file) { return SDL_RWtell(file); })[1]);
    }
    SDL_RWclose(own);
}

TEST(StoppableBytesTest, OnceStoppedEveryReadIsTheEndWithAnErrorAndNoData) {
    const std::string bytes(1000, 'x');
    std::atomic<bool> stop = false;
    StoppableBytes held(bytes, stop);
    std::string out(10, '.');
    ASSERT_EQ(SDL_RWread(held.file(), out.data(), 1, 10), 10U);
    stop = true;
    SDL_ClearError();
    EXPECT_EQ(SDL_RWread(held.file(), out.data(), 2, 5), 0U);
    EXPECT_EQ(out, std::string(10, '\xFF')) << "no bytes a decoder takes as data";
    EXPECT_STRNE(SDL_GetError(), "");
    EXPECT_EQ(held.position(), 10U);
    EXPECT_EQ(SDL_RWwrite(held.file(), "a", 1, 1), 0U) << "the bytes are only read";
}

// Stops the decode when it allocates its picture, as the store's closing stops a decode caught
// between its header and its pixels.
class StopAtPicture {
  public:
    StopAtPicture(std::size_t pixelBytes, std::atomic<bool>& stop) {
        pixelBytes_ = pixelBytes;
        stop_ = &stop;
    }

  private:
    static void Note(std::size_t size) {
        if (test_support::IsPictureOf(size, pixelBytes_)) {
            *stop_ = true;
        }
    }

    static inline std::size_t pixelBytes_ = 0;
    static inline std::atomic<bool>* stop_ = nullptr;
    test_support::SdlAllocationHook<Note> hook_;
};

std::string NoisePng(int side) {
    kit::sdl::SurfacePointer surface(
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    std::mt19937 random(17);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            row[x] = static_cast<std::uint32_t>(random());
        }
    }
    std::vector<char> out(static_cast<std::size_t>(side) * side * 5);
    SDL_RWops* file = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(IMG_SavePNG_RW(surface.get(), file, 0), 0) << IMG_GetError();
    const auto size = static_cast<std::size_t>(SDL_RWtell(file));
    SDL_RWclose(file);
    return {out.data(), size};
}

std::uint8_t Noise(int x, int y, int component) {
    return static_cast<std::uint8_t>(((static_cast<std::uint32_t>(x) * 73856093U) ^
                                      (static_cast<std::uint32_t>(y) * 19349663U) ^
                                      (static_cast<std::uint32_t>(component) * 83492791U)) *
                                         2654435761U >>
                                     24);
}

// A decode stopped when it allocates its picture ends at its next read: libpng with an error
// (SDL_image's PNG reader ignores what a read answers, and sees bytes it refuses), libjpeg at the
// end of the data; either has read little past its header. Not stopped, the same decodes read
// their whole file.
TEST(StoppableBytesTest, ADecodeStoppedAtItsPictureEndsHavingReadLittleMore) {
    constexpr int kSide = 1024;
    test_support::JpegOptions options;
    options.width = kSide;
    options.height = kSide;
    const std::string baseline = test_support::WriteJpeg(options, Noise);
    options.progressive = true;
    const std::string progressive = test_support::WriteJpeg(options, Noise);
    const struct {
        std::string what;
        std::string bytes;
        std::size_t pixelBytes;
        SDL_Surface* (*load)(SDL_RWops*);
    } decodes[] = {
        {"png", NoisePng(kSide), std::size_t{kSide} * kSide * 4, IMG_LoadPNG_RW},
        {"baseline jpeg", baseline, std::size_t{kSide} * kSide * 3, IMG_LoadJPG_RW},
        {"progressive jpeg", progressive, std::size_t{kSide} * kSide * 3, IMG_LoadJPG_RW},
    };
    for (const auto& decode : decodes) {
        SCOPED_TRACE(decode.what);
        ASSERT_GT(decode.bytes.size(), 512U << 10);
        {
            const std::atomic<bool> running = false;
            StoppableBytes held(decode.bytes, running);
            kit::sdl::SurfacePointer whole(decode.load(held.file()));
            EXPECT_NE(whole, nullptr) << IMG_GetError();
            // All but a PNG's closing chunk, which SDL_image does not read.
            EXPECT_GE(held.position(), decode.bytes.size() - 12);
        }
        std::atomic<bool> stop = false;
        StoppableBytes held(decode.bytes, stop);
        kit::sdl::SurfacePointer cut;
        {
            const StopAtPicture stopping(decode.pixelBytes, stop);
            cut.reset(decode.load(held.file()));
        }
        EXPECT_TRUE(stop);
        if (decode.what == "png") {
            EXPECT_EQ(cut, nullptr) << "libpng sees no data and fails";
        }
        EXPECT_LT(held.position(), decode.bytes.size() / 16) << "read past its header";
    }
}

}  // namespace
