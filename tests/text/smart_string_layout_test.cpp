/*
 * Checks how SmartString splits text into coloured, positioned runs. A table of cases goes through
 * Parse and Layout under the description-box setup, and each result's runs and last line index are
 * compared whole. Further tests check the font each run carries, relaying out after tag colours
 * are switched, line spacing from font size, gap and margin, the overflow check, and which marks
 * may not start a line.
 */
#include <string>
#include <vector>

#include "tests/text/smart_string_fixture.h"

namespace {

// The tests count this as one two-byte character, as they do every Japanese character below.
const std::string kKanji = "あ";  // 18 pixels in the 18 font
// These are addresses, not values: the named colours are set only when the fixture calls
// InitColors, so Expected reads them later.
const int* const kWhite = &NamedColors::white;
const int* const kRed = &NamedColors::red;
const int* const kBlue = &NamedColors::blue;

struct LayoutCase {
    const char* name;
    std::string text;
    std::vector<ExpectedRun> runs;
    // The index of the last line, compared with SmartString::line; 0 when everything fits on one
    // line.
    int lastLine;
    double wrapWidth = 360;
    bool useTagColors = true;
};

// With the defaults, the first line sits at y 5 and each later one 23 lower (the 18 font plus a
// gap of 5). Each line starts at x 5, and a run starts where the text before it on its line ends,
// for example "b" at 5 + 9 = 14 after "a".
const std::vector<LayoutCase>& LayoutCases() {
    // A line's text may reach up to wrapWidth less twice the margin of 5. At 360 that limit is
    // 350, so 38 narrow characters (342) fit and a 39th (351) wraps. At 64 the limit is 54: six
    // narrow characters (54) reach it exactly and wrap, while at 65 the same six fit.
    static const std::vector<LayoutCase> cases = {
        // 19 two-byte characters reach 342 of the 350 pixels; the 20th would reach 360.
        {"nineteen wide characters fill a line",
         Repeat(kKanji, 19),
         {{Repeat(kKanji, 19), 5, 5, kWhite}},
         0},
        {"the twentieth wide character wraps",
         Repeat(kKanji, 20),
         {{Repeat(kKanji, 19), 5, 5, kWhite}, {kKanji, 5, 28, kWhite}},
         1},
        {"narrow characters wrap after 38",
         Repeat("a", 39),
         {{Repeat("a", 38), 5, 5, kWhite}, {"a", 5, 28, kWhite}},
         1},
        // Right limit 54: a character that would reach it exactly wraps ...
        {"reaching the right limit wraps",
         "aaaaaa",
         {{"aaaaa", 5, 5, kWhite}, {"a", 5, 28, kWhite}},
         1,
         64},
        // ... and one pixel more of room keeps it.
        {"ending one pixel before the limit fits", "aaaaaa", {{"aaaaaa", 5, 5, kWhite}}, 0, 65},
        {"a full stop stays on a full line",
         Repeat(kKanji, 19) + "。い",
         {{Repeat(kKanji, 19) + "。", 5, 5, kWhite}, {"い", 5, 28, kWhite}},
         1},
        {"a comma stays on a full line",
         Repeat(kKanji, 19) + "、、い",
         {{Repeat(kKanji, 19) + "、、", 5, 5, kWhite}, {"い", 5, 28, kWhite}},
         1},
        {"ASCII marks stay on a full line",
         Repeat("a", 38) + ",.b",
         {{Repeat("a", 38) + ",.", 5, 5, kWhite}, {"b", 5, 28, kWhite}},
         1},
        {"a full-width comma is an ordinary character",
         Repeat(kKanji, 19) + "，",
         {{Repeat(kKanji, 19), 5, 5, kWhite}, {"，", 5, 28, kWhite}},
         1},
        {"a leading line feed makes no empty line", "\nあい", {{"あい", 5, 5, kWhite}}, 0},
        {"two line feeds break once", "あ\n\nい", {{"あ", 5, 5, kWhite}, {"い", 5, 28, kWhite}}, 1},
        {"a trailing line feed makes no line", "あ\n", {{"あ", 5, 5, kWhite}}, 0},
        {"lines start 23 pixels apart",
         "a\nb\nc",
         {{"a", 5, 5, kWhite}, {"b", 5, 28, kWhite}, {"c", 5, 51, kWhite}},
         2},
        {"nested colour runs",
         "a<red>b<blue>c</blue>d</red>e",
         {{"a", 5, 5, kWhite},
          {"b", 14, 5, kRed},
          {"c", 23, 5, kBlue},
          {"d", 32, 5, kRed},
          {"e", 41, 5, kWhite}},
         0},
        {"tag colours off",
         "a<red>b<blue>c</blue>d</red>e",
         {{"abcde", 5, 5, kWhite}},
         0,
         360,
         false},
        {"a line feed inside a run keeps the colours",
         "a<red>b\nc</red>d",
         {{"a", 5, 5, kWhite}, {"b", 14, 5, kRed}, {"c", 5, 28, kRed}, {"d", 14, 28, kWhite}},
         1},
        {"a coloured run wraps in its colour",
         Repeat(kKanji, 18) + "<red>" + Repeat(kKanji, 2) + "</red>",
         {{Repeat(kKanji, 18), 5, 5, kWhite}, {kKanji, 329, 5, kRed}, {kKanji, 5, 28, kRed}},
         1},
        {"a br run breaks before each of its characters",
         "a<br>bc</br>d",
         {{"a", 5, 5, kWhite}, {"b", 5, 28, kWhite}, {"cd", 5, 51, kWhite}},
         2},
        {"an empty br run does nothing", "a<br></br>b", {{"ab", 5, 5, kWhite}}, 0},
        {"a br run on the first character", "<br>a</br>b", {{"ab", 5, 5, kWhite}}, 0},
        {"an unknown name keeps the default colour",
         "a<purple>b</purple>c",
         {{"abc", 5, 5, kWhite}},
         0},
        {"names are case-sensitive", "<RED>a</RED>", {{"a", 5, 5, kWhite}}, 0},
        {"an escaped '<' is drawn with its backslash",
         "5 \\<red> 6",
         {{"5 \\<red> 6", 5, 5, kWhite}},
         0},
        // "ソ" is 0x83 0x5C: its trail byte is a backslash.
        {"a wide character ending in 0x5C is never split",
         Repeat("ソ", 20),
         {{Repeat("ソ", 19), 5, 5, kWhite}, {"ソ", 5, 28, kWhite}},
         1},
        // Its closing tag, unescaped, reads as a stray one and goes.
        {"a trail byte 0x5C escapes the '<' after it",
         "ソ<red>x</red>y",
         {{"ソ<red>xy", 5, 5, kWhite}},
         0},
        {"another trail byte does not",
         "ア<red>x</red>y",
         {{"ア", 5, 5, kWhite}, {"x", 23, 5, kRed}, {"y", 32, 5, kWhite}},
         0},
        {"a line feed after a trail byte 0x5C still breaks",
         "ソ\nア",
         {{"ソ", 5, 5, kWhite}, {"ア", 5, 28, kWhite}},
         1},
        {"a trail byte 0x5C before a closing tag",
         "<red>ソ</red>a",
         {{"ソ", 5, 5, kRed}, {"a", 23, 5, kWhite}},
         0},
    };
    return cases;
}

TEST_F(SmartStringTest, LayoutPlacesRunsByTheWrapRule) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        SmartString text = DescriptionText(c.text, c.useTagColors);
        // Set here because DescriptionText always uses 360, and it must be set before Layout reads
        // it.
        text.wrapWidth = c.wrapWidth;
        text.Parse();
        text.Layout();
        // The whole run lists are compared, so an extra or missing run fails just as a wrong
        // position or colour does.
        EXPECT_EQ(RunsOf(text), Expected(c.runs));
        EXPECT_EQ(text.line, c.lastLine);
    }
}

