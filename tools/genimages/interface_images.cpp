/*
 * Draws every interface image (frame, conversation box, icons, slider parts, scroll marks and
 * particles) into a Canvas that main.cpp has already made at the matching size from
 * interface_images.h. Each function takes the Cairo context, builds paths in pixel coordinates and
 * fills or strokes them with the helpers from paint.h, so later shapes paint over earlier ones and
 * the order of steps sets the stacking. Gradients are created, set as source, used for one fill
 * and destroyed straight after, since Cairo holds its own reference while drawing. Fill and stroke
 * clear the path, so a shape that is both filled and outlined is either kept with fill_preserve or
 * traced a second time.
 */
#include "interface_images.h"

#include <cmath>
#include <numbers>

#include "paint.h"
#include "value_noise.h"

namespace genimages {
namespace {

constexpr double kPi = std::numbers::pi;
// Colours are 0xRRGGBB integers that SetColour and AddStop split into channels; kGold is the
// shared rim and accent colour.
constexpr std::uint32_t kGold = 0xd8bf82;
constexpr std::uint32_t kOutline = 0x14161e;

// Draws the triangle for both scroll images inside a 30 by 16 canvas: pointing up, the tip is at y
// 2.5 and the base at 13.5, and pointing down the two swap. The glow centred at (15, 8) is painted
// first so the triangle sits on top of it.
void ScrollMark(Canvas& canvas, bool up) {
    cairo_t* cr = canvas.Context();
    const double tip = up ? 2.5 : 13.5;
    const double base = up ? 13.5 : 2.5;
    Glow(cr, 15, 8, 14, kGold, 0.25);
    cairo_move_to(cr, 15, tip);
    cairo_line_to(cr, 25, base);
    cairo_line_to(cr, 5, base);
    cairo_close_path(cr);
    // The gradient runs over y 2 to 14 and its stops swap with the direction, so the same stop
    // always lands at the tip and the stop equal to kGold at the base.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 2, 0, 14);
    AddStop(fill, 0.0, up ? 0xfff4d0 : 0xd8bf82);
    AddStop(fill, 1.0, up ? 0xd8bf82 : 0xfff4d0);
    cairo_set_source(cr, fill);
    // fill_preserve keeps the triangle path so the dark outline below traces the same edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, 0x3a2c10, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

}  // namespace

// A translucent night-blue panel with a one-pixel gold rim. It is stretched over boxes from
// half its size to several times it, so it has no corners or ornaments that would distort,
// and its rim stays thin: at half size the rim and the line inside it blend into one pixel.
void DrawWindowFrame(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    // The body fills the whole canvas with a vertical gradient at 0.84 opacity, which is what
    // makes the panel translucent.
    cairo_rectangle(cr, 0, 0, kFrameWidth, kFrameHeight);
    FillVertical(cr, 0, kFrameHeight, 0x1c2644, 0x0c1126, 0.84);
    cairo_set_line_width(cr, 1.0);
    // Each 1-pixel stroke sits on a half-pixel line so it covers exactly one row or column: here
    // pixel 0 on every side (0.5 to 79.5 across the 80 px frame), then pixel 1 and pixel 2 in the
    // next two rectangles.
    cairo_rectangle(cr, 0.5, 0.5, kFrameWidth - 1, kFrameHeight - 1);
    SetColour(cr, 0xd0bc84, 0.95);
    cairo_stroke(cr);
    cairo_rectangle(cr, 1.5, 1.5, kFrameWidth - 3, kFrameHeight - 3);
    SetColour(cr, 0x8a8060, 0.8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 2.5, 2.5, kFrameWidth - 5, kFrameHeight - 5);
    SetColour(cr, 0x2a3458, 0.85);
    cairo_stroke(cr);
}

// Paints the conversation window: a vertical gradient, faint noise clouds over it, a separate
// panel for the portrait at the left, and gold rims.
void DrawConversationBox(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    const ValueNoise noise(77);
    cairo_rectangle(cr, 0, 0, kConversationBoxWidth, kConversationBoxHeight);
    FillVertical(cr, 0, kConversationBoxHeight, 0x1e2848, 0x0a0e1e);
    // BlendEach asks the lambda for a colour per pixel; the sample point scales x by 1/90 and y by
    // 1/40, so the noise features come out stretched wide, and the opacity rises by 0.12 per unit
    // of noise above 0.3, e.g. n = 0.8 gives 0.06.
    canvas.BlendEach([&](int x, int y) -> Rgba {
        const double n = noise.Fractal(x / 90.0, y / 40.0, 4);
        return {0.35, 0.42, 0.65, (n - 0.3) * 0.12};
    });
    // The portrait sits on a slightly lighter panel at the left.
    RoundedRectangle(cr, 3, 3, 100, 104, 4);
    // The fill uses the rounded path from the previous line and clears it, so the same rectangle
    // is built again before the rim is stroked.
    FillVertical(cr, 3, 107, 0x2e3a62, 0x161d36);
    RoundedRectangle(cr, 3, 3, 100, 104, 4);
    SetColour(cr, kGold, 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // A 2-pixel line centred one pixel in covers pixels 0 and 1 on each side, flush with the
    // canvas edge.
    cairo_rectangle(cr, 1, 1, kConversationBoxWidth - 2, kConversationBoxHeight - 2);
    SetColour(cr, kGold, 0.9);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // A faint inner line at 4.5 covers pixel 4, leaving pixels 2 and 3 between it and the outer
    // rim.
    cairo_rectangle(cr, 4.5, 4.5, kConversationBoxWidth - 9, kConversationBoxHeight - 9);
    SetColour(cr, kGold, 0.25);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // A faint rule near the bottom, starting at x 110 just right of the portrait panel (which ends
    // at 103) and stopping 12 px short of the right edge.
    cairo_move_to(cr, 110, 104.5);
    cairo_line_to(cr, kConversationBoxWidth - 12, 104.5);
    SetColour(cr, kGold, 0.2);
    cairo_stroke(cr);
}

// A floppy disk.
void DrawSaveIcon(Canvas& canvas) {
    // The body outline, with its corner cut from (15, 2.5) to (17.5, 5), is traced twice because
    // FillVertical's fill clears the path before the outline stroke.
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 2.5, 2.5);
    cairo_line_to(cr, 15, 2.5);
    cairo_line_to(cr, 17.5, 5);
    cairo_line_to(cr, 17.5, 17.5);
    cairo_line_to(cr, 2.5, 17.5);
    cairo_close_path(cr);
    FillVertical(cr, 2, 18, 0x4a78c8, 0x22448a);
    cairo_move_to(cr, 2.5, 2.5);
    cairo_line_to(cr, 15, 2.5);
    cairo_line_to(cr, 17.5, 5);
    cairo_line_to(cr, 17.5, 17.5);
    cairo_line_to(cr, 2.5, 17.5);
    cairo_close_path(cr);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The shutter at the top, with a slot drawn over its right half.
    cairo_rectangle(cr, 5.5, 3, 8, 5);
    FillVertical(cr, 3, 8, 0xe6e8ee, 0xa8adb8);
    SetColour(cr, 0x22448a);
    cairo_rectangle(cr, 10.5, 3.8, 2, 3.4);
    cairo_fill(cr);
    cairo_rectangle(cr, 5, 10.5, 10, 6.5);
    SetColour(cr, 0xf4f1e8);
    cairo_fill(cr);
    SetColour(cr, 0x8a90a0);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, 6.5, 12.8);
    cairo_line_to(cr, 13.5, 12.8);
    cairo_move_to(cr, 6.5, 14.8);
    cairo_line_to(cr, 13.5, 14.8);
    cairo_stroke(cr);
}

// An open folder with a sheet rising out of it.
void DrawLoadIcon(Canvas& canvas) {
    // Draws in three layers: the folder back with its tab, then the sheet over it, then the
    // slanted front flap last so it hides the lower part of the sheet; the sheet spans y 2.5 to
    // 12.5 and the flap starts at 9.5, so its top seven pixels show.
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 1.5, 4.5);
    cairo_line_to(cr, 7, 4.5);
    cairo_line_to(cr, 8.5, 6.5);
    cairo_line_to(cr, 16.5, 6.5);
    cairo_line_to(cr, 16.5, 17.5);
    cairo_line_to(cr, 1.5, 17.5);
    cairo_close_path(cr);
    FillVertical(cr, 4, 18, 0xc8922e, 0x8a5e18);
    cairo_move_to(cr, 1.5, 4.5);
    cairo_line_to(cr, 7, 4.5);
    cairo_line_to(cr, 8.5, 6.5);
    cairo_line_to(cr, 16.5, 6.5);
    cairo_line_to(cr, 16.5, 17.5);
    cairo_line_to(cr, 1.5, 17.5);
    cairo_close_path(cr);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_rectangle(cr, 5.5, 2.5, 9, 10);
    SetColour(cr, 0xf6f3ea);
    cairo_fill_preserve(cr);
    SetColour(cr, 0x6a6a70);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, 7, 5);
    cairo_line_to(cr, 13, 5);
    cairo_move_to(cr, 7, 7);
    cairo_line_to(cr, 12, 7);
    cairo_stroke(cr);
    // The front flap leans right: its top edge runs from 3.5 to 18.5 while its bottom matches the
    // back at 1.5 to 16.5.
    cairo_move_to(cr, 3.5, 9.5);
    cairo_line_to(cr, 18.5, 9.5);
    cairo_line_to(cr, 16.5, 17.5);
    cairo_line_to(cr, 1.5, 17.5);
    cairo_close_path(cr);
    FillVertical(cr, 9, 18, 0xf2c25a, 0xc88a28);
    cairo_move_to(cr, 3.5, 9.5);
    cairo_line_to(cr, 18.5, 9.5);
    cairo_line_to(cr, 16.5, 17.5);
    cairo_line_to(cr, 1.5, 17.5);
    cairo_close_path(cr);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A gear wheel.
