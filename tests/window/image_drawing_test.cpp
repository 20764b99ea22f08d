/*
 * Checks that images loaded through the kit's integer handles draw their own pixels where asked,
 * and that tint, blend state, rotation, stretching and clearing change the draws made after them.
 * Most tests write their own PNG or JPEG, load it, draw it, then read pixels back with PixelAt and
 * compare each channel within a tolerance. TintedCopyTest instead drives kit::sdl::TintedCopies
 * directly with a DrawState and compares SDL's colour-modulated draws with draws of the prepared
 * copy, pixel by pixel. The last tests cover files that fail to load, pixels damaged past a sound
 * header, many images decoding at once, and decoded pixels matching SDL's own loading.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/draw_state.h"
#include "kit/sdl/image_budget.h"
#include "kit/sdl/tinted_copies.h"
#include "tests/support/png_bytes.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/test_media.h"

namespace window_test {
namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kClearWhite{255, 255, 255, 0};

// Checks each channel on its own so a failure names the channel and its actual value; tolerance 0
// demands an exact match, while JPEG cases allow 6 for lossy compression.
void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance, const std::string& what) {
    EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << what << " red " << actual.r;
    EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << what << " green " << actual.g;
    EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << what << " blue " << actual.b;
}

// A 4 by 4 image: red, green, blue and white quarters.
SDL_Color Quarters(int x, int y) {
    // The split at 2 gives each quarter 2 by 2 pixels: Quarters(3, 0) is green and Quarters(0, 3)
    // is blue.
    if (y < 2) {
        return x < 2 ? kRed : kGreen;
    }
    return x < 2 ? kBlue : kWhite;
}

using ImagesTest = KitWindowTest;

TEST_F(ImagesTest, PngDrawnShowsItsPixels) {
    std::filesystem::create_directories("data/graph");
    WritePng("data/graph/quarters.png", 4, 4, Quarters);
    // The file is written with forward slashes and loaded with backslashes, so this passes only if
    // the loader accepts backslash separators.
    const int image = LoadImageFile("data\\graph\\quarters.png", 0);
    ASSERT_GE(image, 0) << LogText();

    // At (10, 20) the 4 by 4 image covers x 10 to 13 and y 20 to 23, so (14, 20) and (10, 24) lie
    // just outside and must still be the cleared black.
    ASSERT_EQ(DrawImageAt(10, 20, image, 1), 0);
    ExpectNear(PixelAt(10, 20), {255, 0, 0}, 0, "top left");
    ExpectNear(PixelAt(13, 20), {0, 255, 0}, 0, "top right");
    ExpectNear(PixelAt(10, 23), {0, 0, 255}, 0, "bottom left");
    ExpectNear(PixelAt(13, 23), {255, 255, 255}, 0, "bottom right");
    ExpectNear(PixelAt(14, 20), {0, 0, 0}, 0, "right of the image");
    ExpectNear(PixelAt(10, 24), {0, 0, 0}, 0, "below the image");
}

TEST_F(ImagesTest, JpegDrawnShowsItsColour) {
    // JPEG is lossy, so only the middle pixel is checked, with a tolerance of 6.
    WriteJpeg("plain.jpg", 16, 16, Plain({200, 100, 50, 255}));
    const int image = LoadImageFile("plain.jpg", 0);
    ASSERT_GE(image, 0) << LogText();

    ASSERT_EQ(DrawImageAt(100, 100, image, 0), 0);
    ExpectNear(PixelAt(108, 108), {200, 100, 50}, 6, "middle");
}

TEST_F(ImagesTest, TransparencyFlagDecidesWhetherClearPixelsShowThrough) {
    WritePng("red.png", 8, 8, Plain(kRed));
    // The left half (x < 4) is white with alpha 0 and the right half is opaque blue.
    WritePng("hole.png", 8, 8, [](int x, int) { return x < 4 ? kClearWhite : kBlue; });
    const int red = LoadImageFile("red.png", 0);
    const int hole = LoadImageFile("hole.png", 0);
    ASSERT_GE(red, 0);
    ASSERT_GE(hole, 0);

    DrawImageAt(0, 0, red, 0);
    // With the flag at 1 the alpha-0 half lets the red below show; drawn again at x 20 with the
    // flag at 0 the same pixels come out white.
    DrawImageAt(0, 0, hole, 1);
    ExpectNear(PixelAt(1, 1), {255, 0, 0}, 0, "clear part, transparency on");
    ExpectNear(PixelAt(6, 1), {0, 0, 255}, 0, "solid part, transparency on");

    DrawImageAt(20, 0, red, 0);
    DrawImageAt(20, 0, hole, 0);
    ExpectNear(PixelAt(21, 1), {255, 255, 255}, 0, "clear part, transparency off");
}

TEST_F(ImagesTest, TintMultipliesEveryLaterDraw) {
    WritePng("white.png", 8, 8, Plain(kWhite));
    const int white = LoadImageFile("white.png", 0);
    ASSERT_GE(white, 0);

    DrawImageAt(0, 0, white, 1);
    // The tint scales each channel by its value over 255: white times 128/255 gives 128, so each
    // kind of draw is expected at {128, 255, 0}, within 1 for rounding.
    ASSERT_EQ(ApplyDrawTint(128, 255, 0), 0);
    DrawImageAt(10, 0, white, 1);
    DrawImageStretched(20, 0, 30, 10, white, 1);
    // RotoZoom places the image around (44, 4), so at scale 1 and no turn the 8 by 8 image covers
    // (44, 4).
    DrawImageRotoZoom(44, 4, 1.0, 0.0, white, 1, 0);
    // Setting the tint back to full white makes the draw at x 50 plain again.
    ApplyDrawTint(255, 255, 255);
    DrawImageAt(50, 0, white, 1);

    ExpectNear(PixelAt(4, 4), {255, 255, 255}, 0, "before the tint");
    ExpectNear(PixelAt(14, 4), {128, 255, 0}, 1, "drawn at");
    ExpectNear(PixelAt(24, 4), {128, 255, 0}, 1, "stretched");
    ExpectNear(PixelAt(44, 4), {128, 255, 0}, 1, "rotated");
    ExpectNear(PixelAt(54, 4), {255, 255, 255}, 0, "after the tint is lifted");
}

TEST_F(ImagesTest, AlphaBlendMixesLaterDrawsWithWhatIsBelow) {
    WritePng("red.png", 8, 8, Plain(kRed));
    WritePng("white.png", 8, 8, Plain(kWhite));
    const int red = LoadImageFile("red.png", 0);
    const int white = LoadImageFile("white.png", 0);
    struct Case {
        int parameter;
        Rgb expected;
    };
    // White is drawn over red with the parameter as alpha: 255 shows white, 128 keeps red at 255
    // and brings green and blue to about 255 * 128 / 255 = 128, and 0 leaves the red.
    const Case cases[] = {{255, {255, 255, 255}}, {128, {255, 128, 128}}, {0, {255, 0, 0}}};
    int x = 0;
    for (const Case& c : cases) {
        // Reset to opaque before each red draw so the backdrop is solid whatever alpha the
        // previous case left.
        ApplyBlendState(kBlendOpaque, 255);
        DrawImageAt(x, 0, red, 0);
        ASSERT_EQ(ApplyBlendState(kBlendAlpha, c.parameter), 0);
        DrawImageAt(x, 0, white, 1);
        ExpectNear(PixelAt(x + 4, 4), c.expected, 2, "alpha " + std::to_string(c.parameter));
        x += 10;
    }
    int mode = -1;
    int parameter = -1;
    // ReadBlendState reports the last state applied, here alpha with parameter 0 from the final
    // case.
    ASSERT_EQ(ReadBlendState(&mode, &parameter), 0);
    EXPECT_EQ(mode, kBlendAlpha);
    EXPECT_EQ(parameter, 0);
}

TEST_F(ImagesTest, TintAndAlphaTogether) {
    WritePng("white.png", 8, 8, Plain(kWhite));
    const int white = LoadImageFile("white.png", 0);
    // The tint removes red, then alpha 128 mixes the cyan draw with the black target, giving about
    // 128 for green and blue.
    ApplyDrawTint(0, 255, 255);
    ApplyBlendState(kBlendAlpha, 128);
    DrawImageAt(0, 0, white, 1);
    ExpectNear(PixelAt(4, 4), {0, 128, 128}, 2, "over black");
}

TEST_F(ImagesTest, RotoZoomIsCentredZoomedAndTurnedClockwise) {
    // 20 by 10: red on the left half, blue on the right.
    WritePng("bar.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    const int bar = LoadImageFile("bar.png", 0);
    ASSERT_GE(bar, 0);

    // Scale 2 and a quarter turn make the 20 by 10 bar 20 wide and 40 high, about x 390 to 409 and
    // y 280 to 319; so 22 above or below and 12 left or right fall outside, while 391 and 408 fall
    // just inside.
    ASSERT_EQ(DrawImageRotoZoom(400, 300, 2.0, std::numbers::pi / 2, bar, 1, 0), 0);
    // Turned a quarter clockwise and doubled: 20 wide, 40 high around (400, 300), the left
    // (red) half on top.
    ExpectNear(PixelAt(400, 285), {255, 0, 0}, 0, "upper half");
    ExpectNear(PixelAt(400, 315), {0, 0, 255}, 0, "lower half");
    ExpectNear(PixelAt(391, 300 - 5), {255, 0, 0}, 0, "left edge");
    ExpectNear(PixelAt(408, 300 + 5), {0, 0, 255}, 0, "right edge");
    ExpectNear(PixelAt(400, 300 - 22), {0, 0, 0}, 0, "above");
    ExpectNear(PixelAt(400, 300 + 22), {0, 0, 0}, 0, "below");
    ExpectNear(PixelAt(388, 300), {0, 0, 0}, 0, "left of it");
    ExpectNear(PixelAt(412, 300), {0, 0, 0}, 0, "right of it");

    // Cleared so the mirrored draw is not judged over what the turned draw left.
    ClearDrawTarget(nullptr);
    // With the last argument at 1 the image is mirrored left to right, so the red half shows at
    // 405 and the blue at 395.
    ASSERT_EQ(DrawImageRotoZoom(400, 300, 1.0, 0.0, bar, 1, 1), 0);
    ExpectNear(PixelAt(395, 300), {0, 0, 255}, 0, "mirrored left");
    ExpectNear(PixelAt(405, 300), {255, 0, 0}, 0, "mirrored right");
}

TEST_F(ImagesTest, StretchedFillsTheGivenCorners) {
    WritePng("green.png", 2, 2, Plain(kGreen));
    const int green = LoadImageFile("green.png", 0);
    // The second corner is exclusive: (199, 149) is filled while x 200 and y 150 are not, the 2 by
    // 2 image scaled to 100 by 50.
    ASSERT_EQ(DrawImageStretched(100, 100, 200, 150, green, 1), 0);
    ExpectNear(PixelAt(100, 100), {0, 255, 0}, 0, "first corner");
    ExpectNear(PixelAt(199, 149), {0, 255, 0}, 0, "last pixel");
    ExpectNear(PixelAt(200, 120), {0, 0, 0}, 0, "right of it");
    ExpectNear(PixelAt(150, 150), {0, 0, 0}, 0, "below it");
}

TEST_F(ImagesTest, ClearBlanksTheWholePictureOrAnArea) {
    WritePng("white.png", 8, 8, Plain(kWhite));
    const int white = LoadImageFile("white.png", 0);
    // Fills the whole 800 by 600 target white so cleared areas show as black.
    DrawImageStretched(0, 0, 800, 600, white, 0);
    // (15, 15) lies inside this area and must go black, while (25, 15) lies outside it and must
    // stay white.
    const KitRect area{10, 10, 20, 20};
    ASSERT_EQ(ClearDrawTarget(&area), 0);
    ExpectNear(PixelAt(15, 15), {0, 0, 0}, 0, "inside the area");
    ExpectNear(PixelAt(25, 15), {255, 255, 255}, 0, "outside the area");
    ASSERT_EQ(ClearDrawTarget(nullptr), 0);
    ExpectNear(PixelAt(25, 15), {0, 0, 0}, 0, "after a whole clear");
}

// Every alpha and a spread of colours, so that rounding anywhere in the blend would show.
SDL_Color Varied(int x, int y) {
    // The Uint8 casts wrap the products modulo 256; alpha y * 64 + x takes every value 0 to 255
    // within the first four rows.
    return {static_cast<Uint8>(x * 37 + y * 11), static_cast<Uint8>(x * 5 + y * 53),
            static_cast<Uint8>(x * 97 + y * 29), static_cast<Uint8>(y * 64 + x)};
}

// An opaque backdrop with its own gradient, so blended draws mix with varied colours rather than
// black.
SDL_Color Backdrop(int x, int y) {
    return {static_cast<Uint8>(60 + x * 2), static_cast<Uint8>(200 - y * 2),
            static_cast<Uint8>(90 + (x ^ y)), 255};
}

// Gives each test the window's renderer, a varied source texture and a backdrop texture, plus a
// TintedCopies bound to an ImageBudget; copies_ takes budget_ in its initialiser, so budget_ must
// stay declared before it.
class TintedCopyTest : public KitWindowTest {
  protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        KitWindowTest::SetUp();
        renderer_ = backend().window().renderer();
        WritePng("varied.png", kSize, kSize, Varied);
        source_ = TextureOf("varied.png");
        WritePng("backdrop.png", kSize, kSize, Backdrop);
        backdrop_ = TextureOf("backdrop.png");
        ASSERT_NE(source_, nullptr);
        ASSERT_NE(backdrop_, nullptr);
    }

    void TearDown() override {
        // The copies are released before the source they were made from and before the base
        // fixture's TearDown.
        copies_.Clear();
        SDL_DestroyTexture(source_);
        SDL_DestroyTexture(backdrop_);
        KitWindowTest::TearDown();
    }

    SDL_Texture* TextureOf(const std::string& path) const {
        SDL_Surface* surface = IMG_Load(path.c_str());
        // The surface is not checked; a failed load shows up as the null texture SetUp asserts
        // against.
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        return texture;
    }

    // One draw of each kind the kit makes, the texture given drawn over the backdrop at x.
    void DrawAllWays(int x, SDL_Texture* texture) const {
        // Three destinations: plain at the image's size, stretched to 128 by 74 at y 80 and
        // flipped, and a 96 by 96 float rectangle at y 180, half a pixel off the grid and turned
        // 30 degrees. Only the first two get the backdrop underneath.
        const SDL_Rect plain{x, 0, kSize, kSize};
        const SDL_Rect stretched{x, 80, kSize * 2, kSize + 10};
        const SDL_FRect turned{static_cast<float>(x) + 10.5F, 180.0F, kSize * 1.5F, kSize * 1.5F};
        for (const SDL_Rect& area : {plain, stretched}) {
            SDL_RenderCopy(renderer_, backdrop_, nullptr, &area);
        }
        SDL_RenderCopy(renderer_, texture, nullptr, &plain);
        SDL_RenderCopyEx(renderer_, texture, nullptr, &stretched, 0, nullptr, SDL_FLIP_VERTICAL);
        SDL_RenderCopyExF(renderer_, texture, nullptr, &turned, 30.0, nullptr, SDL_FLIP_NONE);
    }

    // The largest difference of any channel between the pixels drawn at 0 and at 300, in the
    // rows from top to bottom.
    static int WorstDifference(const kit::sdl::Picture& picture, int top, int bottom) {
        // Compares columns 0 to 147 with the same columns 300 to the right; shifts 0, 8 and 16
        // cover the low three bytes of each 32-bit pixel and skip the top byte.
        int worst = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 2 * kSize + 20; ++x) {
                // Row-major index; the column 300 further right needs a picture at least 448 wide,
                // which the test's check of 800 covers.
                const std::uint32_t modulated = picture.pixels[y * picture.width + x];
                const std::uint32_t copied = picture.pixels[y * picture.width + x + 300];
                for (int shift : {0, 8, 16}) {
                    worst = std::max(worst, std::abs(static_cast<int>(modulated >> shift & 255) -
                                                     static_cast<int>(copied >> shift & 255)));
                }
            }
        }
        return worst;
    }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* source_ = nullptr;
    SDL_Texture* backdrop_ = nullptr;
    kit::sdl::ImageBudget budget_;
    kit::sdl::TintedCopies copies_{budget_};
};

TEST_F(TintedCopyTest, NearWhiteTintDrawnFromACopyReadsBackAsTheModulatedDraw) {
    struct Case {
        SDL_Color tint;
        bool transparent;
    };
    // Only near-white tints are copied: 252 and 240,249,255 here, while the next test shows 200
    // gets no copy.
    const Case cases[] = {
        {{252, 252, 252, 255}, true}, {{252, 252, 252, 255}, false}, {{240, 249, 255, 255}, true}};
    for (const Case& c : cases) {
        const std::string what = "tint " + std::to_string(c.tint.r) + "," +
                                 std::to_string(c.tint.g) + "," + std::to_string(c.tint.b) +
                                 (c.transparent ? " blended" : " opaque");
        ClearDrawTarget(nullptr);
        kit::sdl::DrawState state;
        state.SetTint(c.tint.r, c.tint.g, c.tint.b);
        // The tint goes onto the source for SDL to modulate the draws at x 0; the copy from
        // copies_.Prepare is drawn at x 300 with its own colour mod left at 255.
        state.Prepare(source_, c.transparent);
        DrawAllWays(0, source_);
        SDL_Texture* copy = copies_.Prepare(renderer_, state, source_, c.transparent);
        ASSERT_NE(copy, source_) << what << ": no copy made";
        Uint8 red = 0;
        SDL_GetTextureColorMod(copy, &red, nullptr, nullptr);
        EXPECT_EQ(red, 255) << what << ": the copy is to be drawn untinted";
        DrawAllWays(300, copy);

        // Read after both sets of draws so they sit side by side in one picture.
        const kit::sdl::Picture picture = backend().window().ReadPicture();
        ASSERT_GE(picture.width, 800);
        ASSERT_GE(picture.height, 300);
        // Drawn opaque at its own size, the copy is the modulated draw to the bit. Blending and
        // scaling take SDL's fast blits, which round their own way (as an untinted draw does).
        const int plain = WorstDifference(picture, 0, kSize);
        EXPECT_LE(plain, c.transparent ? 2 : 0) << what << ", drawn at its size";
        // Rows 80 to 300 take in the stretched draw at 80 to 153 and the turned one, whose 96 by
        // 96 square turned 30 degrees reaches from about 163 to 293.
        EXPECT_LE(WorstDifference(picture, 80, 300), 3) << what << ", stretched and turned";
    }
}

TEST_F(TintedCopyTest, CopyIsMadeOncePerTintLevelAndOnlyNearWhite) {
    kit::sdl::DrawState state;
    // No tint and a mid tint of 200 both return the source itself and make no copy.
    EXPECT_EQ(copies_.Prepare(renderer_, state, source_, true), source_) << "white";
    state.SetTint(200, 200, 200);
    EXPECT_EQ(copies_.Prepare(renderer_, state, source_, true), source_) << "mid-fade";
    EXPECT_EQ(copies_.size(), 0U);

    state.SetTint(252, 252, 252);
    SDL_Texture* first = copies_.Prepare(renderer_, state, source_, true);
    EXPECT_NE(first, source_);
    // The same level returns the copy already made, whatever the transparency flag.
    EXPECT_EQ(copies_.Prepare(renderer_, state, source_, false), first) << "the same level again";
    state.SetTint(249, 249, 249);
    EXPECT_NE(copies_.Prepare(renderer_, state, source_, true), source_) << "the next level";
    // Moving to 249 replaces this image's copy rather than adding one, so the count stays at 1.
    EXPECT_EQ(copies_.size(), 1U) << "one copy an image, of its latest level";
}

TEST_F(ImagesTest, NearWhiteTintShowsOnEveryKindOfDraw) {
    WritePng("white.png", 8, 8, Plain(kWhite));
    const int white = LoadImageFile("white.png", 0);
    ASSERT_GE(white, 0);
    // Unequal channels near white, each expected exactly on every kind of draw.
    ApplyDrawTint(252, 246, 240);
    DrawImageAt(0, 0, white, 1);
    DrawImageStretched(20, 0, 30, 10, white, 0);
    DrawImageRotoZoom(44, 4, 1.0, 0.0, white, 1, 0);
    ApplyDrawTint(255, 255, 255);
    DrawImageAt(60, 0, white, 1);
    ExpectNear(PixelAt(4, 4), {252, 246, 240}, 0, "drawn at");
    ExpectNear(PixelAt(24, 4), {252, 246, 240}, 0, "stretched");
    ExpectNear(PixelAt(44, 4), {252, 246, 240}, 0, "rotated");
    ExpectNear(PixelAt(64, 4), {255, 255, 255}, 0, "after the tint is lifted");
}

TEST_F(ImagesTest, BadImagesFailWithALogLine) {
    WritePng("real.png", 4, 4, Plain(kRed));
    const std::string png = ReadBytes("real.png");
    // Five failures: missing, not an image, empty, the first half of a real PNG, and real PNG
    // bytes under a .jpg name; each must give -1 and put its name in the log.
    WriteBytes("garbage.png", "this is not an image at all");
    WriteBytes("empty.png", "");
    WriteBytes("cut.png", png.substr(0, png.size() / 2));
    WriteBytes("png-named.jpg", png);
    for (const char* name :
         {"missing.png", "garbage.png", "empty.png", "cut.png", "png-named.jpg"}) {
        EXPECT_EQ(LoadImageFile(name, 0), -1) << name;
        EXPECT_NE(LogText().find(name), std::string::npos) << name << " in " << LogText();
    }
    // An unknown handle and a negative one both make draws return -1.
    EXPECT_EQ(DrawImageAt(0, 0, 12345, 1), -1);
    EXPECT_EQ(DrawImageRotoZoom(0, 0, 1.0, 0.0, -1, 1, 0), -1);
}

// Pixels are decoded away from the thread that loads: a file whose header passes but whose
// compressed pixels are damaged gets a handle, draws nothing and is logged at its first draw.
TEST_F(ImagesTest, PixelsDamagedPastASoundHeaderDrawNothingAndAreLoggedOnce) {
    WritePng("real.png", 16, 16, Quarters);
    std::string png = ReadBytes("real.png");
    // The four bytes before a chunk type hold its data length, big-endian; the data starts 4 bytes
    // after the type.
    const std::size_t type = png.find("IDAT");
    ASSERT_NE(type, std::string::npos);
    const std::uint32_t length = test_support::GetBigEndian32(png, type - 4);
    // XORing the compressed data after zlib's two-byte header keeps the header sound, so loading
    // succeeds and the damage surfaces only when decoding.
    for (std::size_t i = type + 4 + 2; i < type + 4 + length; ++i) {  // past zlib's own header
        png[i] = static_cast<char>(png[i] ^ 0x5A);
    }
    // The CRC covers the type and data (4 + length bytes) and sits right after the data;
    // recomputing it keeps the chunk well formed.
    test_support::PutBigEndian32(png, type + 4 + length,
                                 test_support::PngCrc(png, type, 4 + length));
    WriteBytes("damaged.png", png);

    const int image = LoadImageFile("damaged.png", 0);
    ASSERT_GE(image, 0) << LogText();
    // All three kinds of draw fail for the damaged image and leave the target black.
    EXPECT_EQ(DrawImageAt(0, 0, image, 1), -1);
    EXPECT_EQ(DrawImageStretched(0, 0, 32, 32, image, 1), -1);
    EXPECT_EQ(DrawImageRotoZoom(16, 16, 1.0, 0.0, image, 1, 0), -1);
    ExpectNear(PixelAt(2, 2), {0, 0, 0}, 0, "nothing drawn");
    const std::string log = LogText();
    const std::size_t logged = log.find("damaged.png");
    ASSERT_NE(logged, std::string::npos) << log;
    // Searching on from one past the first hit finds no second mention, though three draws failed.
    EXPECT_EQ(log.find("damaged.png", logged + 1), std::string::npos) << "logged once: " << log;
}

// Many images decoding at once each keep their own pixels, whichever finishes first.
TEST_F(ImagesTest, ManyImagesLoadedTogetherEachDrawTheirOwn) {
    // Every third image is a JPEG; side 8 + i gives each image its own size, and i * 5 stays
    // within 0 to 235, so colours never wrap.
    constexpr int kImages = 48;
    std::vector<int> handles;
    for (int i = 0; i < kImages; ++i) {
        const SDL_Color colour{static_cast<Uint8>(i * 5), static_cast<Uint8>(255 - i * 5),
                               static_cast<Uint8>(i % 2 * 255), 255};
        const std::string name = "image" + std::to_string(i) + (i % 3 == 0 ? ".jpg" : ".png");
        const int side = 8 + i;
        if (i % 3 == 0) {
            WriteJpeg(name, side, side, Plain(colour));
        } else {
            WritePng(name, side, side, Plain(colour));
        }
        handles.push_back(LoadImageFile(name.c_str(), 0));
        ASSERT_GE(handles.back(), 0) << name << LogText();
    }
    // Drawn in reverse load order, each after a clear; black at (8 + i, 4), just right of image i,
    // shows each handle kept its own size.
    for (int i = kImages - 1; i >= 0; --i) {
        ClearDrawTarget(nullptr);
        ASSERT_EQ(DrawImageAt(0, 0, handles[static_cast<std::size_t>(i)], 0), 0) << i;
        const int tolerance = i % 3 == 0 ? 6 : 0;
        ExpectNear(PixelAt(4, 4), {i * 5, 255 - i * 5, i % 2 * 255}, tolerance,
                   "image " + std::to_string(i));
        ExpectNear(PixelAt(8 + i, 4), {0, 0, 0}, 0, "right of image " + std::to_string(i));
    }
}

// Converting to the texture's format on the decoding thread changes no pixel: the picture is
// the one SDL makes from the decoded file itself.
TEST_F(ImagesTest, DecodedImagesDrawAsSdlDrawsTheFile) {
    // Alpha x * 13 % 256 varies across the columns, so the PNG exercises converting pixels that
    // carry alpha.
    const PixelRule varied = [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 9), static_cast<Uint8>(y * 7),
                         static_cast<Uint8>((x + y) * 5), static_cast<Uint8>(x * 13 % 256)};
    };
    WritePng("varied.png", 24, 24, varied);
    WriteJpeg("varied.jpg", 24, 24, varied);
    SDL_Renderer* renderer = backend().window().renderer();
    for (const char* name : {"varied.png", "varied.jpg"}) {
        ClearDrawTarget(nullptr);
        const int image = LoadImageFile(name, 0);
        ASSERT_GE(image, 0) << name << LogText();
        // The kit's draw goes at x 0 and a texture SDL makes from the same file goes at x 100; the
        // comparison masks off the top byte of each pixel.
        ASSERT_EQ(DrawImageAt(0, 0, image, 1), 0) << name;
        SDL_Surface* surface = IMG_Load(name);
        ASSERT_NE(surface, nullptr) << name;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        const SDL_Rect beside{100, 0, 24, 24};
        SDL_RenderCopy(renderer, texture, nullptr, &beside);
        SDL_DestroyTexture(texture);
        const kit::sdl::Picture picture = backend().window().ReadPicture();
        ASSERT_GE(picture.width, 124);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * picture.width + x);
                ASSERT_EQ(picture.pixels[at] & 0xFFFFFF, picture.pixels[at + 100] & 0xFFFFFF)
                    << name << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace window_test
