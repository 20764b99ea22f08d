// The image store on SDL's software renderer, the one the game draws with where there is no GPU:
// a large image is kept halved and drawn at its file's size, all images together stay within a
// budget charged with what they keep, and a draw of the largest image hands SDL no more to
// scale and turn than the picture can show, while drawing the same picture.
#include "kit/sdl/image_store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <mutex>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/draw_state.h"
#include "kit/sdl/image_halving.h"
#include "kit/sdl/instance_lock.h"
#include "kit/sdl/jpeg_scans.h"
#include "kit/sdl/sdl_backend.h"
#include "tests/support/fake_kit.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/png_bytes.h"
#include "tests/support/rgba_surface.h"
#include "tests/support/sdl_allocation_hook.h"

namespace {

using kit::sdl::DrawState;
using kit::sdl::ImageBudget;
using kit::sdl::ImageStore;

constexpr int kLargest = 4096;

using test_support::PixelRule;
using test_support::SdlAllocationHook;

void SavePng(const std::string& path, int width, int height, const PixelRule& rule) {
    const kit::sdl::SurfacePointer surface = test_support::RgbaSurface(width, height, rule);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0) << IMG_GetError();
}

// A Targa file, a type whose size the kit does not read from its header: width by height grey.
void SaveTga(const std::string& path, int width, int height) {
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;  // top row first, eight bits of alpha
    bytes += std::string(static_cast<std::size_t>(width) * height * 4, '\x80');
    std::ofstream(path, std::ios::binary) << bytes;
}

SDL_Color Plain(int, int) {
    return {200, 120, 40, 255};
}

// Gentle everywhere, so that a draw moved by a rounding shows as a small difference only; its
// alpha falls from left to right.
SDL_Color Gentle(int x, int y) {
    return {static_cast<Uint8>(x >> 4), static_cast<Uint8>(y >> 4),
            static_cast<Uint8>((x + y) >> 5), static_cast<Uint8>(255 - (x >> 5))};
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The largest block SDL allocates while it stands.
class LargestSdlAllocation {
  public:
    LargestSdlAllocation() { largest_ = 0; }

    std::size_t bytes() const { return largest_; }

  private:
    static void Note(std::size_t size) {
        std::size_t seen = largest_;
        while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
        }
    }

    static inline std::atomic<std::size_t> largest_ = 0;
    SdlAllocationHook<Note> hook_;
};

constexpr std::size_t kLargestPicture = std::size_t{kLargest} * kLargest * 4;
// An image to hold the workers on where its decode is waited for once let go: kept at the size
// the largest is kept at, for a quarter of the work (the workers run at low priority).
constexpr int kHeld = 2048;
constexpr std::size_t kHeldPicture = std::size_t{kHeld} * kHeld * 4;

// While it stands closed, every allocation of a decoded picture of the largest size (or of the
// size given) on a thread other than the one that made it waits for it to open: the decodes of
// large images on the worker threads stop there, in the order the workers took them, and nothing
// else does.
class LargeDecodeGate {
  public:
    explicit LargeDecodeGate(std::size_t smallest = kLargestPicture) {
        open_ = false;
        held_ = 0;
        smallest_ = smallest;
        drawing_ = std::this_thread::get_id();
    }
    // Opens before its hook goes, and only once no decode runs: SDL's memory functions are not
    // swapped under a running thread.
    ~LargeDecodeGate() { Open(); }

    static void Open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    static bool IsOpen() {
        const std::lock_guard lock(mutex_);
        return open_;
    }
    // Whether count decodes came to wait at the gate within a while.
    static bool WaitUntilHeld(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60),
                                 [count] { return held_ >= count; });
    }

  private:
    static void WaitIfLarge(std::size_t size) {
        if (size >= smallest_ && std::this_thread::get_id() != drawing_) {
            std::unique_lock lock(mutex_);
            ++held_;
            changed_.notify_all();
            changed_.wait(lock, [] { return open_; });
            --held_;
        }
    }

    static inline std::mutex mutex_;
    static inline std::condition_variable changed_;
    static inline bool open_ = true;
    static inline int held_ = 0;
    static inline std::size_t smallest_ = kLargestPicture;
    static inline std::thread::id drawing_;
    SdlAllocationHook<WaitIfLarge> hook_;
};

// While it stands, counts SDL's allocations of pictures of the size given (see IsPictureOf), on
// any thread: the decodes of images of that size, each allocating its picture once.
template <int kTag>
class PictureCount {
  public:
    explicit PictureCount(std::size_t pixelBytes) {
        pixelBytes_ = pixelBytes;
        count_ = 0;
    }
    int count() const { return count_; }

  private:
    static void Note(std::size_t size) {
        if (test_support::IsPictureOf(size, pixelBytes_)) {
            ++count_;
        }
    }

    static inline std::size_t pixelBytes_ = 0;
    static inline std::atomic<int> count_ = 0;
    SdlAllocationHook<Note> hook_;
};

// Pixels of a seeded generator, which no compressor makes smaller: a PNG of them takes about as
// much as they do decoded.
kit::sdl::SurfacePointer NoiseSurface(int width, int height, std::uint32_t seed) {
    kit::sdl::SurfacePointer surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface == nullptr) {
        return surface;
    }
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            row[x] = static_cast<std::uint32_t>(random());
        }
    }
    return surface;
}

void SaveNoise(const std::string& path, int width, int height, std::uint32_t seed) {
    const kit::sdl::SurfacePointer surface = NoiseSurface(width, height, seed);
    ASSERT_NE(surface, nullptr);
    const bool jpeg = path.ends_with(".jpg");
    ASSERT_EQ(jpeg ? IMG_SaveJPG(surface.get(), path.c_str(), 100)
                   : IMG_SavePNG(surface.get(), path.c_str()),
              0)
        << IMG_GetError();
}

// What the calling thread has read from files (and pipes) so far, from the kernel's count.
std::uint64_t BytesReadByThisThread() {
    std::ifstream io("/proc/thread-self/io");
    std::string line;
    while (std::getline(io, line)) {
        if (line.starts_with("rchar:")) {
            return std::stoull(line.substr(6));
        }
    }
    ADD_FAILURE() << "no read count in /proc/thread-self/io";
    return 0;
}

