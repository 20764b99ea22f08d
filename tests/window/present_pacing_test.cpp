// How the window's presents keep pace with the display on each renderer under Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "kit/sdl/sdl_window.h"
#include "tests/window/kit_window_test.h"

namespace window_test {
namespace {

using kit::sdl::PresentPacing;

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool OpenWindow(kit::sdl::SdlWindow& window) {
    std::string error;
    kit::ScreenSettings settings;
    settings.width = 320;
    settings.height = 240;
    return window.Open(settings, kTestCaption, error);
}

// SDL's software renderer has no vertical sync, whatever its renderer info says: the presents
// are held to the clock, one a 60th of a second.
TEST(PresentPacingTest, TheSoftwareRendererPresentsOnTheClock) {
    kit::sdl::SdlWindow window;
    ASSERT_TRUE(OpenWindow(window));
    ASSERT_EQ(window.pacing(), PresentPacing::kClock);
    constexpr int kPresents = 13;
    const double start = Seconds();
    for (int present = 0; present < kPresents; ++present) {
        ASSERT_EQ(window.Present(), 0);
    }
    // The first present goes out at once; each later one waits for its tick.
    EXPECT_GE(Seconds() - start, (kPresents - 1) / 60.0 - 0.001);
}

// OpenGL over llvmpipe does not take the swap interval, so SDL would only fake vertical sync
// with whole-millisecond sleeps while claiming it; the window uses the clock and leaves SDL's
// fake off. In a process of its own, so that no other test loads OpenGL.
[[noreturn]] void OpenOnOpenGlAndExit() {
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    kit::sdl::SdlWindow window;
    if (!OpenWindow(window)) {
        std::exit(2);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.renderer(), &info);
    const bool openGl = std::string(info.name) == "opengl";
    const bool fakeSyncOff = (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0;
    std::exit(openGl && window.pacing() == PresentPacing::kClock && fakeSyncOff ? 0 : 1);
}

TEST(PresentPacingTest, OpenGlWithoutASwapIntervalPresentsOnTheClock) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenOnOpenGlAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace window_test
