// JPEG files written with libjpeg itself, baseline or progressive, for the tests that need what
// SDL_image cannot write: progressive scans, restart markers, comments.
#pragma once

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct JpegOptions {
    int width = 64;
    int height = 64;
    int components = 3;  // 1 grey, 3 colour
    int quality = 90;
    bool progressive = false;
    int restartRows = 0;  // a restart marker every so many rows of blocks; 0 for none
    std::string comment;  // written as a comment segment when not empty
};

// A sample of a pixel: (x, y, component) to 0..255.
using SampleRule = std::function<std::uint8_t(int x, int y, int component)>;

inline std::string WriteJpeg(const JpegOptions& options, const SampleRule& sample) {
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(options.width);
    compress.image_height = static_cast<JDIMENSION>(options.height);
    compress.input_components = options.components;
    compress.in_color_space = options.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, options.quality, TRUE);
    if (options.progressive) {
        jpeg_simple_progression(&compress);
    }
    compress.restart_in_rows = options.restartRows;
    jpeg_start_compress(&compress, TRUE);
    if (!options.comment.empty()) {
        jpeg_write_marker(&compress, JPEG_COM,
                          reinterpret_cast<const JOCTET*>(options.comment.data()),
                          static_cast<unsigned>(options.comment.size()));
    }
    std::vector<JSAMPLE> row(static_cast<std::size_t>(options.width * options.components));
    while (compress.next_scanline < compress.image_height) {
        const int y = static_cast<int>(compress.next_scanline);
        for (int x = 0; x < options.width; ++x) {
            for (int c = 0; c < options.components; ++c) {
                row[static_cast<std::size_t>(x * options.components + c)] = sample(x, y, c);
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&compress);
    std::free(buffer);
    return bytes;
}

}  // namespace test_support
