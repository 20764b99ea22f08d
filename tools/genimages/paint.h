#pragma once

#include <cairo.h>

#include <cstdint>

namespace genimages {

// Sets the source to a colour written as 0xRRGGBB with an opacity.
void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0);
// Adds a colour stop written as 0xRRGGBB to a gradient.
void AddStop(cairo_pattern_t* gradient, double offset, std::uint32_t rgb, double alpha = 1.0);
void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
// A soft round glow: the colour at the centre fading to nothing at the radius.
void Glow(cairo_t* cr, double x, double y, double radius, std::uint32_t rgb, double alpha);
// Fills the current path with a vertical gradient between two colours.
void FillVertical(cairo_t* cr, double top, double bottom, std::uint32_t topRgb,
                  std::uint32_t bottomRgb, double alpha = 1.0);

}  // namespace genimages
