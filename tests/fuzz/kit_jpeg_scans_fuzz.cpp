// Counting the scans of any bytes reads none past them, and stops where it is told.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "kit/sdl/jpeg_scans.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t all =
        kit::sdl::CountJpegScans(bytes, std::numeric_limits<std::size_t>::max());
    const std::size_t limited = kit::sdl::CountJpegScans(bytes, 2);
    if (limited > 3 || limited != std::min<std::size_t>(all, 3)) {
        std::abort();
    }
    return 0;
}