// The most a load reads of a file whose header it checks: the C library's buffer of a page or
// two, and a JPEG's segments before its frame.
constexpr std::uint64_t kHeaderReads = 64 * 1024;

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

class ImageStoreTest : public FakeKitTest {
  protected:
    ImageStoreTest() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(picture_);
    }
    ~ImageStoreTest() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(picture_);
    }

    void SetUp() override { ASSERT_NE(renderer_, nullptr) << SDL_GetError(); }

    std::uint32_t PixelAt(int x, int y) const {
        return static_cast<const std::uint32_t*>(picture_->pixels)[y * picture_->pitch / 4 + x];
    }

    SDL_Surface* picture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ImageStoreTest, ImagesAndTheirCopiesPastTheBudgetAreRefusedUntilTheStoreEmpties) {
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        SavePng(name, 64, 64, Plain);
    }
    const std::uint64_t one = ImageBudget::BytesOf(64, 64);
    ImageStore store(3 * one);
    std::string error;
    const int a = store.Load(renderer_, "a.png", error);
    ASSERT_GE(a, 0) << error;
    const int b = store.Load(renderer_, "b.png", error);
    ASSERT_GE(b, 0) << error;
    // Each charged what it keeps, and never for its file's bytes.
    ASSERT_EQ(store.Draw(renderer_, DrawState(), b, 0, 0, false), 0);
    ASSERT_EQ(store.Draw(renderer_, DrawState(), a, 0, 0, false), 0);
    EXPECT_EQ(store.budget().used(), 2 * one);

    // The fade's last tint is baked into a copy, which takes the room that was left.
    DrawState state;
    state.SetTint(252, 252, 252);
    ASSERT_EQ(store.Draw(renderer_, state, a, 0, 0, true), 0);
    EXPECT_EQ(store.budget().used(), 3 * one);
    EXPECT_EQ(store.Load(renderer_, "c.png", error), -1);
    EXPECT_NE(error.find("past the memory all images may take"), std::string::npos) << error;

    store.DeleteAll();
    EXPECT_EQ(store.budget().used(), 0U);
    EXPECT_GE(store.Load(renderer_, "c.png", error), 0) << error;
}

TEST_F(ImageStoreTest, ACopyWithNoRoomIsNotMadeAndTheImageIsDrawnTinted) {
    SavePng("a.png", 64, 64, Plain);
    const std::uint64_t one = ImageBudget::BytesOf(64, 64);
    ImageStore store(one);
    std::string error;
    const int a = store.Load(renderer_, "a.png", error);
    ASSERT_GE(a, 0) << error;
    DrawState state;
    state.SetTint(250, 240, 245);
    ASSERT_EQ(store.Draw(renderer_, state, a, 0, 0, false), 0);
    SDL_RenderFlush(renderer_);
    EXPECT_EQ(store.budget().used(), one);
    const std::uint32_t pixel = PixelAt(10, 10);
    EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), 200 * 250 / 255, 1);
    EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), 120 * 240 / 255, 1);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 40 * 245 / 255, 1);
}

// A type whose header the kit does not read is charged the most one image keeps at load, and
// what it keeps once its size is known.
TEST_F(ImageStoreTest, AnImageOfAnUncheckedTypeIsChargedTheMostAnImageKeepsUntilItsFirstDraw) {
    SaveTga("grey.tga", 64, 64);
    SaveTga("wide.tga", 128, 64);
    const std::uint64_t most = ImageBudget::kBytesPerPixel * kit::sdl::kMaxKeptPixels;
    const std::uint64_t one = ImageBudget::BytesOf(64, 64);
    ImageStore store(most + one);
    std::string error;
    const int grey = store.Load(renderer_, "grey.tga", error);
    ASSERT_GE(grey, 0) << error;
    EXPECT_EQ(store.budget().used(), most);
    EXPECT_EQ(store.Load(renderer_, "wide.tga", error), -1) << "past the budget";
    const DrawState state;
    EXPECT_EQ(store.Draw(renderer_, state, grey, 0, 0, false), 0);
    EXPECT_EQ(store.budget().used(), one);
    const int wide = store.Load(renderer_, "wide.tga", error);
    ASSERT_GE(wide, 0) << error;
    EXPECT_EQ(store.Draw(renderer_, state, wide, 0, 0, false), 0);
    EXPECT_EQ(store.budget().used(), one + ImageBudget::BytesOf(128, 64));
}

struct LargeDraw {
    std::string what;
    bool transparent;
    std::function<int(ImageStore&, SDL_Renderer*, const DrawState&, int image)> kit;
    // The same draw handed to SDL with the whole image.
    std::function<void(SDL_Renderer*, SDL_Texture*)> whole;
};

constexpr double kTurn = 0.5;  // radians
const double kDegrees = kTurn * 180.0 / std::numbers::pi;

// Where the kit puts the largest image drawn about (x, y) at scale.
SDL_FRect Turned(float x, float y, float scale) {
    const float side = kLargest * scale;
    return {x - side / 2, y - side / 2, side, side};
}

