/*
 * Tests ConversationObject, the dialogue line that reveals its text one character per step, stops
 * at backslash-s pause marks and lays the shown text out in up to four rows of a box. The fixture
 * draws the line directly, frame by frame, using ScreenTest's fake clock and draw log. DrawFrame
 * clears the log so each frame can be read alone, and DrawnLines also asserts each text row's
 * place, font and colour. Text speed is a global config value, so every test sets it before making
 * a line.
 */
#include "screens/objects/conversation_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bgm_controller.h"
#include "engine/config_mng.h"
#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/home_directory.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "tests/screens/screen_fixture.h"

namespace {

// Gives an empty string when times is 0 or less.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Lines drawn by hand, frame by frame, as the window that shows them first would draw them.
class ConversationObjectTest : public ScreenTest {
  protected:
    ConversationObjectTest() {
        // The portrait handle comes from a real load of a file written in the home directory, so
        // draws can be matched against it.
        ReturnToHomeDirectory();
        WriteFile("portrait.png");
        portrait = LoadImageFile("portrait.png", 0);
        fake().AdvanceClock(kFrameMs);
    }

    // The speed is read from the shared config while lines draw;
    // ASpeedChangedWhileTypingAppliesFromTheNextFrame shows that a change takes effect mid-line.
    static void SetSpeed(int speed) { ConfigMng::GetInstance().textSpeed = speed; }

    // One frame of the line; returns the text lines it drew.
    std::vector<std::string> DrawFrame(ConversationObject& line) {
        fake().ClearDraws();
        line.Draw(0, 0);
        return DrawnLines();
    }

    // Draws frames until every byte of the text has been shown, and one more; returns the lines
    // of that last frame.
    std::vector<std::string> DrawToTheEnd(ConversationObject& line) {
        // At speed 0 each draw reveals one whole character, and there are never more characters
        // than bytes, so size + 1 draws always suffice. The loop stops early at a pause, where
        // pageComplete holds.
        for (std::size_t frame = 0; frame <= line.fullText.size() && !line.pageComplete; ++frame) {
            line.Draw(0, 0);
        }
        return DrawFrame(line);
    }

    // The texts drawn in the text area, checked to lie on the rows of the box.
    std::vector<std::string> DrawnLines() {
        std::vector<std::string> lines;
        for (const kit::DrawCall& call : fake().draws()) {
            // Text rows are told apart from label texts by x 225. Row n must be at y 430 + 23n, so
            // the third row is at 476.
            if (call.kind == kit::DrawKind::Text && call.x == 225) {
                EXPECT_EQ(call.y, 430 + 23 * static_cast<int>(lines.size()));
                EXPECT_EQ(call.font, FontHandles::font18);
                EXPECT_EQ(call.colour, static_cast<std::uint32_t>(NamedColors::white));
                lines.push_back(call.text);
            }
        }
        return lines;
    }

    // The frames, counted from 1, in which the shown text grew.
    static std::vector<int> RevealFrames(ConversationObject& line, int frames) {
        std::vector<int> reveals;
        for (int frame = 1; frame <= frames; ++frame) {
            const std::size_t before = line.shownText.size();
            line.Draw(0, 0);
            if (line.shownText.size() != before) {
                reveals.push_back(frame);
            }
        }
        return reveals;
    }

    std::vector<kit::DrawCall> DrawsOf(kit::DrawKind kind) {
        std::vector<kit::DrawCall> found;
        for (const kit::DrawCall& call : fake().draws()) {
            if (call.kind == kind) {
                found.push_back(call);
            }
        }
        return found;
    }

