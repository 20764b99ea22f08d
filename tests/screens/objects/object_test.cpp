/*
 * Checks the screen objects' drawing, hit testing and text handling against the fake kit backend,
 * which records each draw call for inspection. The fixture loads a frame image, installs it as the
 * graph manager's window frame and makes an 18-size font. Each test builds an object, sets its
 * position, size or text, calls Draw, DrawHovered, HitTest or FitSize, and compares what was
 * recorded. The destructor sets the window frame back to 0 so the handle does not carry into other
 * tests.
 */
#include "screens/objects/object.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/mouse.h"
#include "kit/kit.h"
#include "screens/objects/clickable_graph_object.h"
#include "screens/objects/clickable_string_object.h"
#include "screens/objects/string_object.h"
#include "screens/objects/window_frame_object.h"
#include "screens/position.h"
#include "tests/support/fake_kit.h"
#include "text/via_string.h"

namespace {

class ObjectTest : public FakeKitTest {
  protected:
    ObjectTest() {
        WriteFile("frame.png");
        frameImage = LoadImageFile("frame.png", 0);
        // Frame boxes and clickable images made after this take windowFrame as their image, which
        // is why both of those tests expect frameImage.
        GraphMng::GetInstance().windowFrame = frameImage;
        font18 = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
    }
    ~ObjectTest() override { GraphMng::GetInstance().windowFrame = 0; }

    // Expects exactly one recorded draw and returns the latest one; a wrong count fails the test
    // without stopping it.
    const kit::DrawCall& OnlyDraw() {
        EXPECT_EQ(fake().draws().size(), 1u);
        return fake().draws().back();
    }