const LargeDraw kLargeDraws[] = {
    {"turned at full size", true,
     [](ImageStore& store, SDL_Renderer* renderer, const DrawState& state, int image) {
         return store.DrawRotoZoom(renderer, state, image, 400, 300, 1.0, kTurn, true, false);
     },
     [](SDL_Renderer* renderer, SDL_Texture* texture) {
         const SDL_FRect target = Turned(400, 300, 1.0F);
         SDL_RenderCopyExF(renderer, texture, nullptr, &target, kDegrees, nullptr, SDL_FLIP_NONE);
     }},
    {"turned, mirrored, over a corner", true,
     [](ImageStore& store, SDL_Renderer* renderer, const DrawState& state, int image) {
         return store.DrawRotoZoom(renderer, state, image, 100, 500, 0.6, -2 * kTurn, true, true);
     },
     [](SDL_Renderer* renderer, SDL_Texture* texture) {
         const SDL_FRect target = Turned(100, 500, 0.6F);
         SDL_RenderCopyExF(renderer, texture, nullptr, &target, -2 * kDegrees, nullptr,
                           SDL_FLIP_HORIZONTAL);
     }},
    {"turned, drawn small", true,
     [](ImageStore& store, SDL_Renderer* renderer, const DrawState& state, int image) {
         return store.DrawRotoZoom(renderer, state, image, 300, 200, 0.15, kTurn, true, false);
     },
     [](SDL_Renderer* renderer, SDL_Texture* texture) {
         const SDL_FRect target = Turned(300, 200, 0.15F);
         SDL_RenderCopyExF(renderer, texture, nullptr, &target, kDegrees, nullptr, SDL_FLIP_NONE);
     }},
    {"stretched small", false,
     [](ImageStore& store, SDL_Renderer* renderer, const DrawState& state, int image) {
         return store.DrawStretched(renderer, state, image, 10, 10, 300, 200, false);
     },
     [](SDL_Renderer* renderer, SDL_Texture* texture) {
         const SDL_Rect target{10, 10, 290, 190};
         SDL_RenderCopy(renderer, texture, nullptr, &target);
     }},
    {"at its size", false,
     [](ImageStore& store, SDL_Renderer* renderer, const DrawState& state, int image) {
         return store.Draw(renderer, state, image, -1000, -2000, false);
     },
     [](SDL_Renderer* renderer, SDL_Texture* texture) {
         const SDL_Rect target{-1000, -2000, kLargest, kLargest};
         SDL_RenderCopy(renderer, texture, nullptr, &target);
     }},
    {"stretched past the picture, mirrored", true,
     [](ImageStore& store, SDL_Renderer* renderer, const DrawState& state, int image) {
         return store.DrawStretched(renderer, state, image, 4700, -200, -300, 1300, true);
     },
     [](SDL_Renderer* renderer, SDL_Texture* texture) {
         const SDL_Rect target{-300, -200, 5000, 1500};
         SDL_RenderCopyEx(renderer, texture, nullptr, &target, 0, nullptr, SDL_FLIP_HORIZONTAL);
     }},
};

// The largest difference of any colour channel between two pictures.
int WorstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            worst = std::max(worst, std::abs(static_cast<int>(a[i] >> shift & 0xFF) -
                                             static_cast<int>(b[i] >> shift & 0xFF)));
        }
    }
    return worst;
}

// Without the cut, a turned or stretched draw had SDL scale and turn the whole image into fresh
// surfaces as large as the whole target (over 120 MB for the first draw here), on every
// draw; the part that can show fits in a few pictures.
TEST_F(ImageStoreTest, TheLargestImageIsDrawnFromNoMoreThanThePictureCanShowAsTheSamePicture) {
    SavePng("largest.png", kLargest, kLargest, Gentle);
    ImageStore store;
    std::string error;
    const int image = store.Load(renderer_, "largest.png", error);
    ASSERT_GE(image, 0) << error;
    SDL_Surface* decoded = IMG_Load("largest.png");
    ASSERT_NE(decoded, nullptr);
    SDL_Texture* whole = SDL_CreateTextureFromSurface(renderer_, decoded);
    SDL_FreeSurface(decoded);
    ASSERT_NE(whole, nullptr);
    DrawState state;
    state.SetBlend(kBlendAlpha, 200);
    constexpr std::size_t kPictureBytes = 800 * 600 * 4;
    for (const LargeDraw& draw : kLargeDraws) {
        // The texture and the reduced copies are made once, at the first draw that needs them:
        // the draw measured is the one of every later frame.
        ASSERT_EQ(draw.kit(store, renderer_, state, image), 0) << draw.what;
        SDL_RenderClear(renderer_);
        SDL_RenderFlush(renderer_);
        std::size_t largest = 0;
        {
            const LargestSdlAllocation allocation;
            ASSERT_EQ(draw.kit(store, renderer_, state, image), 0) << draw.what;
            SDL_RenderFlush(renderer_);
            largest = allocation.bytes();
        }
        EXPECT_LE(largest, 6 * kPictureBytes) << draw.what;
        const auto* pixels = static_cast<const std::uint32_t*>(picture_->pixels);
        const std::vector<std::uint32_t> kit(pixels, pixels + 800 * 600);

        SDL_RenderClear(renderer_);
        state.Prepare(whole, draw.transparent);
        draw.whole(renderer_, whole);
        SDL_RenderFlush(renderer_);
        const std::vector<std::uint32_t> sdl(pixels, pixels + 800 * 600);
        // A part lands where SDL rounds it to, a pixel from the whole image's place at most.
        EXPECT_LE(WorstDifference(kit, sdl), 3) << draw.what;
    }
    SDL_DestroyTexture(whole);
}

// Drawn at a tenth of its size, the largest image kept whole is read from a copy of 256 x 128
// made once: SDL's scaler no longer picks a pixel here and there across all 8 MB of it.
TEST_F(ImageStoreTest, TheLargestImageKeptWholeDrawnSmallIsReadFromAReducedCopyMadeOnce) {
    SavePng("largest.png", 2048, 1024, Gentle);
    ImageStore store;
    std::string error;
    const int image = store.Load(renderer_, "largest.png", error);
    ASSERT_GE(image, 0) << error;
    const DrawState state;
    ASSERT_EQ(store.DrawRotoZoom(renderer_, state, image, 300, 300, 0.1, kTurn, true, false), 0);
    const std::uint64_t whole = ImageBudget::BytesOf(2048, 1024);
    const std::uint64_t halvings = whole / 4 + whole / 16 + whole / 64;
    EXPECT_EQ(store.budget().used(), whole + halvings) << "halved to 1024, 512 and 256 wide";
    ASSERT_EQ(store.DrawRotoZoom(renderer_, state, image, 500, 300, 0.12, kTurn, true, false), 0);
    EXPECT_EQ(store.budget().used(), whole + halvings) << "made once";
}

