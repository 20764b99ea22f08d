// The image store on SDL's software renderer, the one the game draws with where there is no GPU:
// a large image is kept halved and drawn at its file's size, all images together stay within a
// budget charged with what they keep, and a draw of the largest image hands SDL no more to
// scale and turn than the picture can show, while drawing the same picture.
#include "kit/sdl/image_store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/draw_state.h"
#include "kit/sdl/image_halving.h"
#include "tests/support/fake_kit.h"
#include "tests/support/png_bytes.h"
#include "tests/support/rgba_surface.h"

namespace {

using kit::sdl::DrawState;
using kit::sdl::ImageBudget;
using kit::sdl::ImageStore;

constexpr int kLargest = 4096;

using test_support::PixelRule;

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

// Colours that do not compress: a file of 100 x 100 of them is larger than a read buffer.
SDL_Color Noise(int x, int y) {
    const std::uint32_t hash =
        (static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U) *
        2654435761U;
    return {static_cast<Uint8>(hash >> 24), static_cast<Uint8>(hash >> 16),
            static_cast<Uint8>(hash >> 8), 255};
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// While it stands, every allocation SDL makes, on any thread, is first shown to Before with its
// size.
template <void (*Before)(std::size_t)>
class SdlAllocationHook {
  public:
    SdlAllocationHook() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    }
    ~SdlAllocationHook() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocationHook(const SdlAllocationHook&) = delete;
    SdlAllocationHook& operator=(const SdlAllocationHook&) = delete;

  private:
    static void* Malloc(std::size_t size) {
        Before(size);
        return malloc_(size);
    }
    static void* Calloc(std::size_t count, std::size_t size) {
        Before(count * size);
        return calloc_(count, size);
    }
    static void* Realloc(void* block, std::size_t size) {
        Before(size);
        return realloc_(block, size);
    }

    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
};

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

// While it stands closed, every allocation of a decoded picture of the largest size on a thread
// other than the one that made it waits for it to open: the decodes of large images on the worker
// threads stop there, in the order the workers took them, and nothing else does.
class LargeDecodeGate {
  public:
    LargeDecodeGate() {
        open_ = false;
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
        opened_.notify_all();
    }
    static bool IsOpen() {
        const std::lock_guard lock(mutex_);
        return open_;
    }

  private:
    static void WaitIfLarge(std::size_t size) {
        constexpr std::size_t kLargestPicture = std::size_t{kLargest} * kLargest * 4;
        if (size >= kLargestPicture && std::this_thread::get_id() != drawing_) {
            std::unique_lock lock(mutex_);
            opened_.wait(lock, [] { return open_; });
        }
    }

