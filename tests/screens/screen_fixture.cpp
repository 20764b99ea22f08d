/*
 * Sets the fake backend up as the game does before its first frame and drives it as a player
 * would. The constructor writes every image and sound file, loads them, makes the fonts and
 * colours, and publishes the fixture's members through GeneralInformation and InputMng. Each input
 * helper sets the fake mouse and then runs one or two frames through Progress::RunFrameSteps. The
 * lookup helpers read the fake's record of the last frame's draws or of the sound calls.
 */
#include "tests/screens/screen_fixture.h"

#include "app/progress.h"
#include "engine/asset_files.h"
#include "engine/error_mng.h"
#include "engine/font_handles.h"
#include "engine/general_information.h"
#include "engine/graph_mng.h"
#include "engine/home_directory.h"
#include "engine/input_mng.h"
#include "engine/mouse.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "model/event.h"
#include "screens/objects/object.h"
#include "screens/windows/window.h"
#include "tests/support/process_state.h"

namespace {

// The same id as the scene fixture's kCaseSolved; the event is put straight into the event table.
constexpr int kCaseSolvedEventId = 999999;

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

// Points the game's global pointers and the input manager's window list at the fixture's own
// members, which live as long as the test.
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
    InputMng::GetInstance().windowList = windows;
}

}  // namespace

ScreenTest::ScreenTest() {
    for (const char* file : asset_files::kImages) {
        WriteFile(std::string("data/graph/") + file);
    }
    for (const char* file : asset_files::kSounds) {
        WriteFile(std::string("data/sound/") + file);
    }
    WriteFile("data/save/.keep");
    RememberHomeDirectory();
    GraphMng::GetInstance().LoadAll();
    SoundMng::GetInstance().LoadAll();
    MakeFonts();
    InitColors();
    PublishSharedObjects(&effects, &windows, &tooltip, &scenes, &events, &sources, &player);
    // The case-solved event the main window looks up is added by hand, since no event file has
    // been read at this point.
    Vosh::sp<Event> caseSolved(new Event());
    caseSolved->id = kCaseSolvedEventId;
    events.eventData[kCaseSolvedEventId] = caseSolved;
    // Cleared so that the sounds touched while loading do not show up in PlayedEffects.
    fake().ClearSoundCalls();
}

ScreenTest::~ScreenTest() {
    EXPECT_FALSE(ErrorMng::GetInstance().HasPendingMessage())
        << ErrorMng::GetInstance().PendingMessage();
    // Empties the message so it does not carry into the next test.
    ErrorMng::GetInstance().ShowPendingMessage();
    // Before the shared objects die, so that nothing points at them.
    ResetProcessState();
}

void ScreenTest::Frame() {
    // Cleared first, so draws() holds only this frame's calls for DrawsOfImage and DrawsOfText.
    fake().ClearDraws();
    fake().AdvanceClock(kFrameMs);
    Progress::RunFrameSteps(windows, tooltip, effects, scenes);
}

void ScreenTest::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Frame();
    }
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
    // The button goes up in a second frame, so a click costs two frames.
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

void ScreenTest::WheelAt(int x, int y, int notches) {
    fake().SetMousePosition(x, y);
    fake().SetMouseButtons(0);
    fake().QueueWheel(notches);
    Frame();
}

std::vector<int> ScreenTest::PlayedEffects() {
    std::vector<int> played;
    for (const kit::SoundCall& call : fake().soundCalls()) {
        // Only clone calls count as a played effect.
        if (call.kind != kit::SoundCallKind::Clone) {
            continue;
        }
        // Every table entry whose handle equals the cloned value is added, so entries that share a
        // handle each appear.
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
        // Text draws are skipped even when their handle field equals the image.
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