// A draw that needs an image still waiting for its decode has it read and decoded at once, while
// the workers are held on larger images and large files of noise wait behind them: it waits
// behind none of them, and reads none of their files. Taken the largest first, it came only once
// every larger image had been decoded, and the first frame of a home of large portraits waited
// seconds for pictures it did not show; read at their loads, the large files' bytes had all been
// read before the first frame, and waited in memory for their decodes.
TEST_F(ImageStoreTest, AnImageADrawNeedsIsDecodedAheadOfTheLargerOnesWaiting) {
    SavePng("large.png", kLargest, kLargest, Gentle);
    SaveNoise("noise.png", 1024, 1024, 7);
    SaveNoise("small.png", 100, 100, 13);
    const std::uint64_t noiseFile = FileBytes("noise.png").size();
    const LargeDecodeGate gate;
    ImageStore store;
    std::string error;
    for (int i = 0; i < 4; ++i) {
        ASSERT_GE(store.Load(renderer_, "large.png", error), 0) << error;
    }
    ASSERT_TRUE(LargeDecodeGate::WaitUntilHeld(2));
    const std::uint64_t beforeLoads = BytesReadByThisThread();
    for (int i = 0; i < 4; ++i) {
        ASSERT_GE(store.Load(renderer_, "noise.png", error), 0) << error;
    }
    const int small = store.Load(renderer_, "small.png", error);
    ASSERT_GE(small, 0) << error;
    EXPECT_LT(BytesReadByThisThread() - beforeLoads, noiseFile) << "only the headers were read";
    // A draw waiting behind the large images would wait for ever: the gate opens after a while.
    std::promise<void> drawn;
    std::thread opener([waited = drawn.get_future()] {
        if (waited.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            LargeDecodeGate::Open();
        }
    });
    const DrawState state;
    const std::uint64_t beforeDraw = BytesReadByThisThread();
    EXPECT_EQ(store.Draw(renderer_, state, small, 0, 0, false), 0);
    const std::uint64_t readByDraw = BytesReadByThisThread() - beforeDraw;
    EXPECT_FALSE(LargeDecodeGate::IsOpen()) << "the draw waited for the larger images";
    drawn.set_value();
    opener.join();
    EXPECT_GE(readByDraw, FileBytes("small.png").size()) << "read by the draw that decoded it";
    EXPECT_LT(readByDraw, noiseFile) << "the draw read no file it did not draw";
    LargeDecodeGate::Open();
    store.DeleteAll();
}

// --- Images of more pixels than one image keeps ---

enum class FileType { Rgba, Rgb, Palette, Jpeg };

// A 4 by 4 grid of plain blocks of sixteen colours.
SDL_Color BlockColour(int column, int row) {
    return {static_cast<Uint8>(30 + 60 * column), static_cast<Uint8>(30 + 60 * row),
            static_cast<Uint8>(200 - 40 * column), 255};
}

void SaveBlocks(const std::string& path, int width, int height, FileType type) {
    const Uint32 format = type == FileType::Palette ? SDL_PIXELFORMAT_INDEX8
                          : type == FileType::Rgba  ? SDL_PIXELFORMAT_RGBA32
                                                    : SDL_PIXELFORMAT_RGB24;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    if (type == FileType::Palette) {
        for (int block = 0; block < 16; ++block) {
            const SDL_Color colour = BlockColour(block % 4, block / 4);
            SDL_SetPaletteColors(surface->format->palette, &colour, block, 1);
        }
    }
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const int column = x * 4 / width;
            const int line = y * 4 / height;
            const SDL_Color colour = BlockColour(column, line);
            if (type == FileType::Palette) {
                row[x] = static_cast<Uint8>(line * 4 + column);
                continue;
            }
            const int bytes = surface->format->BytesPerPixel;
            row[bytes * x] = colour.r;
            row[bytes * x + 1] = colour.g;
            row[bytes * x + 2] = colour.b;
            if (bytes == 4) {
                row[bytes * x + 3] = colour.a;
            }
        }
    }
    const int saved = type == FileType::Jpeg ? IMG_SaveJPG(surface, path.c_str(), 95)
                                             : IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    ASSERT_EQ(saved, 0) << path << ": " << IMG_GetError();
}

struct LargeFile {
    std::string name;
    FileType type;
    int width;
    int height;
    int keptWidth;
    int keptHeight;
};

const LargeFile kLargeFiles[] = {
    {"largest.png", FileType::Rgba, 4096, 4096, 1024, 1024},
    {"largest.jpg", FileType::Jpeg, 4096, 4096, 1024, 1024},
    {"wide.png", FileType::Rgb, 4096, 512, 4096, 512},  // the most kept: 2^21 pixels
    {"odd.png", FileType::Rgb, 2049, 1025, 1025, 513},
    {"palette.png", FileType::Palette, 3000, 3000, 750, 750},
};

std::string LogText() {
    return FileBytes("Log.txt");
}

// Kept halved, an image takes a quarter of the memory or less, and is drawn where and as large as
// its file says: stretched over the picture, or at its own size with the middle of one block
// at the picture's centre.
TEST_F(ImageStoreTest, ALargeImageIsKeptHalvedAndDrawnAtItsFilesSize) {
    kit::SetLogEnabled(true);
    for (const LargeFile& file : kLargeFiles) {
        SCOPED_TRACE(file.name);
        SaveBlocks(file.name, file.width, file.height, file.type);
        ImageStore store;
        std::string error;
        const int image = store.Load(renderer_, file.name, error);
        ASSERT_GE(image, 0) << error;
        const std::uint64_t kept = ImageBudget::BytesOf(file.keptWidth, file.keptHeight);
        EXPECT_EQ(store.budget().used(), kept) << "charged at load, never for its file's bytes";
        const int tolerance = file.type == FileType::Jpeg ? 6 : 1;
        const auto expectBlock = [&](int x, int y, int column, int row) {
            const std::uint32_t pixel = PixelAt(x, y);
            const SDL_Color colour = BlockColour(column, row);
            EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), colour.r, tolerance) << x << "," << y;
            EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), colour.g, tolerance) << x << "," << y;
            EXPECT_NEAR(static_cast<int>(pixel & 0xFF), colour.b, tolerance) << x << "," << y;
        };
        const DrawState state;
        SDL_RenderClear(renderer_);
        ASSERT_EQ(store.DrawStretched(renderer_, state, image, 0, 0, 800, 600, false), 0);
        SDL_RenderFlush(renderer_);
        EXPECT_EQ(store.budget().used(), kept);
        for (int block = 0; block < 16; ++block) {
            expectBlock(block % 4 * 200 + 100, block / 4 * 150 + 75, block % 4, block / 4);
        }
        SDL_RenderClear(renderer_);
        const int centreX = file.width * 3 / 8;  // of the block in the second column, third row
        const int centreY = file.height * 5 / 8;
        ASSERT_EQ(store.Draw(renderer_, state, image, 400 - centreX, 300 - centreY, false), 0);
        SDL_RenderFlush(renderer_);
        expectBlock(400, 300, 1, 2);
        expectBlock(400 - file.width / 16, 300 - file.height / 16, 1, 2);
    }
    const std::string log = LogText();
    for (const LargeFile& file : kLargeFiles) {
        const std::string line = "image " + file.name + ": kept at " +
                                 std::to_string(file.keptWidth) + " x " +
                                 std::to_string(file.keptHeight) + " of " +
                                 std::to_string(file.width) + " x " + std::to_string(file.height);
        EXPECT_EQ(log.find(line) != std::string::npos, file.keptWidth != file.width)
            << line << " in " << log;
    }
}