void DrawSettingsIcon(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    // The rim is a polygon of teeth * 4 = 32 points spaced 2π/32 apart, offset by half a step;
    // points with i % 4 of 0 or 1 lie at radius 9 (a tooth's flat top) and 2 or 3 at 6.8 (the
    // gap). For i = 0 and 1 the angles are -π/32 and +π/32, so the first tooth is centred on the
    // positive x axis.
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = (i - 0.5) * 2.0 * kPi / (teeth * 4);
        const double radius = (i % 4 == 0 || i % 4 == 1) ? 9.0 : 6.8;
        const double x = 10 + radius * std::cos(angle);
        const double y = 10 + radius * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    // A new sub-path keeps the hole from being joined to the rim by a line.
    cairo_new_sub_path(cr);
    // The hole runs in the opposite direction to the rim, so under Cairo's default winding fill
    // rule its inside is left unpainted, while the stroke outlines both edges.
    cairo_arc_negative(cr, 10, 10, 2.8, 0, -2 * kPi);
    cairo_pattern_t* metal = cairo_pattern_create_linear(2, 2, 18, 18);
    AddStop(metal, 0.0, 0xf0f2f6);
    AddStop(metal, 1.0, 0x7a808e);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The stroke cleared the path, so this arc starts fresh: a faint ring around the hole as the
    // hub.
    cairo_arc(cr, 10, 10, 5.2, 0, 2 * kPi);
    SetColour(cr, 0x50545e, 0.6);
    cairo_stroke(cr);
}

