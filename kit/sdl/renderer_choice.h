// Which of SDL's renderers the game's window gets.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace kit::sdl {

// Which of SDL's renderers the game's window gets. OpenGL on a software rasteriser (a machine
// without a GPU) costs several times SDL's own software renderer in start-up, CPU and memory, so
// the software renderer is taken there; SDL_RENDER_DRIVER still forces either.
class RendererChoice {
  public:
    // Decided before the window is made: an OpenGL renderer on a window made without OpenGL
    // would have SDL map, destroy and remake the window.
    static RendererChoice Plan(const std::filesystem::path& devices = "/dev");

    Uint32 WindowFlags() const { return openGlWindow_ ? SDL_WINDOW_OPENGL : 0; }

    // The renderer, or null with SDL's reason in error; reason() then says why it was chosen.
    SDL_Renderer* Create(SDL_Window* window, std::string& error);
    const std::string& reason() const { return reason_; }

    // GL_RENDERER of an OpenGL renderer's context; empty for any other renderer.
    static std::string OpenGlRendererName(SDL_Renderer* renderer);
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    // A GPU the OpenGL drivers could use: a DRM device or NVIDIA's control device.
    static bool HasGpuDevice(const std::filesystem::path& devices);

  private:
    enum class Kind { kAsAsked, kSoftware, kOpenGlUnlessSoftwareRasteriser };

    RendererChoice(Kind kind, bool openGlWindow, std::string reason)
        : kind_(kind), openGlWindow_(openGlWindow), reason_(std::move(reason)) {}

    Kind kind_;
    bool openGlWindow_;
    std::string reason_;
};

}  // namespace kit::sdl