// The same PNG with a header claiming 30000 x 30000 pixels, its checksum made right again.
std::string ClaimingHugeSize(std::string png) {
    test_support::PutBigEndian32(png, 16, 30000);
    test_support::PutBigEndian32(png, 20, 30000);
    test_support::PutBigEndian32(png, 29, test_support::PngCrc(png, 12, 17));
    return png;
}

// Files written over in place between their load, which read their header and charged what
// it declared, and their decode, which waits behind two large ones held at the gate and so is run
// by the draw: one that now declares another size is refused at its decode with one log line,
// never decoded at the size it now declares, and gives back its charge; one that declares the
// same size is decoded as it now is. Before, a file's bytes were read whole at its load and the
// decode took those (every picture here was drawn as first checked): a file's bytes waited in
// memory for their decode, and were counted against the images that could be loaded.
TEST_F(ImageStoreTest,
       ImagesWrittenOverBetweenTheirLoadAndTheirDecodeAreDecodedOnlyAtTheSizeCharged) {
    SavePng("large1.png", kHeld, kHeld, Gentle);
    SavePng("large2.png", kHeld, kHeld, Gentle);
    const PixelRule green = [](int, int) { return SDL_Color{20, 160, 90, 255}; };
    SavePng("replacement.png", kLargest, kLargest, green);
    const std::string largest = FileBytes("replacement.png");
    SavePng("replacement.png", 100, 100, green);
    const std::string sameSize = FileBytes("replacement.png");
    const struct {
        std::string what;
        std::string bytes;
        bool decoded;
    } overwrites[] = {
        {"a header past the size cap", ClaimingHugeSize(largest), false},
        {"a picture of the largest size", largest, false},
        {"a picture of the same size", sameSize, true},
    };
    kit::SetLogEnabled(true);
    const std::uint64_t large = ImageBudget::BytesOf(1024, 1024);
    const std::uint64_t small = ImageBudget::BytesOf(100, 100);
    for (const auto& overwrite : overwrites) {
        SCOPED_TRACE(overwrite.what);
        // Noise, so that the file is larger than what a load reads whole.
        SaveNoise("small.png", 100, 100, 17);
        ASSERT_GT(FileBytes("small.png").size(), ImageStore::kWholeAtLoadBytes);
        const LargeDecodeGate gate(kHeldPicture);
        ImageStore store;
        std::string error;
        const int large1 = store.Load(renderer_, "large1.png", error);
        const int large2 = store.Load(renderer_, "large2.png", error);
        const int image = store.Load(renderer_, "small.png", error);
        ASSERT_GE(image, 0) << error;
        EXPECT_EQ(store.budget().used(), 2 * large + small) << "charged by the header at load";
        std::ofstream("small.png", std::ios::binary | std::ios::trunc) << overwrite.bytes;
        ASSERT_TRUE(LargeDecodeGate::WaitUntilHeld(2));

        const DrawState state;
        SDL_RenderClear(renderer_);
        std::size_t largestAllocation = 0;
        {
            const LargestSdlAllocation allocation;
            EXPECT_EQ(store.Draw(renderer_, state, image, 0, 0, false), overwrite.decoded ? 0 : -1);
            largestAllocation = allocation.bytes();
        }
        SDL_RenderFlush(renderer_);
        EXPECT_LE(largestAllocation, small + test_support::kSurfaceSlack)
            << "never decoded larger than charged";
        EXPECT_EQ(PixelAt(50, 50) & 0xFFFFFF, overwrite.decoded ? 0x14A05AU : 0U);
        EXPECT_EQ(PixelAt(150, 150) & 0xFFFFFF, 0U) << "drawn no larger than charged";
        EXPECT_EQ(store.Draw(renderer_, state, image, 0, 0, false), overwrite.decoded ? 0 : -1)
            << "every draw of it";
        EXPECT_EQ(store.budget().used(), 2 * large + (overwrite.decoded ? small : 0));
        LargeDecodeGate::Open();
        EXPECT_EQ(store.Draw(renderer_, state, large1, 0, 0, false), 0);
        EXPECT_EQ(store.Draw(renderer_, state, large2, 0, 0, false), 0);
        EXPECT_EQ(store.budget().used(), 2 * large + (overwrite.decoded ? small : 0));
        store.DeleteAll();
    }
    // One line for each file refused, and none for the one decoded.
    const std::string log = LogText();
    EXPECT_EQ(Occurrences(log, "small.png"), 2U) << log;
    EXPECT_EQ(Occurrences(log,
                          "image small.png: was changed after its load (its header says "
                          "30000 x 30000, 100 x 100 at its load)"),
              1U)
        << log;
    EXPECT_EQ(Occurrences(log,
                          "image small.png: was changed after its load (its header says "
                          "4096 x 4096, 100 x 100 at its load)"),
              1U)
        << log;
}

