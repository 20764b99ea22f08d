/*
 * Runs the real WinMain on the SDL backend with dummy drivers, wrapped by ScriptedSdlBackend. The
 * wrapper forwards to an owned SdlBackend while counting presents, recording loads and tallying
 * draws, and it answers input and dialogs itself. It writes into the fixture's frame count,
 * message-box texts and image records through references. RunGame therefore empties these before
 * each run, and afterwards they hold the last run's results.
 */
#include "tests/robustness/sdl_game_run.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/win_main.h"
#include "engine/graph_mng.h"
#include "kit/backend.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/win32.h"

namespace fs = std::filesystem;

namespace {

// The SDL backend, with the frames counted, the player's clicks scripted and the modal dialogs
// answered at once.
class ScriptedSdlBackend : public kit::Backend {
  public:
    ScriptedSdlBackend(int maxFrames, int& framesRun, std::vector<std::string>& messageBoxes,
                       std::vector<ImageRecord>& images)
        : maxFrames_(maxFrames),
          framesRun_(framesRun),
          messageBoxes_(messageBoxes),
          images_(images) {}

    int Startup(const kit::ScreenSettings& settings) override { return sdl_.Startup(settings); }
    int PumpMessages() override {
        // -1 is returned once maxFrames presents have been counted, or when SDL's own pump fails.
        // With maxFrames 3, the check before a fourth frame stops the game.
        if (framesRun_ >= maxFrames_ || sdl_.PumpMessages() != 0) {
            return -1;
        }
        return 0;
    }
    int Shutdown() override { return sdl_.Shutdown(); }

    int Clear(const KitRect* area) override { return sdl_.Clear(area); }
    // framesRun_ is counted here, so only frames that reach Present count, and the click schedule
    // in MouseButtons follows this count.
    int Present() override {
        ++framesRun_;
        return sdl_.Present();
    }
    // Failed loads are recorded too, with whatever handle SDL returned, so images() lists every
    // path the game asked for.
    int LoadImage(const std::string& path) override {
        const int handle = sdl_.LoadImage(path);
        images_.push_back({path, handle});
        return handle;
    }
    int DrawImage(int x, int y, int image, bool transparent) override {
        return Tally(image, sdl_.DrawImage(x, y, image, transparent));
    }
    int DrawStretched(int x1, int y1, int x2, int y2, int image, bool transparent) override {
        return Tally(image, sdl_.DrawStretched(x1, y1, x2, y2, image, transparent));
    }
    int DrawRotoZoom(int x, int y, double scale, double angle, int image, bool transparent,
                     bool mirror) override {
        return Tally(image, sdl_.DrawRotoZoom(x, y, scale, angle, image, transparent, mirror));
    }
    int SetBlend(int mode, int parameter) override { return sdl_.SetBlend(mode, parameter); }
    int GetBlend(int* mode, int* parameter) override { return sdl_.GetBlend(mode, parameter); }
    int SetTint(int red, int green, int blue) override { return sdl_.SetTint(red, green, blue); }

    int CreateFont(const std::string& face, int size) override {
        return sdl_.CreateFont(face, size);
    }
    int DrawText(int x, int y, const std::string& text, std::uint32_t colour, int font) override {
        return sdl_.DrawText(x, y, text, colour, font);
    }
    int MeasureText(int font, const std::string& text) override {
        return sdl_.MeasureText(font, text);
    }
    int AddFontFile(const std::string& path) override { return sdl_.AddFontFile(path); }
    bool RemoveFontFile(const std::string& path) override { return sdl_.RemoveFontFile(path); }

    int LoadSound(const std::string& path) override { return sdl_.LoadSound(path); }
    int CloneSound(int sound) override { return sdl_.CloneSound(sound); }
    int StartSound(int sound, bool loop) override { return sdl_.StartSound(sound, loop); }
    int HaltSound(int sound) override { return sdl_.HaltSound(sound); }
    int IsSoundPlaying(int sound) override { return sdl_.IsSoundPlaying(sound); }
    int SetLoopStart(int sound, int samples) override { return sdl_.SetLoopStart(sound, samples); }
    int SetLevel(int sound, int level) override { return sdl_.SetLevel(sound, level); }
    int DeleteSound(int sound) override { return sdl_.DeleteSound(sound); }

    void MousePosition(int* x, int* y) override {
        *x = 400;
        *y = 300;
    }
    // The left button is down when framesRun_ is a multiple of 8, including 0 before any present.
    // Frames 0, 8 and 16 press and the frames between release, so each press is followed by a
    // release.
    int MouseButtons() override { return framesRun_ % 8 == 0 ? kMouseLeft : 0; }
    int TakeWheel(bool /*consume*/) override { return 0; }
    int Milliseconds() override { return sdl_.Milliseconds(); }
    void Sleep(int milliseconds) override { sdl_.Sleep(milliseconds); }
    int Random(int n) override { return sdl_.Random(n); }

    // The text is recorded and IDOK is answered at once, so a modal box never holds up the run.
    int MessageBox(const std::string& text, const std::string& /*caption*/) override {
        messageBoxes_.push_back(text);
        return IDOK;
    }
    // Every file dialog is cancelled, and path is left as it was.
    bool FileDialog(const kit::FileDialogRequest& /*request*/, std::string& /*path*/) override {
        return false;
    }

  private:
    // Counts a draw of the image loaded with that handle; handles of failed loads count nowhere.
    int Tally(int image, int result) {
        // find_if stops at the first record with the handle, so if a handle were recorded twice,
        // only the earlier entry would be tallied.
        const auto loaded = std::find_if(
            images_.begin(), images_.end(),
            [image](const ImageRecord& record) { return record.handle == image && image >= 0; });
        if (loaded != images_.end()) {
            ++loaded->draws;
            // Any nonzero result, negative or positive, counts as a failed draw.
            loaded->failedDraws += result == 0 ? 0 : 1;
        }
        return result;
    }

    kit::sdl::SdlBackend sdl_;
    int maxFrames_;
    int& framesRun_;
    std::vector<std::string>& messageBoxes_;
    std::vector<ImageRecord>& images_;
};

}  // namespace

SdlGameRunTest::SdlGameRunTest() {
    fs::copy(QUENMOOR_HOME_DIR, tempDir(), fs::copy_options::recursive);
    // The final 1 overwrites any value already set, so the dummy drivers are used even when the
    // environment names real ones.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game's single-instance lock lives here: runs in parallel do not meet.
    setenv("XDG_RUNTIME_DIR", tempDir().c_str(), 1);
}

// The installed wrapper is replaced here, so no installed backend is left holding references to
// this fixture's members once they are gone.
SdlGameRunTest::~SdlGameRunTest() {
    kit::InstallBackend(nullptr);
}

int SdlGameRunTest::RunGame(int maxFrames) {
    // The wrapper only adds to these, so they are emptied here. The shared portrait cache is
    // dropped so that this run loads its own portraits.
    GraphMng::GetInstance().portraits.clear();
    framesRun_ = 0;
    messageBoxes_.clear();
    images_.clear();
    kit::InstallBackend(
        std::make_unique<ScriptedSdlBackend>(maxFrames, framesRun_, messageBoxes_, images_));
    return WinMain();
}

std::string SdlGameRunTest::LogText() const {
    return ReadFile("Log.txt");
}
