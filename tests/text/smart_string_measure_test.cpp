/*
 * Checks Measure's box for laid-out texts, and checks that Draw sends each run to the backend at
 * its place, colour and font. The numbers follow a 5-pixel margin on each side; at size 18 there
 * are 9 pixels per ASCII byte and 23 per line. So "abc" is 3·9+10 = 37 wide and 23+5 = 28 high.
 * Once a text takes more than one line, its width is the wrap width, 360 here.
 */
#include <string>
#include <utility>
#include <vector>

#include "tests/text/smart_string_fixture.h"

namespace {

TEST_F(SmartStringTest, MeasureGivesTheBoxOfTheLaidOutText) {
    struct Case {
        const char* name;
        std::string text;
        std::pair<double, double> size;
    };
    // Two wrapped lines give 2·23+5 = 51, and three lines give 3·23+5 = 74. An empty text or a
    // lone line feed keeps only the margins.
    const Case cases[] = {
        {"no line", "", {10, 10}},
        {"a line feed alone", "\n", {10, 10}},
        {"one line: its width and the two margins", "abc", {37, 28}},
        {"one line of several runs", "a<red>あ</red>b", {46, 28}},
        {"two lines by wrapping", Repeat("あ", 20), {360, 51}},
        {"three lines", "a\nb\nc", {360, 74}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LaidOut(c.text).Measure(), c.size);
    }
}

TEST_F(SmartStringTest, MeasureUsesTheFontOfTheRuns) {
    SmartString text = DescriptionText("a\nb");
    text.font = FontHandles::font24;
    text.wrapWidth = 200.7;
    text.Parse();
    text.Layout();
    // Each line takes 24+5 here, so two lines plus the bottom margin give 63. The width is the
    // wrap width truncated: 200.7 gives 200.
    EXPECT_EQ(text.Measure(), std::make_pair(200.0, (24 + 5) * 2 + 5.0));
}

TEST_F(SmartStringTest, DrawPutsEachRunInItsColourAndFont) {
    SmartString text = LaidOut("a<red>b</red>\nc");
    text.offsetX = 2.5;
    text.offsetY = 1.5;
    text.Draw(10.7, 20.2);
    // The box corner plus the offset, truncated: (13, 21).
    ASSERT_EQ(fake().draws().size(), 3u);
    struct Drawn {
        std::string text;
        int x;
        int y;
        int color;
    };
    const Drawn expected[] = {
        {"a", 18, 26, NamedColors::white},
        {"b", 27, 26, NamedColors::red},
        {"c", 18, 49, NamedColors::white},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const kit::DrawCall& call = fake().draws()[i];
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(call.kind, kit::DrawKind::Text);
        EXPECT_EQ(call.text, expected[i].text);
        EXPECT_EQ(call.x, expected[i].x);
        EXPECT_EQ(call.y, expected[i].y);
        EXPECT_EQ(call.colour, static_cast<std::uint32_t>(expected[i].color));
        EXPECT_EQ(call.font, FontHandles::font18);
    }
}

TEST_F(SmartStringTest, DrawMeasuresAndDrawsAPercentSignAsItself) {
    SmartString text = LaidOut("100%d%s");
    // '%' sequences count as plain bytes: seven bytes at 9 each, plus the margins.
    EXPECT_EQ(text.Measure().first, 7 * 9 + 10);
    text.Draw(0, 0);
    EXPECT_EQ(fake().DrawnTexts(), std::vector<std::string>{"100%d%s"});
}

TEST_F(SmartStringTest, DrawAfterEveryLayoutShowsOnlyTheLastOne) {
    SmartString text = LaidOut("a<red>b</red>");
    // Each Layout must replace the runs of the one before; otherwise Draw would show "a" and "b"
    // three times.
    text.Layout();
    text.Layout();
    text.Draw(0, 0);
    EXPECT_EQ(fake().DrawnTexts(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
