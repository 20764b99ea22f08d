/*
 * Provides the game's flat C-style calls on top of the current Backend. The window and screen
 * options only fill a pending ScreenSettings, which StartupKit hands to the backend's Startup, so
 * they must be called before it. Every other call forwards to the backend, turning int flags into
 * bool, clamping levels, rejecting null text and folding any negative backend result into -1.
 */
#include "kit/kit.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "kit/backend.h"
#include "kit/log.h"
#include "kit/path.h"

namespace {

// A function-local static is built on first use, so the settings exist even when called during the
// initialisation of other statics.
kit::ScreenSettings& PendingSettings() {
    static kit::ScreenSettings settings;
    return settings;
}

kit::Backend& Current() {
    return kit::CurrentBackend();
}

int ClampLevel(int value) {
    return std::clamp(value, 0, 255);
}

}  // namespace

namespace kit {

// Puts the settings back to their defaults, turns the log off and clears its folder, so a later
// StartupKit starts from scratch.
void ResetKitSettings() {
    PendingSettings() = ScreenSettings{};
    SetLogEnabled(false);
    SetLogFolder({});
}

}  // namespace kit

int ChangeWindowMode(int windowed) {
    PendingSettings().windowed = windowed != 0;
    return 0;
}

// A non-positive width or height is refused and leaves all four settings unchanged; the colour
// depth and refresh rate are stored without checks.
int ConfigureScreenMode(int width, int height, int colourBits, int refreshRate) {
    if (width <= 0 || height <= 0) {
        return -1;
    }
    kit::ScreenSettings& settings = PendingSettings();
    settings.width = width;
    settings.height = height;
    settings.colourBits = colourBits;
    settings.refreshRate = refreshRate;
    return 0;
}

int PlaceWindowAt(int x, int y) {
    PendingSettings().x = x;
    PendingSettings().y = y;
    return 0;
}

// The log starts at once so that the start-up itself can be logged.
int EnableKitLog(int enabled) {
    PendingSettings().logEnabled = enabled != 0;
    kit::SetLogEnabled(enabled != 0);
    return 0;
}

int SetWindowTitle(const char* title) {
    // A null title is stored as an empty one.
    PendingSettings().title = title == nullptr ? "" : title;
    return 0;
}

int AllowWindowResize(int resizable, int scalePicture) {
    PendingSettings().resizable = resizable != 0;
    PendingSettings().scalePicture = scalePicture != 0;
    return 0;
}

// The working directory now is the home folder; loads move it later, the log stays here.
int StartupKit() {
    std::error_code error;
    // On failure, the error_code overload of current_path yields an empty path, which then becomes
    // the log folder; the error itself is not reported.
    kit::SetLogFolder(std::filesystem::current_path(error));
    // Any negative backend result becomes -1, and any other result becomes 0.
    return Current().Startup(PendingSettings()) < 0 ? -1 : 0;
}

// The back buffer is the only draw target the game uses.
int SelectDrawTarget(int target) {
    return target == kBackBuffer ? 0 : -1;
}

int PumpWindowMessages() {
    return Current().PumpMessages() < 0 ? -1 : 0;
}

int ShutdownKit() {
    return Current().Shutdown();
}

int ClearDrawTarget(const KitRect* area) {
    return Current().Clear(area);
}

int PresentBackBuffer() {
    return Current().Present();
}

// The backend logs why it refuses an image, in the one line that names it.
int LoadImageFile(const char* fileName, int /*flags*/) {
    const std::string path = kit::ToSystemPath(fileName);
    if (path.empty()) {
        kit::Log("image not loaded: no file name");
        return -1;
    }
    const int image = Current().LoadImage(path);
    return image < 0 ? -1 : image;
}

int DrawImageAt(int x, int y, int image, int transparent) {
    return Current().DrawImage(x, y, image, transparent != 0);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
    return Current().DrawStretched(x1, y1, x2, y2, image, transparent != 0);
}

int DrawImageRotoZoom(int x, int y, double scale, double angle, int image, int transparent,
                      int mirror) {
    return Current().DrawRotoZoom(x, y, scale, angle, image, transparent != 0, mirror != 0);
}

int ReadBlendState(int* mode, int* parameter) {
    // The defaults in these locals stand only until GetBlend fills them; either output pointer may
    // be null to skip that value.
    int currentMode = kBlendOpaque;
    int currentParameter = 0;
    if (Current().GetBlend(&currentMode, &currentParameter) < 0) {
        return -1;
    }
    if (mode != nullptr) {
        *mode = currentMode;
    }
    if (parameter != nullptr) {
        *parameter = currentParameter;
    }
    return 0;
}