    static inline std::mutex mutex_;
    static inline std::condition_variable opened_;
    static inline bool open_ = true;
    static inline std::thread::id drawing_;
    SdlAllocationHook<WaitIfLarge> hook_;
};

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
    // Once drawn, neither holds its file's bytes any more.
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

// A draw that needs an image still waiting for its decode has it decoded at once, while the
// workers are held on larger images: it waits behind none of them. Taken the largest first, it
// came only once every larger image had been decoded, and the first frame of a home of large
// portraits waited seconds for pictures it did not show.
TEST_F(ImageStoreTest, AnImageADrawNeedsIsDecodedAheadOfTheLargerOnesWaiting) {
    SavePng("large.png", kLargest, kLargest, Gentle);
    SavePng("small.png", 100, 100, Plain);
    const LargeDecodeGate gate;
    ImageStore store;
    std::string error;
    for (int i = 0; i < 4; ++i) {
        ASSERT_GE(store.Load(renderer_, "large.png", error), 0) << error;
    }
    const int small = store.Load(renderer_, "small.png", error);
    ASSERT_GE(small, 0) << error;
    // A draw waiting behind the large images would wait for ever: the gate opens after a while.
    std::promise<void> drawn;
    std::thread opener([waited = drawn.get_future()] {
        if (waited.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            LargeDecodeGate::Open();
        }
    });
    const DrawState state;
    EXPECT_EQ(store.Draw(renderer_, state, small, 0, 0, false), 0);
    EXPECT_FALSE(LargeDecodeGate::IsOpen()) << "the draw waited for the larger images";
    drawn.set_value();
    opener.join();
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
        // With its file's bytes until they are decoded.
        EXPECT_GE(store.budget().used(), kept) << "charged at load";
        EXPECT_LE(store.budget().used(), kept + FileBytes(file.name).size()) << "charged at load";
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

// Small files written over in place between their check at load and their decode, which waits
// behind two large ones held at the gate: each is decoded from the bytes its load checked, drawn at
// that size, and charged that alone. Read again at the decode, a header past the size cap was
// refused there as if the file had always been so, and a picture of the largest size was decoded
// whole (64 MB) for an image that the budget counted at 40 KB.
TEST_F(ImageStoreTest, ImagesWrittenOverBetweenTheirCheckAndTheirDecodeAreDecodedAsChecked) {
    SavePng("large1.png", kLargest, kLargest, Gentle);
    SavePng("large2.png", kLargest, kLargest, Gentle);
    const PixelRule green = [](int, int) { return SDL_Color{20, 160, 90, 255}; };
    SavePng("replacement.png", kLargest, kLargest, green);
    const std::string largest = FileBytes("replacement.png");
    const struct {
        std::string what;
        std::string bytes;
    } overwrites[] = {
        {"a header past the size cap", ClaimingHugeSize(largest)},
        {"a picture of the largest size", largest},
    };
    kit::SetLogEnabled(true);
    for (const auto& overwrite : overwrites) {
        SCOPED_TRACE(overwrite.what);
        SavePng("small.png", 100, 100, Plain);
        const LargeDecodeGate gate;
        ImageStore store;
        std::string error;
        const int large1 = store.Load(renderer_, "large1.png", error);
        const int large2 = store.Load(renderer_, "large2.png", error);
        const int small = store.Load(renderer_, "small.png", error);
        ASSERT_GE(small, 0) << error;
        std::ofstream("small.png", std::ios::binary | std::ios::trunc) << overwrite.bytes;
        LargeDecodeGate::Open();

        const DrawState state;
        SDL_RenderClear(renderer_);
        ASSERT_EQ(store.Draw(renderer_, state, small, 0, 0, false), 0);
        SDL_RenderFlush(renderer_);
        EXPECT_EQ(PixelAt(50, 50) & 0xFFFFFF, 0xC87828U) << "the picture checked at load";
        EXPECT_EQ(PixelAt(150, 150) & 0xFFFFFF, 0U) << "drawn no larger than checked";
        EXPECT_EQ(store.Draw(renderer_, state, large1, 0, 0, false), 0);
        EXPECT_EQ(store.Draw(renderer_, state, large2, 0, 0, false), 0);
        EXPECT_EQ(store.budget().used(),
                  2 * ImageBudget::BytesOf(1024, 1024) + ImageBudget::BytesOf(100, 100));
        store.DeleteAll();
    }
    const std::string log = LogText();
    EXPECT_EQ(log.find("small.png"), std::string::npos) << log;
}

// The bytes read at load wait for their decode in the budget, and are given back once decoded.
TEST_F(ImageStoreTest, TheBytesReadAtLoadAreChargedUntilTheirDecode) {
    SavePng("large.png", kLargest, kLargest, Gentle);
    SavePng("noise.png", 300, 300, Noise);
    const std::uint64_t large = ImageBudget::BytesOf(1024, 1024) + FileBytes("large.png").size();
    const std::uint64_t noise = ImageBudget::BytesOf(300, 300) + FileBytes("noise.png").size();
    const LargeDecodeGate gate;
    ImageStore store;
    std::string error;
    std::vector<int> images;
    for (const char* name : {"large.png", "large.png", "noise.png"}) {
        images.push_back(store.Load(renderer_, name, error));
        ASSERT_GE(images.back(), 0) << error;
    }
    EXPECT_EQ(store.budget().used(), 2 * large + noise);
    LargeDecodeGate::Open();
    const DrawState state;
    for (const int image : images) {
        ASSERT_EQ(store.Draw(renderer_, state, image, 0, 0, false), 0);
    }
    EXPECT_EQ(store.budget().used(),
              2 * ImageBudget::BytesOf(1024, 1024) + ImageBudget::BytesOf(300, 300));
    store.DeleteAll();
}

// Where the budget has no room left to hold a file's bytes until its decode, the image is decoded
// at its load and the bytes are never held: the budget counts what memory holds, and the image
// is not refused for a file it need not keep.
TEST_F(ImageStoreTest, AFileWithNoRoomToWaitIsDecodedAtItsLoad) {
    SavePng("noise.png", 300, 300, Noise);
    const std::uint64_t kept = ImageBudget::BytesOf(300, 300);
    ImageStore store(kept + 1000);
    std::string error;
    const int noise = store.Load(renderer_, "noise.png", error);
    ASSERT_GE(noise, 0) << error;
    EXPECT_EQ(store.budget().used(), kept);
    const DrawState state;
    EXPECT_EQ(store.Draw(renderer_, state, noise, 0, 0, false), 0);
    EXPECT_EQ(store.budget().used(), kept);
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
