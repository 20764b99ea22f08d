// A backend for tests: no window, no sound device; it records what the game asks for and answers
// from a script that the test writes (clock, mouse, dialogs, chance).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/handle_ranges.h"

namespace kit {

struct FakeTint {
    int red = 255;
    int green = 255;
    int blue = 255;
    bool operator==(const FakeTint&) const = default;
};

struct FakeBlend {
    int mode = kBlendOpaque;
    int parameter = 255;
    bool operator==(const FakeBlend&) const = default;
};

enum class DrawKind { Image, Stretched, RotoZoom, Text };

// One draw call, with the tint and blend state in force when it was made.
struct DrawCall {
    DrawKind kind = DrawKind::Image;
    int x = 0;  // Image and Text: top left; Stretched: first corner; RotoZoom: centre
    int y = 0;
    int x2 = 0;  // Stretched: second corner
    int y2 = 0;
    double scale = 1.0;  // RotoZoom
    double angle = 0.0;  // RotoZoom, radians
    int handle = -1;     // the image of Image, Stretched and RotoZoom
    bool transparent = false;
    bool mirror = false;
    int font = -1;             // Text
    std::string text;          // Text, Shift-JIS
    std::uint32_t colour = 0;  // Text
    FakeTint tint;
    FakeBlend blend;
};

// A file that an image or sound load asked for.
struct FakeLoad {
    std::string path;      // as the kit passed it ('/' separators)
    std::string fullPath;  // absolute, from the working directory at the time of the load
    int handle = -1;       // -1 when the file did not exist
};

struct FakeImage {
    std::string path;
    int width = 0;
    int height = 0;
};

struct FakeFont {
    std::string face;  // Shift-JIS, as asked for
    int size = 0;
};

struct FakeSound {
    std::string path;
    int cloneOf = -1;  // the sound this one was cloned from
    bool playing = false;
    bool looping = false;
    int loopStart = 0;
    int level = 255;
    bool deleted = false;
};

enum class SoundCallKind { Load, Clone, Start, Halt, SetLoopStart, SetLevel, Delete };

// One sound call. value: Clone the source sound, Start 1 looping / 0 once, SetLoopStart the
// samples, SetLevel the level; 0 otherwise.
struct SoundCall {
    SoundCallKind kind = SoundCallKind::Load;
    int sound = -1;
    int value = 0;
    bool operator==(const SoundCall&) const = default;
};

struct MessageBoxCall {
    std::string text;  // Shift-JIS
    std::string caption;
};

// The fake backend. Handles are numbered as the SDL backend numbers them (kit/handle_ranges.h).
class FakeBackend : public Backend {
  public:
    static constexpr int kFirstImage = kImageHandles.first;
    static constexpr int kFirstFont = kFontHandles.first;
    static constexpr int kFirstSound = kSoundHandles.first;

    // Width of a text by the fake's rule: a one-byte character is size / 2 pixels, a two-byte
    // Shift-JIS character size pixels.
    static int TextWidth(const std::string& text, int size);

    // --- Script: what the test sets up ---
    void FailStartup(bool fail) { failStartup_ = fail; }
    // PumpMessages returns -1 from now on.
    void CloseWindow() { closed_ = true; }
    // Runs at the start of every PumpMessages (one call a frame in the game's loop).
    void OnPump(std::function<void()> hook) { onPump_ = std::move(hook); }

    void SetClock(int milliseconds) { clock_ = milliseconds; }
    void AdvanceClock(int milliseconds) { clock_ += milliseconds; }

    void SetMousePosition(int x, int y);
    void SetMouseButtons(int buttons) { buttons_ = buttons; }
    // Adds notches to the wheel count: positive away from the user.
    void QueueWheel(int notches) { wheel_ += notches; }

    void SeedRandom(unsigned seed) { random_.seed(seed); }

    // Size that images loaded from now on get (0 by 0 at first).
    void SetDefaultImageSize(int width, int height);
    void SetImageSize(int image, int width, int height);

    // AddFontFile refuses every file from now on.
    void RejectFontFiles(bool reject) { rejectFontFiles_ = reject; }

    // The sound stops as if it had reached its end.
    void FinishSound(int sound);

    // Answers of the next message boxes, in order; IDOK when none is queued.
    void QueueMessageBoxAnswer(int answer) { messageBoxAnswers_.push_back(answer); }
    // Answers of the next file dialogs, in order; nullopt or an empty queue means cancelled.
    void QueueFileDialogAnswer(std::optional<std::string> path);

