// Editing JPEG files byte by byte, for the tests and benchmarks of files with many scans.
#pragma once

#include <cstddef>
#include <string>

namespace test_support {

// The JPEG with `count` empty scans before its end: each an AC scan of its first component
// (libjpeg numbers components from 1) that sends no data, under a Huffman table of its own whose
// one code, a single 0 bit, is the end of a block; so the zeros a decoder reads past the data end
// every block. libjpeg decodes such a file, walking every block of the component once a scan.
inline std::string EmptyScansAppended(std::string jpeg, std::size_t count) {
    const std::string endOfImage("\xFF\xD9", 2);
    if (jpeg.ends_with(endOfImage)) {
        jpeg.resize(jpeg.size() - endOfImage.size());
    }
    // Table 3 of the AC class: one code of 1 bit, for the symbol 0x00.
    jpeg +=
        std::string("\xFF\xC4\x00\x14\x13\x01", 6) + std::string(15, '\0') + std::string(1, '\0');
    const std::string emptyScan("\xFF\xDA\x00\x08\x01\x01\x03\x01\x3F\x00", 10);
    jpeg.reserve(jpeg.size() + count * emptyScan.size() + endOfImage.size());
    for (std::size_t i = 0; i < count; ++i) {
        jpeg += emptyScan;
    }
    return jpeg + endOfImage;
}

}  // namespace test_support
