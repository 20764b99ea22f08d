/*
 * Drives the settings window through the screen fixture's simulated frames, clicks and drags, and
 * checks its layout, the colours that mark the value in force, the volume slider's drag rule and
 * the new-game reset. ConfigWindowTest opens the main window, then the select-config window, then
 * the settings window by running its create effect, so each test starts with three windows in draw
 * order and the default settings: text speed 6, both hints off, volume 255. Each MoveTo, Click or
 * HoldAt advances the simulation, after which the last frame's draws and the ConfigMng singleton
 * are inspected. NewGameTest builds a running investigation with a conversation beneath the window
 * before pressing the new-game entry.
 */
#include "screens/windows/config_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/bgm_controller.h"
#include "engine/config_mng.h"
#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "model/event.h"
#include "model/source.h"
#include "screens/effects/create_config_window_effect.h"
#include "screens/effects/remove_config_window_effect.h"
#include "screens/objects/easy_mode_off_object.h"
#include "screens/objects/easy_mode_on_object.h"
#include "screens/objects/keyword_mode_off_object.h"
#include "screens/objects/keyword_mode_on_object.h"
#include "screens/objects/new_game_object.h"
#include "screens/objects/string_object.h"
#include "screens/objects/text_speed_config_object.h"
#include "screens/objects/volume_config_object.h"
#include "screens/objects/window_frame_object.h"
#include "screens/position.h"
#include "screens/scenes/main_scene.h"
#include "screens/scenes/opening_scene.h"
#include "screens/windows/main_window.h"
#include "screens/windows/select_config_window.h"
#include "screens/windows/story_window.h"
#include "tests/screens/screen_fixture.h"
#include "text/via_string.h"

namespace {

using kit::DrawCall;

class ConfigWindowTest : public ScreenTest {
  protected:
    // The order sets the draw order: the select-config window goes above the main window and the
    // settings window above both, which OpensAboveTheIconBarOnceOnly checks as indices 1 and 2.
    ConfigWindowTest() {
        OpenPlainWindow(&WindowList::mainWindow);
        WindowList::CreateSelectConfigWindow();
        Open();
    }
    // Opens the settings window through its command, as the settings icon does.
    void Open() {
        // The effect object is not kept here; the window appears only once effects.Run() carries
        // the queued effect out, so callers of Open() see it at once.
        new CreateConfigWindowEffect();
        effects.Run();
    }
    // The window reads and writes this shared instance, so tests set values here before a frame
    // and read the results here after a click or drag.
    static ConfigMng& Config() { return ConfigMng::GetInstance(); }

    // The colour in which the last frame drew a text; the first text of that name when there
    // are two ("ON", "OFF"), or the second with `second`.
    std::uint32_t ColourOf(const std::string& text, bool second = false) {
        const std::vector<DrawCall> drawn = DrawsOfText(text);
        const std::size_t index = second ? 1 : 0;
        // Too few draws records a non-fatal failure and returns 0, so the test goes on and the
        // following colour check fails as well.
        if (drawn.size() <= index) {
            ADD_FAILURE() << "not drawn";
            return 0;
        }
        return drawn[index].colour;
    }
    // Converts a NamedColors value to the unsigned form DrawCall::colour holds, so comparisons
    // don't mix signedness.
    static std::uint32_t Colour(int named) { return static_cast<std::uint32_t>(named); }