    // -1 until the constructor loads the portrait.
    int portrait = -1;
};

TEST_F(ConversationObjectTest, IsMadeAtTheBoxPlaceWithItsStartingState) {
    ConversationObject line;
    EXPECT_EQ(line.position->x, 125.0);
    EXPECT_EQ(line.position->y, 425.0);
    ASSERT_TRUE(line.image);
    EXPECT_FALSE(line.size);
    EXPECT_FALSE(line.pickable);
    EXPECT_EQ(line.tick, 0);
    EXPECT_EQ(line.page, 0);
    EXPECT_FALSE(line.IsFinished());
    line.SetLabels("甲", "乙");
    EXPECT_EQ(line.labelA, "甲");
    EXPECT_EQ(line.labelB, "乙");
}

TEST_F(ConversationObjectTest, EachSpeedWaitsItsFramesBeforeEveryCharacter) {
    struct SpeedCase {
        int speed;
        std::vector<int> reveals;
    };
    // At speed s each character waits s + 1 frames: speed 3 reveals a to d at frames 4, 7, 10 and
    // 13, and speed 0 reveals one per frame. Sixty frames cover speed 10's last reveal at frame
    // 41.
    const SpeedCase cases[] = {
        {0, {1, 2, 3, 4}},
        {3, {4, 7, 10, 13}},
        {6, {7, 13, 19, 25}},
        {10, {11, 21, 31, 41}},
    };
    for (const SpeedCase& c : cases) {
        SetSpeed(c.speed);
        ConversationObject line;
        line.SetText("abcd");
        EXPECT_EQ(RevealFrames(line, 60), c.reveals) << "speed " << c.speed;
        EXPECT_TRUE(line.IsFinished()) << "speed " << c.speed;
    }
}

TEST_F(ConversationObjectTest, ATwoByteCharacterIsRevealedInOneStep) {
    SetSpeed(0);
    ConversationObject line;
    // "あ" and "い" take several bytes each, yet each appears in one frame, like the one-byte "a".
    line.SetText("あいa");
    std::vector<std::string> shown;
    for (int frame = 0; frame < 3; ++frame) {
        line.Draw(0, 0);
        shown.push_back(line.shownText);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"あ", "あい", "あいa"}));
}

// "表" and "ソ" end in the byte of the backslash; "s" and "n" after them are plain letters.
TEST_F(ConversationObjectTest, ATrailByteLikeABackslashIsPartOfItsCharacter) {
    SetSpeed(0);
    ConversationObject line;
    line.SetText("表sソn");
    ASSERT_EQ(line.fullText[1], '\\');
    std::vector<std::size_t> sizes;
    for (int frame = 0; frame < 4; ++frame) {
        line.Draw(0, 0);
        sizes.push_back(line.shownText.size());
    }
    // Sizes grow 2, 3, 5, 6: each two-byte character comes whole, and the letter after it is shown
    // rather than taken as an escape.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 3, 5, 6}));
    // No pause was taken, because the "s" after the trail byte is plain text.
    EXPECT_FALSE(line.pageComplete);
    EXPECT_TRUE(line.IsFinished());
    EXPECT_EQ(DrawFrame(line), std::vector<std::string>{"表sソn"});
}

TEST_F(ConversationObjectTest, TheBoxPortraitAndTextAreDrawnAtTheirPlaces) {
    SetSpeed(0);
    ConversationObject line;
    *line.image = portrait;
    line.SetText("あ");
    DrawFrame(line);
    const std::vector<kit::DrawCall>& draws = fake().draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].kind, kit::DrawKind::Image);
    EXPECT_EQ(draws[0].handle, GraphMng::GetInstance().conversationWindow);
    EXPECT_EQ(std::vector<int>({draws[0].x, draws[0].y}), std::vector<int>({120, 420}));
    EXPECT_FALSE(draws[0].transparent);
    EXPECT_EQ(draws[1].kind, kit::DrawKind::Image);
    EXPECT_EQ(draws[1].handle, portrait);
    EXPECT_EQ(std::vector<int>({draws[1].x, draws[1].y}), std::vector<int>({125, 425}));
    EXPECT_TRUE(draws[1].transparent);
    EXPECT_EQ(draws[2].kind, kit::DrawKind::Text);
    EXPECT_EQ(draws[2].text, "あ");
}

