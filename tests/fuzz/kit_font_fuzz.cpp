// A font file of any bytes, registered with the kit's font catalog, never crashes or hangs; the
// faces it adds can be found by their family names and go away with the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/sdl/font_catalog.h"

namespace {

const std::string& InputPath() {
    static const std::string path = [] {
        std::atexit([] { std::remove(InputPath().c_str()); });
        return "/tmp/quenmoor-font-fuzz-" + std::to_string(getpid()) + ".ttf";
    }();
    return path;
}

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kit::sdl::FontCatalog catalog;
    const std::string& path = InputPath();
    WriteInput(path, data, size);
    const int faces = catalog.Register(path);
    if (faces < 0) {
        std::abort();
    }
    catalog.Find("IPAex明朝");
    if (catalog.Unregister(path) != (faces > 0)) {
        std::abort();
    }
    return 0;
}
