/*
 * Tests the top-right icon bar and the help window it opens, driving both through ScreenTest's
 * input path and fake draw log. The bar opens as a scene start opens it: its creation command is
 * queued, then an effect pass runs. With the main window open the bar holds save, load, settings
 * and help icons; without it, only settings. The tests pin icon layout, hit areas, hover
 * enlargement, tooltips, the window and sound each click gives, the refusal of save and load, and
 * the help window's layout, event capture and replacement.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/input_mng.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "screens/effects/create_select_config_window_effect.h"
#include "screens/objects/config_object.h"
#include "screens/objects/help_object.h"
#include "screens/objects/load_object.h"
#include "screens/objects/save_object.h"
#include "screens/objects/string_object.h"
#include "screens/objects/window_frame_object.h"
#include "screens/position.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/config_window.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/help_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/select_config_window.h"
#include "screens/windows/source_window.h"
#include "tests/screens/screen_fixture.h"
#include "text/via_string.h"

namespace {

using kit::DrawCall;
using kit::DrawKind;

class IconBarTest : public ScreenTest {
  protected:
    // The icon bar as a scene start opens it: through its command, in an effect pass.
    void OpenIconBar() {
        // The command queues itself on construction, and the pass creates the bar.
        new CreateSelectConfigWindowEffect();
        effects.Run();
    }
    void OpenMainSceneBar() {
        OpenPlainWindow(&WindowList::mainWindow);
        OpenIconBar();
    }

    Window& Bar() { return *windows.selectConfigWindow; }
    // The last window in drawOrder is drawn on top.
    Window* Topmost() { return windows.drawOrder.back().Get(); }
    // The index of the hovered icon in the bar, or -1.
    int HoveredIcon() {
        // The hovered object is matched by pointer against the bar's icons. A null hovered object
        // never matches, so -1 also covers nothing being hovered.
        const Vosh::sp<Object> hovered = InputMng::GetInstance().GetHoveredObject();
        for (std::size_t index = 0; index < Bar().objects.size(); ++index) {
            if (Bar().objects[index].Get() == hovered.Get() && hovered) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }
};

struct IconRow {
    const std::type_info& kind;
    double x;
    int image;
    std::string name;
};

// Icons are compared by slot, so rows must follow the order of bar.objects. Each icon is 20 by 20
// at y 5 relative to the bar.
void ExpectIcons(const Window& bar, const std::vector<IconRow>& rows) {
    ASSERT_EQ(bar.objects.size(), rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(rows[index].name);
        const Object& icon = *bar.objects[index];
        EXPECT_EQ(typeid(icon), rows[index].kind);
        EXPECT_TRUE(icon.pickable);
        EXPECT_EQ(icon.position->x, rows[index].x);
        EXPECT_EQ(icon.position->y, 5.0);
        EXPECT_EQ(icon.size->x, 20.0);
        EXPECT_EQ(icon.size->y, 20.0);
        EXPECT_EQ(*icon.image, rows[index].image);
        EXPECT_EQ(icon.text->text, rows[index].name);
        EXPECT_EQ(icon.text->font, FontHandles::font14);
        EXPECT_EQ(icon.text->color, NamedColors::white);
        EXPECT_EQ(icon.text->hoverColor, NamedColors::white);
    }
}

TEST_F(IconBarTest, TheMainSceneGetsFourIconsOnTopOfTheDrawOrder) {
    OpenMainSceneBar();
    ASSERT_TRUE(windows.selectConfigWindow);
    EXPECT_EQ(Topmost(), &Bar());
    // The bar spans x 695 to 800 and y 5 to 25.
    EXPECT_EQ(Bar().x, 695.0);
    EXPECT_EQ(Bar().y, 5.0);
    EXPECT_EQ(Bar().width, 105.0);
    EXPECT_EQ(Bar().height, 20.0);
    EXPECT_LT(Bar().backgroundImage, 0);
    const GraphMng& graphs = GraphMng::GetInstance();
    ExpectIcons(Bar(), {{typeid(SaveObject), 0.0, graphs.saveIcon, "セーブ"},
                        {typeid(LoadObject), 25.0, graphs.loadIcon, "ロード"},
                        {typeid(ConfigObject), 50.0, graphs.configIcon, "コンフィグ"},
                        {typeid(HelpObject), 75.0, graphs.helpIcon, "操作方法"}});

    // With the cursor far from the bar, no icon is hovered. Each icon is drawn plain at 695 plus
    // 25 per slot, and at y 5 + 5 = 10.
    MoveTo(10, 300);
    const std::vector<int> lefts = {695, 720, 745, 770};
    const std::vector<int> images = {graphs.saveIcon, graphs.loadIcon, graphs.configIcon,
                                     graphs.helpIcon};
    for (std::size_t index = 0; index < lefts.size(); ++index) {
        const std::vector<DrawCall> drawn = DrawsOfImage(images[index]);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].kind, DrawKind::Image);
        EXPECT_EQ(drawn[0].x, lefts[index]);
        EXPECT_EQ(drawn[0].y, 10);
        EXPECT_TRUE(drawn[0].transparent);
    }
}

TEST_F(IconBarTest, WithoutTheMainWindowTheSettingsIconStandsAlone) {
    OpenIconBar();
    // The lone icon keeps its slot offset of 50, so it sits at x 745. x 700 lies over the empty
    // save slot and hovers nothing.
    ExpectIcons(Bar(),
                {{typeid(ConfigObject), 50.0, GraphMng::GetInstance().configIcon, "コンフィグ"}});
    MoveTo(700, 20);
    EXPECT_EQ(HoveredIcon(), -1);
    EXPECT_TRUE(DrawsOfImage(GraphMng::GetInstance().saveIcon).empty());
    MoveTo(755, 20);
    EXPECT_EQ(HoveredIcon(), 0);
    // Clicks on empty slots give no sound, no file dialog and no help window.
    Click(700, 20);
    Click(780, 20);
    EXPECT_TRUE(PlayedEffects().empty());
    EXPECT_TRUE(fake().fileDialogs().empty());
    EXPECT_FALSE(windows.helpWindow);
}

// Icons catch 21 by 21 pixels from y 10, but the bar's own rectangle ends at y 25.
TEST_F(IconBarTest, HitAreasOfTheIcons) {
    OpenMainSceneBar();
    struct Case {
        int x, y;
        int icon;
    };
    // Save covers x 695 to 715 inclusive, so 716 misses. y 26 and 28 miss although the icon's 21
    // rows would reach 30, and x 791 lies past help's 770 to 790.
    const Case cases[] = {{695, 10, 0},  {715, 25, 0}, {700, 20, 0},  {700, 28, -1}, {700, 9, -1},
                          {716, 20, -1}, {720, 20, 1}, {740, 25, 1},  {745, 10, 2},  {765, 20, 2},
                          {770, 20, 3},  {790, 25, 3}, {791, 20, -1}, {800, 25, -1}, {745, 26, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        MoveTo(c.x, c.y);
        EXPECT_EQ(HoveredIcon(), c.icon);
    }
}

TEST_F(IconBarTest, AHoveredIconGrowsTwoPixelsAndNamesItselfInTheTooltip) {
    OpenMainSceneBar();
    // When hovered, the save icon stretches from 695..715 and 10..30 to 693..717 and 8..32.
    MoveTo(700, 20);
    const int save = GraphMng::GetInstance().saveIcon;
    const std::vector<DrawCall> icon = DrawsOfImage(save);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].kind, DrawKind::Stretched);
    EXPECT_EQ(icon[0].x, 693);
    EXPECT_EQ(icon[0].y, 8);
    EXPECT_EQ(icon[0].x2, 717);
    EXPECT_EQ(icon[0].y2, 32);
    EXPECT_TRUE(icon[0].transparent);

    // The tooltip text sits 20 pixels right of and below the cursor: (700, 20) gives (720, 40). It
    // is the frame's last draw.
    const std::vector<DrawCall> name = DrawsOfText("セーブ");
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].x, 720);
    EXPECT_EQ(name[0].y, 40);
    EXPECT_EQ(name[0].colour, static_cast<std::uint32_t>(NamedColors::white));
    EXPECT_EQ(fake().draws().back().text, "セーブ");

    // y 28 is outside the bar's rectangle, so the icon goes back to a plain draw and the tooltip
    // disappears.
    MoveTo(700, 28);
    EXPECT_EQ(DrawsOfImage(save)[0].kind, DrawKind::Image);
    EXPECT_TRUE(DrawsOfText("セーブ").empty());
}

// "操作方法" is 56 pixels wide, so its box of 66 does not fit right of the cursor. The tooltip
// is the last thing the frame draws.
TEST_F(IconBarTest, NearTheRightEdgeTheTooltipLiesLeftOfTheCursor) {
    OpenMainSceneBar();
    MoveTo(785, 20);
    const std::vector<DrawCall>& drawn = fake().draws();
    ASSERT_GE(drawn.size(), 2u);
    const DrawCall& box = drawn[drawn.size() - 2];
    EXPECT_EQ(box.kind, DrawKind::Stretched);
    EXPECT_EQ(box.handle, GraphMng::GetInstance().windowFrame);
    // The 66-pixel box ends at x 790, so it starts at 724, and its text lies 5 pixels inside at
    // 729. Vertically the box spans 35 to 59 around the text's y of 40.
    EXPECT_EQ(box.x, 724);
    EXPECT_EQ(box.y, 35);
    EXPECT_EQ(box.x2, 790);
    EXPECT_EQ(box.y2, 59);
    const DrawCall& name = drawn.back();
    EXPECT_EQ(name.text, "操作方法");
    EXPECT_EQ(name.x, 729);
    EXPECT_EQ(name.y, 40);
}

TEST_F(IconBarTest, TheHelpAndSettingsIconsOpenTheirWindowsAboveTheBarWithTheConfirmSound) {
    OpenMainSceneBar();
    // The help icon opens help on top with the confirm sound; the right click then closes it
    // before the settings check.
    Click(780, 20);
    ASSERT_TRUE(windows.helpWindow);
    EXPECT_EQ(Topmost(), static_cast<Window*>(windows.helpWindow.Get()));
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
    RightClick(400, 300);

    fake().ClearSoundCalls();
    Click(755, 20);
    ASSERT_TRUE(windows.configWindow);
    EXPECT_EQ(Topmost(), static_cast<Window*>(windows.configWindow.Get()));
    // The bar stays directly below the new settings window.
    EXPECT_EQ(windows.drawOrder[windows.drawOrder.size() - 2].Get(), &Bar());
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
}

TEST_F(IconBarTest, SettingsOpenAboveARunningConversation) {
    OpenMainSceneBar();
    std::vector<Vosh::sp<Object>> lines{Vosh::sp<Object>(new Object())};
    // The conversation window is made after the bar, yet the bar stays on top.
    WindowList::CreateConversationWindow(lines);
    const Vosh::sp<ConversationWindow> conversation = windows.conversationWindow;
    ASSERT_EQ(Topmost(), &Bar());
    Click(755, 20);
    // Settings go on top with the bar just below, and the conversation keeps index 1.
    ASSERT_EQ(windows.drawOrder.size(), 4u);
    EXPECT_EQ(windows.drawOrder[1].Get(), static_cast<Window*>(conversation.Get()));
    EXPECT_EQ(windows.drawOrder[2].Get(), &Bar());
    EXPECT_EQ(windows.drawOrder[3].Get(), static_cast<Window*>(windows.configWindow.Get()));
}

// The refusal depends on the slots alone, whichever window lies below the bar.
TEST_F(IconBarTest, SaveAndLoadAreRefusedWhileAConversationOrSourceWindowIsOpen) {
    OpenMainSceneBar();
    // x 705 hits save and 730 hits load. The blocking slot is set directly on windows without
    // opening a window, and both slots are cleared after each pass so cases do not leak.
    for (int iconX : {705, 730}) {
        for (bool conversation : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << iconX << (conversation ? " conversation" : " source"));
            if (conversation) {
                windows.conversationWindow.Reset(new ConversationWindow());
            } else {
                windows.sourceWindow.Reset(new SourceWindow());
            }
            fake().ClearSoundCalls();
            Click(iconX, 20);
            EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kRefuseSe});
            EXPECT_TRUE(fake().fileDialogs().empty());
            windows.conversationWindow.Reset(nullptr);
            windows.sourceWindow.Reset(nullptr);
        }
    }
}

// The rest-until-tomorrow question does not block them; a cancelled dialog writes nothing.
TEST_F(IconBarTest, SaveAndLoadOpenTheirDialogsWithoutASoundOtherwise) {
    OpenMainSceneBar();
    OpenPlainWindow(&WindowList::checkYesNoWindow);
    Click(705, 20);
    ASSERT_EQ(fake().fileDialogs().size(), 1u);
    EXPECT_TRUE(fake().fileDialogs()[0].save);
    EXPECT_TRUE(PlayedEffects().empty());
    Click(730, 20);
    ASSERT_EQ(fake().fileDialogs().size(), 2u);
    EXPECT_FALSE(fake().fileDialogs()[1].save);
    EXPECT_TRUE(PlayedEffects().empty());
    // Nothing is written: the save directory still holds only its empty .keep file, and no
    // config.ini appears.
    EXPECT_EQ(ReadFile("data/save/.keep"), "");
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "config.ini"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(tempDir() / "data" / "save")) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(IconBarTest, RightClicksWheelTurnsAndClicksBesideTheIconsDoNothing) {
    OpenMainSceneBar();
    const std::size_t windowCount = windows.drawOrder.size();
    // A right click on save, a click at 717 just past save's 715, a click at 799 past help, and
    // wheel turns over the bar must change nothing below.
    RightClick(705, 20);
    Click(717, 20);
    Click(799, 12);
    fake().SetMousePosition(730, 15);
    fake().QueueWheel(1);
    Frame();
    fake().QueueWheel(-1);
    Frame();
    EXPECT_EQ(windows.drawOrder.size(), windowCount);
    EXPECT_EQ(windows.mainWindow->scrollOffset, 0);
    EXPECT_TRUE(fake().fileDialogs().empty());
    EXPECT_TRUE(PlayedEffects().empty());
}

// Shares IconBarTest's helpers under its own suite name.
class HelpWindowTest : public IconBarTest {};

// The help window covers 800 by 600 from the origin. Its first object is a frame that cannot be
// picked, and the next five are text lines.
TEST_F(HelpWindowTest, LayoutOfTheHelpPage) {
    WindowList::CreateHelpWindow();
    const Window& help = *windows.helpWindow;
    EXPECT_EQ(help.x, 0.0);
    EXPECT_EQ(help.y, 0.0);
    EXPECT_EQ(help.width, 800.0);
    EXPECT_EQ(help.height, 600.0);
    ASSERT_EQ(help.objects.size(), 6u);
    const Object& frame = *help.objects[0];
    EXPECT_EQ(typeid(frame), typeid(WindowFrameObject));
    EXPECT_FALSE(frame.pickable);

    const char* const lines[] = {
        "決定・文字送りはクリック。キャンセルは右クリック。",
        "関係がありそうな資料を二つ組み合わせて推理して下さい。",
        "一日に三回まで推理できます。",
        "推理の結果は、日付を進めると明らかになります。",
        "資料一覧の表示数が増えたら、マウスホイールでページをめくれます。",
    };
    MoveTo(300, 300);
    const std::vector<DrawCall> frames = DrawsOfImage(GraphMng::GetInstance().windowFrame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, DrawKind::Stretched);
    // The frame runs from (200, 200) to (650, 375). Line n is drawn at (205, 205 + 33n), so the
    // fifth line is at y 337.
    EXPECT_EQ(frames[0].x, 200);
    EXPECT_EQ(frames[0].y, 200);
    EXPECT_EQ(frames[0].x2, 650);
    EXPECT_EQ(frames[0].y2, 375);
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE(line);
        const Object& text = *help.objects[static_cast<std::size_t>(line) + 1];
        EXPECT_EQ(typeid(text), typeid(StringObject));
        EXPECT_FALSE(text.pickable);
        EXPECT_EQ(text.text->font, FontHandles::font18);
        EXPECT_EQ(text.text->hoverColor, NamedColors::white);
        const std::vector<DrawCall> drawn = DrawsOfText(lines[line]);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, 205);
        EXPECT_EQ(drawn[0].y, 205 + 33 * line);
        EXPECT_EQ(drawn[0].colour, static_cast<std::uint32_t>(NamedColors::white));
    }
}

TEST_F(HelpWindowTest, ItTakesEveryEventAndARightClickAnywhereClosesIt) {
    OpenMainSceneBar();
    Click(780, 20);
    ASSERT_TRUE(windows.helpWindow);
    const Vosh::sp<HelpWindow> help = windows.helpWindow;

    fake().ClearSoundCalls();
    // With help open, a click on the settings icon, a click elsewhere and a wheel turn all go to
    // help: no settings window, no sound, and the wheel scrolls help instead of the main window.
    Click(755, 20);
    Click(430, 280);
    fake().QueueWheel(-1);
    MoveTo(10, 10);
    EXPECT_FALSE(windows.configWindow);
    EXPECT_TRUE(PlayedEffects().empty());
    EXPECT_EQ(help->scrollOffset, 1);
    EXPECT_EQ(windows.mainWindow->scrollOffset, 0);

    // A right click even at the far corner closes help, removes it from drawOrder and plays the
    // refuse sound, leaving the bar on top.
    RightClick(799, 599);
    EXPECT_FALSE(windows.helpWindow);
    for (const Vosh::sp<Window>& window : windows.drawOrder) {
        EXPECT_NE(window.Get(), static_cast<Window*>(help.Get()));
    }
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kRefuseSe});
    EXPECT_EQ(Topmost(), &Bar());
}

// A second help window replaces the first on the screen too, so one right click clears it.
TEST_F(HelpWindowTest, ANewHelpWindowReplacesTheOneOpen) {
    OpenMainSceneBar();
    WindowList::CreateHelpWindow();
    const Vosh::sp<HelpWindow> first = windows.helpWindow;
    // drawOrder keeps three entries after the second creation, and one right click brings it back
    // to two with the bar on top.
    WindowList::CreateHelpWindow();
    EXPECT_NE(windows.helpWindow.Get(), first.Get());
    EXPECT_EQ(windows.drawOrder.size(), 3u);
    RightClick(400, 300);
    EXPECT_EQ(windows.drawOrder.size(), 2u);
    EXPECT_EQ(Topmost(), &Bar());
}

}  // namespace
