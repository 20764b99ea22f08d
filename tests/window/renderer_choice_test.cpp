#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/sdl/sdl_backend.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/temp_folder.h"

namespace window_test {
namespace {

bool OpenGlIsLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    const std::string mapped = text.str();
    return mapped.find("libGLX") != std::string::npos ||
           mapped.find("_dri.so") != std::string::npos;
}

// 0 when the kit started on the software renderer, presented, and left OpenGL unloaded.
int StartOnTheSoftwareRenderer() {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The kit itself, not the test's environment, is to keep the window's picture off OpenGL.
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    kit::sdl::SdlBackend backend(kit::sdl::SdlBackend::Options{.useAudioDevice = false});
    kit::ScreenSettings settings;
    settings.title = kTestCaption;
    settings.scalePicture = true;
    if (backend.Startup(settings) != 0) {
        return 2;
    }
    SDL_RendererInfo renderer{};
    SDL_GetRendererInfo(backend.window().renderer(), &renderer);
    const bool software = std::string(renderer.name) == "software";
    const bool presented = backend.Clear(nullptr) == 0 && backend.Present() == 0;
    const bool withoutOpenGl = !OpenGlIsLoaded();
    backend.Shutdown();
    return software && presented && withoutOpenGl ? 0 : 1;
}

TEST(RendererChoiceTest, SoftwareRendererAskedForLeavesOpenGlUnloaded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    // In a process of its own, so that no earlier window has loaded OpenGL already.
    EXPECT_EXIT(std::exit(StartOnTheSoftwareRenderer()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace window_test
