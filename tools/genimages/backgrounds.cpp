/*
 * Paints the two 800 by 600 backgrounds with cairo path drawing and per-pixel blending through
 * Canvas, using hard-coded pixel coordinates for that size. Each Draw function calls its layer
 * helpers in painter's order: sky before hills, wall before furniture. Each later layer covers the
 * earlier ones, so reordering the calls changes the picture. A ValueNoise with a fixed seed is
 * shared across the layers of a scene. Its Hash values position and size scattered items such as
 * stars, houses and books, and its Fractal values drive the textures of clouds, mist, wood and
 * cork. Helpers that blend per pixel take the Canvas; the others draw through its cairo context.
 */
#include "backgrounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint.h"
#include "value_noise.h"

namespace genimages {
namespace {

constexpr double kPi = std::numbers::pi;

// Cubic ease from 0 at edge0 to 1 at edge1, clamped outside that range. For edges 20 and 110, x =
// 65 gives t = 0.5 and a result of 0.5.
double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Splits a 0xRRGGBB value into channel fractions and scales them by factor. For example, 0x804020
// at factor 0.5 gives about 0.251, 0.125 and 0.063. A factor above 1 can push a channel past 1;
// BlendEach clamps it.
Rgba Scale(std::uint32_t rgb, double factor, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0 * factor, ((rgb >> 8) & 0xFF) / 255.0 * factor,
            (rgb & 0xFF) / 255.0 * factor, alpha};
}

// A radial gradient centred on the canvas: clear inside radius 220, darkening to strength at
// radius 560. A corner lies 500 px from the centre, so it gets (500 - 220) / 340, about 0.82 of
// strength.
void Vignette(cairo_t* cr, double strength) {
    cairo_pattern_t* shade = cairo_pattern_create_radial(400, 300, 220, 400, 300, 560);
    AddStop(shade, 0.0, 0x000000, 0.0);
    AddStop(shade, 1.0, 0x000000, strength);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
}

// --- The moor at night -------------------------------------------------------------------

double TownHill(double x) {
    // Ground line of the town's hill, where a smaller y is higher on the canvas. At x = 330 it is
    // 298, its top; at x = 530 it is 364 - 66 / e, about 340.
    return 364.0 - 66.0 * std::exp(-std::pow((x - 330.0) / 200.0, 2.0));
}

void Sky(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 800, 600);
    // The gradient ends at y 420, and cairo's default padding repeats the last colour below that.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 420);
    AddStop(sky, 0.0, 0x060a1a);
    AddStop(sky, 0.45, 0x16213d);
    AddStop(sky, 0.75, 0x2e3a5a);
    AddStop(sky, 1.0, 0x4d5068);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

void Stars(cairo_t* cr, const ValueNoise& scatter) {
    for (int i = 0; i < 320; ++i) {
        const double x = scatter.Hash(i, 1) * 800.0;
        // Raising a fraction to the power 1.5 pulls it toward 0, which packs more stars near the
        // top. fade then dims them downward, to about 0.06 at y = 320.
        const double y = std::pow(scatter.Hash(i, 2), 1.5) * 320.0;
        const double size = 0.35 + scatter.Hash(i, 3) * 0.9;
        const double fade = 1.0 - y / 340.0;
        // Each property reads Hash with its own second argument, so position, size, tint and
        // brightness of one star come from separate calls.
        SetColour(cr, scatter.Hash(i, 4) < 0.2 ? 0xffe9c4 : 0xdfe6ff,
                  (0.25 + 0.7 * scatter.Hash(i, 5)) * fade);
        cairo_arc(cr, x, y, size, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void Moon(cairo_t* cr) {
    // The glows go down first so that the disc painted over them stays crisp.
    Glow(cr, 610, 105, 190, 0xb8c4ff, 0.16);
    Glow(cr, 610, 105, 70, 0xf4f0da, 0.35);
    cairo_arc(cr, 610, 105, 33, 0, 2 * kPi);
    // The gradient's inner circle sits up and left of the disc's centre, which puts the bright
    // spot off-centre.
    cairo_pattern_t* disc = cairo_pattern_create_radial(600, 95, 4, 610, 105, 34);
    AddStop(disc, 0.0, 0xfbf8ea);
    AddStop(disc, 1.0, 0xd9d3b8);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    const double craters[4][3] = {{598, 96, 7}, {620, 116, 5}, {616, 92, 3.5}, {602, 118, 4}};
    for (const auto& crater : craters) {
        SetColour(cr, 0x9c977f, 0.18);
        cairo_arc(cr, crater[0], crater[1], crater[2], 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void Clouds(Canvas& canvas, const ValueNoise& noise) {
    canvas.BlendEach([&](int x, int y) -> Rgba {
        // Returning zero alpha makes BlendEach skip the pixel, so rows below 340 are left
        // untouched and cost only this test.
        if (y > 340) {
            return {0, 0, 0, 0};
        }
        const double n = noise.Fractal(x / 210.0, y / 48.0, 5);
        // Clouds fade in between y 20 and 110 and fade out between 250 and 340.
        const double band = SmoothStep(20, 110, y) * (1.0 - SmoothStep(250, 340, y));
        const double cover = SmoothStep(0.5, 0.78, n) * band;
        // Falls off with distance from the moon's centre (610, 105). At the centre light is 0.97;
        // 160 px away it is 0.42 + 0.55 / e, about 0.62.
        const double moonLight = std::exp(-std::hypot(x - 610.0, y - 105.0) / 160.0);
        const double light = 0.42 + 0.55 * moonLight;
        return {0.55 * light + 0.1, 0.58 * light + 0.1, 0.72 * light + 0.12, cover * 0.55};
    });
}

void FarHills(cairo_t* cr, const ValueNoise& noise) {
    // The outline runs across the full width in 4 px steps and is closed along the bottom edge, so
    // it fills as a solid shape.
    cairo_move_to(cr, 0, 600);
    for (int x = 0; x <= 800; x += 4) {
        cairo_line_to(cr, x,
                      352.0 - 22.0 * noise.Fractal(x / 160.0, 3.5, 3) - 10.0 * std::sin(x / 130.0));
    }
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    FillVertical(cr, 320, 420, 0x222c47, 0x161d30);
}

// Builds, but does not fill, a house outline: two walls and a gable peaking roof above the wall
// tops. With height 0, as used for the clock tower, it is a bare triangle.
void House(cairo_t* cr, double x, double base, double width, double height, double roof) {
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - height);
    cairo_line_to(cr, x + width / 2.0, base - height - roof);
    cairo_line_to(cr, x + width, base - height);
    cairo_line_to(cr, x + width, base);
    cairo_close_path(cr);
}

void LitWindow(cairo_t* cr, double x, double y, double w, double h) {
    Glow(cr, x + w / 2, y + h / 2, 9, 0xffc870, 0.25);
    SetColour(cr, 0xffd68a, 0.92);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void Town(cairo_t* cr, const ValueNoise& scatter) {
    cairo_move_to(cr, 0, 440);
    for (int x = 0; x <= 800; x += 4) {
        cairo_line_to(cr, x, TownHill(x));
    }
    cairo_line_to(cr, 800, 440);
    cairo_close_path(cr);
    FillVertical(cr, 300, 420, 0x141c31, 0x141b2e);

    SetColour(cr, 0x0e1424);
    // The church with its spire and the clock tower stand above the roofs.
    House(cr, 300, TownHill(300) + 4, 36, 48, 20);
    cairo_fill(cr);
    cairo_rectangle(cr, 308, TownHill(300) - 95, 20, 60);
    cairo_fill(cr);
    cairo_move_to(cr, 305, TownHill(300) - 95);
    cairo_line_to(cr, 318, TownHill(300) - 150);
    cairo_line_to(cr, 331, TownHill(300) - 95);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 408, TownHill(408) - 78, 22, 84);
    cairo_fill(cr);
    // The tower runs from x 408 to 430, and this 30 px roof from 404 to 434 overhangs it by 4 px
    // on each side.
    House(cr, 404, TownHill(408) - 78, 30, 0, 16);
    cairo_fill(cr);
    SetColour(cr, 0xe8dcb0, 0.8);
    // The clock face; the two strokes below are its hands, drawn from its centre in the dark
    // colour set just before them.
    cairo_arc(cr, 419, TownHill(408) - 62, 6, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, 0x0e1424);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 419, TownHill(408) - 62);
    cairo_line_to(cr, 419, TownHill(408) - 66.5);
    cairo_move_to(cr, 419, TownHill(408) - 62);
    cairo_line_to(cr, 422, TownHill(408) - 61);
    cairo_stroke(cr);

    double x = 160;
    int index = 0;
    while (x < 530) {
        const double width = 18 + scatter.Hash(index, 11) * 22;
        // Any house that would overlap the church's span of 296 to 338 is dropped, and placement
        // resumes at 340. index is not advanced, so the house at 340 reuses the dropped house's
        // random values.
        if (x + width > 296 && x < 338) {
            x = 340;
            continue;
        }
        const double height = 16 + scatter.Hash(index, 12) * 26;
        // Each house rests on the hill height at its own centre, sunk 6 px so that its base hides
        // the slope.
        const double base = TownHill(x + width / 2) + 6;
        SetColour(cr, index % 2 == 0 ? 0x0f1627 : 0x131b2e);
        House(cr, x, base, width, height, 8 + scatter.Hash(index, 13) * 8);
        cairo_fill(cr);
        if (scatter.Hash(index, 14) < 0.5) {
            cairo_rectangle(cr, x + width * 0.7, base - height - 12, 4, 10);
            cairo_fill(cr);
        }
        for (int w = 0; w < 2; ++w) {
            if (scatter.Hash(index, 20 + w) < 0.55) {
                // Window positions scale with the house width, so both windows stay inside the
                // walls whatever width was drawn.
                LitWindow(cr, x + 4 + w * (width - 12) * 0.8, base - height + 6, 3.5, 4.5);
            }
        }
        x += width + 2 + scatter.Hash(index, 15) * 8;
        ++index;
    }
    // Drawn after the row of houses so that the church tower's window stays on top.
    LitWindow(cr, 314, TownHill(300) - 80, 4, 8);
}

void Mist(Canvas& canvas, const ValueNoise& noise) {
    canvas.BlendEach([&](int x, int y) -> Rgba {
        // Mist gathers in a band centred on y 395 and in a weaker band near the foot of the
        // picture at y 520. The + 17 offset and its own seed keep its pattern from lining up with
        // the clouds.
        const double layer = std::exp(-std::pow((y - 395.0) / 55.0, 2.0));
        const double low = std::exp(-std::pow((y - 520.0) / 60.0, 2.0)) * 0.6;
        const double n = noise.Fractal(x / 260.0 + 17.0, y / 34.0, 5);
        const double density = (layer + low) * SmoothStep(0.3, 0.8, n);
        return {0.62, 0.68, 0.80, density * 0.5};
    });
}

void Ground(cairo_t* cr, const ValueNoise& noise) {
    cairo_move_to(cr, 0, 600);
    for (int x = 0; x <= 800; x += 4) {
        cairo_line_to(
            cr, x,
            448.0 + 18.0 * noise.Fractal(x / 120.0, 9.0, 3) + 12.0 * std::sin(x / 90.0 + 1.0));
    }
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    FillVertical(cr, 440, 600, 0x1a2130, 0x07090f);

    // A pale road winding from the foot of the picture up towards the town.
    cairo_move_to(cr, 360, 600);
    // The road's two edges meet the top at x 360 and 372 but spread to 360 and 470 at the bottom,
    // so the road narrows as it recedes.
    cairo_curve_to(cr, 420, 540, 300, 500, 360, 458);
    cairo_line_to(cr, 372, 458);
    cairo_curve_to(cr, 340, 500, 520, 545, 470, 600);
    cairo_close_path(cr);
    FillVertical(cr, 455, 600, 0x3a4255, 0x242a38, 0.8);

    SetColour(cr, 0x05070c, 0.9);
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 220; ++i) {
        const double x = noise.Hash(i, 31) * 800.0;
        const double y = 470.0 + noise.Hash(i, 32) * 130.0;
        // Tufts lengthen toward the bottom. At y = 470 they reach at most 5 + 9 * 30 / 160, about
        // 6.7 px; at y = 600, 14 px.
        const double length = 5.0 + noise.Hash(i, 33) * 9.0 * (y - 440.0) / 160.0;
        const double lean = (noise.Hash(i, 34) - 0.5) * 6.0;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + lean, y - length);
        cairo_stroke(cr);
    }
}

void StreetLamp(cairo_t* cr) {
    // The light is painted before the post and head, so the dark iron stays unlit on top of it.
    Glow(cr, 80, 262, 200, 0xffb257, 0.22);
    Glow(cr, 80, 262, 60, 0xffd9a0, 0.5);
    SetColour(cr, 0x07090e);
    cairo_rectangle(cr, 77, 270, 6, 220);
    cairo_fill(cr);
    cairo_rectangle(cr, 71, 486, 18, 10);
    cairo_fill(cr);
    cairo_move_to(cr, 66, 252);
    cairo_line_to(cr, 94, 252);
    cairo_line_to(cr, 88, 242);
    cairo_line_to(cr, 72, 242);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 70, 272, 20, 3);
    cairo_fill(cr);
    // The lit pane is filled last so that it sits inside the dark cap and crossbar.
    SetColour(cr, 0xffe2b0, 0.95);
    cairo_move_to(cr, 70, 254);
    cairo_line_to(cr, 90, 254);
    cairo_line_to(cr, 88, 271);
    cairo_line_to(cr, 72, 271);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// --- The study ---------------------------------------------------------------------------

void WoodWall(Canvas& canvas, const ValueNoise& noise) {
    canvas.BlendEach([&](int x, int y) -> Rgba {
        // Planks are 56 px wide. Offsetting the noise by plank * 13 gives each plank its own
        // grain.
        const int plank = x / 56;
        const double grain = noise.Fractal(x / 7.0 + plank * 13.0, y / 160.0, 4);
        const double rings = 0.5 + 0.5 * std::sin((x + grain * 40.0) * 0.9);
        // The first and last pixel column of each plank are darkened to mark the joints between
        // planks.
        const double seam = (x % 56 == 0 || x % 56 == 55) ? 0.55 : 1.0;
        const double lower = y >= 404 ? 0.82 : 1.0;
        // With grain and rings both at 0.5, tone is 0.62 + 0.11 + 0.05 = 0.78 before the seam and
        // lower-wall factors.
        const double tone = (0.62 + 0.22 * grain + 0.1 * rings) * seam * lower;
        return Scale(0x4a2e1c, tone, 1.0);
    });
}

void Wainscot(cairo_t* cr) {
    cairo_rectangle(cr, 0, 396, 800, 10);
    FillVertical(cr, 396, 406, 0x6b4630, 0x2a190f);
    for (int i = 0; i < 6; ++i) {
        // Six 112 px panels at a 132 px pitch, from x 14 to the last panel ending at 786.
        const double x = 14 + i * 132;
        RoundedRectangle(cr, x, 424, 112, 150, 3);
        SetColour(cr, 0x1a0f09, 0.45);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The second, lighter outline is shifted 2 px down and right against the dark one, which
        // reads as a bevel.
        RoundedRectangle(cr, x + 2, 426, 112, 150, 3);
        SetColour(cr, 0x8a5e3e, 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void NightWindow(cairo_t* cr, const ValueNoise& scatter) {
    cairo_rectangle(cr, 572, 60, 184, 280);
    FillVertical(cr, 60, 340, 0x0a1226, 0x1f2d4c);
    Glow(cr, 700, 110, 60, 0xc8d2ff, 0.2);
    SetColour(cr, 0xe9e6d6, 0.9);
    cairo_arc(cr, 700, 110, 12, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, 0x0b0f1c);
    double x = 572;
    int index = 0;
    // Buildings are added until one starts at or past the pane's right edge, so the last can
    // overrun the pane. The frame and the curtain drawn later at 754 cover the overrun.
    while (x < 756) {
        const double width = 16 + scatter.Hash(index, 40) * 22;
        const double top = 230 + scatter.Hash(index, 41) * 60;
        cairo_rectangle(cr, x, top, width, 340 - top);
        cairo_fill(cr);
        for (int w = 0; w < 4; ++w) {
            // Each building gets up to four windows in a 2 by 2 grid: w % 2 picks the column and w
            // / 2 the row.
            if (scatter.Hash(index * 4 + w, 42) < 0.45) {
                SetColour(cr, 0xf4c875, 0.85);
                cairo_rectangle(cr, x + 3 + (w % 2) * (width - 9), top + 8 + (w / 2) * 16, 3, 4);
                cairo_fill(cr);
                // Restores the building colour, because the next building is filled with whatever
                // colour is current.
                SetColour(cr, 0x0b0f1c);
            }
        }
        x += width;
        ++index;
    }
    SetColour(cr, 0xaab8e0, 0.14);
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < 90; ++i) {
        const double rx = 572 + scatter.Hash(i, 43) * 184;
        const double ry = 60 + scatter.Hash(i, 44) * 260;
        cairo_move_to(cr, rx, ry);
        cairo_line_to(cr, rx - 4, ry + 16);
    }
    // All 90 rain streaks go into one path and are stroked together.
    cairo_stroke(cr);

    // With even-odd filling, the inner rectangle cuts a hole in the outer one, so only the frame
    // ring is painted. The rule is set back to winding straight after.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 560, 48, 208, 304);
    cairo_rectangle(cr, 572, 60, 184, 280);
    SetColour(cr, 0x5c3b25);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, 0x4a2f1d);
    cairo_rectangle(cr, 660, 60, 8, 280);
    cairo_rectangle(cr, 572, 196, 184, 8);
    cairo_fill(cr);
    cairo_rectangle(cr, 552, 348, 224, 12);
    FillVertical(cr, 348, 360, 0x7a5236, 0x3a2416);
}

void Curtain(cairo_t* cr, double left, double width) {
    cairo_rectangle(cr, left, 30, width, 360);
    cairo_pattern_t* folds = cairo_pattern_create_linear(left, 0, left + width, 0);
    // Seven stops alternating between two colours give three dark-light-dark folds across the
    // curtain's width.
    for (int i = 0; i <= 6; ++i) {
        AddStop(folds, i / 6.0, i % 2 == 0 ? 0x3a0c14 : 0x7a1e2c);
    }
    cairo_set_source(cr, folds);
    cairo_fill(cr);
    cairo_pattern_destroy(folds);
    cairo_rectangle(cr, left - 6, 24, width + 12, 8);
    FillVertical(cr, 24, 32, 0xb08a4a, 0x5a4020);
}

void Bookshelf(cairo_t* cr, const ValueNoise& scatter) {
    cairo_rectangle(cr, 8, 30, 214, 370);
    SetColour(cr, 0x1e120b);
    cairo_fill(cr);
    const std::uint32_t palette[7] = {0x6e2a2a, 0x2f4a3a, 0x2c3e60, 0x7a5a2a,
                                      0x4a3050, 0x5e5040, 0x803c24};
    int book = 0;
    for (int shelf = 0; shelf < 5; ++shelf) {
        // Shelf floors fall at y 100, 172, 244, 316 and 388, with books standing on each floor.
        const double floor = 100 + shelf * 72;
        double x = 16;
        while (x < 206) {
            const double width = 8 + scatter.Hash(book, 50) * 9;
            // A book that would pass the case's inner edge at 214 ends the shelf early rather than
            // being clipped.
            if (x + width > 214) {
                break;
            }
            const double height = 44 + scatter.Hash(book, 51) * 20;
            const std::uint32_t colour = palette[static_cast<int>(scatter.Hash(book, 52) * 7)];
            cairo_rectangle(cr, x, floor - height, width, height);
            cairo_pattern_t* spine = cairo_pattern_create_linear(x, 0, x + width, 0);
            AddStop(spine, 0.0, colour, 1.0);
            AddStop(spine, 0.4, colour, 1.0);
            AddStop(spine, 1.0, 0x000000, 1.0);
            cairo_set_source(cr, spine);
            cairo_fill(cr);
            cairo_pattern_destroy(spine);
            SetColour(cr, 0xc9a45a, 0.6);
            cairo_rectangle(cr, x + 1, floor - height + 6, width - 2, 1.5);
            cairo_rectangle(cr, x + 1, floor - 10, width - 2, 1.5);
            cairo_fill(cr);
            // Now and then an 8 px gap is left instead of the usual 1 px between books.
            x += width + (scatter.Hash(book, 53) < 0.12 ? 8 : 1);
            ++book;
        }
        // The shelf plank is drawn after its books, directly under their bottoms.
        cairo_rectangle(cr, 8, floor, 214, 8);
        FillVertical(cr, floor, floor + 8, 0x6a4428, 0x2e1c10);
    }
    cairo_rectangle(cr, 2, 26, 226, 378);
    SetColour(cr, 0x3a2416);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void Paper(cairo_t* cr, double x, double y, double width, double height, double angle,
           std::uint32_t colour) {
    // Saving first lets the sheet be drawn in its own rotated coordinates with its corner at the
    // origin. The matching restore brings back the caller's transform and colour.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    SetColour(cr, 0x000000, 0.35);
    cairo_rectangle(cr, 2, 3, width, height);
    cairo_fill(cr);
    SetColour(cr, colour);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    SetColour(cr, 0x5a5048, 0.55);
    cairo_set_line_width(cr, 1);
    for (double line = 10; line < height - 6; line += 6) {
        cairo_move_to(cr, 5, line);
        cairo_line_to(cr, width - 5 - std::fmod(line * 7.0, 13.0), line);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Pinboard(Canvas& canvas, const ValueNoise& noise) {
    cairo_t* cr = canvas.Context();
    cairo_rectangle(cr, 246, 64, 288, 262);
    SetColour(cr, 0x3a2416);
    cairo_fill(cr);
    canvas.BlendEach([&](int x, int y) -> Rgba {
        // The cork texture stays 8 px inside the dark rectangle filled above, which leaves that
        // rectangle showing as the board's frame.
        if (x < 254 || x >= 526 || y < 72 || y >= 318) {
            return {0, 0, 0, 0};
        }
        const double n = noise.Fractal(x / 3.0, y / 3.0, 3);
        return Scale(0x9a7448, 0.75 + 0.4 * n, 1.0);
    });
    Paper(cr, 272, 92, 70, 88, -0.06, 0xe8e0cc);
    Paper(cr, 370, 84, 62, 50, 0.05, 0xe4dcc0);
    Paper(cr, 452, 98, 56, 74, 0.08, 0xefe8d4);
    Paper(cr, 300, 214, 80, 60, 0.04, 0xe0d8c4);
    Paper(cr, 420, 200, 78, 96, -0.05, 0xeae2ce);
    cairo_save(cr);
    cairo_translate(cr, 372, 150);
    cairo_rotate(cr, -0.04);
    SetColour(cr, 0xf0ece0);
    cairo_rectangle(cr, 0, 0, 44, 54);
    cairo_fill(cr);
    cairo_rectangle(cr, 4, 4, 36, 36);
    FillVertical(cr, 4, 40, 0x6a7080, 0x3a3e48);
    SetColour(cr, 0x22252c);
    cairo_arc(cr, 22, 20, 7, 0, 2 * kPi);
    cairo_fill(cr);
    // The upper half-circle from angle pi to 2 pi forms the shoulders below the head circle.
    cairo_arc(cr, 22, 44, 14, kPi, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);

    const double pins[6][2] = {{306, 96},  {400, 88},  {480, 102},
                               {394, 154}, {340, 218}, {458, 204}};
    SetColour(cr, 0xb8202a, 0.85);
    cairo_set_line_width(cr, 1.3);
    // Pin 3 is joined to every other pin, and one more string joins pins 0 and 4. The strings are
    // stroked before the pins so that the pin heads cover their ends.
    const int links[6][2] = {{0, 3}, {1, 3}, {2, 3}, {3, 4}, {3, 5}, {0, 4}};
    for (const auto& link : links) {
        cairo_move_to(cr, pins[link[0]][0], pins[link[0]][1]);
        cairo_line_to(cr, pins[link[1]][0], pins[link[1]][1]);
    }
    cairo_stroke(cr);
    for (const auto& pin : pins) {
        SetColour(cr, 0x000000, 0.4);
        // Each pin is drawn as an offset shadow, then the head, then a small highlight up and to
        // the left.
        cairo_arc(cr, pin[0] + 1.5, pin[1] + 2, 3.5, 0, 2 * kPi);
        cairo_fill(cr);
        SetColour(cr, 0xd8363c);
        cairo_arc(cr, pin[0], pin[1], 3.5, 0, 2 * kPi);
        cairo_fill(cr);
        SetColour(cr, 0xffb0a8, 0.8);
        cairo_arc(cr, pin[0] - 1, pin[1] - 1, 1.2, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void Desk(Canvas& canvas, const ValueNoise& noise) {
    cairo_t* cr = canvas.Context();
    canvas.BlendEach([&](int x, int y) -> Rgba {
        if (y < 478) {
            return {0, 0, 0, 0};
        }
        const double grain = noise.Fractal(x / 180.0, y / 5.0 + 40.0, 4);
        const double rings = 0.5 + 0.5 * std::sin((y + grain * 30.0) * 0.8);
        // The desk's front edge, from y 566 down, gets a darker flat tone without the ring term
        // used on the top surface.
        if (y >= 566) {
            return Scale(0x3a2214, 0.7 + 0.2 * grain, 1.0);
        }
        return Scale(0x5e3820, 0.7 + 0.25 * grain + 0.08 * rings, 1.0);
    });
    cairo_rectangle(cr, 0, 476, 800, 4);
    FillVertical(cr, 476, 480, 0x9a6a44, 0x5e3820);
    cairo_rectangle(cr, 0, 562, 800, 4);
    FillVertical(cr, 562, 566, 0x8a5e3c, 0x2a180c);

    Paper(cr, 180, 496, 120, 56, -0.08, 0xe6dec8);
    Paper(cr, 236, 500, 110, 58, 0.06, 0xefe8d6);
    cairo_save(cr);
    cairo_translate(cr, 430, 490);
    cairo_rotate(cr, 0.05);
    SetColour(cr, 0x000000, 0.35);
    // The folder's shadow is drawn in the same rotated frame, offset by (3, 4), before the folder
    // itself.
    cairo_rectangle(cr, 3, 4, 150, 64);
    cairo_fill(cr);
    SetColour(cr, 0x8a6a3a);
    cairo_rectangle(cr, 0, 0, 150, 64);
    cairo_fill(cr);
    SetColour(cr, 0xc8a870);
    cairo_rectangle(cr, 0, 0, 150, 6);
    cairo_fill(cr);
    cairo_restore(cr);

    SetColour(cr, 0x000000, 0.35);
    cairo_set_line_width(cr, 5);
    // The pen is stroked twice: first as a shadow 4 px left of and 2 px below the pen, then as the
    // pen itself.
    cairo_move_to(cr, 372, 540);
    cairo_line_to(cr, 404, 520);
    cairo_stroke(cr);
    SetColour(cr, 0x1a1a1e);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 368, 538);
    cairo_line_to(cr, 400, 518);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, 0x8a6a40);
    // A ring with a faint tinted disc inside and a short handle stroked from its lower right.
    cairo_arc(cr, 112, 520, 22, 0, 2 * kPi);
    cairo_stroke(cr);
    SetColour(cr, 0xb8d0e0, 0.25);
    cairo_arc(cr, 112, 520, 20, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, 0x3a2414);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 128, 536);
    cairo_line_to(cr, 150, 556);
    cairo_stroke(cr);
}

void DeskLamp(cairo_t* cr) {
    Glow(cr, 700, 440, 420, 0xffc57a, 0.28);
    Glow(cr, 700, 470, 140, 0xffe0a8, 0.3);
    SetColour(cr, 0x2a2418);
    cairo_rectangle(cr, 696, 420, 8, 60);
    cairo_fill(cr);
    cairo_save(cr);
    // Scaling y by 0.35 turns the arc into a flat ellipse. Dividing the centre by 0.35 lands it at
    // y 484 on the canvas.
    cairo_scale(cr, 1.0, 0.35);
    cairo_arc(cr, 700, 484 / 0.35, 30, 0, 2 * kPi);
    // cairo keeps a path in device space, so the ellipse survives the restore. FillVertical then
    // works in unscaled coordinates.
    cairo_restore(cr);
    FillVertical(cr, 474, 494, 0xc8a050, 0x5a4420);
    cairo_move_to(cr, 650, 430);
    cairo_curve_to(cr, 656, 396, 744, 396, 750, 430);
    cairo_close_path(cr);
    FillVertical(cr, 398, 430, 0x2f7a4e, 0x154a2c);
    SetColour(cr, 0xfff0c8, 0.9);
    cairo_save(cr);
    cairo_scale(cr, 1.0, 0.25);
    // The glowing rim under the shade, an ellipse 48 px wide each side of centre and 12 px tall at
    // y 431. It is filled with the colour set before the scale.
    cairo_arc(cr, 700, 431 / 0.25, 48, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
}

}  // namespace

void DrawMoorAtNight(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    // Every layer except Mist shares this fixed-seed noise; Mist gets its own seed.
    const ValueNoise noise(1107);
    Sky(cr);
    Stars(cr, noise);
    Moon(cr);
    Clouds(canvas, noise);
    FarHills(cr, noise);
    Town(cr, noise);
    // The mist goes after the town and before the ground, so it veils the houses but not the
    // foreground.
    Mist(canvas, ValueNoise(2203));
    Ground(cr, noise);
    StreetLamp(cr);
    Vignette(cr, 0.55);
}

void DrawStudy(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    const ValueNoise noise(3301);
    WoodWall(canvas, noise);
    Wainscot(cr);
    Bookshelf(cr, noise);
    Pinboard(canvas, noise);
    NightWindow(cr, noise);
    Curtain(cr, 536, 40);
    Curtain(cr, 754, 46);
    Desk(canvas, noise);
    DeskLamp(cr);
    // A translucent dark wash over the finished room, applied before the vignette.
    cairo_rectangle(cr, 0, 0, 800, 600);
    SetColour(cr, 0x05040a, 0.22);
    cairo_fill(cr);
    Vignette(cr, 0.6);
}

}  // namespace genimages
