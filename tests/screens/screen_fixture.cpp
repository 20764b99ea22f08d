#include "tests/screens/screen_fixture.h"

#include "app/general_information.h"
#include "app/home_directory.h"
#include "engine/bgm_controller.h"
#include "engine/config_mng.h"
#include "engine/error_mng.h"
#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/input_mng.h"
#include "engine/mouse.h"
#include "engine/named_colors.h"
#include "engine/se_controller.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "model/event.h"
#include "screens/object.h"
#include "screens/window.h"

namespace {

constexpr int kCaseSolvedEventId = 999999;

const char* const kImageFiles[] = {
    "particle4u_2.png", "particle4u.png", "windowframe.png", "conversationwindow.jpg",
    "icon025.png",      "icon019.png",    "down.png",        "up.png",
    "icon009.png",      "icon026.png",    "slider.png",      "bar.png",
    "G001.jpg",         "G002.jpg"};

const char* const kSoundFiles[] = {
    "S002.ogg",   "S005.ogg",        "S006.ogg",        "S007.ogg",
    "S008.ogg",   "B001+518824.ogg", "B002+352800.ogg", "B003+0.ogg",
    "B004+0.ogg", "B005+92482.ogg",  "B006+432982.ogg", "B007+88200.ogg",
};

int MakeFont(int size) {
    return CreateFontToHandle("", size, -1, 0, -1, -1, 0, -1);
}

void MakeFonts() {
    FontHandles::font12 = MakeFont(12);
    FontHandles::font14 = MakeFont(14);
    FontHandles::font18 = MakeFont(18);
    FontHandles::font24 = MakeFont(24);
    FontHandles::font32 = MakeFont(32);
    FontHandles::font64 = MakeFont(64);
}

// The handles of this test's fake must not look like fonts to the tests that follow.
void ForgetFonts() {
    FontHandles::font12 = 0;
    FontHandles::font14 = 0;
    FontHandles::font18 = 0;
    FontHandles::font24 = 0;
    FontHandles::font32 = 0;
    FontHandles::font64 = 0;
}

void ResetSettings() {
    ConfigMng& config = ConfigMng::GetInstance();
    config.textSpeed = 6;
    config.SetVolume(255);
    config.combinationHint = false;
    config.keywordHint = false;
}

void PublishSharedObjects(EffectList* effects, WindowList* windows, PopUpWindow* tooltip,
                          SceneMng* scenes, EventList* events, SourceList* sources,
                          PlayerMng* player) {
    GeneralInformation::effectList = effects;
    GeneralInformation::windowList = windows;
    GeneralInformation::popUpWindow = tooltip;
    GeneralInformation::sceneMng = scenes;
    GeneralInformation::eventList = events;
    GeneralInformation::sourceList = sources;
    GeneralInformation::playerMng = player;
    InputMng::GetInstance() = InputMng();
    InputMng::GetInstance().windowList = windows;
}

}  // namespace

ScreenTest::ScreenTest() {
    for (const char* file : kImageFiles) {
        WriteFile(std::string("data/graph/") + file);
    }
    for (const char* file : kSoundFiles) {
        WriteFile(std::string("data/sound/") + file);
    }
    WriteFile("data/save/.keep");
    RememberHomeDirectory();
    GraphMng::GetInstance().portraits.clear();
    GraphMng::GetInstance().LoadAll();
    delete BGMController::instance;
    BGMController::instance = nullptr;
    delete SeController::instance;
    SeController::instance = nullptr;
    SoundMng::GetInstance().LoadAll();
    MakeFonts();
    InitColors();
    ResetSettings();
    ResetMouseState();
    PublishSharedObjects(&effects, &windows, &tooltip, &scenes, &events, &sources, &player);
    Vosh::sp<Event> caseSolved(new Event());
    caseSolved->id = kCaseSolvedEventId;
    events.eventData[kCaseSolvedEventId] = caseSolved;
    fake().ClearSoundCalls();
}

ScreenTest::~ScreenTest() {
    EXPECT_FALSE(ErrorMng::GetInstance().HasPendingMessage())
        << ErrorMng::GetInstance().PendingMessage();
    ErrorMng::GetInstance().ShowPendingMessage();
    PublishSharedObjects(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ResetSettings();
    ForgetFonts();
}

void ScreenTest::Frame() {
    fake().ClearDraws();
    fake().AdvanceClock(kFrameMs);
    UpdateMouseEvent();
    InputMng::GetInstance().Dispatch();
    windows.DrawWindows();
    tooltip.Draw();
    effects.Run();
    scenes.SwitchScene();
}

void ScreenTest::MoveTo(int x, int y) {
    fake().SetMousePosition(x, y);
    fake().SetMouseButtons(0);
    Frame();
}

void ScreenTest::Click(int x, int y) {
    fake().SetMousePosition(x, y);
    fake().SetMouseButtons(kMouseLeft);
    Frame();
    fake().SetMouseButtons(0);
    Frame();
}

void ScreenTest::RightClick(int x, int y) {
    fake().SetMousePosition(x, y);
    fake().SetMouseButtons(kMouseRight);
    Frame();
    fake().SetMouseButtons(0);
    Frame();
}

void ScreenTest::HoldAt(int x, int y) {
    fake().SetMousePosition(x, y);
    fake().SetMouseButtons(kMouseLeft);
    Frame();
}

std::vector<int> ScreenTest::PlayedEffects() {
    std::vector<int> played;
    for (const kit::SoundCall& call : fake().soundCalls()) {
        if (call.kind != kit::SoundCallKind::Clone) {
            continue;
        }
        for (int entry = 0; entry < SoundMng::kEntryCount; ++entry) {
            if (SoundMng::GetInstance().GetHandle(entry) == call.value) {
                played.push_back(entry);
            }
        }
    }
    return played;
}

std::vector<kit::DrawCall> ScreenTest::DrawsOfImage(int image) {
    std::vector<kit::DrawCall> found;
    for (const kit::DrawCall& call : fake().draws()) {
        if (call.kind != kit::DrawKind::Text && call.handle == image) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<kit::DrawCall> ScreenTest::DrawsOfText(const std::string& text) {
    std::vector<kit::DrawCall> found;
    for (const kit::DrawCall& call : fake().draws()) {
        if (call.kind == kit::DrawKind::Text && call.text == text) {
            found.push_back(call);
        }
    }
    return found;
}