    // --- Record: what the game did ---
    bool started() const { return started_; }
    bool closed() const { return closed_; }
    const ScreenSettings& settings() const { return settings_; }
    int startupCount() const { return startupCount_; }
    int shutdownCount() const { return shutdownCount_; }
    int pumpCount() const { return pumpCount_; }
    int clearCount() const { return clearCount_; }
    int presentCount() const { return presentCount_; }

    int clock() const { return clock_; }
    const std::vector<int>& sleeps() const { return sleeps_; }

    // Every draw call since the start or the last ClearDraws.
    const std::vector<DrawCall>& draws() const { return draws_; }
    // The draw calls between the last two Presents.
    const std::vector<DrawCall>& lastFrame() const { return lastFrame_; }
    // The texts of draws(), in order.
    std::vector<std::string> DrawnTexts() const;
    void ClearDraws();
    FakeTint tint() const { return tint_; }
    FakeBlend blend() const { return blend_; }

    const std::vector<FakeLoad>& imageLoads() const { return imageLoads_; }
    const FakeImage* image(int handle) const;

    const FakeFont* font(int handle) const;
    const std::map<int, FakeFont>& fonts() const { return fonts_; }
    // Font files registered now, as absolute paths, in the order added.
    const std::vector<std::string>& fontFiles() const { return fontFiles_; }
    // Every path handed to AddFontFile and RemoveFontFile, accepted or not.
    const std::vector<std::string>& addedFontFiles() const { return addedFontFiles_; }
    const std::vector<std::string>& removedFontFiles() const { return removedFontFiles_; }

    const std::vector<FakeLoad>& soundLoads() const { return soundLoads_; }
    const std::vector<SoundCall>& soundCalls() const { return soundCalls_; }
    void ClearSoundCalls() { soundCalls_.clear(); }
    const FakeSound* sound(int handle) const;
    // Sounds loaded or cloned and not deleted.
    int LiveSoundCount() const;

    const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }
    const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }

    // --- Backend ---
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
    int MouseButtons() override { return buttons_; }
    int TakeWheel(bool consume) override;
    int Milliseconds() override { return clock_; }
    void Sleep(int milliseconds) override;
    int Random(int n) override;

    int MessageBox(const std::string& text, const std::string& caption) override;
    bool FileDialog(const FileDialogRequest& request, std::string& path) override;

  private:
    bool IsImage(int handle) const { return images_.count(handle) != 0; }
    FakeSound* LiveSound(int handle);
    int RecordDraw(DrawCall call);
    void RecordSoundCall(SoundCallKind kind, int sound, int value);

    bool failStartup_ = false;
    bool started_ = false;
    bool closed_ = false;
    std::function<void()> onPump_;
    ScreenSettings settings_;
    int startupCount_ = 0;
    int shutdownCount_ = 0;
    int pumpCount_ = 0;
    int clearCount_ = 0;
    int presentCount_ = 0;

    int clock_ = 0;
    std::vector<int> sleeps_;

    int mouseX_ = 0;
    int mouseY_ = 0;
    int buttons_ = 0;
    int wheel_ = 0;

    std::mt19937 random_;

    std::vector<DrawCall> draws_;
    std::size_t frameStart_ = 0;
    std::vector<DrawCall> lastFrame_;
    FakeTint tint_;
    FakeBlend blend_;

    int defaultImageWidth_ = 0;
    int defaultImageHeight_ = 0;
    int imagesMade_ = 0;
    std::map<int, FakeImage> images_;
    std::vector<FakeLoad> imageLoads_;

    int fontsMade_ = 0;
    std::map<int, FakeFont> fonts_;
    bool rejectFontFiles_ = false;
    std::vector<std::string> fontFiles_;
    std::vector<std::string> addedFontFiles_;
    std::vector<std::string> removedFontFiles_;

    int soundsMade_ = 0;
    std::map<int, FakeSound> sounds_;
    std::vector<FakeLoad> soundLoads_;
    std::vector<SoundCall> soundCalls_;

    std::deque<int> messageBoxAnswers_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::deque<std::optional<std::string>> fileDialogAnswers_;
    std::vector<FileDialogRequest> fileDialogs_;
};

}  // namespace kit
