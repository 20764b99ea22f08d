/*
 * Checks the stock line tables in two ways. First it checks them as data: the speakers in each
 * variant, the Shift_JIS texts and their lengths, and where the sidekick's name appears. Then it
 * drives PlayerMng's queueing calls and reads the queue back with MatchVariant. That part checks
 * that the lines carry no labels or sound, that only the intro raises the morning counter, and
 * that random draws spread evenly over the variants. The StockPortraits member gives every stock
 * key a distinct handle, so a queued image identifies its speaker.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "kit/crt.h"
#include "kit/encoding.h"
#include "model/player_mng.h"
#include "model/stock_lines.h"
#include "tests/model/model_test_support.h"
#include "tests/model/stock_line_matcher.h"

namespace {

using Speakers = std::vector<std::vector<std::string>>;

// Reduces each variant to its portrait keys in order, so the speaker test is independent of the
// line texts.
Speakers SpeakersOf(std::span<const StockVariant> table) {
    Speakers speakers;
    for (const StockVariant variant : table) {
        std::vector<std::string> keys;
        for (const StockLine& line : variant) {
            keys.emplace_back(line.portraitKey);
        }
        speakers.push_back(keys);
    }
    return speakers;
}

TEST(StockLines, EveryVariantHasItsSpeakersInOrder) {
    EXPECT_EQ(SpeakersOf(StockLines::firstIntro),
              (Speakers{{"orvel01"}, {"orvel01"}, {"orvel01"}}));
    EXPECT_EQ(SpeakersOf(StockLines::laterIntro),
              (Speakers{{"orvel01"}, {"orvel01"}, {"orvel01", "karvo01", "orvel01"}}));
    EXPECT_EQ(SpeakersOf(StockLines::quietMorning),
              (Speakers{{"orvel03", "karvo02", "orvel04", "karvo04"},
                        {"orvel02", "karvo04"},
                        {"orvel01", "karvo02", "orvel03", "karvo02"},
                        {"orvel05", "karvo01", "orvel05", "karvo04"}}));
    EXPECT_EQ(SpeakersOf(StockLines::eventfulMorning),
              (Speakers{{"orvel01"}, {"orvel01"}, {"orvel01", "karvo02", "orvel02", "karvo02"}}));
    EXPECT_EQ(SpeakersOf(StockLines::alreadyTried),
              (Speakers{{"orvel01"}, {"orvel01"}, {"karvo01", "orvel01"}}));
}

// Flattens the five tables in a fixed order: 3 + 5 + 14 + 6 + 4 lines, which gives the 32 that the
// encoding test asserts.
std::vector<StockLine> AllLines() {
    std::vector<StockLine> lines;
    const std::span<const StockVariant> tables[] = {
        StockLines::firstIntro, StockLines::laterIntro, StockLines::quietMorning,
        StockLines::eventfulMorning, StockLines::alreadyTried};
    for (const auto table : tables) {
        for (const StockVariant variant : table) {
            lines.insert(lines.end(), variant.begin(), variant.end());
        }
    }
    return lines;
}

TEST(StockLines, TextsAreShiftJisOfFourToThirtySixFullWidthCharacters) {
    const std::vector<StockLine> lines = AllLines();
    ASSERT_EQ(lines.size(), 32u);
    for (const StockLine& line : lines) {
        const std::string text(line.text);
        int characters = 0;
        bool fullWidth = true;
        // Steps two bytes per character, so an 8-byte text counts as 4 characters. A byte that is
        // not a lead byte, or a lead byte at the very end, clears fullWidth. The full decode below
        // checks the whole text.
        for (std::size_t i = 0; i < text.size(); i += 2) {
            fullWidth = fullWidth && IsSjisLeadByte(static_cast<unsigned char>(text[i])) &&
                        i + 1 < text.size();
            ++characters;
        }
        EXPECT_TRUE(fullWidth) << text;
        EXPECT_GE(characters, 4) << text;
        EXPECT_LE(characters, 36) << text;
        EXPECT_TRUE(kit::SjisToUtf8(text).has_value()) << text;
    }
}

TEST(StockLines, OnlyTheThirdQuietMorningOpensByNamingTheSidekick) {
    const std::string surname = "カルヴォ";
    int naming = 0;
    // Counts the lines that contain the name anywhere; exactly one must, and it has to be the
    // first line of the third quiet-morning variant.
    for (const StockLine& line : AllLines()) {
        naming += std::string(line.text).find(surname) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(naming, 1);
    EXPECT_NE(std::string(StockLines::quietMorning[2][0].text).find(surname), std::string::npos);
}

class StockLineQueueTest : public ModelTest {
  protected:
    // Constructed after the fixture base and destroyed before it, so each test sees the stock
    // handles and the portrait map is restored afterwards.
    StockPortraits portraits;
};

TEST_F(StockLineQueueTest, StockLinesHaveNoLabelsAndNoSound) {
    player.QueueIntroLine();
    player.QueueIntroLine();
    player.QueueDayStartLines();
    // After two intros the counter is 2, so the first day start draws from the eventful table;
    // resetting it to 0 makes the second draw quiet lines, covering both tables.
    player.morningCounter = 0;
    player.QueueDayStartLines();
    ASSERT_FALSE(player.lineQueue.empty());
    for (std::size_t i = 0; i < player.lineQueue.size(); ++i) {
        const ConversationObject& line = LineAt(player.lineQueue, i);
        EXPECT_EQ(line.labelA, "");
        EXPECT_EQ(line.labelB, "");
        EXPECT_EQ(line.soundId, 0);
    }
}

TEST_F(StockLineQueueTest, OnlyTheIntroLineRaisesTheMorningCounter) {
    player.QueueIntroLine();
    EXPECT_EQ(player.morningCounter, 1);
    player.QueueIntroLine();
    EXPECT_EQ(player.morningCounter, 2);
    player.QueueDayStartLines();
    EXPECT_EQ(player.morningCounter, 2);
}

// Draws one variant a time from a fresh queue and counts how often each comes up.
template <std::size_t N, class Queue>
std::array<int, N> CountDraws(PlayerMng& player, const std::array<StockVariant, N>& table,
                              int draws, Queue queue) {
    std::array<int, N> counts{};
    for (int i = 0; i < draws; ++i) {
        // Clearing before each draw leaves only that draw's lines. Requiring the match position to
        // reach the end proves the queue held exactly one whole variant. An unmatched draw fails
        // the test but adds to no count.
        player.lineQueue.clear();
        queue();
        std::size_t at = 0;
        const int variant = MatchVariant(player.lineQueue, at, table);
        EXPECT_NE(variant, -1);
        EXPECT_EQ(at, player.lineQueue.size());
        if (variant >= 0) {
            ++counts[variant];
        }
    }
    return counts;
}

TEST_F(StockLineQueueTest, EveryVariantIsDrawnAboutEquallyOften) {
    // A fixed seed keeps the counts, and so the tolerance checks, the same on every run.
    fake().SeedRandom(20240611);
    constexpr int kDraws = 3000;
    const auto expectEven = [](const auto& counts, const char* table) {
        // Integer share per variant with an eighth of it as tolerance. Three intro variants give
        // 1000 ± 125, four morning variants give 750 ± 93.
        const int expected = kDraws / static_cast<int>(counts.size());
        for (std::size_t v = 0; v < counts.size(); ++v) {
            EXPECT_NEAR(counts[v], expected, expected / 8) << table << " variant " << v;
        }
    };
    expectEven(CountDraws(player, StockLines::firstIntro, kDraws,
                          [&] {
                              // The counter set before each call picks the table being drawn from:
                              // 0 gives the first intro and 1 the later intro. For day start, 0
                              // gives quiet lines and 2 gives eventful ones.
                              player.morningCounter = 0;
                              player.QueueIntroLine();
                          }),
               "first intro");
    expectEven(CountDraws(player, StockLines::laterIntro, kDraws,
                          [&] {
                              player.morningCounter = 1;
                              player.QueueIntroLine();
                          }),
               "later intro");
    expectEven(CountDraws(player, StockLines::quietMorning, kDraws,
                          [&] {
                              player.morningCounter = 0;
                              player.QueueDayStartLines();
                          }),
               "quiet morning");
    expectEven(CountDraws(player, StockLines::eventfulMorning, kDraws,
                          [&] {
                              player.morningCounter = 2;
                              player.QueueDayStartLines();
                          }),
               "eventful morning");
}

}  // namespace