    // Drags the left button from (fromX, y) through the given x positions, then releases it.
    void Drag(int fromX, int y, const std::vector<int>& xs, std::vector<int>* volumes = nullptr) {
        // The button is held for two frames at the start point before any move; xs must not be
        // empty, since the release uses xs.back().
        HoldAt(fromX, y);
        HoldAt(fromX, y);
        for (int x : xs) {
            HoldAt(x, y);
            if (volumes != nullptr) {
                // Read after each step, so a caller can trace the volume frame by frame.
                volumes->push_back(Config().volume);
            }
        }
        // Moving without holding releases the button at the last x, which ends the drag there.
        MoveTo(xs.back(), y);
    }
};

// One expected entry of the settings window's object list; a null text skips the text checks, and
// width and height of 0 mean the object has no fitted size.
struct Row {
    const std::type_info& kind;
    const char* text;  // null: no text
    double x, y;
    double width, height;  // 0 by 0: no size
    int font;              // 0: font18, 1: font14
    bool pickable;
};

TEST_F(ConfigWindowTest, TheEighteenObjectsInListOrder) {
    const Window& window = *windows.configWindow;
    EXPECT_EQ(window.x, 0.0);
    EXPECT_EQ(window.y, 0.0);
    EXPECT_EQ(window.width, 800.0);
    EXPECT_EQ(window.height, 600.0);
    // A negative handle means the window draws no background image.
    EXPECT_LT(window.backgroundImage, 0);

    // Fitted widths by the fake's text rule: a two-byte character is the point size wide.
    const Row rows[] = {
        {typeid(WindowFrameObject), nullptr, 250, 105, 350, 360, 0, false},
        {typeid(StringObject), "テキストスピード", 255, 110, 0, 0, 0, false},
        {typeid(TextSpeedConfigObject), "すごく速い", 255, 143, 90, 18, 0, true},
        {typeid(TextSpeedConfigObject), "速い", 355, 143, 36, 18, 0, true},
        {typeid(TextSpeedConfigObject), "普通", 430, 143, 36, 18, 0, true},
        {typeid(TextSpeedConfigObject), "遅い", 505, 143, 36, 18, 0, true},
        {typeid(StringObject), "サウンドボリューム", 255, 194, 0, 0, 0, false},
        {typeid(VolumeConfigObject), nullptr, 255, 227, 256, 13, 0, true},
        {typeid(StringObject), "イージーモード", 255, 260, 0, 0, 0, false},
        {typeid(StringObject), "組み合わせヒント", 255, 293, 0, 0, 0, false},
        {typeid(EasyModeOnObject), "ON", 405, 293, 18, 18, 0, true},
        {typeid(EasyModeOffObject), "OFF", 455, 293, 27, 18, 0, true},
        {typeid(StringObject), "組み合わせる必要のない資料が灰色で表示されます", 255, 326, 0, 0, 0,
         false},
        {typeid(StringObject), "キーワードヒント", 255, 359, 0, 0, 0, false},
        {typeid(KeywordModeOnObject), "ON", 405, 359, 18, 18, 0, true},
        {typeid(KeywordModeOffObject), "OFF", 455, 359, 27, 18, 0, true},
        {typeid(StringObject), "重要な文章が色つきで表示されます", 255, 392, 0, 0, 0, false},
        {typeid(NewGameObject), "ニューゲーム", 255, 443, 84, 14, 1, true},
    };
    // Worked widths: "すごく速い" is 5 × 18 = 90, "ON" is two one-byte characters at 9 each = 18, "OFF"
    // 27, and "ニューゲーム" in font14 is 6 × 14 = 84.
    ASSERT_EQ(window.objects.size(), std::size(rows));
    // The four text speed entries carry these values in list order; speedIndex advances only on
    // their rows.
    const int speeds[] = {0, 3, 6, 10};
    int speedIndex = 0;
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const Row& row = rows[index];
        // One-based, so a failure names the object as the test's name counts them.
        SCOPED_TRACE(index + 1);
        const Object& object = *window.objects[index];
        EXPECT_EQ(typeid(object), row.kind);
        EXPECT_EQ(object.position->x, row.x);
        EXPECT_EQ(object.position->y, row.y);
        EXPECT_EQ(object.size->x, row.width);
        EXPECT_EQ(object.size->y, row.height);
        EXPECT_EQ(object.pickable, row.pickable);
        if (row.text != nullptr) {
            EXPECT_EQ(object.text->text, row.text);
            EXPECT_EQ(object.text->font, row.font == 0 ? FontHandles::font18 : FontHandles::font14);
            EXPECT_EQ(object.text->color, NamedColors::white);
            // New game hovers red, every other pickable entry light green, and plain labels stay
            // white.
            const int hover = row.kind == typeid(NewGameObject) ? NamedColors::red
                              : row.pickable                    ? NamedColors::lightGreen
                                                                : NamedColors::white;
            EXPECT_EQ(object.text->hoverColor, hover);
        }
        if (row.kind == typeid(TextSpeedConfigObject)) {
            EXPECT_EQ(dynamic_cast<const TextSpeedConfigObject&>(object).value,
                      speeds[speedIndex++]);
        }
    }
    // Row 8, the volume slider, carries the slider image as its track.
    EXPECT_EQ(*window.objects[7]->image, GraphMng::GetInstance().slider);
}

