/*
 * Checks how the kit picks its SDL renderer: an asked-for driver is kept, the software renderer is
 * chosen without a GPU device, and OpenGL is dropped when its GL_RENDERER names a software
 * rasteriser. The start-up cases run in death-test child processes, because whether OpenGL was
 * loaded is read from the process's own memory maps, and an earlier window in the same process
 * could already have loaded it. Each child exits 0 only when every check holds. The name tests
 * call RendererChoice's static helpers directly on strings and on fake device folders.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/log.h"
#include "kit/sdl/renderer_choice.h"
#include "kit/sdl/sdl_backend.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/temp_folder.h"
#include "tests/window/test_media.h"

namespace window_test {
namespace {

using kit::sdl::RendererChoice;

bool OpenGlIsLoaded() {
    // /proc/self/maps lists the shared objects mapped into this process; libGLX or a DRI driver
    // file ending in _dri.so shows that OpenGL was loaded.
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    const std::string mapped = text.str();
    return mapped.find("libGLX") != std::string::npos ||
           mapped.find("_dri.so") != std::string::npos;
}

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // A null name gives an empty string, so comparing it with a renderer name fails rather than
    // dereferencing null.
    return info.name != nullptr ? info.name : "";
}

// Death tests run in a process of their own, so that no earlier window has loaded OpenGL.
class RendererChoiceTest : public ::testing::Test {
  protected:
    // The threadsafe style re-runs the test binary for each death test, so the child starts
    // without any renderer loaded.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Starts the kit as the game does with SDL_RENDER_DRIVER as given (unset when null); exits 0 when
// it presented on the expected renderer, OpenGL loaded or not as expected, the log saying why.
[[noreturn]] void StartAndExit(const char* asked, const std::string& expectedRenderer,
                               bool expectOpenGl, const std::string& expectedReason) {
    // The variable is set or cleared before the backend starts, so SDL sees it when the renderer
    // is created.
    if (asked != nullptr) {
        setenv("SDL_RENDER_DRIVER", asked, 1);
    } else {
        unsetenv("SDL_RENDER_DRIVER");
    }
    // The kit itself, not the test's environment, is to keep the window's picture off OpenGL.
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    kit::SetLogEnabled(true);
    // With the audio device off, the child needs no sound output.
    kit::sdl::SdlBackend backend(kit::sdl::SdlBackend::Options{.useAudioDevice = false});
    kit::ScreenSettings settings;
    settings.title = kTestCaption;
    settings.scalePicture = true;
    if (backend.Startup(settings) != 0) {
        std::exit(2);
    }
    const std::string renderer = RendererName(backend.window().renderer());
    // The && skips Present if Clear fails; both must return 0.
    const bool presented = backend.Clear(nullptr) == 0 && backend.Present() == 0;
    const bool openGl = OpenGlIsLoaded();
    backend.Shutdown();
    const std::string log = ReadBytes("Log.txt");
    // The log must contain, for example, "renderer software: no GPU device".
    const bool logged =
        log.find("renderer " + expectedRenderer + ": " + expectedReason) != std::string::npos;
    std::exit(renderer == expectedRenderer && presented && openGl == expectOpenGl && logged ? 0
                                                                                            : 1);
}

TEST_F(RendererChoiceTest, SoftwareRendererAskedForLeavesOpenGlUnloaded) {
    TempFolder folder;
    EXPECT_EXIT(StartAndExit("software", "software", false, "SDL_RENDER_DRIVER asks for software"),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(RendererChoiceTest, OpenGlAskedForIsKeptEvenOnASoftwareRasteriser) {
    TempFolder folder;
    EXPECT_EXIT(StartAndExit("opengl", "opengl", true, "SDL_RENDER_DRIVER asks for opengl"),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(RendererChoiceTest, WithoutAGpuDeviceTheSoftwareRendererIsChosenWithoutStartingOpenGl) {
    // With real GPU nodes under /dev the choice would go another way, so the test is skipped.
    if (RendererChoice::HasGpuDevice("/dev")) {
        GTEST_SKIP() << "this machine has a GPU device";
    }
    TempFolder folder;
    EXPECT_EXIT(StartAndExit(nullptr, "software", false, "no GPU device"),
                ::testing::ExitedWithCode(0), "");
}

// Under Xvfb OpenGL always runs on a software rasteriser: with a GPU device present the choice
// starts OpenGL, reads its GL_RENDERER and falls back to the software renderer.
[[noreturn]] void ChooseWithAGpuDeviceAndExit(const std::filesystem::path& devices) {
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    // The hint value "0" keeps SDL from accelerating the window surface itself, so only
    // RendererChoice decides whether OpenGL starts.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::exit(2);
    }
    // The plan is made from the device folder before the window exists; its WindowFlags are used
    // to create the window, and Create then makes the renderer.
    RendererChoice choice = RendererChoice::Plan(devices);
    SDL_Window* window = SDL_CreateWindow(kTestCaption, 0, 0, 320, 240, choice.WindowFlags());
    std::string error;
    SDL_Renderer* renderer = window != nullptr ? choice.Create(window, error) : nullptr;
    if (renderer == nullptr) {
        // Exit code 3 separates a failed window or renderer from code 2, a failed video start.
        std::exit(3);
    }
    const bool software = RendererName(renderer) == "software";
    const bool presented = SDL_RenderClear(renderer) == 0;
    SDL_RenderPresent(renderer);
    // The reason must mention a software rasteriser and must itself be recognised as one by
    // IsSoftwareRasteriser.
    const bool explained = choice.reason().find("a software rasteriser") != std::string::npos &&
                           RendererChoice::IsSoftwareRasteriser(choice.reason());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::exit(software && presented && explained ? 0 : 1);
}

TEST_F(RendererChoiceTest, OpenGlOnASoftwareRasteriserGivesWayToTheSoftwareRenderer) {
    TempFolder folder;
    // A fake device folder holding dri/renderD128 makes HasGpuDevice find a GPU device on any
    // machine.
    std::filesystem::create_directories(folder.path() / "dri");
    std::ofstream(folder.path() / "dri" / "renderD128").put('\0');
    EXPECT_EXIT(ChooseWithAGpuDeviceAndExit(folder.path()), ::testing::ExitedWithCode(0), "");
}

TEST(RendererChoiceNamesTest, SoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // An empty GL_RENDERER string is not taken as a software rasteriser.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RendererChoice::IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

TEST(RendererChoiceNamesTest, GpuDevicesAreDrmNodesOrNvidiasControlDevice) {
    TempFolder folder;
    const std::filesystem::path devices = folder.path();
    EXPECT_FALSE(RendererChoice::HasGpuDevice(devices)) << "no dri folder";
    // A dri folder holding only the by-path subfolder does not count as a GPU device.
    std::filesystem::create_directories(devices / "dri" / "by-path");
    EXPECT_FALSE(RendererChoice::HasGpuDevice(devices)) << "an empty dri folder";
    // Each device file gets a folder of its own, so one earlier file cannot make a later check
    // pass.
    for (const char* device : {"dri/card0", "dri/renderD128", "nvidiactl"}) {
        TempFolder other;
        std::filesystem::create_directories(other.path() / "dri");
        std::ofstream(other.path() / device).put('\0');
        EXPECT_TRUE(RendererChoice::HasGpuDevice(other.path())) << device;
    }
}

}  // namespace
}  // namespace window_test
