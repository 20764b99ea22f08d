#include "kit/sdl/sdl_backend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <thread>

#include "kit/handle_ranges.h"
#include "kit/log.h"
#include "kit/sdl/lenient_utf8.h"
#include "kit/sdl/message_box.h"
#include "kit/sdl/ogg_decoder.h"

namespace kit::sdl {
namespace {

// The clock reads from here on, as a machine's tick count reads long after it started: the
// game's frame pacing has its first run due at one second of this clock, which would otherwise
// hold the first frame back for a second after start-up.
constexpr std::int64_t kClockStart = 1000;

std::int64_t SteadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// The parts of the backend number their objects from 0; the kit's handles are those numbers moved
// into the range of their kind. -1 stays -1.
int HandleOf(const HandleRange& kind, int index) {
    return index < 0 ? -1 : kind.HandleOf(index);
}

}  // namespace

SdlBackend::SdlBackend(Options options)
    : options_(options),
      chooser_([this] { KeepWindowAnswering(); }),
      random_(std::random_device{}()),
      startMilliseconds_(SteadyMilliseconds()) {}

SdlBackend::~SdlBackend() {
    Shutdown();
}

int SdlBackend::Startup(const ScreenSettings& settings) {
    if (started_) {
        return 0;
    }
    std::string error;
    switch (lock_.Acquire(settings.title, error)) {
        case InstanceLock::Outcome::kHeld:
            break;
        case InstanceLock::Outcome::kAnotherCopy:
            Log("StartupKit refused: " + error);
            return -1;
        case InstanceLock::Outcome::kNoLock:
            // Better a second copy than no game: another user must not keep this one out.
            Log("running without the single-instance lock: " + error);
            break;
    }
    if (!window_.Open(settings, SjisToUtf8Lenient(settings.title), error)) {
        Log("StartupKit failed: no window: " + error);
        lock_.Release();
        return -1;
    }
    started_ = true;
    StartLibraries();
    return 0;
}

int SdlBackend::PumpMessages() {
    // Until the device is tried, voices wait for it rather than run on in silence.
    if (!audioPending_) {
        audio_.CatchUp();
    }
    for (const std::string& fault : mixer_.TakeFaults()) {
        Log(fault);
    }
    return window_.Pump() ? 0 : -1;
}

int SdlBackend::Shutdown() {
    if (!started_) {
        return 0;
    }
    StopLibraries();
    window_.Close();
    lock_.Release();
    // The decodes that StopLibraries cut short end within moments; the player no longer waits
    // for them (the window is gone, and another copy may start), but SDL_image's decoders must not
    // be unloaded under them.
    images_.WaitForDecodes();
    IMG_Quit();
    started_ = false;
    return 0;
}

void SdlBackend::StartLibraries() {
    textStarted_ = TTF_Init() == 0;
    if (!textStarted_) {
        Log(std::string("no text: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_RendererInfo renderer{};
    SDL_GetRendererInfo(window_.renderer(), &renderer);
    Log(std::string("kit started: video ") + SDL_GetCurrentVideoDriver() + ", renderer " +
        renderer.name);
    audioPending_ = options_.useAudioDevice;
}

// Opening the sound device can take a sound server's round trips; the player sees the first
// picture without waiting for them, and sounds started before it are heard from their start.
void SdlBackend::OpenAudioDevice() {
    audioPending_ = false;
    std::string error;
    if (audio_.Open(error)) {
        Log(std::string("sound device: ") + SDL_GetCurrentAudioDriver());
    } else {
        Log("no sound device, sounds play silently: " + error);
    }
}

void SdlBackend::StopLibraries() {
    audioPending_ = false;
    audio_.Close();
    mixer_.DeleteAll();
    text_.CloseAll();
    // The decodes not yet begun are dropped and those running cut short; every texture and copy
    // goes while the renderer stands. Shutdown waits for the decodes once the window is closed.
    images_.Close();
    if (textStarted_) {
        TTF_Quit();
        textStarted_ = false;
    }
}

int SdlBackend::Clear(const KitRect* area) {
    return window_.Clear(area);
}

int SdlBackend::Present() {
    const int presented = window_.Present();
    if (audioPending_) {
        OpenAudioDevice();
    }
    return presented;
}

int SdlBackend::LoadImage(const std::string& path) {
    std::string error;
    const int image = HandleOf(kImageHandles, images_.Load(window_.renderer(), path, error));
    if (image < 0) {
        Log("image " + path + ": " + error);
    }
    return image;
}

int SdlBackend::DrawImage(int x, int y, int image, bool transparent) {
    return images_.Draw(window_.renderer(), state_, kImageHandles.IndexOf(image), x, y,
                        transparent);
}

int SdlBackend::DrawStretched(int x1, int y1, int x2, int y2, int image, bool transparent) {
    return images_.DrawStretched(window_.renderer(), state_, kImageHandles.IndexOf(image), x1, y1,
                                 x2, y2, transparent);
}

int SdlBackend::DrawRotoZoom(int x, int y, double scale, double angle, int image, bool transparent,
                             bool mirror) {
    return images_.DrawRotoZoom(window_.renderer(), state_, kImageHandles.IndexOf(image), x, y,
                                scale, angle, transparent, mirror);
}

int SdlBackend::SetBlend(int mode, int parameter) {
    return state_.SetBlend(mode, parameter);
}

int SdlBackend::GetBlend(int* mode, int* parameter) {
    state_.GetBlend(mode, parameter);
    return 0;
}

int SdlBackend::SetTint(int red, int green, int blue) {
    state_.SetTint(red, green, blue);
    return 0;
}

int SdlBackend::CreateFont(const std::string& face, int size) {
    return HandleOf(kFontHandles, text_.CreateFont(face, size));
}

int SdlBackend::DrawText(int x, int y, const std::string& text, std::uint32_t colour, int font) {
    return text_.Draw(window_.renderer(), state_, x, y, text, colour, kFontHandles.IndexOf(font));
}

int SdlBackend::MeasureText(int font, const std::string& text) {
    return text_.Measure(kFontHandles.IndexOf(font), text);
}

int SdlBackend::AddFontFile(const std::string& path) {
    return fonts_.Register(path);
}

bool SdlBackend::RemoveFontFile(const std::string& path) {
    return fonts_.Unregister(path);
}

int SdlBackend::LoadSound(const std::string& path) {
    std::string error;
    std::shared_ptr<const SoundData> sound = LoadOggSound(path, error);
    if (sound == nullptr) {
        Log("sound " + path + " " + error);
        return -1;
    }
    return HandleOf(kSoundHandles, mixer_.Add(std::move(sound)));
}

int SdlBackend::CloneSound(int sound) {
    return HandleOf(kSoundHandles, mixer_.Clone(kSoundHandles.IndexOf(sound)));
}

int SdlBackend::StartSound(int sound, bool loop) {
    return mixer_.Start(kSoundHandles.IndexOf(sound), loop);
}

int SdlBackend::HaltSound(int sound) {
    return mixer_.Halt(kSoundHandles.IndexOf(sound));
}

int SdlBackend::IsSoundPlaying(int sound) {
    return mixer_.IsPlaying(kSoundHandles.IndexOf(sound));
}

int SdlBackend::SetLoopStart(int sound, int samples) {
    return mixer_.SetLoopStart(kSoundHandles.IndexOf(sound), samples);
}

int SdlBackend::SetLevel(int sound, int level) {
    return mixer_.SetLevel(kSoundHandles.IndexOf(sound), level);
}

int SdlBackend::DeleteSound(int sound) {
    return mixer_.Delete(kSoundHandles.IndexOf(sound));
}

void SdlBackend::MousePosition(int* x, int* y) {
    window_.MousePosition(x, y);
}

int SdlBackend::MouseButtons() {
    return window_.MouseButtons();
}

int SdlBackend::TakeWheel(bool consume) {
    return window_.TakeWheel(consume);
}

int SdlBackend::Milliseconds() {
    return static_cast<int>(kClockStart + SteadyMilliseconds() - startMilliseconds_);
}

void SdlBackend::Sleep(int milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

int SdlBackend::Random(int n) {
    if (n <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, n)(random_);
}

void SdlBackend::KeepWindowAnswering() {
    if (window_.IsOpen()) {
        SDL_PumpEvents();
    }
}

void SdlBackend::DropClicksMadeMeanwhile() {
    // Clicks made while a modal box was up were meant for it, not for the game.
    if (window_.IsOpen()) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    }
}

int SdlBackend::MessageBox(const std::string& text, const std::string& caption) {
    const int answer =
        ShowMessageBox(window_.window(), text, caption, [this] { KeepWindowAnswering(); });
    DropClicksMadeMeanwhile();
    return answer;
}

bool SdlBackend::FileDialog(const FileDialogRequest& request, std::string& path) {
    std::optional<std::string> chosen = chooser_.Choose(request);
    DropClicksMadeMeanwhile();
    if (!chosen) {
        return false;
    }
    path = *chosen;
    return true;
}

}  // namespace kit::sdl
