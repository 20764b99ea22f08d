/*
 * Feeds SmartString texts that are not well formed through parsing and layout: lone or unclosed
 * '<', runs never closed, stray or mismatched closing tags, lead bytes in awkward places, NUL
 * bytes, random mixes of tag bytes, and a long wrapped text. Table cases compare the parsed text
 * and runs through the fixture's LaidOut, RunsOf and Expected helpers. ExpectSoundLayout then
 * checks what must hold for any input. The random test calls Parse and Layout itself, so it can
 * pick a wrap width and lay out a second time with tag colours off after Measure.
 */
#include <random>
#include <string>
#include <vector>

#include "tests/text/smart_string_fixture.h"
#include "text/br_tag.h"

namespace {

// What must hold for any text once parsed and laid out: the runs hold exactly the text's bytes
// in order, and every tag lies within the text (a line break may mark the end of the text).
void ExpectSoundLayout(const SmartString& text) {
    // After layout the scan position must have reached the end of the parsed text; stopping short
    // would mean some bytes were never placed in a run.
    EXPECT_EQ(text.position, static_cast<int>(text.text.size()));
    std::string drawn;
    for (const Vosh::sp<SimpleString>& run : text.runs) {
        drawn += run->text;
    }
    EXPECT_EQ(drawn, text.text);
    const double size = static_cast<double>(text.text.size());
    for (const Vosh::sp<Tag>& tag : text.tags) {
        EXPECT_GE(tag->start, 0) << tag->name;
        // A line break may end one past the last byte, since a line feed marks the byte after it.
        // For the text "ab" a break may end at 2, a colour tag at most at 1.
        const bool isBreak = dynamic_cast<const BRTag*>(&*tag) != nullptr;
        EXPECT_LE(tag->end, isBreak ? size : size - 1) << tag->name;
    }
}

TEST_F(SmartStringTest, TextsThatAreNotWellFormedStillParseAndLayOut) {
    struct Case {
        const char* name;
        std::string text;
        std::string parsed;
        std::vector<ExpectedRun> runs;
    };
    const int* const white = &NamedColors::white;
    const int* const red = &NamedColors::red;
    const int* const blue = &NamedColors::blue;
    const Case cases[] = {
        {"a '<' alone", "<", "<", {{"<", 5, 5, white}}},
        {"a '<' at the end", "ab<", "ab<", {{"ab<", 5, 5, white}}},
        {"a '<' without '>'", "a<red", "a<red", {{"a<red", 5, 5, white}}},
        {"'<' and '>' with no name between", "<>", "<>", {{"<>", 5, 5, white}}},
        {"a run never closed covers the rest",
         "a<red>bc",
         "abc",
         {{"a", 5, 5, white}, {"bc", 14, 5, red}}},
        {"nested runs never closed", "<red>a<blue>b", "ab", {{"a", 5, 5, red}, {"b", 14, 5, blue}}},
        {"a stray closing tag is dropped", "ab</red>c", "abc", {{"abc", 5, 5, white}}},
        {"a stray closing tag alone", "</red>", "", {}},
        {"a closing tag of another name", "<red>a</blue>b", "ab", {{"ab", 5, 5, red}}},
        {"an opening tag swallowing '<'s", "<<<<>x", "x", {{"x", 5, 5, white}}},
        {"an unclosed run ending in a line feed", "<red>a\n", "a", {{"a", 5, 5, red}}},
        {"a lead byte at the end", "a\x82", "a\x82", {{"a\x82", 5, 5, white}}},
        {"a lead byte alone in a run",
         "<red>\x82</red>b",
         "\x82"
         "b",
         {{"\x82"
           "b",
           5, 5, red}}},
        {"a lead byte before a line feed",
         "\x82\nb",
         "\x82"
         "b",
         {{"\x82"
           "b",
           5, 5, white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartString text = LaidOut(c.text);
        EXPECT_EQ(text.text, c.parsed);
        EXPECT_EQ(RunsOf(text), Expected(c.runs));
        ExpectSoundLayout(text);
    }
}

TEST_F(SmartStringTest, NulBytesAreOrdinaryBytes) {
    // The length 16 keeps both NUL bytes; built from the literal alone, the string would stop at
    // the first one.
    const std::string withNul("a\0<red>b</red>\0c", 16);
    SmartString text = LaidOut(withNul);
    EXPECT_EQ(text.text, std::string("a\0b\0c", 5));
    ExpectSoundLayout(text);
    // Drawing must also cope with NUL bytes inside a run, not only parsing and layout.
    text.Draw(0, 0);
}

TEST_F(SmartStringTest, AnyMixOfTagBytesParsesAndLaysOutWithinTheText) {
    // Bytes that matter to the scan and to the layout, and a few that do not.
    const std::string alphabet =
        std::string("<>/\n\\redbrluyaw ,.\x82\x5C\x81\x42\xE0\xFC") + std::string(1, '\0');
    const std::vector<std::string> pieces = {"<red>", "</red>", "<blue>", "</blue>", "<br>",
                                             "</br>", "<",      ">",      "\n",      "\\",
                                             "ソ",    "。",     "あ"};
    // A fixed seed makes every round repeatable, and the trace below names the round that failed.
    std::mt19937 random(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::string input;
        // Up to 47 picks, each either one byte or a whole piece such as a tag or a multi-byte
        // character, so tags, escapes and characters meet in any order.
        const int length = static_cast<int>(random() % 48);
        for (int i = 0; i < length; ++i) {
            if (random() % 2 == 0) {
                input += alphabet[random() % alphabet.size()];
            } else {
                input += pieces[random() % pieces.size()];
            }
        }
        SCOPED_TRACE(::testing::Message() << "round " << round);
        SmartString text = DescriptionText(input);
        // Wrap widths run from 20 to 119, so wraps come after only a few characters.
        text.wrapWidth = 20 + static_cast<double>(random() % 100);
        text.Parse();
        text.Layout();
        ExpectSoundLayout(text);
        // Measure followed by a second Layout with tag colours off checks that a repeated layout
        // keeps the same rules.
        text.Measure();
        text.useTagColors = false;
        text.Layout();
        ExpectSoundLayout(text);
    }
}

TEST_F(SmartStringTest, ALongTextLaysOutWithinTheBoxWidth) {
    std::string body;
    // Repeats the sentence until the body nears 2048 bytes, so the text wraps over many lines of
    // mixed runs and line feeds.
    while (body.size() < 2048 - 40) {
        body += "被害者の<red>部屋</red>には鍵がかかっていた。\n<blue>証言</blue>によると";
    }
    SmartString text = LaidOut(body);
    ExpectSoundLayout(text);
    for (const Vosh::sp<SimpleString>& run : text.runs) {
        // A run's right edge is its x plus its width at size 18; 355 is the right limit, and the
        // allowance of 18 is one character's width.
        const int right = static_cast<int>(run->x) + kit::FakeBackend::TextWidth(run->text, 18);
        // Only a closing mark may pass the right limit, by its own width.
        EXPECT_LT(right, 355 + 18) << run->text;
    }
    // With this many lines the box is as wide as the wrap width, 360.
    EXPECT_EQ(text.Measure().first, 360);
}

}  // namespace
