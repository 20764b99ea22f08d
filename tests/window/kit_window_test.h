// Base fixture of the tests that run the SDL backend in a real window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kit/sdl/sdl_backend.h"
#include "tests/window/temp_folder.h"

namespace window_test {

// The caption of the tests' windows; the game's own caption is left to the game.
inline constexpr const char* kTestCaption = "QuenmoorWindowTest";

// An RGB colour as read back from the picture.
struct Rgb {
    int r, g, b;
};

// Runs each test in a fresh temporary folder with the kit log on and a started SDL backend
// (an 800 by 600 resizable window, picture scaled) installed as the kit's backend.
class KitWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The backend's options; a test that mixes by hand turns the audio device off.
    virtual kit::sdl::SdlBackend::Options Options() const { return {}; }

    kit::sdl::SdlBackend& backend() { return *backend_; }
    // The picture drawn so far, at (x, y).
    Rgb PixelAt(int x, int y) const;
    // What the kit has written to Log.txt.
    std::string LogText() const;

  private:
    std::unique_ptr<TempFolder> folder_;
    kit::sdl::SdlBackend* backend_ = nullptr;
};

// Starts the kit with the test caption and the settings the game uses.
int StartKit();

}  // namespace window_test