TEST_F(ConfigWindowTest, OpensAboveTheIconBarOnceOnly) {
    const Vosh::sp<ConfigWindow> first = windows.configWindow;
    Open();
    WindowList::CreateConfigWindow();
    // A second open, through the effect or directly, keeps the first instance instead of stacking
    // another window.
    EXPECT_EQ(windows.configWindow.Get(), first.Get());
    ASSERT_EQ(windows.drawOrder.size(), 3u);
    EXPECT_EQ(windows.drawOrder[1].Get(), static_cast<Window*>(windows.selectConfigWindow.Get()));
    EXPECT_EQ(windows.drawOrder[2].Get(), static_cast<Window*>(first.Get()));
}

TEST_F(ConfigWindowTest, DefaultSettingsAreShownInYellow) {
    // (10, 10) lies outside the frame that starts at x 250, so nothing is hovered and each entry
    // shows its plain colour: yellow for the value in force, white otherwise.
    MoveTo(10, 10);
    const std::uint32_t white = Colour(NamedColors::white);
    const std::uint32_t yellow = Colour(NamedColors::yellow);
    EXPECT_EQ(ColourOf("すごく速い"), white);
    EXPECT_EQ(ColourOf("速い"), white);
    EXPECT_EQ(ColourOf("普通"), yellow);
    EXPECT_EQ(ColourOf("遅い"), white);
    EXPECT_EQ(ColourOf("ON"), white);
    EXPECT_EQ(ColourOf("OFF"), yellow);
    EXPECT_EQ(ColourOf("ON", true), white);
    EXPECT_EQ(ColourOf("OFF", true), yellow);
    EXPECT_EQ(ColourOf("ニューゲーム"), white);
    EXPECT_EQ(DrawsOfText("ニューゲーム")[0].font, FontHandles::font14);
    EXPECT_EQ(ColourOf("テキストスピード"), white);

    const std::vector<DrawCall> track = DrawsOfImage(GraphMng::GetInstance().slider);
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track[0].x, 255);
    // The track is drawn 4 pixels below the slider object's y of 227.
    EXPECT_EQ(track[0].y, 231);
    EXPECT_TRUE(track[0].transparent);
    const std::vector<DrawCall> knob = DrawsOfImage(GraphMng::GetInstance().bar);
    ASSERT_EQ(knob.size(), 1u);
    // The knob sits at 255 + volume − 3; at the default volume 255 that is 255 + 252.
    EXPECT_EQ(knob[0].x, 255 + 252);
    EXPECT_EQ(knob[0].y, 227);
}

TEST_F(ConfigWindowTest, EveryControlShowsTheValueInForce) {
    // Values set straight in ConfigMng show on the next frame without reopening the window.
    Config().textSpeed = 0;
    Config().combinationHint = true;
    Config().keywordHint = true;
    Config().SetVolume(40);
    MoveTo(10, 10);
    const std::uint32_t white = Colour(NamedColors::white);
    const std::uint32_t yellow = Colour(NamedColors::yellow);
    EXPECT_EQ(ColourOf("すごく速い"), yellow);
    EXPECT_EQ(ColourOf("普通"), white);
    EXPECT_EQ(ColourOf("ON"), yellow);
    EXPECT_EQ(ColourOf("OFF"), white);
    EXPECT_EQ(ColourOf("ON", true), yellow);
    EXPECT_EQ(ColourOf("OFF", true), white);
    // Volume 40 puts the knob at 255 + 40 − 3.
    EXPECT_EQ(DrawsOfImage(GraphMng::GetInstance().bar)[0].x, 255 + 37);
}

