#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "kit/kit.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/test_media.h"

namespace window_test {
namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kClearWhite{255, 255, 255, 0};

void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance, const std::string& what) {
    EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << what << " red " << actual.r;
    EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << what << " green " << actual.g;
    EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << what << " blue " << actual.b;
}

// A 4 by 4 image: red, green, blue and white quarters.
SDL_Color Quarters(int x, int y) {
    if (y < 2) {
        return x < 2 ? kRed : kGreen;
    }
    return x < 2 ? kBlue : kWhite;
}

using ImagesTest = KitWindowTest;

TEST_F(ImagesTest, PngDrawnShowsItsPixels) {
    std::filesystem::create_directories("data/graph");
    WritePng("data/graph/quarters.png", 4, 4, Quarters);
    const int image = LoadImageFile("data\\graph\\quarters.png", 0);
    ASSERT_GE(image, 0) << LogText();

    ASSERT_EQ(DrawImageAt(10, 20, image, 1), 0);
    ExpectNear(PixelAt(10, 20), {255, 0, 0}, 0, "top left");
    ExpectNear(PixelAt(13, 20), {0, 255, 0}, 0, "top right");
    ExpectNear(PixelAt(10, 23), {0, 0, 255}, 0, "bottom left");
    ExpectNear(PixelAt(13, 23), {255, 255, 255}, 0, "bottom right");
    ExpectNear(PixelAt(14, 20), {0, 0, 0}, 0, "right of the image");
    ExpectNear(PixelAt(10, 24), {0, 0, 0}, 0, "below the image");
}

TEST_F(ImagesTest, JpegDrawnShowsItsColour) {
    WriteJpeg("plain.jpg", 16, 16, Plain({200, 100, 50, 255}));
    const int image = LoadImageFile("plain.jpg", 0);
    ASSERT_GE(image, 0) << LogText();

    ASSERT_EQ(DrawImageAt(100, 100, image, 0), 0);
    ExpectNear(PixelAt(108, 108), {200, 100, 50}, 6, "middle");
}

TEST_F(ImagesTest, TransparencyFlagDecidesWhetherClearPixelsShowThrough) {
    WritePng("red.png", 8, 8, Plain(kRed));
    WritePng("hole.png", 8, 8, [](int x, int) { return x < 4 ? kClearWhite : kBlue; });
    const int red = LoadImageFile("red.png", 0);
    const int hole = LoadImageFile("hole.png", 0);
    ASSERT_GE(red, 0);
    ASSERT_GE(hole, 0);

    DrawImageAt(0, 0, red, 0);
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
    ASSERT_EQ(ApplyDrawTint(128, 255, 0), 0);
    DrawImageAt(10, 0, white, 1);
    DrawImageStretched(20, 0, 30, 10, white, 1);
    DrawImageRotoZoom(44, 4, 1.0, 0.0, white, 1, 0);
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
    const Case cases[] = {{255, {255, 255, 255}}, {128, {255, 128, 128}}, {0, {255, 0, 0}}};
    int x = 0;
    for (const Case& c : cases) {
        ApplyBlendState(kBlendOpaque, 255);
        DrawImageAt(x, 0, red, 0);
        ASSERT_EQ(ApplyBlendState(kBlendAlpha, c.parameter), 0);
        DrawImageAt(x, 0, white, 1);
        ExpectNear(PixelAt(x + 4, 4), c.expected, 2, "alpha " + std::to_string(c.parameter));
        x += 10;
    }
    int mode = -1;
    int parameter = -1;
    ASSERT_EQ(ReadBlendState(&mode, &parameter), 0);
    EXPECT_EQ(mode, kBlendAlpha);
    EXPECT_EQ(parameter, 0);
}

TEST_F(ImagesTest, TintAndAlphaTogether) {
    WritePng("white.png", 8, 8, Plain(kWhite));
    const int white = LoadImageFile("white.png", 0);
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

    ClearDrawTarget(nullptr);
    ASSERT_EQ(DrawImageRotoZoom(400, 300, 1.0, 0.0, bar, 1, 1), 0);
    ExpectNear(PixelAt(395, 300), {0, 0, 255}, 0, "mirrored left");
    ExpectNear(PixelAt(405, 300), {255, 0, 0}, 0, "mirrored right");
}

TEST_F(ImagesTest, StretchedFillsTheGivenCorners) {
    WritePng("green.png", 2, 2, Plain(kGreen));
    const int green = LoadImageFile("green.png", 0);
    ASSERT_EQ(DrawImageStretched(100, 100, 200, 150, green, 1), 0);
    ExpectNear(PixelAt(100, 100), {0, 255, 0}, 0, "first corner");
    ExpectNear(PixelAt(199, 149), {0, 255, 0}, 0, "last pixel");
    ExpectNear(PixelAt(200, 120), {0, 0, 0}, 0, "right of it");
    ExpectNear(PixelAt(150, 150), {0, 0, 0}, 0, "below it");
}

TEST_F(ImagesTest, ClearBlanksTheWholePictureOrAnArea) {
    WritePng("white.png", 8, 8, Plain(kWhite));
    const int white = LoadImageFile("white.png", 0);
    DrawImageStretched(0, 0, 800, 600, white, 0);
    const KitRect area{10, 10, 20, 20};
    ASSERT_EQ(ClearDrawTarget(&area), 0);
    ExpectNear(PixelAt(15, 15), {0, 0, 0}, 0, "inside the area");
    ExpectNear(PixelAt(25, 15), {255, 255, 255}, 0, "outside the area");
    ASSERT_EQ(ClearDrawTarget(nullptr), 0);
    ExpectNear(PixelAt(25, 15), {0, 0, 0}, 0, "after a whole clear");
}

TEST_F(ImagesTest, BadImagesFailWithALogLine) {
    WritePng("real.png", 4, 4, Plain(kRed));
    const std::string png = ReadBytes("real.png");
    WriteBytes("garbage.png", "this is not an image at all");
    WriteBytes("empty.png", "");
    WriteBytes("cut.png", png.substr(0, png.size() / 2));
    WriteBytes("png-named.jpg", png);
    for (const char* name :
         {"missing.png", "garbage.png", "empty.png", "cut.png", "png-named.jpg"}) {
        EXPECT_EQ(LoadImageFile(name, 0), -1) << name;
        EXPECT_NE(LogText().find(name), std::string::npos) << name << " in " << LogText();
    }
    EXPECT_EQ(DrawImageAt(0, 0, 12345, 1), -1);
    EXPECT_EQ(DrawImageRotoZoom(0, 0, 1.0, 0.0, -1, 1, 0), -1);
}

}  // namespace
}  // namespace window_test
