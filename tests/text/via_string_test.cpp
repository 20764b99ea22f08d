/*
 * Checks ViaString, which cuts a text at its colour tags into pieces and draws them on one line.
 * Split fills pieces with the text before each opening tag, then the text up to the closing tag,
 * with nested tags left inside their outer piece. Each piece keeps the font, and it keeps the
 * plain colour unless useTagColors is set. Draw splits the text, draws the pieces side by side
 * from the truncated position, moving right by each piece's width at size 18, and leaves pieces
 * empty again. A text without tags goes out in one call, and a '<' after a backslash byte is text.
 */
#include "text/via_string.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/named_colors.h"
#include "kit/kit.h"
#include "tests/support/fake_kit.h"

namespace {

constexpr int kColor = 0x101010;
constexpr int kHover = 0x202020;

class ViaStringTest : public FakeKitTest {
  protected:
    ViaStringTest() {
        InitColors();
        // Size 18 matches the size that Width asks the fake backend to measure with.
        font = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
    }

    ViaString Make(const std::string& text) {
        ViaString via;
        via.text = text;
        via.font = font;
        via.color = kColor;
        via.hoverColor = kHover;
        return via;
    }

    static int Width(const std::string& text) { return kit::FakeBackend::TextWidth(text, 18); }

    std::vector<std::string> PieceTexts(const ViaString& via) {
        std::vector<std::string> texts;
        for (const Vosh::sp<ViaString>& piece : via.pieces) {
            texts.push_back(piece->text);
        }
        return texts;
    }

