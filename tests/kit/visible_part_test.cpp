// The part of an image a draw hands SDL puts every pixel that can show where the whole image put
// it, and is never much larger than the picture, however large the image or its scale.
#include "kit/sdl/visible_part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace {

using kit::sdl::ImagePart;
using kit::sdl::Placement;
using kit::sdl::VisiblePart;

constexpr SDL_FRect kPicture{0, 0, 800, 600};

struct Point {
    double x;
    double y;
};

// The image coordinate that lands on picture point p when source is drawn into target, turned
// about centre (relative to target) and flipped.
Point ImagePointAt(const SDL_Rect& source, const SDL_FRect& target, SDL_FPoint centre,
                   const Placement& placement, Point p) {
    const double radians = placement.degrees * std::numbers::pi / 180.0;
    const double dx = p.x - (target.x + centre.x);
    const double dy = p.y - (target.y + centre.y);
    const double u = std::cos(radians) * dx + std::sin(radians) * dy + centre.x;
    const double v = -std::sin(radians) * dx + std::cos(radians) * dy + centre.y;
    double x = u / target.w * source.w;
    double y = v / target.h * source.h;
    if ((placement.flip & SDL_FLIP_HORIZONTAL) != 0) {
        x = source.w - x;
    }
    if ((placement.flip & SDL_FLIP_VERTICAL) != 0) {
        y = source.h - y;
    }
    return {source.x + x, source.y + y};
}

struct PartCase {
    std::string what;
    int width;
    int height;
    Placement placement;
};

// A 4096 by 4096 image drawn at a scale about (x, y), as the particles are.
Placement Turned(float x, float y, float scale, double degrees,
                 SDL_RendererFlip flip = SDL_FLIP_NONE) {
    const float side = 4096 * scale;
    return {{x - side / 2, y - side / 2, side, side}, degrees, flip};
}

TEST(VisiblePartTest, EveryPixelThatCanShowLandsWhereTheWholeImagePutsIt) {
    const SDL_RendererFlip both =
        static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    const PartCase cases[] = {
        {"largest, turned, full size", 4096, 4096, Turned(400, 300, 1.0F, 28.6)},
        {"largest, turned, mirrored", 4096, 4096,
         Turned(120, 500, 0.7F, -75.0, SDL_FLIP_HORIZONTAL)},
        {"largest, a quarter turn", 4096, 4096, Turned(800, 0, 0.5F, 90.0)},
        {"largest, at its size", 4096, 2000, {{-1000, -700, 4096, 2000}}},
        {"largest, stretched, flipped both ways", 4096, 4096, {{-300, -200, 5000, 1500}, 0, both}},
        {"small, magnified", 32, 32, {{60, -90, 32 * 40, 32 * 40}, 13.0}},
    };
    for (const PartCase& c : cases) {
        const std::optional<ImagePart> part = VisiblePart(c.width, c.height, c.placement, kPicture);
        ASSERT_TRUE(part) << c.what;
        // Never much more than the picture is handed on, whatever the turn: the picture's
        // width and height, and a few pixels of the image either side.
        const float reach =
            kPicture.w + kPicture.h + 8 * c.placement.target.w / static_cast<float>(c.width);
        EXPECT_LE(part->target.w, reach) << c.what;
        EXPECT_LE(part->target.h, reach) << c.what;
        EXPECT_LT(part->source.w * part->source.h, c.width * c.height) << c.what;
        const SDL_Rect whole{0, 0, c.width, c.height};
        const SDL_FPoint centre{c.placement.target.w / 2, c.placement.target.h / 2};
        int shown = 0;
        for (double y = 0.5; y < kPicture.h; y += 7) {
            for (double x = 0.5; x < kPicture.w; x += 7) {
                const Point from =
                    ImagePointAt(whole, c.placement.target, centre, c.placement, {x, y});
                if (from.x < 0 || from.y < 0 || from.x > c.width || from.y > c.height) {
                    continue;
                }
                ++shown;
                const Point fromPart =
                    ImagePointAt(part->source, part->target, part->centre, c.placement, {x, y});
                ASSERT_NEAR(fromPart.x, from.x, 0.05) << c.what << " at " << x << "," << y;
                ASSERT_NEAR(fromPart.y, from.y, 0.05) << c.what << " at " << x << "," << y;
                // With a pixel to spare for the filter where the part is cut.
                const SDL_Rect& cut = part->source;
                ASSERT_TRUE(cut.x == 0 || from.x >= cut.x + 1.0) << c.what << " at " << x;
                ASSERT_TRUE(cut.y == 0 || from.y >= cut.y + 1.0) << c.what << " at " << y;
                ASSERT_TRUE(cut.x + cut.w == c.width || from.x <= cut.x + cut.w - 1.0)
                    << c.what << " at " << x;
                ASSERT_TRUE(cut.y + cut.h == c.height || from.y <= cut.y + cut.h - 1.0)
                    << c.what << " at " << y;
            }
        }
        EXPECT_GT(shown, 1000) << c.what << ": the case shows too little to check";
    }
}

TEST(VisiblePartTest, AnImageAllOnThePictureOrWithNoSizeIsDrawnWhole) {
    const PartCase cases[] = {
        {"at its size", 96, 100, {{10, 20, 96, 100}}},
        // Its corner off the picture, but the part would have to be cut on a slant.
        {"turned over the edge", 96, 100, {{-10, 20, 96, 100}, 45.0}},
        {"largest, drawn small", 4096, 4096, Turned(400, 300, 0.01F, 30.0)},
        {"no width", 4096, 4096, {{100, 100, 0, 50}}},
    };
    for (const PartCase& c : cases) {
        const std::optional<ImagePart> part = VisiblePart(c.width, c.height, c.placement, kPicture);
        ASSERT_TRUE(part) << c.what;
        EXPECT_EQ(part->source.x, 0) << c.what;
        EXPECT_EQ(part->source.y, 0) << c.what;
        EXPECT_EQ(part->source.w, c.width) << c.what;
        EXPECT_EQ(part->source.h, c.height) << c.what;
        EXPECT_EQ(part->target.x, c.placement.target.x) << c.what;
        EXPECT_EQ(part->target.w, c.placement.target.w) << c.what;
    }
}

TEST(VisiblePartTest, AnImageAllOffThePictureHasNoPart) {
    const Placement placements[] = {
        {{805, 0, 50, 50}},
        {{-60, -60, 50, 50}, 10.0},
        Turned(400, 3500, 1.0F, 0.0),
    };
    for (const Placement& placement : placements) {
        const int side = placement.target.w > 100 ? 4096 : 50;
        EXPECT_FALSE(VisiblePart(side, side, placement, kPicture))
            << placement.target.x << "," << placement.target.y;
    }
}

}  // namespace
