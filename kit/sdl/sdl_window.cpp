#include "kit/sdl/sdl_window.h"

#include <algorithm>

namespace kit::sdl {

bool SdlWindow::Open(const ScreenSettings& settings, const std::string& titleUtf8,
                     std::string& error) {
    Close();
    // Textures take the quality hint when they are made; vsync would block on headless drivers
    // and the game paces its own frames.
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
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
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
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        error = SDL_GetError();
        Close();
        return false;
    }
    scalePicture_ = settings.scalePicture;
    ScalePicture();
    closed_ = false;
    wheel_ = 0;
    buttons_.Clear();
    return true;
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
    SDL_RenderPresent(renderer_);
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
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // Read in the window's own pixels: the picture's scaling is off for the read.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    const int status = SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888,
                                            picture.pixels.data(), picture.width * 4);
    ScalePicture();
    return status == 0 ? picture : Picture{};
}

}  // namespace kit::sdl
