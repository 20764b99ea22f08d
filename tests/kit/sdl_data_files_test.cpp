// The SDL backend (dummy drivers) refuses a named pipe in place of an image, sound or font file
// at once, as a missing file, instead of waiting for a writer that never comes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "kit/sdl/sdl_backend.h"
#include "tests/support/fake_kit.h"

namespace {

class SdlDataFilesTest : public FakeKitTest {};

TEST_F(SdlDataFilesTest, ANamedPipeIsRefusedAsAMissingFile) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* name : {"pipe.png", "pipe.jpg", "pipe.ogg", "pipe.ttf"}) {
        ASSERT_EQ(mkfifo(name, 0600), 0) << name;
    }
    kit::sdl::SdlBackend backend(kit::sdl::SdlBackend::Options{.useAudioDevice = false});
    kit::ScreenSettings settings;
    settings.title = "QuenmoorDataFiles" + std::to_string(getpid());
    ASSERT_EQ(backend.Startup(settings), 0);

    EXPECT_EQ(backend.LoadImage("pipe.png"), -1);
    EXPECT_EQ(backend.LoadImage("pipe.jpg"), -1);
    EXPECT_EQ(backend.LoadSound("pipe.ogg"), -1);
    EXPECT_EQ(backend.AddFontFile("pipe.ttf"), 0);
    backend.Shutdown();
}

// SDL_image reads on past the end of a PNG as if the last chunk came again: a file cut after an
// ancillary chunk had the decoder loop for ever.
TEST_F(SdlDataFilesTest, APngCutShortIsRefusedWithoutDecoding) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x07\0\0\0\x0d\x08\x06\0\0\0", 29);
    png += std::string("\x65\xc9\x74\xb5", 4);  // the header's checksum
    png += std::string(
               "\0\0\0\x55"
               "bKGD",
               8) +
           std::string(85, '\x11');  // no checksum, no end
    std::ofstream("cut.png", std::ios::binary) << png;
    kit::sdl::SdlBackend backend(kit::sdl::SdlBackend::Options{.useAudioDevice = false});
    kit::ScreenSettings settings;
    settings.title = "QuenmoorCutPng" + std::to_string(getpid());
    ASSERT_EQ(backend.Startup(settings), 0);
    EXPECT_EQ(backend.LoadImage("cut.png"), -1);
    backend.Shutdown();
}

}  // namespace
