/*
 * Holds a cairo ARGB32 surface and its context, lets callers blend a colour computed per pixel
 * straight into the surface's memory, and writes the image out as PNG through cairo or as JPEG
 * through libjpeg. Path drawing and BlendEach can be interleaved freely. BlendEach flushes cairo
 * before touching pixels and marks the surface dirty after, and both savers flush first, so
 * pending drawing is in memory whenever pixels are read.
 */
#include "canvas.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace genimages {
namespace {

// Deleter for unique_ptr, so that the file is closed on every way out of SaveJpeg, including a
// throw.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Owns a libjpeg compressor; libjpeg's default error handler ends the process on failure.
class JpegCompressor {
  public:
    JpegCompressor() {
        // The error manager must be attached before jpeg_create_compress, which can already report
        // through it.
        info_.err = jpeg_std_error(&errors_);
        jpeg_create_compress(&info_);
    }
    ~JpegCompressor() { jpeg_destroy_compress(&info_); }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;

    // Lets callers set compressor fields as jpeg->field.
    jpeg_compress_struct* operator->() { return &info_; }
    jpeg_compress_struct* Get() { return &info_; }

  private:
    jpeg_error_mgr errors_{};
    jpeg_compress_struct info_{};
};

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // cairo_create on a surface that failed gives a context in an error state, so this one check
    // covers both objects.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot create a drawing surface");
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::SavePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Pixels are premultiplied, so composing a straight colour c with alpha a over them is c * 255 * a
// + old * (1 - a), applied per channel. A pixel whose alpha is zero or below is skipped.
void Canvas::BlendEach(const std::function<Rgba(int x, int y)>& colourAt) {
    cairo_surface_flush(surface_);
    unsigned char* pixels = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        // Rows can be padded, so each row is found through the stride rather than width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
        for (int x = 0; x < width_; ++x) {
            const Rgba c = colourAt(x, y);
            const double a = std::clamp(c.a, 0.0, 1.0);
            if (a <= 0.0) {
                continue;
            }
            const std::uint32_t old = row[x];
            auto mix = [a](std::uint32_t under, double over) {
                // For a = 0.5, over = 1.0 and under = 100: 127.5 + 50 = 177.5, which rounds to
                // 178.
                const double value = std::clamp(over, 0.0, 1.0) * 255.0 * a + under * (1.0 - a);
                return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 255.0)));
            };
            // Alpha composes as fully opaque over the old alpha, so an opaque pixel stays at 255.
            const std::uint32_t alpha = mix(old >> 24, 1.0);
            const std::uint32_t red = mix((old >> 16) & 0xFF, c.r);
            const std::uint32_t green = mix((old >> 8) & 0xFF, c.g);
            const std::uint32_t blue = mix(old & 0xFF, c.b);
            row[x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::SaveJpeg(const std::string& path, int quality) const {
    cairo_surface_flush(surface_);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot create " + path);
    }
    // Declared after the file, so the compressor is destroyed before the file is closed.
    JpegCompressor jpeg;
    jpeg_stdio_dest(jpeg.Get(), file.get());
    jpeg->image_width = static_cast<JDIMENSION>(width_);
    jpeg->image_height = static_cast<JDIMENSION>(height_);
    jpeg->input_components = 3;
    jpeg->in_color_space = JCS_RGB;
    jpeg_set_defaults(jpeg.Get());
    jpeg_set_quality(jpeg.Get(), quality, TRUE);
    jpeg->optimize_coding = TRUE;
    jpeg_start_compress(jpeg.Get(), TRUE);

    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // One reused scanline of packed RGB triplets; the alpha byte is dropped.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width_) * 3);
    // next_scanline advances by one with each jpeg_write_scanlines call, which ends the loop after
    // the last row.
    while (jpeg->next_scanline < jpeg->image_height) {
        const auto* source =
            reinterpret_cast<const std::uint32_t*>(pixels + jpeg->next_scanline * stride);
        // Premultiplied ARGB over black is the colour itself, so opaque art needs no undo.
        for (int x = 0; x < width_; ++x) {
            row[x * 3 + 0] = static_cast<JSAMPLE>((source[x] >> 16) & 0xFF);
            row[x * 3 + 1] = static_cast<JSAMPLE>((source[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<JSAMPLE>(source[x] & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(jpeg.Get(), rows, 1);
    }
    jpeg_finish_compress(jpeg.Get());
    // jpeg_finish_compress writes through stdio's buffer, so a write error can first show up here.
    // The file is closed when file leaves scope.
    if (std::fflush(file.get()) != 0) {
        throw std::runtime_error("writing " + path + " failed");
    }
}

}  // namespace genimages
