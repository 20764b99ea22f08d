/*
 * Chooses and creates the SDL renderer for the game's window. Plan runs before the window exists
 * and fixes the kind of renderer and whether the window needs the OpenGL flag. Create then makes
 * the renderer. For the default OpenGL choice, it reads GL_RENDERER back through glGetString, and
 * if a software rasteriser answers, swaps in SDL's software renderer on the same window and
 * rewrites the reason.
 */
#include "kit/sdl/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace kit::sdl {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in the GL headers

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

int SoftwareDriverIndex() {
    for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(index, &info) == 0 &&
            std::string_view(info.name) == "software") {
            return index;
        }
    }
    // SDL_CreateRenderer takes -1 as its own first choice.
    return -1;
}

bool IsOpenGlDriver(std::string_view name) {
    // The prefix matches every OpenGL variant SDL names, such as "opengl" and "opengles2".
    return name.starts_with("opengl");
}

}  // namespace

RendererChoice RendererChoice::Plan(const std::filesystem::path& devices) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked != nullptr && *asked != '\0') {
        // The hint is lowered before the prefix test, so "OpenGL" still gets an OpenGL-capable
        // window.
        return {Kind::kAsAsked, IsOpenGlDriver(Lower(asked)),
                std::string("SDL_RENDER_DRIVER asks for ") + asked};
    }
    if (!HasGpuDevice(devices)) {
        return {Kind::kSoftware, false, "no GPU device: OpenGL would run on a software rasteriser"};
    }
    return {Kind::kOpenGlUnlessSoftwareRasteriser, true, "SDL's first choice"};
}

SDL_Renderer* RendererChoice::Create(SDL_Window* window, std::string& error) {
    SDL_Renderer* renderer = nullptr;
    if (kind_ == Kind::kSoftware) {
        renderer = SDL_CreateRenderer(window, SoftwareDriverIndex(), 0);
    } else {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer != nullptr && kind_ == Kind::kOpenGlUnlessSoftwareRasteriser) {
        const std::string glRenderer = OpenGlRendererName(renderer);
        if (IsSoftwareRasteriser(glRenderer)) {
            SDL_DestroyRenderer(renderer);
            // Same window: it was made with the OpenGL flag, but the software renderer does not
            // need it.
            renderer = SDL_CreateRenderer(window, SoftwareDriverIndex(), 0);
            reason_ = "OpenGL runs on " + glRenderer + ", a software rasteriser";
        }
    }
    if (renderer == nullptr) {
        error = SDL_GetError();
    }
    return renderer;
}

std::string RendererChoice::OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !IsOpenGlDriver(info.name)) {
        // An empty name matches no software rasteriser, so an unreadable name keeps the OpenGL
        // renderer.
        return "";
    }
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 5> kSoftwareNames{"llvmpipe", "softpipe", "swrast",
                                                             "software rasterizer", "openswr"};
    const std::string name = Lower(glRenderer);
    // A case-insensitive substring match: "llvmpipe (LLVM 15.0, 256 bits)" counts as software.
    return std::any_of(
        kSoftwareNames.begin(), kSoftwareNames.end(),
        [&name](std::string_view soft) { return name.find(soft) != std::string::npos; });
}

bool RendererChoice::HasGpuDevice(const std::filesystem::path& devices) {
    std::error_code failed;
    // The error_code overloads do not throw; a failed check counts as no device.
    if (std::filesystem::exists(devices / "nvidiactl", failed)) {
        return true;
    }
    // A missing dri directory leaves the iterator at its end, so the loop runs zero times.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", failed)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) {
            return true;
        }
    }
    return false;
}

}  // namespace kit::sdl