// The game loads each image with the working folder set to the image's own, and sets it back
// before the decode reads the file: the file read is the one the load found.
TEST_F(ImageStoreTest, AFileLoadedFromAnotherWorkingFolderIsDecodedFromThatFolder) {
    std::filesystem::create_directory("graph");
    SavePng("graph/image.png", 300, 200, [](int, int) { return SDL_Color{20, 160, 90, 255}; });
    SavePng("image.png", 300, 200, Plain);  // the same name where the decode runs
    ImageStore store;
    std::string error;
    std::filesystem::current_path("graph");
    const int image = store.Load(renderer_, "image.png", error);
    std::filesystem::current_path("..");
    ASSERT_GE(image, 0) << error;
    SDL_RenderClear(renderer_);
    ASSERT_EQ(store.Draw(renderer_, DrawState(), image, 0, 0, false), 0);
    SDL_RenderFlush(renderer_);
    EXPECT_EQ(PixelAt(10, 10) & 0xFFFFFF, 0x14A05AU) << "the file the load found";
}

// What the budget refuses depends on the headers and the order of the loads alone: with the
// workers held on two large images (so that every other decode waits) and with nothing held, the
// same loads are taken and the same refused. Pictures of noise, whose files are as large as what
// they keep: the first 30 fit the budget by what they keep, and are taken however far the decodes
// got, as the 24 images the game loads at start-up must be. Before, the files' bytes waited for
// their decodes counted in the budget, and with the workers held the 16th load was refused.
TEST_F(ImageStoreTest, WhatTheBudgetRefusesDependsOnTheHeadersAndTheOrderOfTheLoadsAlone) {
    SavePng("large.png", kHeld, kHeld, Gentle);
    SaveNoise("noise.png", 512, 512, 11);
    const std::uint64_t large = ImageBudget::BytesOf(1024, 1024);
    const std::uint64_t noise = ImageBudget::BytesOf(512, 512);
    ASSERT_GE(FileBytes("noise.png").size(), noise) << "incompressible";
    constexpr int kFitting = 30;
    constexpr int kLoads = kFitting + 4;
    const std::uint64_t budget = 2 * large + kFitting * noise + noise / 2;
    std::vector<bool> taken[2];
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "workers held" : "workers free");
        std::optional<LargeDecodeGate> gate;
        if (held) {
            gate.emplace(kHeldPicture);
        }
        ImageStore store(budget);
        std::string error;
        std::vector<int> images;
        for (int i = 0; i < 2; ++i) {
            images.push_back(store.Load(renderer_, "large.png", error));
            ASSERT_GE(images.back(), 0) << error;
        }
        if (held) {
            ASSERT_TRUE(LargeDecodeGate::WaitUntilHeld(2));
        }
        std::vector<bool>& outcome = taken[held ? 0 : 1];
        for (int i = 0; i < kLoads; ++i) {
            const int image = store.Load(renderer_, "noise.png", error);
            outcome.push_back(image >= 0);
            if (image >= 0) {
                images.push_back(image);
            } else {
                EXPECT_NE(error.find("is past the memory all images may take"), std::string::npos)
                    << error;
            }
        }
        EXPECT_EQ(store.budget().used(), 2 * large + kFitting * noise);
        LargeDecodeGate::Open();
        const DrawState state;
        for (const int image : images) {
            EXPECT_EQ(store.Draw(renderer_, state, image, 0, 0, false), 0) << image;
        }
        EXPECT_EQ(store.budget().used(), 2 * large + kFitting * noise);
        store.DeleteAll();
    }
    std::vector<bool> expected(kLoads, false);
    std::fill_n(expected.begin(), kFitting, true);
    EXPECT_EQ(taken[0], expected) << "with the workers held";
    EXPECT_EQ(taken[1], expected) << "with the workers free";
}

// A load reads a file's header and no more: a large file taken, one refused by its header and one
// refused by the budget each cost the loading thread a few pages of reads. Before, every file was
// read whole at its load, the refused ones too.
TEST_F(ImageStoreTest, ALoadReadsNoMoreOfAFileThanItsHeader) {
    SaveNoise("noise.png", 1024, 1024, 3);
    SaveNoise("noise.jpg", 1024, 1024, 5);
    std::ofstream("huge.png", std::ios::binary) << ClaimingHugeSize(FileBytes("noise.png"));
    ASSERT_GT(FileBytes("noise.jpg").size(), 16 * kHeaderReads);
    ImageStore store(ImageBudget::BytesOf(1024, 1024));
    const struct {
        std::string name;
        std::string refusal;  // empty for a file taken
    } loads[] = {
        {"noise.png", ""},
        {"huge.png", "is too large (30000 x 30000"},
        {"noise.jpg", "is past the memory all images may take"},
    };
    std::vector<int> images;
    for (const auto& load : loads) {
        SCOPED_TRACE(load.name);
        ASSERT_GT(FileBytes(load.name).size(), 16 * kHeaderReads);
        std::string error;
        const std::uint64_t before = BytesReadByThisThread();
        const int image = store.Load(renderer_, load.name, error);
        EXPECT_LE(BytesReadByThisThread() - before, kHeaderReads);
        if (load.refusal.empty()) {
            EXPECT_GE(image, 0) << error;
            images.push_back(image);
        } else {
            EXPECT_EQ(image, -1);
            EXPECT_NE(error.find(load.refusal), std::string::npos) << error;
        }
    }
    for (const int image : images) {
        EXPECT_EQ(store.Draw(renderer_, DrawState(), image, 0, 0, false), 0);
    }
}

// Closing drops every decode no worker has begun, and cuts short the ones running, held at the gate
// on their pictures: once let go, they end at their next read, neither halved nor logged, and
// nothing of them is kept. The store then takes loads again.
TEST_F(ImageStoreTest, ClosingDropsTheDecodesWaitingAndCutsShortThoseRunning) {
    SavePng("large.png", kLargest, kLargest, Gentle);
    SavePng("middle.png", 600, 500, Plain);
    kit::SetLogEnabled(true);
    const LargeDecodeGate gate;
    ImageStore store;
    std::string error;
    for (int i = 0; i < 2; ++i) {
        ASSERT_GE(store.Load(renderer_, "large.png", error), 0) << error;
    }
    ASSERT_TRUE(LargeDecodeGate::WaitUntilHeld(2));
    for (int i = 0; i < 40; ++i) {
        ASSERT_GE(store.Load(renderer_, "middle.png", error), 0) << error;
    }
    int middleDecodes = 0;
    int halvings = 0;
    {
        const PictureCount<0> middle(ImageBudget::BytesOf(600, 500));
        const PictureCount<1> halved(ImageBudget::BytesOf(2048, 2048));
        store.Close();
        LargeDecodeGate::Open();
        store.WaitForDecodes();
        middleDecodes = middle.count();
        halvings = halved.count();
    }
    EXPECT_EQ(middleDecodes, 0) << "the decodes waiting were dropped";
    EXPECT_EQ(halvings, 0) << "the decodes running were cut short";
    EXPECT_EQ(store.budget().used(), 0U);
    const std::string log = LogText();
    EXPECT_EQ(log.find("large.png"), std::string::npos) << log;
    EXPECT_EQ(log.find("middle.png"), std::string::npos) << log;

    const int middle = store.Load(renderer_, "middle.png", error);
    ASSERT_GE(middle, 0) << error;
    EXPECT_EQ(store.Draw(renderer_, DrawState(), middle, 0, 0, false), 0);
}

