#include "kit/sdl/sdl_window.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "kit/log.h"
#include "kit/sdl/renderer_choice.h"

namespace kit::sdl {
namespace {

// For start-up figures taken without polling the window: the wall clock of the first present, in
// nanoseconds, to the file named by QUENMOOR_FIRST_PRESENT_FILE.
void NoteFirstPresent() {
    const char* name = getenv("QUENMOOR_FIRST_PRESENT_FILE");
    if (name == nullptr || *name == '\0') {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (std::FILE* file = std::fopen(name, "w"); file != nullptr) {
        std::fprintf(file, "%lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
}

// Drivers with no display behind them: nothing to keep pace with, and tests on them must not wait.
bool IsHeadless(std::string_view videoDriver) {
    constexpr std::array<std::string_view, 3> kHeadless{"dummy", "evdev", "offscreen"};
    return std::find(kHeadless.begin(), kHeadless.end(), videoDriver) != kHeadless.end();
}

// The desktop's refresh rate where the display says it, so that vertical sync paces the game
// only where it refreshes as often as the game asks for.
bool RefreshesAt(SDL_Window* window, int frameRate) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) != 0 ||
        mode.refresh_rate == 0) {
        return true;
    }
    return std::abs(mode.refresh_rate - frameRate) <= 1;
}

std::string Describe(PresentPacing pacing, bool lateSwapsTear, int frameRate) {
    switch (pacing) {
        case PresentPacing::kVsync:
            return lateSwapsTear
                       ? "presents wait for vertical sync, a late one tears (swap interval -1)"
                       : "presents wait for vertical sync (swap interval 1)";
        case PresentPacing::kClock:
            return "presents held to a clock at " + std::to_string(frameRate) +
                   " a second, a late one at once";
        case PresentPacing::kImmediate:
            break;
    }
    return "presents at once (no display)";
}

}  // namespace

bool SdlWindow::Open(const ScreenSettings& settings, const std::string& titleUtf8,
                     std::string& error) {
    Close();
    // Textures take the quality hint when they are made. Vertical sync is asked for once the
    // renderer is known (ChoosePacing): asked for here, SDL would fake it where it has none.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // A software renderer chosen through SDL_RENDER_DRIVER presents straight to the window:
    // through a texture it would load and start the whole OpenGL stack only to copy its picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    width_ = settings.width > 0 ? settings.width : 800;
    height_ = settings.height > 0 ? settings.height : 600;
    RendererChoice choice = RendererChoice::Plan();
    // Shown once its renderer is made: were the renderer to remake the window, a first one
    // would be mapped and destroyed.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | choice.WindowFlags();
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (!settings.windowed) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(titleUtf8.c_str(), settings.x, settings.y, width_, height_, flags);
    if (window_ == nullptr) {
        error = SDL_GetError();
        Close();
        return false;
    }
    renderer_ = choice.Create(window_, error);
    if (renderer_ == nullptr) {
        Close();
        return false;
    }
    const int frameRate = settings.refreshRate > 0 ? settings.refreshRate : 60;
    pacing_ = ChoosePacing(frameRate);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log(std::string("renderer ") + info.name + ": " + choice.reason() + "; " +
        Describe(pacing_, lateSwapsTear_, frameRate));
    SDL_ShowWindow(window_);
    presented_ = false;
    scalePicture_ = settings.scalePicture;
    ScalePicture();
    closed_ = false;
    wheel_ = 0;
    buttons_.Clear();
    return true;
}

// SDL's renderer info cannot tell: the software renderer claims vertical sync even unasked, and
// where a renderer has none SDL fakes it by sleeping whole milliseconds (16 for 60 Hz, which
// keeps the game's once-a-second hitch) and claims it too. Only an OpenGL renderer can sync, and
// only where its driver takes the swap interval, which is read back (llvmpipe under Xvfb does
// not take it). Where the driver offers it, a swap that misses its refresh goes out at once and
// tears, rather than wait a whole refresh more and halve the rate of frames a little too long.
PresentPacing SdlWindow::ChoosePacing(int frameRate) {
    lateSwapsTear_ = false;
    if (IsHeadless(SDL_GetCurrentVideoDriver())) {
        return PresentPacing::kImmediate;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    if (std::string_view(info.name).starts_with("opengl") && RefreshesAt(window_, frameRate) &&
        SDL_RenderSetVSync(renderer_, 1) == 0 && SDL_GL_GetSwapInterval() > 0) {
        lateSwapsTear_ = SDL_GL_SetSwapInterval(-1) == 0;
        return PresentPacing::kVsync;
    }
    SDL_RenderSetVSync(renderer_, 0);
    clock_ = PresentClock(frameRate);
    return PresentPacing::kClock;
}

// Scaled, the picture fills the window as far as its shape allows (letterboxed); unscaled, it
// stays at its own size in the top left corner.
void SdlWindow::ScalePicture() const {
    if (scalePicture_) {
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
    }
}

void SdlWindow::Close() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

bool SdlWindow::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    closed_ = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                TakeButton(event.button);
                break;
            case SDL_MOUSEWHEEL:
                wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                          : event.wheel.y;
                break;
            default:
                break;
        }
    }
    return !closed_ && IsOpen();
}

