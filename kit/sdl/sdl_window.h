// The game's one window and renderer: picture scaling, message pump, mouse state.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/mouse_button_queue.h"
#include "kit/sdl/present_clock.h"

namespace kit::sdl {

// Pixels read back from the window, 0xAARRGGBB row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// How a present keeps pace: by the renderer's vertical sync, by a clock at the frame rate the game
// asks for where the renderer has none (PresentClock), or not at all where there is no display.
enum class PresentPacing { kVsync, kClock, kImmediate };

// The game's one window and its renderer: the fixed-size picture scaled into the window, the
// message pump, and the mouse in picture coordinates.
class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video and shows the window; false with the reason in error.
    bool Open(const ScreenSettings& settings, const std::string& titleUtf8, std::string& error);
    void Close();
    bool IsOpen() const { return renderer_ != nullptr; }

    // Handles pending events; false once the window has been closed.
    bool Pump();
    int Clear(const KitRect* area);
    // Shows the picture, as the pacing holds it.
    int Present();
    PresentPacing pacing() const { return pacing_; }

    void MousePosition(int* x, int* y) const;
    // The buttons, one press or release more each read (see MouseButtonQueue).
    int MouseButtons();
    int TakeWheel(bool consume);

    // What has been drawn so far, in the window's own pixels (the picture itself while the
    // window has the picture's size); empty when it cannot be read.
    Picture ReadPicture() const;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void ScalePicture() const;
    PresentPacing ChoosePacing(int frameRate);
    void TakeButton(const SDL_MouseButtonEvent& event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int wheel_ = 0;
    MouseButtonQueue buttons_;
    PresentPacing pacing_ = PresentPacing::kImmediate;
    bool lateSwapsTear_ = false;
    PresentClock clock_{60};
    bool scalePicture_ = false;
    bool closed_ = false;
    bool videoStarted_ = false;
    bool presented_ = false;
};

}  // namespace kit::sdl
