// The kit's backend on the desktop: SDL2 for window, images and text; the kit's mixer.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "kit/backend.h"
#include "kit/sdl/audio_device.h"
#include "kit/sdl/draw_state.h"
#include "kit/sdl/font_catalog.h"
#include "kit/sdl/image_store.h"
#include "kit/sdl/instance_lock.h"
#include "kit/sdl/mixer.h"
#include "kit/sdl/sdl_window.h"
#include "kit/sdl/text_renderer.h"
#include "kit/sdl/zenity_chooser.h"

namespace kit::sdl {

// The kit on the desktop: SDL2 for the window, images and text, the kit's own mixer on an SDL
// audio device, zenity for file choosers.
class SdlBackend : public Backend {
  public:
    struct Options {
        // Off, the voices are mixed only through mixer().Mix, which tests call themselves.
        bool useAudioDevice = true;
    };

    SdlBackend() : SdlBackend(Options{}) {}
    explicit SdlBackend(Options options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int Startup(const ScreenSettings& settings) override;
    int PumpMessages() override;
    int Shutdown() override;

    int Clear(const KitRect* area) override;
    int Present() override;
    int LoadImage(const std::string& path) override;
    int DrawImage(int x, int y, int image, bool transparent) override;
    int DrawStretched(int x1, int y1, int x2, int y2, int image, bool transparent) override;
    int DrawRotoZoom(int x, int y, double scale, double angle, int image, bool transparent,
                     bool mirror) override;
    int SetBlend(int mode, int parameter) override;
    int GetBlend(int* mode, int* parameter) override;
    int SetTint(int red, int green, int blue) override;

    int CreateFont(const std::string& face, int size) override;
    int DrawText(int x, int y, const std::string& text, std::uint32_t colour, int font) override;
    int MeasureText(int font, const std::string& text) override;
    int AddFontFile(const std::string& path) override;
    bool RemoveFontFile(const std::string& path) override;

    int LoadSound(const std::string& path) override;
    int CloneSound(int sound) override;
    int StartSound(int sound, bool loop) override;
    int HaltSound(int sound) override;
    int IsSoundPlaying(int sound) override;
    int SetLoopStart(int sound, int samples) override;
    int SetLevel(int sound, int level) override;
    int DeleteSound(int sound) override;

    void MousePosition(int* x, int* y) override;
    int MouseButtons() override;
    int TakeWheel(bool consume) override;
    int Milliseconds() override;
    void Sleep(int milliseconds) override;
    int Random(int n) override;

    int MessageBox(const std::string& text, const std::string& caption) override;
    bool FileDialog(const FileDialogRequest& request, std::string& path) override;

    // The parts, for tests and benchmarks.
    SdlWindow& window() { return window_; }
    Mixer& mixer() { return mixer_; }
    TextRenderer& text() { return text_; }
    // The sound device is opened after the first present.
    bool hasAudioDevice() const { return audio_.IsOpen(); }

  private:
    void StartLibraries();
    void OpenAudioDevice();
    // Everything but the images' decodes still ending and SDL_image itself, which Shutdown
    // stops once the window is closed and the lock released.
    void StopLibraries();
    // While a modal box is up: the window keeps answering the desktop.
    void KeepWindowAnswering();
    void DropClicksMadeMeanwhile();

    Options options_;
    InstanceLock lock_;
    SdlWindow window_;
    DrawState state_;
    ImageStore images_;
    FontCatalog fonts_;
    TextRenderer text_{fonts_};
    Mixer mixer_;
    AudioDevice audio_{mixer_};
    ZenityChooser chooser_;
    std::mt19937 random_;
    std::int64_t startMilliseconds_;  // of the steady clock, when the backend was made
    bool started_ = false;
    bool textStarted_ = false;
    bool audioPending_ = false;
};

}  // namespace kit::sdl