TEST_F(ConfigWindowTest, TheChoiceUnderTheCursorIsLightGreenAndNewGameRed) {
    // (440, 150) falls inside "普通", x 430 to 466 and y 143 to 161.
    MoveTo(440, 150);
    EXPECT_EQ(ColourOf("普通"), Colour(NamedColors::lightGreen));
    // (300, 450) is inside "ニューゲーム", x 255 to 339 and y 443 to 457.
    MoveTo(300, 450);
    EXPECT_EQ(ColourOf("ニューゲーム"), Colour(NamedColors::red));
    MoveTo(260, 230);
    // Hovering the slider alone leaves the knob at the volume-255 position.
    EXPECT_EQ(DrawsOfImage(GraphMng::GetInstance().bar)[0].x, 255 + 252);
}

TEST_F(ConfigWindowTest, ClicksSetTheValuesWithTheConfirmSoundAlsoForTheCurrentChoice) {
    struct Case {
        int x, y;
        int textSpeed;
        bool combination, keyword;
    };
    // (435, 150) repeats the current choice and (410, 300) hits easy-mode ON twice: the value
    // stays set rather than toggling, and the confirm sound still plays. (482, 377) is keyword
    // OFF's bottom-right corner, 455 + 27 by 359 + 18, so the edge counts as inside and keyword
    // goes back off.
    const Case cases[] = {
        {260, 150, 0, false, false}, {360, 150, 3, false, false}, {520, 150, 10, false, false},
        {435, 150, 6, false, false}, {435, 150, 6, false, false}, {410, 300, 6, true, false},
        {410, 300, 6, true, false},  {460, 300, 6, false, false}, {405, 359, 6, false, true},
        {482, 377, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Cleared per case so each click must give exactly one confirm sound.
        fake().ClearSoundCalls();
        Click(c.x, c.y);
        EXPECT_EQ(Config().textSpeed, c.textSpeed);
        EXPECT_EQ(Config().combinationHint, c.combination);
        EXPECT_EQ(Config().keywordHint, c.keyword);
        EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
    }
    EXPECT_TRUE(windows.configWindow);
}

TEST_F(ConfigWindowTest, LeftClicksBesideTheButtonsDoNothing) {
    // Points on plain labels, in the gap between "すごく速い" and "速い", on the slider without dragging,
    // outside the frame, and (483, 377), one pixel right of keyword OFF's corner.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {300, 115}, {350, 150}, {300, 233}, {300, 330}, {10, 10}, {760, 20}, {483, 377}}) {
        Click(x, y);
    }
    EXPECT_TRUE(PlayedEffects().empty());
    EXPECT_EQ(Config().textSpeed, 6);
    EXPECT_EQ(Config().volume, 255);
    EXPECT_FALSE(Config().combinationHint);
    EXPECT_FALSE(Config().keywordHint);
    EXPECT_TRUE(windows.configWindow);
    // No file dialog opened either, so none of the clicks passed to the windows below.
    EXPECT_TRUE(fake().fileDialogs().empty());
}

TEST_F(ConfigWindowTest, ARightClickAnywhereClosesItWithTheClosingSound) {
    // (790, 590) is outside the frame: a right click needs no target to close the window.
    RightClick(790, 590);
    EXPECT_FALSE(windows.configWindow);
    ASSERT_EQ(windows.drawOrder.size(), 2u);
    EXPECT_EQ(windows.drawOrder[1].Get(), static_cast<Window*>(windows.selectConfigWindow.Get()));
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kRefuseSe});

    // The reopened window again shows the text speed in force in yellow.
    Open();
    MoveTo(10, 10);
    EXPECT_EQ(ColourOf("普通"), Colour(NamedColors::yellow));
}

