/*
 * Sets up and tears down a started kit around each window test. SetUp makes a temporary folder,
 * resets the kit's settings, installs a fresh SDL backend while keeping a raw pointer to it,
 * starts the kit and clears the back buffer. TearDown undoes these steps in roughly the reverse
 * order. PixelAt and LogText read back what the kit drew and logged.
 */
#include "tests/window/kit_window_test.h"

#include "kit/kit.h"
#include "kit/log.h"
#include "tests/window/test_media.h"

namespace window_test {

int StartKit() {
    ChangeWindowMode(1);
    ConfigureScreenMode(800, 600, 32, 60);
    PlaceWindowAt(0, 0);
    EnableKitLog(1);
    SetWindowTitle(kTestCaption);
    AllowWindowResize(1, 1);
    return StartupKit();
}

void KitWindowTest::SetUp() {
    folder_ = std::make_unique<TempFolder>();
    kit::ResetKitSettings();
    auto backend = std::make_unique<kit::sdl::SdlBackend>(Options());
    // The raw pointer is taken before ownership moves into the kit; it stays usable only until
    // TearDown installs nullptr in its place.
    backend_ = backend.get();
    kit::InstallBackend(std::move(backend));
    // On failure the kit's own log is printed to show why start-up failed.
    ASSERT_EQ(StartKit(), 0) << LogText();
    ASSERT_EQ(SelectDrawTarget(kBackBuffer), 0);
    ASSERT_EQ(ClearDrawTarget(nullptr), 0);
}

void KitWindowTest::TearDown() {
    ShutdownKit();
    kit::InstallBackend(nullptr);
    kit::ResetKitSettings();
    folder_.reset();
}

Rgb KitWindowTest::PixelAt(int x, int y) const {
    const kit::sdl::Picture picture = backend_->window().ReadPicture();
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
        ADD_FAILURE() << "the picture cannot be read at " << x << ", " << y;
        return {-1, -1, -1};
    }
    // Pixels are row-major with picture.width per row; the shifts read each as 0xRRGGBB, so
    // 0x00FF8000 gives {255, 128, 0}.
    const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
    return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

std::string KitWindowTest::LogText() const {
    return ReadBytes("Log.txt");
}

}  // namespace window_test