TEST_F(SmartStringTest, EveryRunHasTheTextFont) {
    // The text is split by a colour change, a line feed inside the coloured part and the wrapping
    // of 30 wide characters, so runs come from each kind of break.
    SmartString text = LaidOut("a<red>b\nc</red>" + Repeat(kKanji, 30));
    ASSERT_FALSE(text.runs.empty());
    for (const Vosh::sp<SimpleString>& run : text.runs) {
        EXPECT_EQ(run->font, FontHandles::font18);
    }
}

// Parse runs only once, and each flip of useTagColors is seen by Layout alone. So Layout must
// rebuild the runs from the parsed text each time, not from the runs it made before.
TEST_F(SmartStringTest, SwitchingTagColoursNeedsOnlyANewLayout) {
    SmartString text = LaidOut("a<red>b</red>", false);
    EXPECT_EQ(RunsOf(text), Expected({{"ab", 5, 5, kWhite}}));

    text.useTagColors = true;
    text.Layout();
    EXPECT_EQ(RunsOf(text), Expected({{"a", 5, 5, kWhite}, {"b", 14, 5, kRed}}));

    text.useTagColors = false;
    text.Layout();
    EXPECT_EQ(RunsOf(text), Expected({{"ab", 5, 5, kWhite}}));
}

TEST_F(SmartStringTest, LinesFollowTheFontSizeAndGap) {
    SmartString text = DescriptionText("a\nb\nc");
    text.font = FontHandles::font24;
    text.lineGap = 2;
    text.margin = 7;
    text.Parse();
    text.Layout();
    // Lines are 24 + 2 pixels apart below a gap of 2; every line starts at the margin.
    EXPECT_EQ(RunsOf(text),
              Expected({{"a", 7, 2, kWhite}, {"b", 7, 28, kWhite}, {"c", 7, 54, kWhite}}));
}

// WouldOverflow tests a run's text plus a candidate character against the 350-pixel limit, except
// that the four no-line-start marks never overflow. That is how a full stop stays on a full line
// in the table above.
TEST_F(SmartStringTest, OverflowIgnoresTheClosingMarks) {
    SmartString text = DescriptionText("");
    Vosh::sp<SimpleString> run(new SimpleString);
    run->x = 5;
    run->text = Repeat("a", 37);
    EXPECT_FALSE(text.WouldOverflow(run, "a"));  // ends at 342 of 350
    // 37 narrow characters (333) plus one wide character (18) make 351, past 350.
    EXPECT_TRUE(text.WouldOverflow(run, kKanji));
    run->text += "a";
    EXPECT_TRUE(text.WouldOverflow(run, "a"));  // would reach 351
    // With 38 narrow characters (342), even the 18-pixel "。", which would reach 360, still counts
    // as fitting.
    for (const char* mark : {"。", "、", ",", "."}) {
        EXPECT_FALSE(text.WouldOverflow(run, mark)) << mark;
    }
}

// The match is against whole strings: the full-width comma and stop, a doubled mark, the empty
// string and a single stray byte all give false.
TEST(IsNoLineStartChar, TrueForExactlyTheFourMarks) {
    struct Case {
        std::string character;
        bool expected;
    };
    const Case cases[] = {
        {"。", true},  {"、", true}, {",", true},     {".", true}, {"，", false},
        {"．", false}, {"a", false}, {"。。", false}, {"", false}, {"\x81", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNoLineStartChar(c.character), c.expected) << c.character;
    }
}

}  // namespace