    int font = -1;
};

TEST_F(ViaStringTest, ATextWithoutTagsIsDrawnInOneCall) {
    ViaString via = Make("abc");
    // Coordinates are truncated: 10.9 gives 10, and 20.9 gives 20.
    via.Draw(10.9, 20.9);
    ASSERT_EQ(fake().draws().size(), 1u);
    const kit::DrawCall& call = fake().draws()[0];
    EXPECT_EQ(call.text, "abc");
    EXPECT_EQ(call.x, 10);
    EXPECT_EQ(call.y, 20);
    EXPECT_EQ(call.colour, static_cast<std::uint32_t>(kColor));
    EXPECT_EQ(call.font, font);
}

TEST_F(ViaStringTest, PiecesAreDrawnSideBySide) {
    ViaString via = Make("a<red>b</red>c");
    via.Draw(100, 50);
    const auto& draws = fake().draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(fake().DrawnTexts(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(draws[0].x, 100);
    EXPECT_EQ(draws[1].x, 100 + Width("a"));
    EXPECT_EQ(draws[2].x, 100 + Width("a") + Width("b"));
    for (const kit::DrawCall& call : draws) {
        EXPECT_EQ(call.y, 50);
        EXPECT_EQ(call.colour, static_cast<std::uint32_t>(kColor));
    }
    // With every run closed, Draw leaves no pieces and no change to the text behind it.
    EXPECT_TRUE(via.pieces.empty());
    EXPECT_EQ(via.text, "a<red>b</red>c");
}

TEST_F(ViaStringTest, DrawingAddsTheOffsetsTruncatedOnTheirOwn) {
    ViaString via = Make("x<red>y</red>");
    via.offsetX = 2.9;
    via.offsetY = -0.5;
    via.Draw(10.5, 20.5);
    ASSERT_EQ(fake().draws().size(), 2u);
    // Each offset is truncated apart from the position. So x is 10 + 2 = 12, not the 13 from
    // truncating 13.4, and y is 20 + 0, because -0.5 truncates toward zero.
    EXPECT_EQ(fake().draws()[0].x, 12);
    EXPECT_EQ(fake().draws()[0].y, 20);
    EXPECT_EQ(fake().draws()[1].x, 12 + Width("x"));
}

TEST_F(ViaStringTest, CutsTaggedTextsIntoTheirPieces) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    // A tag at the very start gives an empty first piece, and each later opening tag gives an
    // empty piece for the text between. A stray closing tag only cuts, and an unclosed run takes
    // the rest of the text.
    const std::vector<Case> cases = {
        {"a<red>b</red>c", {"a", "b", "c"}},
        {"<red>b</red>", {"", "b"}},
        {"<red>a</red><blue>b</blue>", {"", "a", "", "b"}},
        {"b</red>c", {"b", "c"}},
        {"<red>a<blue>b</blue>c</red>", {"", "a<blue>b</blue>c"}},
        {"a<red>b", {"a", "b"}},
        {"日本<red>語</red>", {"日本", "語"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ViaString via = Make(c.text);
        via.Split();
        EXPECT_EQ(PieceTexts(via), c.pieces);
        for (const Vosh::sp<ViaString>& piece : via.pieces) {
            EXPECT_EQ(piece->font, font);
            EXPECT_EQ(piece->color, kColor);
            // Pieces are leaves: no piece holds pieces of its own.
            EXPECT_TRUE(piece->pieces.empty());
        }
    }
}

TEST_F(ViaStringTest, EmptyPiecesAreDrawnWithWidthZero) {
    ViaString via = Make("<red>a</red><blue>b</blue>");
    via.Draw(0, 0);
    EXPECT_EQ(fake().DrawnTexts(), (std::vector<std::string>{"", "a", "", "b"}));
    // Empty pieces still go to the backend but move x by nothing, so "b" starts where "a" ends.
    EXPECT_EQ(fake().draws()[1].x, 0);
    EXPECT_EQ(fake().draws()[2].x, Width("a"));
    EXPECT_EQ(fake().draws()[3].x, Width("a"));
}

TEST_F(ViaStringTest, AnUnclosedRunGrowsTheTextOnce) {
    ViaString via = Make("a<red>b");
    via.Draw(0, 0);
    // Draw closes an unclosed run by appending its closing tag to the text. The second Draw finds
    // the run closed and adds nothing.
    EXPECT_EQ(via.text, "a<red>b</red>");
    EXPECT_EQ(fake().DrawnTexts(), (std::vector<std::string>{"a", "b"}));
    via.Draw(0, 0);
    EXPECT_EQ(via.text, "a<red>b</red>");
    EXPECT_EQ(fake().DrawnTexts(), (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(ViaStringTest, AStrayClosingTagClosesARunBegunEarlier) {
    ViaString via = Make("b</red>c");
    via.useTagColors = true;
    via.Split();
    ASSERT_EQ(via.pieces.size(), 2u);
    // The text before a stray closing tag takes that tag's colour, and the text itself is left as
    // it was.
    EXPECT_EQ(via.pieces[0]->color, NamedColors::red);
    EXPECT_EQ(via.pieces[1]->color, kColor);
    EXPECT_EQ(via.text, "b</red>c");
}

TEST_F(ViaStringTest, AnEscapedLessThanIsText) {
    ViaString via = Make("5 \\< 6");
    // An escaped '<' is no tag, so HasTag is false and the whole text, backslash included, goes
    // out in one call.
    EXPECT_FALSE(via.HasTag());
    via.Draw(3, 4);
    EXPECT_EQ(fake().DrawnTexts(), std::vector<std::string>{"5 \\< 6"});
}

TEST_F(ViaStringTest, ATrailByteOf0x5CEscapesTheLessThanAfterIt) {
    ViaString via = Make("\x95\x5C<red>x</red>");  // a two-byte character ending in 0x5C
    // The 0x5C byte inside the two-byte character escapes the '<' at position 2. The first tag
    // start is therefore the closing tag at 8, and no opening tag is found.
    EXPECT_EQ(via.FindTagStart(0), 8u);
    EXPECT_EQ(via.FindOpeningTag(0), ViaString::npos);
}

TEST_F(ViaStringTest, FindsTagStartsAndOpeningTags) {
    ViaString via = Make("<a>x</a>y<b>");
    EXPECT_TRUE(via.HasTag());
    // In "<a>x</a>y<b>" tags start at 0, 4 and 9. FindOpeningTag from 1 skips the closing tag at
    // 4, and a search from 12, the size, or beyond gives npos.
    EXPECT_EQ(via.FindTagStart(0), 0u);
    EXPECT_EQ(via.FindTagStart(1), 4u);
    EXPECT_EQ(via.FindOpeningTag(1), 9u);
    EXPECT_EQ(via.FindTagStart(12), ViaString::npos);
    EXPECT_EQ(via.FindTagStart(100), ViaString::npos);
    // A trailing '<' counts as an opening tag even with nothing after it.
    EXPECT_EQ(Make("ab<").FindOpeningTag(0), 2u);
    EXPECT_FALSE(Make("").HasTag());
}

TEST_F(ViaStringTest, TagColoursApplyOnlyWhenAskedFor) {
    ViaString via = Make(
        "<red>a</red><green>b</green><lightred>c</lightred>"
        "<yellow>d</yellow><lightblue>e</lightblue><Red>f</Red>");
    via.Split();
    // Without useTagColors, every tagged piece keeps the plain colour; these pieces sit at the odd
    // places.
    for (std::size_t index = 1; index < via.pieces.size(); index += 2) {
        EXPECT_EQ(via.pieces[index]->color, kColor);
    }
    // Cleared so that the count of twelve below comes from this Split alone.
    via.pieces.clear();
    via.useTagColors = true;
    via.Split();
    ASSERT_EQ(via.pieces.size(), 12u);
    EXPECT_EQ(via.pieces[0]->color, kColor);
    // Six tags give twelve pieces, each tag's piece following an empty one. Green and the
    // capitalised Red leave the plain colour, while lightred is known here.
    EXPECT_EQ(via.pieces[1]->color, NamedColors::red);
    EXPECT_EQ(via.pieces[3]->color, kColor);
    EXPECT_EQ(via.pieces[5]->color, NamedColors::lightRed);
    EXPECT_EQ(via.pieces[7]->color, NamedColors::yellow);
    EXPECT_EQ(via.pieces[9]->color, NamedColors::lightBlue);
    EXPECT_EQ(via.pieces[11]->color, kColor);
}

// Texts the system never hands over must still be cut in finite time into pieces of the text.
TEST_F(ViaStringTest, AnyTextIsCutIntoPiecesWithinIt) {
    std::mt19937 random(20240611);
    const std::string alphabet = "<>/\\ab";
    // Only tag bytes and two letters, at most 13 of them, so brackets, slashes and backslashes
    // meet in every order.
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 14);
        for (int index = 0; index < length; ++index) {
            text += alphabet[random() % alphabet.size()];
        }
        SCOPED_TRACE(text);
        ViaString via = Make(text);
        via.Split();
        std::size_t total = 0;
        for (const Vosh::sp<ViaString>& piece : via.pieces) {
            // Each piece must be found in the text as it stands after Split, which may have grown
            // it, and the pieces together never exceed its size.
            EXPECT_NE(via.text.find(piece->text), std::string::npos);
            total += piece->text.size();
        }
        EXPECT_LE(total, via.text.size());
        via.pieces.clear();
        // A second Split on the grown text must not grow it again.
        const std::string grown = via.text;
        via.Split();
        EXPECT_EQ(via.text, grown);
    }
}

}  // namespace