// One pixel is one volume step from the slider's left end at x 255, clamped to 0 and 255, and
// the drag follows the cursor outside the slider and the window's frame.
TEST_F(ConfigWindowTest, DraggingTheKnobSetsTheVolumeFromTheCursor) {
    std::vector<int> volumes;
    // From the press at 300, 303 is a 3-pixel move and sets 303 − 255 = 48; 254 and 0 clamp to 0,
    // 509 gives 254, and 510 onward clamp to 255.
    Drag(300, 233, {303, 320, 255, 254, 100, 0, 509, 510, 511, 799}, &volumes);
    EXPECT_EQ(volumes, (std::vector<int>{48, 65, 0, 0, 0, 0, 254, 255, 255, 255}));
    EXPECT_EQ(Config().volume, 255);

    // The step to 400 is no move, so the volume stays; 397 is 3 pixels away, starts the drag and
    // sets 397 − 255 = 142, putting the knob at 255 + 142 − 3.
    Drag(400, 233, {400, 397});
    EXPECT_EQ(Config().volume, 142);
    EXPECT_EQ(DrawsOfImage(GraphMng::GetInstance().bar)[0].x, 255 + 142 - 3);
}

TEST_F(ConfigWindowTest, TheDragFollowsTheCursorBelowTheSliderAndOutsideTheFrame) {
    HoldAt(300, 230);
    HoldAt(300, 230);
    // A 6-pixel move straight down also starts the drag, and x 300 gives 300 − 255 = 45.
    HoldAt(300, 236);
    EXPECT_EQ(Config().volume, 45);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{330, 500}, {700, 599}, {20, 5}}) {
        HoldAt(x, y);
        // Far below and left of the slider the value still follows x, clamped: 330 gives 75, 700
        // gives 255, 20 gives 0.
        EXPECT_EQ(Config().volume, std::clamp(x - 255, 0, 255));
    }
    MoveTo(20, 5);
    // After the release at (20, 5), moving to 400 no longer changes the volume.
    MoveTo(400, 5);
    EXPECT_EQ(Config().volume, 0);
    // Dragging plays no sound effect.
    EXPECT_TRUE(PlayedEffects().empty());
}

TEST_F(ConfigWindowTest, NoDragWithoutAThreePixelMoveOrFromOutsideTheSlider) {
    Config().SetVolume(100);
    // A press and release without moving leaves the volume.
    Click(300, 233);
    EXPECT_EQ(Config().volume, 100);
    // Moves of at most 2 pixels from 300 don't start a drag.
    Drag(300, 233, {302, 301, 300});
    EXPECT_EQ(Config().volume, 100);
    // y 245 is below the slider's 227 to 240, so a press there never drags, even across 20 pixels.
    Drag(300, 245, {300, 310, 320});
    EXPECT_EQ(Config().volume, 100);
    Drag(300, 233, {300, 300, 300});
    EXPECT_EQ(Config().volume, 100);
}

TEST_F(ConfigWindowTest, ClicksDoNotReachTheWindowsBelow) {
    // Left clicks at the upper right, outside the settings frame, must not reach the windows
    // beneath; only the right click acts, closing the window with the refuse sound.
    Click(760, 20);
    Click(705, 20);
    RightClick(760, 20);
    EXPECT_FALSE(windows.configWindow);
    EXPECT_TRUE(fake().fileDialogs().empty());
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kRefuseSe});
}

