// Fixture of the screen tests: the shared objects of the game published as the game does (with
// the case-solved event that the main window looks up), the images, sounds, fonts and colours
// loaded on the fake backend, and frames run in the game's per-frame order. A test fails when it
// leaves an error message pending.
#pragma once

#include <string>
#include <vector>

#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/source_list.h"
#include "screens/effects/effect_list.h"
#include "screens/scenes/scene_mng.h"
#include "screens/windows/pop_up_window.h"
#include "screens/windows/window_list.h"
#include "tests/support/fake_kit.h"

class ScreenTest : public FakeKitTest {
  protected:
    // Milliseconds a test frame takes; longer than the sound effects' minimum gap.
    static constexpr int kFrameMs = 100;

    ScreenTest();
    ~ScreenTest() override;

    // One frame of the game's own steps (Progress::RunFrameSteps); the draws of earlier frames
    // are forgotten first.
    void Frame();
    void Frames(int count);
    // The cursor moved to (x, y) with no button held, for one frame.
    void MoveTo(int x, int y);
    // A left click at (x, y): a frame with the button held, then a frame with it released.
    void Click(int x, int y);
    void RightClick(int x, int y);
    // A frame at (x, y) with the left button held.
    void HoldAt(int x, int y);
    // One frame at (x, y) with the wheel turned: positive away from the user.
    void WheelAt(int x, int y, int notches);

    // The sound table ids of the sound effects played since the sound calls were last cleared.
    std::vector<int> PlayedEffects();
    // The draw calls of the last frame with this image.
    std::vector<kit::DrawCall> DrawsOfImage(int image);
    // The text draw calls of the last frame with this text.
    std::vector<kit::DrawCall> DrawsOfText(const std::string& text);

    template <class Kind>
    using WindowSlot = Vosh::sp<Kind> WindowList::*;

    // Opens a window of the given kind in its slot and in the draw order, as its creator would.
    template <class Kind>
    Vosh::sp<Kind> OpenPlainWindow(WindowSlot<Kind> slot) {
        Vosh::sp<Kind> window(new Kind());
        window->width = 800;
        window->height = 600;
        windows.*slot = window;
        windows.AddWindow(window);
        return window;
    }

    EffectList effects;
    WindowList windows;
    PopUpWindow tooltip;
    SceneMng scenes;
    EventList events;
    SourceList sources;
    PlayerMng player;

  private:
    int lastButtons_ = 0;
};
