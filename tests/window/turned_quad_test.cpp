#include "kit/sdl/turned_quad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "kit/sdl/visible_part.h"
#include "tests/support/rgba_surface.h"
#include "tests/window/kit_window_test.h"

namespace window_test {
namespace {

// What one picture shows: where it is lit, and its colours.
struct Coverage {
    long lit = 0;
    double centreX = 0;
    double centreY = 0;
};

class TurnedQuadTest : public KitWindowTest {
  protected:
    void TearDown() override {
        SDL_DestroyTexture(texture_);
        KitWindowTest::TearDown();
    }

    // A square of side texels whose red grows to the right and green downwards, blue fixed:
    // every channel at least 40, so that nothing drawn reads as the black clear, and no two
    // mirror images alike.
    void MakeTexture(int side) {
        const kit::sdl::SurfacePointer surface =
            test_support::RgbaSurface(side, side, [side](int x, int y) {
                return SDL_Color{static_cast<Uint8>(40 + x * 200 / side),
                                 static_cast<Uint8>(40 + y * 200 / side), 120, 255};
            });
        ASSERT_NE(surface, nullptr);
        texture_ = SDL_CreateTextureFromSurface(backend().window().renderer(), surface.get());
        ASSERT_NE(texture_, nullptr);
    }

    enum class Way { kCopy, kTriangles, kChosen };

    // The picture after one draw of the whole texture placed so, by SDL's turned copy, as
    // triangles or the way the kit chooses, from the part of it that can show.
    kit::sdl::Picture Draw(const kit::sdl::Placement& placement, Way way) {
        SDL_Renderer* renderer = backend().window().renderer();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
        const std::optional<kit::sdl::ImagePart> part =
            kit::sdl::VisiblePart(width, height, placement, {0, 0, 800, 600});
        EXPECT_TRUE(part.has_value());
        if (part) {
            const int drawn =
                Way::kCopy == way
                    ? SDL_RenderCopyExF(renderer, texture_, &part->source, &part->target,
                                        placement.degrees, &part->centre, placement.flip)
                : Way::kTriangles == way
                    ? kit::sdl::DrawTurnedTriangles(renderer, texture_, *part, placement.degrees,
                                                    placement.flip)
                    : kit::sdl::DrawTurnedQuad(renderer, texture_, *part, placement.degrees,
                                               placement.flip);
            EXPECT_EQ(drawn, 0) << SDL_GetError();
        }
        return backend().window().ReadPicture();
    }

    SDL_Texture* texture_ = nullptr;
};

bool Lit(const kit::sdl::Picture& picture, int x, int y) {
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
           (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] & 0xFFFFFF) != 0;
}

Coverage CoverageOf(const kit::sdl::Picture& picture) {
    Coverage coverage;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Lit(picture, x, y)) {
                ++coverage.lit;
                coverage.centreX += x;
                coverage.centreY += y;
            }
        }
    }
    if (coverage.lit > 0) {
        coverage.centreX /= static_cast<double>(coverage.lit);
        coverage.centreY /= static_cast<double>(coverage.lit);
    }
    return coverage;
}

// Whether both pictures are lit two pixels all round (x, y): off the edges, where a turned copy
// blends its border in and triangles do not.
bool InsideBoth(const kit::sdl::Picture& a, const kit::sdl::Picture& b, int x, int y) {
    constexpr int kEdge = 2;
    for (int dy = -kEdge; dy <= kEdge; ++dy) {
        for (int dx = -kEdge; dx <= kEdge; ++dx) {
            if (!Lit(a, x + dx, y + dy) || !Lit(b, x + dx, y + dy)) {
                return false;
            }
        }
    }
    return true;
}

// The largest difference of any channel between two pictures, over the whole of them or only
// inside both.
int WorstDifference(const kit::sdl::Picture& a, const kit::sdl::Picture& b, bool whole) {
    int worst = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!whole && !InsideBoth(a, b, x, y)) {
                continue;
            }
            const std::uint32_t p = a.pixels[static_cast<std::size_t>(y * a.width + x)];
            const std::uint32_t q = b.pixels[static_cast<std::size_t>(y * b.width + x)];
            for (int shift : {0, 8, 16}) {
                worst = std::max(worst, std::abs(static_cast<int>(p >> shift & 255) -
                                                 static_cast<int>(q >> shift & 255)));
            }
        }
    }
    return worst;
}