// A new game asked for in the middle of the investigation, with a conversation running.
class NewGameTest : public ConfigWindowTest {
  protected:
    // Three owned sources, all marked new, with only source 1 a start source; two occurred events;
    // and day, points, deduction slot and history away from their starting values.
    NewGameTest() {
        for (int id : {1, 2, 3}) {
            Vosh::sp<Source> source(new Source());
            source->id = id;
            source->startFlag = id == 1;
            source->newMark = true;
            sources.sources[id] = source;
        }
        for (int id : {100, 999999}) {
            Vosh::sp<Event> event(new Event());
            event->id = id;
            event->occurred = true;
            events.eventData[id] = event;
        }
        player.dayCounter = 4;
        player.deductionPoints = 1;
        player.startConversationFlag = true;
        player.ownedSources = sources.sources;
        player.todaysDeductions[0] = DeductionSlot{1, 2};
        player.deductionHistory.push_back(Vosh::sp<ThinkingSource>(new ThinkingSource{1, 2}));
        player.morningCounter = 2;
        // Settings moved off the defaults so the test can show that the reset keeps them.
        Config().textSpeed = 10;
        Config().keywordHint = true;
        Config().SetVolume(77);
        SoundMng::GetInstance().Play(3);
        scenes.currentScene.Reset(new MainScene());
        // nextScene equals the current scene, so no scene change is pending before the click.
        scenes.nextScene = scenes.currentScene;
        // Closes the settings window the base constructor opened, so it can be reopened above the
        // conversation window.
        new RemoveConfigWindowEffect();
        effects.Run();
        std::vector<Vosh::sp<Object>> lines{Vosh::sp<Object>(new Object())};
        WindowList::CreateConversationWindow(lines);
        Open();
    }
};

TEST_F(NewGameTest, ResetsTheGameAndStartsTheOpeningInTheSameFrameKeepingTheSettings) {
    BGMController_Impl& music = BGMController::GetInstance().GetImpl();
    const int investigationMusic = SoundMng::GetInstance().GetHandle(SoundMng::kBgmB001);
    ASSERT_EQ(music.CurrentTrack(), investigationMusic);
    fake().ClearSoundCalls();
    // (300, 450) is on the new-game entry.
    Click(300, 450);

    EXPECT_EQ(player.dayCounter, 1);
    EXPECT_EQ(player.deductionPoints, 3);
    EXPECT_FALSE(player.startConversationFlag);
    EXPECT_EQ(player.todaysDeductions[0].firstId, -1);
    EXPECT_TRUE(player.deductionHistory.empty());
    EXPECT_EQ(player.morningCounter, 0);
    // Only the start source remains owned.
    ASSERT_EQ(player.ownedSources.size(), 1u);
    EXPECT_EQ(player.ownedSources.begin()->first, 1);
    for (const auto& [id, source] : sources.sources) {
        EXPECT_FALSE(source->newMark) << id;
    }
    for (const auto& [id, event] : events.eventData) {
        EXPECT_FALSE(event->occurred) << id;
    }

    // The opening scene is already current in the click's frame, with no change left pending.
    EXPECT_NE(dynamic_cast<OpeningScene*>(scenes.currentScene.Get()), nullptr);
    EXPECT_EQ(scenes.nextScene.Get(), scenes.currentScene.Get());
    ASSERT_TRUE(windows.storyWindow);
    EXPECT_FALSE(windows.configWindow);
    EXPECT_FALSE(windows.conversationWindow);
    EXPECT_FALSE(windows.mainWindow);
    EXPECT_EQ(windows.drawOrder.size(), 1u);
    EXPECT_TRUE(fake().sound(investigationMusic) != nullptr &&
                !fake().sound(investigationMusic)->playing);
    // The investigation music is stopped and not kept as the old track, and the opening's track is
    // current.
    EXPECT_EQ(music.OldTrack(), -1);
    EXPECT_EQ(music.CurrentTrack(), SoundMng::GetInstance().GetHandle(SoundMng::kBgmB004));
    // The new-game click plays no confirm sound, unlike the other entries.
    EXPECT_TRUE(PlayedEffects().empty());

    EXPECT_EQ(Config().textSpeed, 10);
    EXPECT_TRUE(Config().keywordHint);
    EXPECT_EQ(Config().volume, 77);
    // Settings are kept in memory and not written to config.ini; the save folder's placeholder
    // file stays empty.
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "config.ini"));
    EXPECT_EQ(ReadFile("data/save/.keep"), "");

    // On the next frame the select-config window exists and holds a single object.
    MoveTo(10, 10);
    ASSERT_TRUE(windows.selectConfigWindow);
    EXPECT_EQ(windows.selectConfigWindow->objects.size(), 1u);
}

}  // namespace