// A question mark on a blue disc.
void DrawHelpIcon(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, 10, 10, 8.5, 0, 2 * kPi);
    // The gradient's inner circle sits up and left of the disc centre, at (8, 7), putting the
    // first stop's colour there.
    cairo_pattern_t* disc = cairo_pattern_create_radial(8, 7, 1, 10, 10, 9);
    AddStop(disc, 0.0, 0x7fb2ff);
    AddStop(disc, 1.0, 0x1f4fa8);
    cairo_set_source(cr, disc);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(disc);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    SetColour(cr, 0xffffff);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The hook of the question mark: an arc of radius 3 round (10, 7.6) from just above the left
    // side round to the lower right, then a curve ending in the stem at (10, 12.2).
    cairo_arc(cr, 10, 7.6, 3.0, -kPi * 0.95, kPi * 0.35);
    cairo_curve_to(cr, 11.4, 10.8, 10, 10.8, 10, 12.2);
    cairo_stroke(cr);
    cairo_arc(cr, 10, 15.3, 1.4, 0, 2 * kPi);
    cairo_fill(cr);
}

void DrawSliderTrack(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    // With height 5 a corner radius of 2.5 makes both ends fully round; the gradient runs across
    // the full 256 px width.
    RoundedRectangle(cr, 0, 0, kSliderWidth, kSliderHeight, 2.5);
    cairo_pattern_t* track = cairo_pattern_create_linear(0, 0, kSliderWidth, 0);
    AddStop(track, 0.0, 0x1a2238);
    AddStop(track, 1.0, 0x6a7fb8);
    cairo_set_source(cr, track);
    cairo_fill(cr);
    cairo_pattern_destroy(track);
    // The rim is inset half a pixel so its 1-pixel stroke stays within the 256 by 5 canvas.
    RoundedRectangle(cr, 0.5, 0.5, kSliderWidth - 1, kSliderHeight - 1, 2);
    SetColour(cr, kGold, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void DrawSliderKnob(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    // Inset half a pixel so the 1-pixel outline fits inside the 7 by 13 canvas; the three-stop
    // gradient runs across the width with its middle stop at the centre.
    RoundedRectangle(cr, 0.5, 0.5, kKnobWidth - 1, kKnobHeight - 1, 2);
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0, kKnobWidth, 0);
    AddStop(metal, 0.0, 0xfff4d0);
    AddStop(metal, 0.5, 0xe0c47e);
    AddStop(metal, 1.0, 0x8a6a2a);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    SetColour(cr, 0x2a2010);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void DrawScrollUp(Canvas& canvas) {
    ScrollMark(canvas, true);
}

void DrawScrollDown(Canvas& canvas) {
    ScrollMark(canvas, false);
}

// A golden four-pointed sparkle in a warm halo.
void DrawSuccessParticle(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    // c = 16, the canvas centre; the first glow has radius c so it fades out at the canvas edge.
    const double c = kParticleSize / 2.0;
    Glow(cr, c, c, c, 0xffc850, 0.55);
    // Four curves link the tips at (16, 1), (31, 16), (16, 31) and (1, 16); both control points of
    // each sit 1.5 px from the centre on the diagonal, pulling the sides in so the star has thin
    // concave points.
    cairo_move_to(cr, c, 1);
    cairo_curve_to(cr, c + 1.5, c - 1.5, c + 1.5, c - 1.5, kParticleSize - 1, c);
    cairo_curve_to(cr, c + 1.5, c + 1.5, c + 1.5, c + 1.5, c, kParticleSize - 1);
    cairo_curve_to(cr, c - 1.5, c + 1.5, c - 1.5, c + 1.5, 1, c);
    cairo_curve_to(cr, c - 1.5, c - 1.5, c - 1.5, c - 1.5, c, 1);
    cairo_close_path(cr);
    cairo_pattern_t* star = cairo_pattern_create_radial(c, c, 0, c, c, c);
    AddStop(star, 0.0, 0xffffff);
    AddStop(star, 0.5, 0xfff0b0);
    AddStop(star, 1.0, 0xffb830, 0.6);
    cairo_set_source(cr, star);
    cairo_fill(cr);
    cairo_pattern_destroy(star);
    // A small glow drawn over the star brightens its core.
    Glow(cr, c, c, 5, 0xffffff, 1.0);
}

// A dull violet-grey puff of smoke: the idea fizzles out.
void DrawFailureParticle(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    // Each row is the centre x, centre y and radius of one disc; they overlap around the middle of
    // the 32 px canvas.
    const double puffs[5][3] = {{16, 17, 11}, {11, 13, 7}, {21, 12, 7}, {10, 21, 6}, {22, 21, 6}};
    for (const auto& puff : puffs) {
        cairo_pattern_t* cloud =
            cairo_pattern_create_radial(puff[0], puff[1], 0, puff[0], puff[1], puff[2]);
        // Each disc's gradient reaches opacity 0 at its own radius, so overlapping puffs blend
        // with no hard edge.
        AddStop(cloud, 0.0, 0x8a84a6, 0.55);
        AddStop(cloud, 0.6, 0x5e5a78, 0.35);
        AddStop(cloud, 1.0, 0x3a3850, 0.0);
        cairo_set_source(cr, cloud);
        cairo_arc(cr, puff[0], puff[1], puff[2], 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(cloud);
    }
    SetColour(cr, 0x2c2a3c, 0.7);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A dim cross over the cloud, from 12 to 20 on both axes.
    cairo_move_to(cr, 12, 12);
    cairo_line_to(cr, 20, 20);
    cairo_move_to(cr, 20, 12);
    cairo_line_to(cr, 12, 20);
    cairo_stroke(cr);
}

}  // namespace genimages
