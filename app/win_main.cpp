/*
 * Starts the kit and game services, runs the frame loop until the window pump or the game says
 * stop, then shuts down. WinMain configures the kit before InitSystem starts it, loads sounds,
 * images and settings, then builds Progress and the frame limiter. EndSystem returns to the home
 * directory before the kit closes.
 */
#include "app/win_main.h"

#include "app/fps_limit.h"
#include "app/progress.h"
#include "engine/error_mng.h"
#include "engine/file_dialogs.h"
#include "engine/graph_mng.h"
#include "engine/home_directory.h"
#include "engine/mouse.h"
#include "engine/named_colors.h"
#include "engine/private_font.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "model/save_mng.h"

namespace {

// The limiter's frame time comes from this rate: 1000 / 60 truncates to 16 ms.
constexpr float kFrameRate = 60.0f;

void ConfigureKit() {
    ChangeWindowMode(1);
    ConfigureScreenMode(800, 600, 32, 60);
    PlaceWindowAt(0, 0);
    EnableKitLog(1);
    SetWindowTitle("Quenmoor");
    AllowWindowResize(1, 1);
}

// Without its home the game would read its data from wherever the last load left it; say so and
// stop instead.
void RefuseHomeDirectory() {
    ErrorMng& errors = ErrorMng::GetInstance();
    errors.Report("ゲームのフォルダのパスを読み取れませんでした。パスは4095バイトまでです。");
    errors.ShowPendingMessage();
    ShutdownKit();
}

void RunFrames(Progress& progress) {
    // A nonzero pump result or ShouldQuit ends the loop; each pass clears, updates and presents
    // exactly once.
    while (PumpWindowMessages() == 0 && !progress.ShouldQuit()) {
        ClearDrawTarget(nullptr);
        progress.Update();
        PresentBackBuffer();
    }
}

}  // namespace

int WinMain() {
    ConfigureKit();
    if (InitSystem() == -1) {
        return -1;
    }
    SoundMng::GetInstance().LoadAll();
    GraphMng::GetInstance().LoadAll();
    SaveMng::GetInstance().LoadConfig();
    Progress progress;
    progress.Init();
    // An existing limiter is kept rather than replaced.
    if (FpsLimit::instance == nullptr) {
        FpsLimit::instance = new FpsLimit(kFrameRate);
    }
    RunFrames(progress);
    EndSystem();
    return 0;
}

int InitSystem() {
    if (StartupKit() == -1) {
        return -1;
    }
    SelectDrawTarget(kBackBuffer);
    if (!RememberHomeDirectory()) {
        // RefuseHomeDirectory has already shut the kit down, so this path returns without
        // EndSystem.
        RefuseHomeDirectory();
        return -1;
    }
    InitColors();
    LoadPrivateFont();
    ResetMouseState();
    ClearFileDialogPaths();
    return 0;
}

void EndSystem() {
    ReturnToHomeDirectory();
    RemovePrivateFont();
    ShutdownKit();
}
