/*
 * Small Cairo helpers shared by the drawing code: colours are 0xRRGGBB integers split into
 * channels from 0 to 1, RoundedRectangle only adds a path, and Glow and FillVertical each create a
 * gradient, fill with it and destroy it. Glow builds and fills its own disc, while FillVertical
 * fills whatever path the caller has built, and both leave the path empty afterwards.
 */
#include "paint.h"

#include <numbers>

namespace genimages {
namespace {

// Picks one 8-bit channel and scales it to 0..1: for 0x336699 a shift of 8 gives 0x66 = 102, so
// 0.4.
double Channel(std::uint32_t rgb, int shift) {
    return ((rgb >> shift) & 0xFF) / 255.0;
}

}  // namespace

void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), alpha);
}

void AddStop(cairo_pattern_t* gradient, double offset, std::uint32_t rgb, double alpha) {
    cairo_pattern_add_color_stop_rgba(gradient, offset, Channel(rgb, 16), Channel(rgb, 8),
                                      Channel(rgb, 0), alpha);
}

// Four quarter arcs run clockwise on screen from the top-right corner; cairo_arc joins each to the
// previous one with a straight line, which gives the straight sides. The new sub-path keeps an
// earlier current point from being joined to the first arc. The radius is used as given.
void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    const double half = std::numbers::pi / 2.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -half, 0.0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0.0, half);
    cairo_arc(cr, x + radius, y + height - radius, radius, half, 2.0 * half);
    cairo_arc(cr, x + radius, y + radius, radius, 2.0 * half, 3.0 * half);
    cairo_close_path(cr);
}

// The middle stop at 35% of the radius already drops to 45% of the opacity, so the light gathers
// at the centre: with alpha 0.25 the colour is 0.25 at the centre, about 0.11 at 35% and 0 at the
// rim.
void Glow(cairo_t* cr, double x, double y, double radius, std::uint32_t rgb, double alpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0.0, x, y, radius);
    AddStop(glow, 0.0, rgb, alpha);
    AddStop(glow, 0.35, rgb, alpha * 0.45);
    AddStop(glow, 1.0, rgb, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void FillVertical(cairo_t* cr, double top, double bottom, std::uint32_t topRgb,
                  std::uint32_t bottomRgb, double alpha) {
    // Only the y range matters for a vertical line gradient; outside top..bottom Cairo's default
    // padding repeats the end colours.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, top, 0.0, bottom);
    AddStop(gradient, 0.0, topRgb, alpha);
    AddStop(gradient, 1.0, bottomRgb, alpha);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace genimages
