// The image store on SDL's software renderer, the one the game draws with where there is no GPU:
// all images together stay within a budget, and a draw of the largest image hands SDL no more to
// scale and turn than the picture can show, while drawing the same picture.
#include "kit/sdl/image_store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/draw_state.h"
#include "tests/support/fake_kit.h"

namespace {

using kit::sdl::DrawState;
using kit::sdl::ImageBudget;
using kit::sdl::ImageStore;

constexpr int kLargest = 4096;

using PixelRule = std::function<SDL_Color(int x, int y)>;

void SavePng(const std::string& path, int width, int height, const PixelRule& rule) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const SDL_Color colour = rule(x, y);
            row[4 * x] = colour.r;
            row[4 * x + 1] = colour.g;
            row[4 * x + 2] = colour.b;
            row[4 * x + 3] = colour.a;
        }
    }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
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

// The largest block SDL allocates while it stands: all of SDL's allocations pass through it.
class LargestSdlAllocation {
  public:
    LargestSdlAllocation() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    LargestSdlAllocation(const LargestSdlAllocation&) = delete;
    LargestSdlAllocation& operator=(const LargestSdlAllocation&) = delete;

    std::size_t bytes() const { return largest_; }

  private:
    static void Note(std::size_t size) {
        std::size_t seen = largest_;
        while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
        }
    }
    static void* Malloc(std::size_t size) {
        Note(size);
        return malloc_(size);
    }
    static void* Calloc(std::size_t count, std::size_t size) {
        Note(count * size);
        return calloc_(count, size);
    }
    static void* Realloc(void* block, std::size_t size) {
        Note(size);
        return realloc_(block, size);
    }

    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::atomic<std::size_t> largest_ = 0;
};

// An 800 by 600 picture drawn by SDL's software renderer, with the game's linear filtering.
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
    ASSERT_GE(store.Load(renderer_, "b.png", error), 0) << error;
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

// A type whose header the kit does not read is counted once decoded, at its first draw.
TEST_F(ImageStoreTest, AnImageOfAnUncheckedTypeIsCountedAtItsFirstDraw) {
    SaveTga("grey.tga", 64, 64);
    SaveTga("wide.tga", 128, 64);
    const std::uint64_t one = ImageBudget::BytesOf(64, 64);
    ImageStore store(2 * one);
    std::string error;
    const int grey = store.Load(renderer_, "grey.tga", error);
    const int wide = store.Load(renderer_, "wide.tga", error);
    ASSERT_GE(grey, 0) << error;
    ASSERT_GE(wide, 0) << error;
    EXPECT_EQ(store.budget().used(), 0U);
    const DrawState state;
    EXPECT_EQ(store.Draw(renderer_, state, grey, 0, 0, false), 0);
    EXPECT_EQ(store.budget().used(), one);
    EXPECT_EQ(store.Draw(renderer_, state, wide, 0, 0, false), -1) << "past the budget";
    EXPECT_EQ(store.budget().used(), one);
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

// Without the cut, a turned or stretched draw had SDL scale and turn all 16 M pixels of the image
// into fresh surfaces as large as the whole target (over 120 MB for the first draw here), on every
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

// Drawn at a tenth of its size, the largest image is read from a copy of 512 x 512 made once:
// SDL's scaler no longer picks a pixel here and there across all 64 MB of it.
TEST_F(ImageStoreTest, TheLargestImageDrawnSmallIsReadFromAReducedCopyMadeOnce) {
    SavePng("largest.png", kLargest, kLargest, Gentle);
    ImageStore store;
    std::string error;
    const int image = store.Load(renderer_, "largest.png", error);
    ASSERT_GE(image, 0) << error;
    const DrawState state;
    ASSERT_EQ(store.DrawRotoZoom(renderer_, state, image, 300, 300, 0.1, kTurn, true, false), 0);
    const std::uint64_t whole = ImageBudget::BytesOf(kLargest, kLargest);
    const std::uint64_t halvings = whole / 4 + whole / 16 + whole / 64;
    EXPECT_EQ(store.budget().used(), whole + halvings) << "halved to 2048, 1024 and 512";
    ASSERT_EQ(store.DrawRotoZoom(renderer_, state, image, 500, 300, 0.12, kTurn, true, false), 0);
    EXPECT_EQ(store.budget().used(), whole + halvings) << "made once";
}

}  // namespace
