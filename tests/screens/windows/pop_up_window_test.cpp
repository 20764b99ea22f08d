#include "screens/windows/pop_up_window.h"

#include <gtest/gtest.h>

#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/mouse.h"
#include "engine/named_colors.h"
#include "tests/screens/screen_fixture.h"

namespace {

using kit::DrawCall;
using kit::DrawKind;

class PopUpWindowTest : public ScreenTest {
  protected:
    // Draws the tooltip with the cursor at (x, y), recording only that draw.
    void DrawAt(int x, int y) {
        mouseX = x;
        mouseY = y;
        fake().ClearDraws();
        tooltip.Draw();
    }
    int Frame() const { return GraphMng::GetInstance().windowFrame; }
};

// "セーブ" is three two-byte characters: 42 pixels wide in the 14-point font.
constexpr const char* kSave = "セーブ";

TEST_F(PopUpWindowTest, NoLineDrawsNothingAndKeepsTheLastBox) {
    PopUpWindow::AddLine(FontHandles::font14, NamedColors::white, kSave);
    DrawAt(100, 100);
    DrawAt(300, 300);
    EXPECT_TRUE(fake().draws().empty());
    EXPECT_EQ(tooltip.x, 115.0);
    EXPECT_EQ(tooltip.y, 115.0);
}

TEST_F(PopUpWindowTest, MeasureIsTheWidestLineAndTheSumOfThePointSizesPlusMargins) {
    PopUpWindow::AddLine(FontHandles::font14, NamedColors::white, kSave);
    EXPECT_EQ(tooltip.width, 52.0);
    EXPECT_EQ(tooltip.height, 24.0);
    PopUpWindow::AddLine(FontHandles::font18, NamedColors::yellow, "AB");
    EXPECT_EQ(tooltip.width, 52.0);
    EXPECT_EQ(tooltip.height, 42.0);
    PopUpWindow::AddLine(FontHandles::font12, NamedColors::red, "操作方法です");
    EXPECT_EQ(tooltip.width, 82.0);
    EXPECT_EQ(tooltip.height, 54.0);
}

// The box lies 15 pixels right of and below the cursor unless its right edge would pass x 800;
// then its right edge is 5 pixels right of the cursor. Touching x 800 exactly is still allowed.
TEST_F(PopUpWindowTest, TheBoxMovesLeftOfTheCursorOnlyWhenItWouldPassTheRightEdge) {
    struct Case {
        int cursorX;
        int boxX;
    };
    const Case cases[] = {{700, 715}, {733, 748}, {734, 687}, {760, 713}, {799, 752}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursorX);
        PopUpWindow::AddLine(FontHandles::font14, NamedColors::white, kSave);
        DrawAt(c.cursorX, 10);
        ASSERT_EQ(fake().draws().size(), 2u);
        const DrawCall& box = fake().draws()[0];
        EXPECT_EQ(box.kind, DrawKind::Stretched);
        EXPECT_EQ(box.handle, Frame());
        EXPECT_FALSE(box.transparent);
        EXPECT_EQ(box.x, c.boxX);
        EXPECT_EQ(box.y, 25);
        EXPECT_EQ(box.x2, c.boxX + 52);
        EXPECT_EQ(box.y2, 49);
        const DrawCall& line = fake().draws()[1];
        EXPECT_EQ(line.text, kSave);
        EXPECT_EQ(line.x, c.boxX + 5);
        EXPECT_EQ(line.y, 30);
        EXPECT_EQ(line.colour, static_cast<std::uint32_t>(NamedColors::white));
        EXPECT_EQ(line.font, FontHandles::font14);
    }
}

// Lines of three sizes, largest first, so that a fixed step or the next line's size shows.
TEST_F(PopUpWindowTest, EachLineStartsBelowThePreviousByItsPointSizeAndTheLinesAreForgotten) {
    PopUpWindow::AddLine(FontHandles::font18, NamedColors::white, kSave);
    PopUpWindow::AddLine(FontHandles::font14, NamedColors::yellow, "load");
    PopUpWindow::AddLine(FontHandles::font12, NamedColors::red, "help");
    DrawAt(100, 200);
    ASSERT_EQ(fake().draws().size(), 4u);
    EXPECT_EQ(fake().draws()[0].y2 - fake().draws()[0].y, 18 + 14 + 12 + 10);
    EXPECT_EQ(fake().draws()[1].text, kSave);
    EXPECT_EQ(fake().draws()[1].y, 220);
    EXPECT_EQ(fake().draws()[1].font, FontHandles::font18);
    EXPECT_EQ(fake().draws()[2].text, "load");
    EXPECT_EQ(fake().draws()[2].x, 120);
    EXPECT_EQ(fake().draws()[2].y, 220 + 18);
    EXPECT_EQ(fake().draws()[2].colour, static_cast<std::uint32_t>(NamedColors::yellow));
    EXPECT_EQ(fake().draws()[3].text, "help");
    EXPECT_EQ(fake().draws()[3].y, 220 + 18 + 14);
    EXPECT_TRUE(tooltip.lines.empty());

    DrawAt(100, 200);
    EXPECT_TRUE(fake().draws().empty());
}

TEST_F(PopUpWindowTest, AddLineWithoutAPublishedTooltipDoesNothing) {
    GeneralInformation::popUpWindow = nullptr;
    PopUpWindow::AddLine(FontHandles::font14, NamedColors::white, kSave);
    GeneralInformation::popUpWindow = &tooltip;
    EXPECT_TRUE(tooltip.lines.empty());
}

}  // namespace