int SdlWindow::Clear(const KitRect* area) {
    if (!IsOpen()) {
        return -1;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (area == nullptr) {
        return SDL_RenderClear(renderer_) == 0 ? 0 : -1;
    }
    const SDL_Rect rect{area->left, area->top, area->right - area->left, area->bottom - area->top};
    return SDL_RenderFillRect(renderer_, &rect) == 0 ? 0 : -1;
}

int SdlWindow::Present() {
    if (!IsOpen()) {
        return -1;
    }
    if (pacing_ == PresentPacing::kClock) {
        clock_.Wait();
    }
    SDL_RenderPresent(renderer_);
    if (!presented_) {
        presented_ = true;
        NoteFirstPresent();
    }
    return 0;
}

void SdlWindow::MousePosition(int* x, int* y) const {
    int windowX = 0;
    int windowY = 0;
    float pictureX = 0;
    float pictureY = 0;
    if (IsOpen()) {
        SDL_GetMouseState(&windowX, &windowY);
        SDL_RenderWindowToLogical(renderer_, windowX, windowY, &pictureX, &pictureY);
    }
    // The letterbox bars lie outside the picture; the pointer there reads as its nearest edge.
    if (x != nullptr) {
        *x = std::clamp(static_cast<int>(pictureX), 0, std::max(width_ - 1, 0));
    }
    if (y != nullptr) {
        *y = std::clamp(static_cast<int>(pictureY), 0, std::max(height_ - 1, 0));
    }
}

void SdlWindow::TakeButton(const SDL_MouseButtonEvent& event) {
    int button = 0;
    switch (event.button) {
        case SDL_BUTTON_LEFT:
            button = kMouseLeft;
            break;
        case SDL_BUTTON_RIGHT:
            button = kMouseRight;
            break;
        case SDL_BUTTON_MIDDLE:
            button = kMouseMiddle;
            break;
        default:
            return;
    }
    if (event.state == SDL_PRESSED) {
        buttons_.Press(button);
    } else {
        buttons_.Release(button);
    }
}

int SdlWindow::MouseButtons() {
    return IsOpen() ? buttons_.Read() : 0;
}

int SdlWindow::TakeWheel(bool consume) {
    const int notches = wheel_;
    if (consume) {
        wheel_ = 0;
    }
    return notches;
}

Picture SdlWindow::ReadPicture() const {
    Picture picture;
    if (!IsOpen() || SDL_GetRendererOutputSize(renderer_, &picture.width, &picture.height) != 0) {
        return {};
    }
    const SDL_Rect whole{0, 0, picture.width, picture.height};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    // Read in the window's own pixels: the picture's scaling is off for the read.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    const int status = SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888,
                                            picture.pixels.data(), picture.width * 4);
    ScalePicture();
    return status == 0 ? picture : Picture{};
}

}  // namespace kit::sdl
