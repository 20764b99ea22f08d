// The one interface behind the kit calls of kit/kit.h: the SDL backend plays the real game, the
// fake backend runs the tests. kit/kit.cpp hands each call to one operation, most under a shorter
// name (DrawImageAt to DrawImage, DeleteKitHandle to DeleteSound; the settings calls reach Startup
// as its ScreenSettings), checking and clamping the arguments on the way; each operation keeps
// the rest of that call's contract.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/kit.h"

namespace kit {

struct ScreenSettings {
    bool windowed = true;
    int width = 800;
    int height = 600;
    int colourBits = 32;
    int refreshRate = 60;
    int x = 0;
    int y = 0;
    bool logEnabled = false;
    std::string title;  // Shift-JIS
    bool resizable = false;
    bool scalePicture = false;

    bool operator==(const ScreenSettings&) const = default;
};

// A file chooser request, already taken apart from the dialog record.
struct FileDialogRequest {
    bool save = false;
    std::string title;          // Shift-JIS
    std::string initialFolder;  // '/' separators, relative to the working directory or absolute
    std::string pattern;        // such as "*.sav"
    std::string defaultExtension;
    bool confirmOverwrite = false;
    bool mustExist = false;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Life cycle.
    virtual int Startup(const ScreenSettings& settings) = 0;
    virtual int PumpMessages() = 0;
    virtual int Shutdown() = 0;

    // Drawing.
    virtual int Clear(const KitRect* area) = 0;
    virtual int Present() = 0;
    virtual int LoadImage(const std::string& path) = 0;
    virtual int DrawImage(int x, int y, int image, bool transparent) = 0;
    virtual int DrawStretched(int x1, int y1, int x2, int y2, int image, bool transparent) = 0;
    virtual int DrawRotoZoom(int x, int y, double scale, double angle, int image, bool transparent,
                             bool mirror) = 0;
    virtual int SetBlend(int mode, int parameter) = 0;
    virtual int GetBlend(int* mode, int* parameter) = 0;
    virtual int SetTint(int red, int green, int blue) = 0;

    // Text.
    virtual int CreateFont(const std::string& face, int size) = 0;
    virtual int DrawText(int x, int y, const std::string& text, std::uint32_t colour, int font) = 0;
    virtual int MeasureText(int font, const std::string& text) = 0;
    virtual int AddFontFile(const std::string& path) = 0;
    virtual bool RemoveFontFile(const std::string& path) = 0;

    // Sound.
    virtual int LoadSound(const std::string& path) = 0;
    virtual int CloneSound(int sound) = 0;
    virtual int StartSound(int sound, bool loop) = 0;
    virtual int HaltSound(int sound) = 0;
    virtual int IsSoundPlaying(int sound) = 0;
    virtual int SetLoopStart(int sound, int samples) = 0;
    virtual int SetLevel(int sound, int level) = 0;
    virtual int DeleteSound(int sound) = 0;

    // Input, time and chance.
    virtual void MousePosition(int* x, int* y) = 0;
    virtual int MouseButtons() = 0;
    virtual int TakeWheel(bool consume) = 0;
    virtual int Milliseconds() = 0;
    virtual void Sleep(int milliseconds) = 0;
    virtual int Random(int n) = 0;

    // Modal dialogs. A chosen file's path comes back in path; false means cancelled.
    virtual int MessageBox(const std::string& text, const std::string& caption) = 0;
    virtual bool FileDialog(const FileDialogRequest& request, std::string& path) = 0;
};

// The backend the kit calls go to. The SDL backend is made on first use unless a test has
// installed another one.
Backend& CurrentBackend();
// Installs a backend (tests); null goes back to the default.
void InstallBackend(std::unique_ptr<Backend> backend);

// Forgets what the settings calls gathered and turns the log off, as at process start (tests).
void ResetKitSettings();

}  // namespace kit
