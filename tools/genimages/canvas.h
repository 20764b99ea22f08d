#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace genimages {

// A straight (not premultiplied) colour with its opacity, each from 0 to 1.
struct Rgba {
    double r;
    double g;
    double b;
    double a;
};

// A Cairo image surface with its drawing context, released together.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Context() const { return cr_; }

    // Writes the surface with its transparency as PNG, or flattened as JPEG of a quality
    // from 1 to 100. Both throw std::runtime_error when the file cannot be written.
    void SavePng(const std::string& path) const;
    // Paints every pixel over what is there with the colour the function gives for it.
    void BlendEach(const std::function<Rgba(int x, int y)>& colourAt);
    void SaveJpeg(const std::string& path, int quality) const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace genimages
