/*
 * Checks how Parse takes tags and line feeds out of a SmartString's text and which tags it
 * records. It also checks how AddTag maps names to ColorTag or BRTag, how ColorAt and
 * IsLineBreakAt read the tags at the current position, and how PlaceRun sets a run's font, colour
 * and place. TagsOf turns each recorded tag into a TagView, so whole tag lists compare with ==,
 * and PrintTo makes a failed comparison readable. Tag ranges are inclusive byte positions in the
 * parsed text: a run around "bc" in "abcd" is [1, 2].
 */
#include <ostream>
#include <string>
#include <vector>

#include "tests/text/smart_string_fixture.h"
#include "text/br_tag.h"
#include "text/color_tag.h"

namespace {

// A parsed tag as the tests compare it; colour 0 and isBreak true for a line break.
struct TagView {
    std::string name;
    double start;
    double end;
    bool isBreak;
    int color;
    bool operator==(const TagView&) const = default;
};

void PrintTo(const TagView& tag, std::ostream* out) {
    *out << (tag.isBreak ? "BRTag " : "ColorTag ") << tag.name << " [" << tag.start << ", "
         << tag.end << "] colour " << tag.color;
}

std::vector<TagView> TagsOf(const SmartString& text) {
    std::vector<TagView> views;
    for (const Vosh::sp<Tag>& tag : text.tags) {
        // A tag of any other kind fails the test, so Parse and AddTag must make only these two
        // kinds.
        const bool isBreak = dynamic_cast<const BRTag*>(&*tag) != nullptr;
        EXPECT_TRUE(isBreak || dynamic_cast<const ColorTag*>(&*tag) != nullptr);
        views.push_back({tag->name, tag->start, tag->end, isBreak, tag->GetColor()});
    }
    return views;
}

// The name defaults to "br" because both a line feed and a br tag record that name.
TagView Break(double start, double end, const std::string& name = "br") {
    return {name, start, end, true, 0};
}

TagView Colour(const std::string& name, double start, double end, int color) {
    return {name, start, end, false, color};
}

TEST_F(SmartStringTest, ParseTakesTagsAndLineFeedsOutOfTheText) {
    struct Case {
        const char* name;
        std::string text;
        std::string parsed;
        std::vector<TagView> tags;
    };
    const int red = NamedColors::red;
    const int blue = NamedColors::blue;
    // An empty run ends one before it starts, as in [0, -1]. A line feed that ends a run leaves
    // the run at its last byte and marks the byte that follows. Nested runs are listed outer
    // first.
    const Case cases[] = {
        {"plain text", "abc", "abc", {}},
        {"one run", "a<red>bc</red>d", "abcd", {Colour("red", 1, 2, red)}},
        {"an empty run covers nothing", "<red></red>a", "a", {Colour("red", 0, -1, red)}},
        {"a line feed marks the byte after it", "a\nb", "ab", {Break(1, 1)}},
        {"the outer run comes first",
         "<red>a<blue>b</blue>c</red>",
         "abc",
         {Colour("red", 0, 2, red), Colour("blue", 1, 1, blue)}},
        {"a line feed inside a run",
         "<red>a\nb</red>c",
         "abc",
         {Colour("red", 0, 1, red), Break(1, 1)}},
        {"a line feed ending a run",
         "<red>ab\n</red>c",
         "abc",
         {Colour("red", 0, 1, red), Break(2, 2)}},
        {"a line feed before a run marks the run's first byte",
         "a\n<red>b</red>",
         "ab",
         {Break(1, 1), Colour("red", 1, 1, red)}},
        {"two line feeds", "\n\na", "a", {Break(0, 0), Break(0, 0)}},
        {"a br run", "a<br>bc</br>", "abc", {Break(1, 2)}},
        {"an unknown name makes no tag",
         "<purple>a</purple><red>b</red>",
         "ab",
         {Colour("red", 1, 1, red)}},
        {"a run closes at the first closing tag of its name",
         "<red>a<red>b</red>c</red>",
         "abc",
         {Colour("red", 0, 1, red), Colour("red", 1, 2, red)}},
        {"an escaped '<' stays with its backslash", "5 \\< 6", "5 \\< 6", {}},
        // Its closing tag reads as a stray opening tag of an unknown name.
        {"an escaped opening tag stays", "\\<red>a</red>b", "\\<red>ab", {}},
        {"a '<' at the start is never escaped", "<red>a</red>", "a", {Colour("red", 0, 0, red)}},
        {"a '>' right after '<' belongs to the name", "<>>a", "a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartString text = DescriptionText(c.text);
        text.Parse();
        EXPECT_EQ(text.text, c.parsed);
        EXPECT_EQ(TagsOf(text), c.tags);
    }
}

TEST_F(SmartStringTest, AddTagKnowsSixNames) {
    struct Case {
        std::string name;
        const int* color;  // null for a line break
    };
    const Case cases[] = {
        {"red", &NamedColors::red},
        {"blue", &NamedColors::blue},
        {"green", &NamedColors::green},
        {"yellow", &NamedColors::yellow},
        {"lightblue", &NamedColors::lightBlue},
        {"br", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartString text;
        // AddTag takes the range [3, 7] as given; nothing checks it against the text, which is
        // empty here.
        text.AddTag(c.name, 3, 7);
        const TagView expected = c.color == nullptr ? Break(3, 7) : Colour(c.name, 3, 7, *c.color);
        EXPECT_EQ(TagsOf(text), std::vector<TagView>{expected});
    }
    SmartString text;
    // Names must match exactly: a change of case, an extra prefix, a leading '/', a trailing space
    // or an empty name each make no tag.
    for (const char* unknown : {"purple", "Red", "lightred", "", "/red", "red "}) {
        text.AddTag(unknown, 0, 1);
    }
    EXPECT_TRUE(text.tags.empty());
}

TEST_F(SmartStringTest, ColorAtLetsTheLastCoveringColourTagWin) {
    SmartString text = DescriptionText("");
    text.defaultColor = NamedColors::white;
    // The later blue tag wins where both cover. Positions 2 and 3 are blue, 4 is red again, and
    // 10, past every tag, falls back to the default white.
    text.AddTag("red", 0, 9);
    text.AddTag("blue", 2, 3);
    // The br tag covers 0 to 9, so IsLineBreakAt holds there, yet ColorAt passes over it.
    text.AddTag("br", 0, 9);
    struct Case {
        int position;
        const int* color;
    };
    const Case cases[] = {{0, &NamedColors::red},  {2, &NamedColors::blue},
                          {3, &NamedColors::blue}, {4, &NamedColors::red},
                          {9, &NamedColors::red},  {10, &NamedColors::white}};
    for (const Case& c : cases) {
        text.position = c.position;
        text.ColorAt();
        EXPECT_EQ(text.currentColor, *c.color) << "at " << c.position;
        EXPECT_EQ(text.IsLineBreakAt(), c.position <= 9) << "at " << c.position;
    }
    // With tag colours off, ColorAt gives the default colour while line breaks still count.
    text.useTagColors = false;
    text.position = 2;
    text.ColorAt();
    EXPECT_EQ(text.currentColor, NamedColors::white);
    EXPECT_TRUE(text.IsLineBreakAt());
}

TEST_F(SmartStringTest, PlaceRunFallsBackToTheDefaultColour) {
    SmartString text = DescriptionText("");
    Vosh::sp<SimpleString> run(new SimpleString);
    // A current colour of 0 counts as none, so PlaceRun takes the default colour, white for this
    // text; the font is the fixture's size-18 font.
    text.currentColor = 0;
    text.PlaceRun(run, 12.5, 28);
    EXPECT_EQ(run->font, FontHandles::font18);
    EXPECT_EQ(run->color, NamedColors::white);
    EXPECT_EQ(run->x, 12.5);
    EXPECT_EQ(run->y, 28);
    text.currentColor = NamedColors::red;
    text.PlaceRun(run, 5, 5);
    EXPECT_EQ(run->color, NamedColors::red);
}

}  // namespace