// Quitting with many decodes queued and two running: the window is closed and the single-copy lock
// released while the running decodes are still held at the gate (a second copy may start at
// once), none of the waiting decodes runs, and no decode is logged as a damaged file. Before, the
// game waited for every queued decode (200 portraits: 11 to 45 s) holding the lock.
TEST_F(ImageStoreTest, QuittingReleasesTheWindowAndLockBeforeTheDecodesEndAndRunsNoneWaiting) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SavePng("large.png", kLargest, kLargest, Gentle);
    SavePng("middle.png", 600, 500, Plain);
    kit::SetLogEnabled(true);
    const std::string title = "QuenmoorQuitting" + std::to_string(getpid());
    const LargeDecodeGate gate;
    kit::sdl::SdlBackend backend(kit::sdl::SdlBackend::Options{.useAudioDevice = false});
    kit::ScreenSettings settings;
    settings.title = title;
    ASSERT_EQ(backend.Startup(settings), 0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_GE(backend.LoadImage("large.png"), 0);
    }
    ASSERT_TRUE(LargeDecodeGate::WaitUntilHeld(2));
    for (int i = 0; i < 40; ++i) {
        ASSERT_GE(backend.LoadImage("middle.png"), 0);
    }
    std::atomic<bool> releasedWhileHeld = false;
    int middleDecodes = 0;
    {
        const PictureCount<2> middle(ImageBudget::BytesOf(600, 500));
        // A second copy's lock: taken once the game lets it go; only then does the gate open.
        std::thread secondCopy([&title, &releasedWhileHeld] {
            kit::sdl::InstanceLock lock;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (std::chrono::steady_clock::now() < deadline) {
                std::string lockError;
                if (lock.Acquire(title, lockError) == kit::sdl::InstanceLock::Outcome::kHeld) {
                    releasedWhileHeld = !LargeDecodeGate::IsOpen();
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            LargeDecodeGate::Open();
        });
        EXPECT_EQ(backend.Shutdown(), 0);
        secondCopy.join();
        middleDecodes = middle.count();
    }
    EXPECT_TRUE(releasedWhileHeld) << "the lock was held until the decodes ended";
    EXPECT_EQ(middleDecodes, 0) << "the decodes waiting were run";
    const std::string log = LogText();
    EXPECT_EQ(log.find("large.png"), std::string::npos) << log;
    EXPECT_EQ(log.find("middle.png"), std::string::npos) << log;
}

// While it stands, the decodes of JPEG pictures of the size given (their RGB pixels allocated by
// SDL_image) that are inside at once, on any thread: each that comes in waits a while for
// another to come too, and the most inside together is noted.
class OverlapProbe {
  public:
    OverlapProbe(std::size_t pixelBytes, std::chrono::milliseconds patience) {
        pixelBytes_ = pixelBytes;
        patience_ = patience;
        inside_ = 0;
        most_ = 0;
    }
    int most() const {
        const std::lock_guard lock(mutex_);
        return most_;
    }

  private:
    static void Arrive(std::size_t size) {
        if (!test_support::IsPictureOf(size, pixelBytes_)) {
            return;
        }
        std::unique_lock lock(mutex_);
        ++inside_;
        most_ = std::max(most_, inside_);
        changed_.notify_all();
        changed_.wait_for(lock, patience_, [] { return most_ >= 2; });
        --inside_;
    }

    static inline std::mutex mutex_;
    static inline std::condition_variable changed_;
    static inline std::size_t pixelBytes_ = 0;
    static inline std::chrono::milliseconds patience_{0};
    static inline int inside_ = 0;
    static inline int most_ = 0;
    SdlAllocationHook<Arrive> hook_;
};

std::uint8_t NoiseSample(int x, int y, int component) {
    const std::uint32_t hash =
        (static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U ^
         static_cast<std::uint32_t>(component) * 83492791U) *
        2654435761U;
    return static_cast<std::uint8_t>(hash >> 24);
}

// libjpeg keeps the whole image's coefficients for a file of several scans (progressive) besides
// the picture: two such decodes of the largest size took over 600 MB beside the rest. They run
// one at a time, the second waiting for the first to end; decodes of one scan still run together.
TEST_F(ImageStoreTest, JpegDecodesOfSeveralScansRunOneAtATime) {
    constexpr int kWidth = 1000;
    constexpr int kHeight = 998;
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        test_support::JpegOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.progressive = progressive;
        const std::string jpeg = test_support::WriteJpeg(options, NoiseSample);
        ASSERT_EQ(kit::sdl::CountJpegScans(jpeg, 100) > 1, progressive);
        std::ofstream("a.jpg", std::ios::binary) << jpeg;
        std::ofstream("b.jpg", std::ios::binary) << jpeg;
        ImageStore store;
        std::string error;
        int most = 0;
        {
            // Decodes of one scan meet at once; of several, the first waits its while alone.
            const OverlapProbe probe(std::size_t{kWidth} * 3 * kHeight,
                                     std::chrono::milliseconds(progressive ? 1000 : 20000));
            const int a = store.Load(renderer_, "a.jpg", error);
            ASSERT_GE(a, 0) << error;
            const int b = store.Load(renderer_, "b.jpg", error);
            ASSERT_GE(b, 0) << error;
            const DrawState state;
            EXPECT_EQ(store.Draw(renderer_, state, a, 0, 0, false), 0);
            EXPECT_EQ(store.Draw(renderer_, state, b, 0, 0, false), 0);
            most = probe.most();
        }
        EXPECT_EQ(most, progressive ? 1 : 2);
        store.DeleteAll();
    }
}