TEST_F(ConversationObjectTest, AnEmptyTextShowsBoxAndPortraitAndFinishesAtOnce) {
    ConversationObject line;
    *line.image = portrait;
    EXPECT_TRUE(DrawFrame(line).empty());
    EXPECT_TRUE(line.IsFinished());
    EXPECT_EQ(DrawsOf(kit::DrawKind::Image).size(), 2u);
    EXPECT_TRUE(DrawsOf(kit::DrawKind::Text).empty());
}

TEST_F(ConversationObjectTest, AClickWhileTypingRunsToThePauseThenTheSpeedAppliesAgain) {
    SetSpeed(6);
    ConversationObject line;
    // The bytes are a, b, backslash, s, c, d; the backslash-s pair is the pause mark.
    line.SetText("ab\\scd");
    // At speed 6, "a" appears at frame 7.
    EXPECT_EQ(RevealFrames(line, 7), std::vector<int>{7});
    line.OnLeftClick(0, 0);
    EXPECT_TRUE(line.skipping);
    // Frames 8 to 10 reveal "b", the backslash and the "s" that makes the pause.
    EXPECT_EQ(RevealFrames(line, 20), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(line.pageComplete);
    EXPECT_FALSE(line.skipping);
    EXPECT_EQ(line.tick, -1);
    EXPECT_FALSE(line.IsFinished());

    // The second click passes the pause and moves to page 1. Skipping stays off, so "c" shows on
    // the first frame and "d" six frames later, the gap speed 6 gives between later characters.
    line.OnLeftClick(0, 0);
    EXPECT_EQ(line.page, 1);
    EXPECT_FALSE(line.pageComplete);
    EXPECT_EQ(RevealFrames(line, 10), (std::vector<int>{1, 7}));
    EXPECT_TRUE(line.IsFinished());
    // The pause mark never appears in the drawn row.
    EXPECT_EQ(DrawFrame(line), std::vector<std::string>{"abcd"});
}

TEST_F(ConversationObjectTest, APauseKeepsTheLineGoingOnTheSameLine) {
    SetSpeed(0);
    ConversationObject line;
    // Three characters are typed before the pause, then 30 more frames reveal nothing until a
    // click.
    line.SetText("一二三\\s四五六");
    EXPECT_EQ(DrawToTheEnd(line), std::vector<std::string>{"一二三"});
    ASSERT_TRUE(line.pageComplete);
    EXPECT_EQ(RevealFrames(line, 30), std::vector<int>{});
    EXPECT_EQ(DrawFrame(line), std::vector<std::string>{"一二三"});

    line.OnLeftClick(0, 0);
    EXPECT_EQ(DrawToTheEnd(line), std::vector<std::string>{"一二三四五六"});
    EXPECT_TRUE(line.IsFinished());
}

TEST_F(ConversationObjectTest, EachClickPassesOnePauseMark) {
    ConversationObject line;
    line.SetText("a\\sb\\sc");
    // Setting shownText to the full text skips typing, so LayoutLines alone shows each pause
    // cutting the layout until a click passes it.
    line.shownText = line.fullText;
    std::vector<std::string> lines;
    line.LayoutLines(lines);
    EXPECT_EQ(lines, std::vector<std::string>{"a"});
    EXPECT_TRUE(line.pageComplete);
    // All text is shown, but the line is not finished while a pause lies ahead.
    EXPECT_FALSE(line.IsFinished());

    line.OnLeftClick(0, 0);
    lines.clear();
    line.LayoutLines(lines);
    EXPECT_EQ(lines, std::vector<std::string>{"ab"});
    EXPECT_TRUE(line.pageComplete);

    line.OnLeftClick(0, 0);
    lines.clear();
    line.LayoutLines(lines);
    EXPECT_EQ(lines, std::vector<std::string>{"abc"});
    EXPECT_FALSE(line.pageComplete);
    EXPECT_TRUE(line.IsFinished());
}

TEST_F(ConversationObjectTest, APauseAtTheEndLeavesTheLineFinishedAndWaiting) {
    SetSpeed(0);
    ConversationObject line;
    // With a trailing pause, shownText equals fullText after typing, and the line counts as
    // finished while still waiting for a click.
    line.SetText("あ\\s");
    EXPECT_EQ(DrawToTheEnd(line), std::vector<std::string>{"あ"});
    EXPECT_EQ(line.shownText, line.fullText);
    EXPECT_TRUE(line.IsFinished());
    EXPECT_TRUE(line.pageComplete);
}

TEST_F(ConversationObjectTest, LayoutOfCompleteTexts) {
    // 25 two-byte characters fill one row, like 50 one-byte characters. 49 "a" plus a two-byte "あ"
    // would need 51 of the 50 one-byte columns, so "あ" opens the next row. Only the last four rows
    // are shown, so seven lines show 4 to 7.
    const std::string fullTwoByteLine = Repeat("あ", 25);
    struct LayoutCase {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const LayoutCase cases[] = {
        {"a newline breaks the line", "ab\ncd", {"ab", "cd"}},
        {"an empty line between two newlines", "a\n\nb", {"a", "", "b"}},
        {"a trailing newline adds no line", "a\n", {"a"}},
        {"a backslash pair vanishes without a break", "ab\\ncd", {"abcd"}},
        {"seven lines show lines 4 to 7", "1\n2\n3\n4\n5\n6\n7", {"4", "5", "6", "7"}},
        {"equal lines are separate entries",
         "同じ\n同じ\n違う\n同じ",
         {"同じ", "同じ", "違う", "同じ"}},
        {"50 one-byte characters fill a line", std::string(51, 'a'), {std::string(50, 'a'), "a"}},
        {"25 two-byte characters fill a line", fullTwoByteLine + "い", {fullTwoByteLine, "い"}},
        {"a two-byte character needs more room than a one-byte one",
         std::string(49, 'a') + "あb",
         {std::string(49, 'a'), "あb"}},
        {"a full stop overhangs a full line",
         fullTwoByteLine + "。い",
         {fullTwoByteLine + "。", "い"}},
        {"a comma overhangs a full line", fullTwoByteLine + "、い", {fullTwoByteLine + "、", "い"}},
        {"another mark opens the next line", fullTwoByteLine + "」い", {fullTwoByteLine, "」い"}},
        {"a trail byte like a backslash", "ソs表n", {"ソs表n"}},
        {"a lone lead byte at the end", "ab\x82", {"ab"}},
        {"a lone backslash at the end", "ab\\", {"ab"}},
        {"only a lone backslash", "\\", {}},
    };
    // Each case types to the end at speed 0. shownText must equal the input byte for byte, even
    // where the layout drops a lone backslash or a lone lead byte.
    SetSpeed(0);
    for (const LayoutCase& c : cases) {
        ConversationObject line;
        line.SetText(c.text);
        EXPECT_EQ(DrawToTheEnd(line), c.lines) << c.what;
        EXPECT_EQ(line.shownText, c.text) << c.what;
        EXPECT_TRUE(line.IsFinished()) << c.what;
        // None of these texts has a pause, so none ends waiting.
        EXPECT_FALSE(line.pageComplete) << c.what;
    }
}

TEST_F(ConversationObjectTest, ALineWithLongerTextScrollsUpByWholeLines) {
    SetSpeed(0);
    ConversationObject line;
    line.SetText("1\n2\n3\n4\n5");
    std::vector<std::vector<std::string>> frames;
    // The text has 9 characters, one per frame. At index 6 "4" has just appeared and four rows
    // show; at index 8 "5" is in and row "1" has scrolled off.
    for (int frame = 0; frame < 9; ++frame) {
        frames.push_back(DrawFrame(line));
    }
    EXPECT_EQ(frames[6], (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(frames[8], (std::vector<std::string>{"2", "3", "4", "5"}));
}

TEST_F(ConversationObjectTest, ASpeedChangedWhileTypingAppliesFromTheNextFrame) {
    SetSpeed(10);
    ConversationObject line;
    line.SetText("abc");
    // At speed 10, "a" shows at frame 11. After the switch to 3, "b" and "c" follow at frames 3
    // and 6 of the new count instead of waiting 11 frames each.
    EXPECT_EQ(RevealFrames(line, 11), std::vector<int>{11});
    SetSpeed(3);
    EXPECT_EQ(RevealFrames(line, 6), (std::vector<int>{3, 6}));
}

TEST_F(ConversationObjectTest, TheSoundStartsOnTheFirstDrawOnly) {
    ConversationObject effectLine;
    // The sound plays on the first draw and soundPlayed records it, so the second draw adds no
    // call and the log holds one effect.
    effectLine.soundId = SoundMng::kConfirmSe;
    effectLine.Draw(0, 0);
    EXPECT_TRUE(effectLine.soundPlayed);
    fake().AdvanceClock(kFrameMs);
    effectLine.Draw(0, 0);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});

    ConversationObject musicLine;
    // The id 3 is expected to switch the background track to kBgmB001 instead of playing an
    // effect.
    musicLine.soundId = 3;
    musicLine.Draw(0, 0);
    EXPECT_EQ(BGMController::GetInstance().GetImpl().CurrentTrack(),
              SoundMng::GetInstance().GetHandle(SoundMng::kBgmB001));

    fake().ClearSoundCalls();
    fake().AdvanceClock(kFrameMs);
    // A line with no sound id draws without touching the sound log.
    ConversationObject silentLine;
    silentLine.Draw(0, 0);
    EXPECT_FALSE(silentLine.soundPlayed);
    EXPECT_TRUE(fake().soundCalls().empty());
}

TEST_F(ConversationObjectTest, LabelsSitInFrameBoxesBelowTheText) {
    ConversationObject line;
    // Label boxes start at x 120 and stack 28 pixels apart from y 526. Their right edges are 125 +
    // 10 + 18 = 153 and 125 + 10 + 54 = 189, and each label text sits 5 pixels below its box top,
    // at 531 and 559.
    line.SetLabels("ab", "あいう");
    DrawFrame(line);
    const std::vector<kit::DrawCall> boxes = DrawsOf(kit::DrawKind::Stretched);
    ASSERT_EQ(boxes.size(), 2u);
    for (const kit::DrawCall& box : boxes) {
        EXPECT_EQ(box.handle, GraphMng::GetInstance().windowFrame);
        EXPECT_TRUE(box.transparent);
    }
    EXPECT_EQ(std::vector<int>({boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2}),
              std::vector<int>({120, 526, 125 + 10 + 18, 554}));
    EXPECT_EQ(std::vector<int>({boxes[1].x, boxes[1].y, boxes[1].x2, boxes[1].y2}),
              std::vector<int>({120, 554, 125 + 10 + 54, 582}));

    const std::vector<kit::DrawCall> a = DrawsOfText("ab");
    const std::vector<kit::DrawCall> b = DrawsOfText("あいう");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(std::vector<int>({a[0].x, a[0].y}), std::vector<int>({125, 531}));
    EXPECT_EQ(std::vector<int>({b[0].x, b[0].y}), std::vector<int>({125, 559}));
    EXPECT_EQ(a[0].colour, static_cast<std::uint32_t>(NamedColors::lightGreen));
    EXPECT_EQ(b[0].font, FontHandles::font18);
}

TEST_F(ConversationObjectTest, AnEmptyLabelDrawsNoBox) {
    ConversationObject line;
    // An empty first label drops its box, but the second keeps its own place at y 554 and does not
    // move up.
    line.SetLabels("", "乙");
    DrawFrame(line);
    const std::vector<kit::DrawCall> boxes = DrawsOf(kit::DrawKind::Stretched);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].y, 554);
    EXPECT_EQ(DrawsOfText("乙").size(), 1u);

    ConversationObject unlabelled;
    // With no labels set there is no stretched draw at all.
    DrawFrame(unlabelled);
    EXPECT_TRUE(DrawsOf(kit::DrawKind::Stretched).empty());
}

}  // namespace