int ApplyBlendState(int mode, int parameter) {
    return Current().SetBlend(mode, parameter);
}

int ApplyDrawTint(int red, int green, int blue) {
    return Current().SetTint(red, green, blue);
}

// Each channel is clamped to 0..255 and packed as 0xRRGGBB, so MakeColour(300, 128, -5) is
// 0xFF0000 | 0x8000 | 0 = 0xFF8000.
std::uint32_t MakeColour(int red, int green, int blue) {
    return static_cast<std::uint32_t>(ClampLevel(red)) << 16 |
           static_cast<std::uint32_t>(ClampLevel(green)) << 8 |
           static_cast<std::uint32_t>(ClampLevel(blue));
}

int CreateFontToHandle(const char* face, int size, int /*thickness*/, int /*fontType*/,
                       int /*charSet*/, int /*edgeSize*/, int /*italic*/, int /*handle*/) {
    // Only the face and the size reach the backend; a null face becomes an empty one.
    if (size <= 0) {
        return -1;
    }
    const int font = Current().CreateFont(face == nullptr ? "" : face, size);
    return font < 0 ? -1 : font;
}

int DrawTextWithFont(int x, int y, const char* text, std::uint32_t colour, int font,
                     std::uint32_t /*edgeColour*/, int /*vertical*/) {
    if (text == nullptr) {
        return -1;
    }
    return Current().DrawText(x, y, text, colour, font);
}

int MeasureFormattedText(int font, const char* text) {
    if (text == nullptr) {
        return -1;
    }
    return Current().MeasureText(font, text);
}

// Mode 0 is the only storage the game asks for; whether the backend decodes a sound whole at load
// or streams it as it plays is its own choice and sounds the same.
int SelectSoundStorage(int mode) {
    return mode == 0 ? 0 : -1;
}

// Unlike the image load, this logs every failure itself, an empty path included.
int LoadSoundFile(const char* fileName, int /*bufferCount*/, int /*unused*/) {
    const std::string path = kit::ToSystemPath(fileName);
    const int sound = path.empty() ? -1 : Current().LoadSound(path);
    if (sound < 0) {
        kit::Log("sound not loaded: " + path);
        return -1;
    }
    return sound;
}

int CloneSound(int sound, int /*bufferCount*/) {
    const int copy = Current().CloneSound(sound);
    return copy < 0 ? -1 : copy;
}

int StartSound(int sound, int playType, int /*fromStart*/) {
    // Only kPlayLoop loops; any other play type starts the sound once.
    return Current().StartSound(sound, playType == kPlayLoop);
}

int HaltSound(int sound) {
    return Current().HaltSound(sound);
}

int IsSoundPlaying(int sound) {
    return Current().IsSoundPlaying(sound);
}

// The sample count comes first here but second for the backend; a negative count never reaches it.
int SetSoundLoopStart(int samples, int sound) {
    if (samples < 0) {
        return -1;
    }
    return Current().SetLoopStart(sound, samples);
}

int SetSoundLevel(int level, int sound) {
    // Levels are clamped first, so 300 arrives as 255 and -1 arrives as 0.
    return Current().SetLevel(sound, ClampLevel(level));
}

int DeleteKitHandle(int handle, int /*flags*/) {
    // Every handle goes to DeleteSound; image and font handles get whatever result the backend
    // gives for numbers that are not sounds.
    return Current().DeleteSound(handle);
}

int ReadMousePosition(int* x, int* y) {
    // The backend always receives valid pointers; the caller's null pointers are skipped
    // afterwards.
    int mouseX = 0;
    int mouseY = 0;
    Current().MousePosition(&mouseX, &mouseY);
    if (x != nullptr) {
        *x = mouseX;
    }
    if (y != nullptr) {
        *y = mouseY;
    }
    return 0;
}

int ReadMouseButtons() {
    return Current().MouseButtons();
}

int TakeWheelNotches(int consume) {
    return Current().TakeWheel(consume != 0);
}

int ReadMillisecondClock(int /*unused*/) {
    return Current().Milliseconds();
}

int RandomUpTo(int n) {
    // n <= 0 returns 0 without calling the backend, so its generator is not advanced.
    return n <= 0 ? 0 : Current().Random(n);
}