// Triangles land where the turned copy lands, the right way round, and show the same colours
// inside within a few levels (nearest texel against SDL's linear filter); at the edges only the
// copy's blended border differs.
TEST_F(TurnedQuadTest, TrianglesDrawWhatTheTurnedCopyDraws) {
    struct Case {
        const char* what;
        int side;
        SDL_FRect target;
        double degrees;
        SDL_RendererFlip flip;
        SDL_Color mod;
        bool whole;  // on the picture
    };
    constexpr SDL_Color kWhole{255, 255, 255, 255};
    constexpr auto kBoth = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    // clang-format off
    const Case cases[] = {
        {"enlarged, turned a little", 64, {250, 150, 256, 192}, 30, SDL_FLIP_NONE, kWhole, true},
        {"mirrored", 64, {250, 150, 256, 256}, 30, SDL_FLIP_HORIZONTAL, kWhole, true},
        {"upside down and mirrored", 64, {250, 150, 192, 256}, 200, kBoth, kWhole, true},
        {"reduced, turned back", 256, {340, 240, 128, 128}, -75, SDL_FLIP_NONE, kWhole, true},
        {"tinted, half clear", 64, {250, 150, 256, 256}, 40, SDL_FLIP_NONE, {200, 255, 230, 128},
         true},
        {"cut by the picture's corner", 256, {-300, -350, 768, 768}, 20, SDL_FLIP_VERTICAL, kWhole,
         false},
        {"too large for one pair of triangles", 2048, {-624, -724, 2048, 2048}, 33, SDL_FLIP_NONE,
         kWhole, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTexture(c.side);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture_, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(texture_, c.mod.a);
        const kit::sdl::Placement placement{c.target, c.degrees, c.flip};
        const kit::sdl::Picture copied = Draw(placement, Way::kCopy);
        const kit::sdl::Picture triangles = Draw(placement, Way::kTriangles);
        ASSERT_EQ(copied.pixels.size(), triangles.pixels.size());

        const Coverage a = CoverageOf(copied);
        const Coverage b = CoverageOf(triangles);
        ASSERT_GT(a.lit, 1000);
        EXPECT_NEAR(static_cast<double>(b.lit), static_cast<double>(a.lit),
                    0.05 * static_cast<double>(a.lit));
        // SDL's copy puts its turned box on whole pixels, flipped up to a pixel off the centre.
        EXPECT_NEAR(b.centreX, a.centreX, 1.5);
        EXPECT_NEAR(b.centreY, a.centreY, 1.5);
        if (c.whole) {
            // Pixel x covers x to x + 1: the pixels' own centre lies half a pixel before.
            EXPECT_NEAR(b.centreX, c.target.x + c.target.w / 2 - 0.5, 0.25);
            EXPECT_NEAR(b.centreY, c.target.y + c.target.h / 2 - 0.5, 0.25);
        }
        EXPECT_LE(WorstDifference(copied, triangles, false), 6);
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
}

// An image that covers the picture shows none of its edges: it is drawn as triangles, the same
// picture as the copy within a few levels. One whose edge shows is left to the copy.
TEST_F(TurnedQuadTest, EdgesAreLeftToTheCopyAndTheRestDrawnAsTriangles) {
    MakeTexture(256);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture_, 200);
    struct Case {
        const char* what;
        SDL_FRect target;
        Way same;  // what the chosen way draws to the bit
    };
    const Case cases[] = {
        {"covering the picture", {-624, -724, 2048, 2048}, Way::kTriangles},
        {"on the picture whole", {272, 172, 256, 256}, Way::kCopy},
        {"over the picture's corner", {-128, -128, 256, 256}, Way::kCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kit::sdl::Placement placement{c.target, 30, SDL_FLIP_HORIZONTAL};
        const kit::sdl::Picture chosen = Draw(placement, Way::kChosen);
        EXPECT_EQ(WorstDifference(chosen, Draw(placement, c.same), true), 0);
        EXPECT_LE(WorstDifference(chosen, Draw(placement, Way::kCopy), true), 3);
    }
}

}  // namespace
}  // namespace window_test