    int frameImage = -1;
    int font18 = -1;
};

TEST_F(ObjectTest, AFrameBoxIsTheFrameImageStretchedOverItsRectangle) {
    WindowFrameObject frame;
    EXPECT_EQ(*frame.image, frameImage);
    EXPECT_FALSE(frame.pickable);
    frame.position->x = 200;
    frame.position->y = 200;
    frame.size->x = 450;
    frame.size->y = 175;
    frame.Draw(0, 0);
    const kit::DrawCall& call = OnlyDraw();
    EXPECT_EQ(call.kind, kit::DrawKind::Stretched);
    EXPECT_EQ(call.handle, frameImage);
    EXPECT_TRUE(call.transparent);
    // The far corner is position plus size: 200 + 450 = 650 and 200 + 175 = 375.
    EXPECT_EQ(std::vector<int>({call.x, call.y, call.x2, call.y2}),
              std::vector<int>({200, 200, 650, 375}));
}

TEST_F(ObjectTest, AFrameBoxTruncatesEachTermOnItsOwn) {
    WindowFrameObject frame;
    frame.position->x = 10.9;
    frame.position->y = -1.5;
    frame.size->x = 20.9;
    frame.size->y = 30.9;
    frame.Draw(0.9, 0.9);
    const kit::DrawCall& call = OnlyDraw();
    // Origin, position and size are each truncated toward zero before they are added: x = 10 + 0 =
    // 10, y = -1 + 0 = -1, x2 = 10 + 20 = 30 and y2 = -1 + 30 = 29; summing first would give 11
    // for x.
    EXPECT_EQ(std::vector<int>({call.x, call.y, call.x2, call.y2}),
              std::vector<int>({10, -1, 30, 29}));
}

TEST_F(ObjectTest, DrawingTruncatesThePositionAndTheOriginSeparately) {
    StringObject text;
    text.SetText("abc", font18, 5, 6);
    text.position->x = 25.9;
    text.position->y = 5.9;
    text.Draw(0.9, 0.9);
    EXPECT_EQ(OnlyDraw().x, 25);
    EXPECT_EQ(OnlyDraw().y, 5);

    fake().ClearDraws();
    text.position->x = -1.5;
    text.position->y = 2.7;
    text.Draw(0.9, -0.9);
    // -1.5 truncates to -1 and -0.9 to 0, so a negative origin fraction adds nothing either.
    EXPECT_EQ(OnlyDraw().x, -1);
    EXPECT_EQ(OnlyDraw().y, 2);
}

TEST_F(ObjectTest, AClickableImageIsPickableAndDrawnTransparentAtItsPosition) {
    ClickableGraphObject icon;
    EXPECT_TRUE(icon.pickable);
    EXPECT_EQ(*icon.image, frameImage);
    icon.position->x = 75.5;
    icon.position->y = 5.5;
    icon.Draw(695.5, 5.5);
    const kit::DrawCall& call = OnlyDraw();
    EXPECT_EQ(call.kind, kit::DrawKind::Image);
    EXPECT_TRUE(call.transparent);
    // Truncating each term gives 695 + 75 = 770; adding the doubles first would give 771.
    EXPECT_EQ(call.x, 770);
    EXPECT_EQ(call.y, 10);
}

TEST_F(ObjectTest, TheHitTestIncludesAllEdgesAtTheWindowOrigin) {
    ClickableGraphObject icon;
    icon.position->x = 0;
    icon.position->y = 5;
    icon.size->x = 20;
    icon.size->y = 20;
    for (int y = 0; y <= 40; ++y) {
        for (int x = 690; x <= 720; ++x) {
            mouseX = x;
            mouseY = y;
            // Both edges count: with origin (695, 5), position (0, 5) and size 20, hits run from x
            // 695 to 715 and from y 10 to 30, which is 21 pixels each way.
            EXPECT_EQ(icon.HitTest(695, 5), x >= 695 && x <= 715 && y >= 10 && y <= 30)
                << x << "," << y;
        }
    }
}

TEST_F(ObjectTest, AnObjectOfWidthZeroIsNeverHit) {
    ClickableGraphObject icon;
    icon.size->y = 20;
    mouseX = 0;
    mouseY = 0;
    // Only the height is set, so the width keeps its default, and even the cursor at the window
    // origin misses.
    EXPECT_FALSE(icon.HitTest(0, 0));
}

TEST_F(ObjectTest, FitSizeTakesTheFontSizeAndTheMeasuredWidth) {
    FontHandles::font18 = font18;
    StringObject text;
    text.SetText("ab日本", font18, 0, 0);
    text.FitSize();
    EXPECT_EQ(text.size->y, 18.0);
    // The width is the backend's own measurement of the string at size 18, and the height is the
    // font size itself.
    EXPECT_EQ(text.size->x, kit::FakeBackend::TextWidth("ab日本", 18));
    EXPECT_EQ(text.size->x, 54.0);
    // Reset so that later tests do not see this font handle in FontHandles.
    FontHandles::font18 = 0;
}

TEST_F(ObjectTest, TextsAreDrawnLiterallyInTheirColourAndHoverColour) {
    ClickableStringObject button;
    EXPECT_TRUE(button.pickable);
    button.SetText("<red>go</red>", font18, 11, 22);
    EXPECT_EQ(button.GetText(), "<red>go</red>");
    button.Draw(0, 0);
    button.DrawHovered(0, 0);
    ASSERT_EQ(fake().draws().size(), 2u);
    // Markup-like tags are drawn as written, not parsed; Draw uses the colour and DrawHovered uses
    // the hover colour.
    EXPECT_EQ(fake().draws()[0].text, "<red>go</red>");
    EXPECT_EQ(fake().draws()[0].colour, 11u);
    EXPECT_EQ(fake().draws()[0].font, font18);
    EXPECT_EQ(fake().draws()[1].colour, 22u);
}

TEST_F(ObjectTest, APlainTextHasNoHoveredLook) {
    StringObject text;
    EXPECT_FALSE(text.pickable);
    text.SetText("plain", font18, 1, 2);
    // A plain text is not pickable, and DrawHovered records no draw at all.
    text.DrawHovered(0, 0);
    EXPECT_TRUE(fake().draws().empty());
}

TEST_F(ObjectTest, SetTextChangesOnlyTheTextFontAndColours) {
    StringObject text;
    text.text->offsetX = 3;
    text.text->useTagColors = true;
    // Fields that SetText does not take, such as offsetX and useTagColors, keep the values set
    // before the call.
    text.SetText("new", 7, 8, 9);
    EXPECT_EQ(text.text->text, "new");
    EXPECT_EQ(text.text->font, 7);
    EXPECT_EQ(text.text->color, 8);
    EXPECT_EQ(text.text->hoverColor, 9);
    EXPECT_EQ(text.text->offsetX, 3);
    EXPECT_TRUE(text.text->useTagColors);
}

TEST(ClosingMarkTest, FindsTheTwoClosingMarksAtTheirLeadByte) {
    const std::string text = "あ、い。x";  // Shift-JIS: two bytes a character
    struct Case {
        unsigned position;
        bool expected;
    };
    for (const Case c :
         {Case{0, false}, Case{2, true}, Case{3, false}, Case{4, false}, Case{6, true},
          Case{7, false}, Case{8, false}, Case{9, false}, Case{UINT_MAX, false}}) {
        // In the nine-byte string the marks start at bytes 2 and 6; their trail bytes 3 and 7, the
        // other characters, the end position 9 and UINT_MAX all report false.
        EXPECT_EQ(IsClosingMarkAt(text, c.position), c.expected) << c.position;
    }
    EXPECT_TRUE(IsClosingMarkAt("。", 0));
    // A lead byte followed by a zero byte is not taken for a mark.
    EXPECT_FALSE(IsClosingMarkAt(std::string("\x81\0", 2), 0));
}

}  // namespace