// A JPEG of more scans than the limit is refused at its decode with one log line, before libjpeg
// sees it (it never allocates the picture): libjpeg walks every block of the image for each scan,
// and 20,000 empty scans in a 280 KB file held the game for 30 to 50 s. A file of as many scans as
// the limit is decoded.
TEST_F(ImageStoreTest, AJpegOfMoreScansThanTheLimitIsRefusedBeforeItsDecoderSeesIt) {
    test_support::JpegOptions options;
    options.width = 256;
    options.height = 200;
    options.progressive = true;
    const std::string jpeg = test_support::WriteJpeg(options, NoiseSample);
    const std::size_t scans = kit::sdl::CountJpegScans(jpeg, kit::sdl::kMaxJpegScans);
    ASSERT_LT(scans, kit::sdl::kMaxJpegScans);
    const std::string atLimit =
        test_support::EmptyScansAppended(jpeg, kit::sdl::kMaxJpegScans - scans);
    const std::string past =
        test_support::EmptyScansAppended(jpeg, kit::sdl::kMaxJpegScans + 1 - scans);
    ASSERT_EQ(kit::sdl::CountJpegScans(atLimit, 1000), kit::sdl::kMaxJpegScans);
    std::ofstream("limit.jpg", std::ios::binary) << atLimit;
    std::ofstream("past.jpg", std::ios::binary) << past;
    kit::SetLogEnabled(true);
    int decodes = 0;
    {
        // Counting from before the loads, whose decodes may begin at once.
        const PictureCount<3> pictures(std::size_t{256} * 3 * 200);
        ImageStore store;
        std::string error;
        const int limit = store.Load(renderer_, "limit.jpg", error);
        ASSERT_GE(limit, 0) << error;
        const int over = store.Load(renderer_, "past.jpg", error);
        ASSERT_GE(over, 0) << error;
        const DrawState state;
        EXPECT_EQ(store.Draw(renderer_, state, limit, 0, 0, false), 0);
        EXPECT_EQ(store.Draw(renderer_, state, over, 0, 0, false), -1);
        EXPECT_EQ(store.Draw(renderer_, state, over, 0, 0, false), -1);
        store.DeleteAll();
        decodes = pictures.count();
    }
    EXPECT_EQ(decodes, 1) << "only the file at the limit reached the decoder";
    const std::string log = LogText();
    EXPECT_EQ(Occurrences(log, "past.jpg"), 1U) << log;
    EXPECT_EQ(Occurrences(log, "image past.jpg: has more than 500 scans"), 1U) << log;
    EXPECT_EQ(log.find("limit.jpg"), std::string::npos) << log;
}

SDL_Surface* SurfaceOf(int width, int height, Uint32 format, const std::vector<Uint8>& bytes) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format);
    const int rowBytes = width * surface->format->BytesPerPixel;
    for (int y = 0; y < height; ++y) {
        std::copy_n(bytes.begin() + y * rowBytes, rowBytes,
                    static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    }
    return surface;
}

// Each kept pixel is the rounded average of the 2 x 2 block it stands for, byte by byte; at an
// odd side the block is the edge alone.
TEST(KeptSurface, EachPixelIsTheAverageOfItsBlockAndAnOddEdgeItsOwn) {
    const std::vector<Uint8> rgb{
        0,  10, 20, 4,  14, 24, 100, 200, 50,   //
        2,  12, 22, 7,  17, 27, 102, 202, 53,   //
        90, 80, 70, 91, 81, 71, 255, 255, 255,  //
    };
    kit::sdl::SurfacePointer kept = kit::sdl::KeptSurface(
        kit::sdl::SurfacePointer(SurfaceOf(3, 3, SDL_PIXELFORMAT_RGB24, rgb)), 4);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->w, 2);
    ASSERT_EQ(kept->h, 2);
    EXPECT_EQ(kept->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGB24));
    const auto* top = static_cast<const Uint8*>(kept->pixels);
    const auto* bottom = top + kept->pitch;
    EXPECT_EQ(std::vector<Uint8>(top, top + 6), (std::vector<Uint8>{3, 13, 23, 101, 201, 52}));
    EXPECT_EQ(std::vector<Uint8>(bottom, bottom + 6),
              (std::vector<Uint8>{91, 81, 71, 255, 255, 255}));
}

// A side of one pixel stays one while the other halves on; a colour key becomes clear pixels
// before any are blended with it.
TEST(KeptSurface, AThinImageHalvesAlongItsLengthAndAColourKeyBecomesAlpha) {
    kit::sdl::SurfacePointer thin =
        kit::sdl::KeptSurface(kit::sdl::SurfacePointer(SurfaceOf(1, 4096, SDL_PIXELFORMAT_RGBA32,
                                                                 std::vector<Uint8>(4 * 4096, 7))),
                              100);
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(thin->w, 1);
    EXPECT_EQ(thin->h, 64);

    std::vector<Uint8> indices(16, 1);
    indices[0] = indices[1] = indices[4] = indices[5] = 0;  // the keyed top left block
    SDL_Surface* keyed = SurfaceOf(4, 4, SDL_PIXELFORMAT_INDEX8, indices);
    const SDL_Color colours[] = {{255, 0, 255, 255}, {10, 20, 30, 255}};
    SDL_SetPaletteColors(keyed->format->palette, colours, 0, 2);
    SDL_SetColorKey(keyed, SDL_TRUE, 0);
    kit::sdl::SurfacePointer kept = kit::sdl::KeptSurface(kit::sdl::SurfacePointer(keyed), 4);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->w, 2);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    const auto* pixels = static_cast<const Uint32*>(kept->pixels);
    SDL_GetRGBA(pixels[0], kept->format, &r, &g, &b, &a);
    EXPECT_EQ(a, 0) << "keyed block";
    SDL_GetRGBA(pixels[1], kept->format, &r, &g, &b, &a);
    EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({10, 20, 30, 255}));
}

}  // namespace
